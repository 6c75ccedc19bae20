// The 6-byte real codec. Value = (-1)^s x (1 + f / 2^39) x 2^(e - 129) with e
// in byte 0, the 39-bit fraction f little-endian in bytes 1 to 5 and the sign
// in the top bit of byte 5.
#include "store/real6.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>


namespace store {

namespace {
constexpr int Bias = 129;
constexpr int FractionBits = 39;
constexpr uint64_t Hidden = uint64_t{1} << FractionBits;
}  // namespace

double DecodeReal6(const uint8_t in[Real6Size]) {
  if (in[0] == 0) return 0.0;
  uint64_t fraction = 0;
  for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | in[i];
  fraction &= Hidden - 1;  // drops the sign bit
  // 40 significant bits and exponents 2^-128 to 2^126 fit a double exactly:
  // its bits are put together directly, the fastest way to the stored value.
  uint64_t bits = static_cast<uint64_t>(in[5] & 0x80) << 56 | static_cast<uint64_t>(in[0] - Bias + 1023) << 52 |
                  fraction << (52 - FractionBits);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

bool EncodeReal6(double v, uint8_t out[Real6Size]) {
  if (!std::isfinite(v)) return false;
  for (int i = 0; i < Real6Size; ++i) out[i] = 0;
  if (v == 0.0) return true;
  int exp2 = 0;
  double m = std::frexp(std::fabs(v), &exp2);  // |v| = m x 2^exp2, m in [0.5, 1)
  // m x 2^40 lies in [2^39, 2^40); rounding it keeps 40 significant bits. The
  // default rounding mode is to nearest, ties to even.
  auto mantissa = static_cast<uint64_t>(std::nearbyint(std::ldexp(m, FractionBits + 1)));
  int exponent = exp2 - 1 + Bias;
  if (mantissa == 2 * Hidden) {  // rounded up to the next power of two
    mantissa = Hidden;
    ++exponent;
  }
  if (exponent > 255) return false;
  if (exponent < 1) return true;  // too small: 0.0
  uint64_t fraction = mantissa - Hidden;
  out[0] = static_cast<uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) {
    out[i] = static_cast<uint8_t>(fraction & 0xFF);
    fraction >>= 8;
  }
  if (v < 0) out[5] |= 0x80;
  return true;
}

double RoundToReal6(double v) {
  // What EncodeReal6 and DecodeReal6 give, on the double's bits: the 52-bit
  // fraction cut to 39 bits, ties to even, a carry going on into the exponent.
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  const int cut = 52 - FractionBits;
  const uint64_t sign = bits & uint64_t{1} << 63, magnitude = bits & ~(uint64_t{1} << 63);
  if (magnitude >= uint64_t{0x7FF} << 52) return v;  // NaN and infinities
  uint64_t rounded = magnitude + ((uint64_t{1} << (cut - 1)) - 1) + (magnitude >> cut & 1);
  rounded &= ~((uint64_t{1} << cut) - 1);
  const int exponent = static_cast<int>(rounded >> 52) - 1023 + Bias;
  if (exponent > 255) return v;  // beyond the largest: the write refuses it
  if (magnitude == 0 || exponent < 1) return 0.0;
  rounded |= sign;
  std::memcpy(&v, &rounded, sizeof v);
  return v;
}

namespace {

// back = the decimal of that many significant digits nearest stored, read as
// a double; true when it stores back to stored.
bool ReadsBack(double stored, int digits, double& back) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, stored, std::chars_format::scientific, digits - 1);
  back = 0;
  return ec == std::errc() && std::from_chars(buf, end, back).ec == std::errc() && RoundToReal6(back) == stored;
}

// The significant digits of the fewest decimals (up to 6) that store back to
// stored, found with plain arithmetic; 0 when there are none such.
int LikelyDigits(double stored) {
  if (!(std::fabs(stored) < 1e11)) return 0;
  double scale = 1;
  for (int k = 0; k <= 6; ++k, scale *= 10) {
    double n = std::nearbyint(stored * scale);
    if (n == 0 || RoundToReal6(n / scale) != stored) continue;
    int digits = 0;
    for (auto whole = static_cast<unsigned long long>(std::fabs(n)); whole != 0; whole /= 10) ++digits;
    return digits;
  }
  return 0;
}

}  // namespace

double ShortestReal6(double v) {
  const double stored = RoundToReal6(v);
  if (stored == 0.0 || !std::isfinite(stored)) return stored;
  // A whole number below 2^40 is its own answer: every decimal of fewer
  // digits is another whole number, which the real holds exactly.
  if (std::fabs(stored) < 1099511627776.0 && stored == std::trunc(stored)) return stored;
  // More digits never stop reading back, so a count that reads back while one
  // fewer does not is the answer: a figure typed with a few decimals gives
  // its count cheaply, and the test confirms it.
  double back = 0, fewer = 0;
  if (int likely = LikelyDigits(stored); likely > 0 && likely <= 17 && ReadsBack(stored, likely, back) &&
                                          (likely == 1 || !ReadsBack(stored, likely - 1, fewer)))
    return back;
  // Otherwise the count is searched.
  double shortest = stored;
  int lo = 1, hi = 17;
  while (lo < hi) {
    int mid = (lo + hi) / 2;
    if (ReadsBack(stored, mid, back)) {
      hi = mid;
      shortest = back;
    } else {
      lo = mid + 1;
    }
  }
  return shortest;
}

std::string PlainDecimal(double v) {
  // A value read from a file is stored already: 40 significant bits and an
  // exponent the real holds. The bits tell, quicker than a round trip.
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  int exp2 = static_cast<int>(bits >> 52 & 0x7FF) - 1022;  // v = m x 2^exp2, m in [0.5, 1)
  const bool held = (bits & ((uint64_t{1} << (52 - FractionBits)) - 1)) == 0 && exp2 - 1 >= 1 - Bias &&
                    exp2 - 1 <= 255 - Bias;
  const double stored = held ? v : RoundToReal6(v);
  if (stored == 0.0) return "0";
  if (!held) {
    std::memcpy(&bits, &stored, sizeof bits);
    exp2 = static_cast<int>(bits >> 52 & 0x7FF) - 1022;
  }
  char buf[400];
  // Amounts typed as dollars and cents, or fractions of a share, have a few
  // decimals; while the real's spacing is below 1 the fewest decimals that
  // store back are also the fewest digits, and cheaper to find: a decimal
  // stores back when it lies within half the spacing of the stored value.
  if (std::fabs(stored) < 1e11) {
    // Below a power of two the spacing halves; the smaller half is safe on both sides.
    const bool power = (bits & ((uint64_t{1} << 52) - 1)) == 0;
    const uint64_t halfBits = static_cast<uint64_t>(exp2 - (FractionBits + 2) - (power ? 1 : 0) + 1023) << 52;
    double half;
    std::memcpy(&half, &halfBits, sizeof half);
    double scale = 1;
    for (int k = 0; k <= 6; ++k, scale *= 10) {
      double n = std::nearbyint(stored * scale);
      double off = std::fabs(n / scale - stored);
      // Near the midpoint the double's own rounding could decide; ask the codec.
      bool back = off < half * 0.999 || (off <= half * 1.001 && RoundToReal6(n / scale) == stored);
      if (!back) continue;
      auto whole = static_cast<unsigned long long>(std::fabs(n));
      auto unit = static_cast<unsigned long long>(scale);
      char* at = buf;
      if (stored < 0) *at++ = '-';
      at = std::to_chars(at, buf + sizeof buf, whole / unit).ptr;
      if (k > 0) {
        *at++ = '.';
        unsigned long long frac = whole % unit;
        for (int d = k - 1; d >= 0; --d, frac /= 10) at[d] = static_cast<char>('0' + frac % 10);
        at += k;
      }
      return std::string(buf, at);
    }
  }
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, ShortestReal6(stored), std::chars_format::fixed);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace store
