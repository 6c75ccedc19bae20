// Counted string codec: byte 0 is the length, bytes 1 to n the characters.
#include "store/counted_string.h"

#include <algorithm>
#include <cstring>

namespace store {

std::string DecodeCountedString(const uint8_t* in, int n) {
  int len = std::min<int>(in[0], n);
  return std::string(reinterpret_cast<const char*>(in + 1), static_cast<size_t>(len));
}

void EncodeCountedString(const std::string& text, int n, uint8_t* out) {
  size_t len = std::min(text.size(), static_cast<size_t>(n));
  std::memset(out, 0, static_cast<size_t>(n) + 1);
  out[0] = static_cast<uint8_t>(len);
  std::memcpy(out + 1, text.data(), len);
}

}  // namespace store
