// The counted string of the data files: a length byte and a fixed number of
// character bytes, of which only the counted ones mean anything.
#pragma once
#include <cstdint>
#include <string>

namespace store {

// Reads the field of capacity n (n + 1 bytes at in). A damaged length byte
// above n reads as n characters; nothing past the field is read.
std::string DecodeCountedString(const uint8_t* in, int n);

// Writes text cut at n characters into the field of capacity n (n + 1 bytes
// at out); the bytes past the length are zeros.
void EncodeCountedString(const std::string& text, int n, uint8_t* out);

}  // namespace store
