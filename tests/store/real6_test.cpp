// The 6-byte real codec: known encodings, exact round trips, rounding to the
// nearest stored value, and the limits of the exponent byte.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <string>
#include <cmath>
#include <limits>
#include <random>

#include "store/real6.h"

namespace {

using Bytes = std::array<uint8_t, 6>;

Bytes Encode(double v) {
  Bytes b{};
  EXPECT_TRUE(store::EncodeReal6(v, b.data())) << v;
  return b;
}

const double MaxReal6 = std::ldexp(2.0 - std::ldexp(1.0, -39), 126);
const double MinReal6 = std::ldexp(1.0, -128);

struct Vector {
  double value;
  Bytes bytes;
};

TEST(Real6, KnownEncodings) {
  const Vector vectors[] = {
      {1.0, {0x81, 0, 0, 0, 0, 0}},
      {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
      {100.0, {0x87, 0, 0, 0, 0, 0x48}},
      {0.0, {0, 0, 0, 0, 0, 0}},
      {0.5, {0x80, 0, 0, 0, 0, 0}},
      {-3.0, {0x82, 0, 0, 0, 0, 0xC0}},
      {1.0 + std::ldexp(1.0, -39), {0x81, 1, 0, 0, 0, 0}},
      {MaxReal6, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
      {-MaxReal6, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {MinReal6, {0x01, 0, 0, 0, 0, 0}},
  };
  for (const Vector& v : vectors) {
    EXPECT_EQ(Encode(v.value), v.bytes) << v.value;
    EXPECT_EQ(store::DecodeReal6(v.bytes.data()), v.value) << v.value;
  }
}

TEST(Real6, NegativeZeroIsStoredAsZero) { EXPECT_EQ(Encode(-0.0), Bytes{}); }

TEST(Real6, ExponentByteZeroReadsAsZeroWhateverFollows) {
  const Bytes damaged[] = {{0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0, 1, 2, 3, 4, 0x80}};
  for (const Bytes& b : damaged) {
    double v = store::DecodeReal6(b.data());
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(std::signbit(v));
  }
}

// Every pattern with a non-zero exponent is a distinct value that a double
// holds exactly, so it must encode back to the same bytes.
TEST(Real6, EveryStoredPatternRoundTripsExactly) {
  std::mt19937_64 rng(20240601);
  for (int i = 0; i < 20000; ++i) {
    Bytes b;
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    if (b[0] == 0) b[0] = 1;
    EXPECT_EQ(Encode(store::DecodeReal6(b.data())), b);
  }
}

TEST(Real6, RandomDoublesRoundToNearestAndStayStable) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> mantissa(1.0, 2.0);
  std::uniform_int_distribution<int> exponent(-127, 125);
  for (int i = 0; i < 20000; ++i) {
    double v = std::ldexp(mantissa(rng), exponent(rng)) * ((rng() & 1) ? -1 : 1);
    Bytes first = Encode(v);
    double stored = store::DecodeReal6(first.data());
    EXPECT_EQ(Encode(stored), first);
    EXPECT_EQ(store::RoundToReal6(v), stored);
    // Within half a unit of the 40-bit mantissa.
    int e = 0;
    std::frexp(v, &e);
    EXPECT_LE(std::fabs(stored - v), std::ldexp(1.0, e - 41)) << v;
  }
}

// The digits of a decimal from its first to its last non-zero one.
size_t SignificantDigits(const std::string& text) {
  std::string d;
  for (char c : text.substr(0, text.find('e')))
    if (c >= '0' && c <= '9') d += c;
  d.erase(0, d.find_first_not_of('0'));
  d.erase(d.find_last_not_of('0') + 1);
  return d.size();
}

TEST(Real6, PlainDecimalIsTheShortestThatStoresBack) {
  const std::pair<double, const char*> cases[] = {
      {68.45, "68.45"}, {0.1, "0.1"}, {-2500.75, "-2500.75"}, {12.375, "12.375"}, {1e-5, "0.00001"},
      {0.0078125, "0.0078125"}, {1024, "1024"}, {3e15, "3000000000000000"}, {1.0 / 3, "0.3333333333335"},
      {-0.0, "0"}, {9999999.99, "9999999.99"}, {5e-7, "0.0000005"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(store::PlainDecimal(v), text) << v;

  // The quick way for few decimals must agree with the digit search on
  // every kind of value: cents, share fractions, split results, powers of two.
  std::mt19937_64 rng(99);
  for (int i = 0; i < 200000; ++i) {
    double v;
    switch (i % 4) {
      case 0: v = static_cast<double>(rng() % 100000000) / 100; break;
      case 1: v = static_cast<double>(rng() % 1000000) / 1000 * 2 / 3; break;
      case 2: v = std::ldexp(1.0, static_cast<int>(rng() % 60) - 30) * ((rng() & 1) ? 1 : -1); break;
      default: v = std::ldexp(static_cast<double>(rng() >> 11), static_cast<int>(rng() % 80) - 90); break;
    }
    const double stored = store::RoundToReal6(v);
    const std::string text = store::PlainDecimal(v);
    ASSERT_EQ(store::RoundToReal6(std::stod(text)), stored) << v << " " << text;
    char shortest[64];
    auto end = std::to_chars(shortest, shortest + sizeof shortest, store::ShortestReal6(v)).ptr;
    ASSERT_EQ(SignificantDigits(text), SignificantDigits(std::string(shortest, end))) << v << " " << text;
  }
}

TEST(Real6, RoundsToNearestWithTiesToEven) {
  const double ulp = std::ldexp(1.0, -39);
  struct Case {
    double in, out;
  } cases[] = {
      {1.0 + ulp / 2, 1.0},                              // tie, even is below
      {1.0 + 3 * ulp / 2, 1.0 + 2 * ulp},                // tie, even is above
      {1.0 + ulp / 2 + std::ldexp(1.0, -50), 1.0 + ulp}, // just past the tie
      {1.0 + ulp / 2 - std::ldexp(1.0, -50), 1.0},
      {2.0 - ulp / 4, 2.0},                              // carries into the exponent
      {-(2.0 - ulp / 4), -2.0},
      {0.1, std::ldexp(879609302221.0, -43)},            // 1.6 x 2^39 = ...220.8 rounds up
  };
  for (const Case& c : cases) EXPECT_EQ(store::RoundToReal6(c.in), c.out) << c.in;
  EXPECT_EQ(Encode(2.0 - ulp / 4), (Bytes{0x82, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Encode(0.1), (Bytes{0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}));
}

TEST(Real6, TooSmallBecomesZero) {
  const double tiny[] = {std::ldexp(1.0, -129), -std::ldexp(1.0, -130), 1e-300,
                         -1e-300, std::numeric_limits<double>::denorm_min()};
  for (double v : tiny) {
    EXPECT_EQ(Encode(v), Bytes{}) << v;
    EXPECT_EQ(store::RoundToReal6(v), 0.0);
  }
  // Just under the smallest value still rounds up to it.
  EXPECT_EQ(Encode(MinReal6 * (1 - std::ldexp(1.0, -45))), (Bytes{1, 0, 0, 0, 0, 0}));
}

TEST(Real6, OutOfRangeIsRefused) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(),
                        std::ldexp(1.0, 127),
                        -std::ldexp(1.0, 127),
                        1e300,
                        MaxReal6 + std::ldexp(1.0, 126 - 40),  // rounds past the largest
                        std::numeric_limits<double>::max()};
  for (double v : bad) {
    Bytes b{};
    EXPECT_FALSE(store::EncodeReal6(v, b.data())) << v;
    if (!std::isnan(v)) {
      EXPECT_EQ(store::RoundToReal6(v), v);
    }
  }
  EXPECT_TRUE(std::isnan(store::RoundToReal6(std::numeric_limits<double>::quiet_NaN())));
  // Below the rounding midpoint it still fits.
  EXPECT_EQ(Encode(MaxReal6 + std::ldexp(1.0, 126 - 41)), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
}

TEST(Real6DeathTest, RangeFailEndsWithFloatingPointOverflowStatus) {
  EXPECT_EXIT(store::RangeFail("pursale.dat"), testing::ExitedWithCode(205),
              "^tallimer: value out of range for a 6-byte real written to pursale.dat\n$");
}

}  // namespace
