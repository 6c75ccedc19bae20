// The 6-byte real's rounding and shortest decimal, held to their plain
// definitions over many doubles: RoundToReal6 is what storing and reading
// back gives (the value itself when it cannot be stored), and ShortestReal6
// is the fewest significant digits that store back, found digit count by
// digit count.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "store/real6.h"

namespace {

double StoredAndRead(double v) {
  uint8_t bytes[store::Real6Size];
  if (!store::EncodeReal6(v, bytes)) return v;
  return store::DecodeReal6(bytes);
}

double FewestDigits(double v) {
  const double stored = StoredAndRead(v);
  if (stored == 0.0 || !std::isfinite(stored)) return stored;
  for (int digits = 1; digits <= 17; ++digits) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, stored, std::chars_format::scientific, digits - 1);
    double back = 0;
    if (ec == std::errc() && std::from_chars(buf, end, back).ec == std::errc() && StoredAndRead(back) == stored)
      return back;
  }
  return stored;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::vector<double> Doubles() {
  std::vector<double> out = {0.0, -0.0, 1.0, -1.0, 0.1, 68.45, 1e-39, 2.9e-39, 3e-39, 1.7e38, 1.7014118346e38,
                             1.7015e38, 1e300, -1e300, 5e-324, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 1099511627775.0, 1099511627776.0,
                             1099511627777.0, 549755813887.5, 123456789012.0, 1e12, 12300.0, -7.0};
  std::mt19937_64 rng(24);
  for (int i = 0; i < 200000; ++i) {
    uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    out.push_back(v);                                      // any double
    out.push_back(std::ldexp(static_cast<double>(bits >> 11), -52 + static_cast<int>(rng() % 300) - 150));
    out.push_back(static_cast<double>(rng() % 100000000) / 100);  // dollars and cents
    out.push_back(static_cast<double>(rng() % 2000000000000));    // whole numbers, some beyond 2^40
    // Halfway between two stored values, and a hair either side.
    uint64_t tie = (bits & ~uint64_t{0x1FFF}) | 0x1000;
    tie &= ~(uint64_t{0x7FF} << 52);
    tie |= static_cast<uint64_t>(900 + rng() % 250) << 52;
    for (uint64_t t : {tie, tie + 1, tie - 1}) {
      std::memcpy(&v, &t, sizeof v);
      out.push_back(v);
    }
  }
  return out;
}

TEST(Real6Rounding, RoundingIsStoringAndReadingBack) {
  for (double v : Doubles()) {
    double want = StoredAndRead(v), got = store::RoundToReal6(v);
    ASSERT_TRUE(SameBits(got, want) || (std::isnan(got) && std::isnan(want))) << v;
  }
}

TEST(Real6Rounding, ShortestIsTheFewestDigitsThatStoreBack) {
  std::vector<double> values = Doubles();
  for (size_t i = 0; i < values.size(); i += 3) {
    double v = values[i], want = FewestDigits(v), got = store::ShortestReal6(v);
    ASSERT_TRUE(SameBits(got, want) || (std::isnan(got) && std::isnan(want))) << v;
  }
}

}  // namespace
