// The fixed-point and whole-number texts against the printf forms they
// replaced, over many values: the 12 figures of a stored real, then half
// away from zero, including values that sit on a half at either step.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/screen.h"

namespace {

// The former formatting, kept here as the yardstick.
std::string PrintfFixed(double value, int width, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.11e", std::fabs(value));
  std::string all;
  for (const char* p = buf; *p && *p != 'e'; ++p)
    if (*p != '.') all += *p;
  int point = std::atoi(std::strchr(buf, 'e') + 1) + 1;
  if (point <= 0) {
    all.insert(0, static_cast<size_t>(1 - point), '0');
    point = 1;
  }
  size_t cut = static_cast<size_t>(point + decimals);
  if (all.size() < cut + 1) all.append(cut + 1 - all.size(), '0');
  bool up = all[cut] >= '5';
  all.resize(cut);
  for (size_t i = cut; up && i-- > 0;) {
    if (all[i] == '9') {
      all[i] = '0';
    } else {
      ++all[i];
      up = false;
    }
  }
  if (up) {
    all.insert(0, "1");
    ++point;
  }
  std::string whole = all.substr(0, static_cast<size_t>(point));
  size_t nz = whole.find_first_not_of('0');
  whole = nz == std::string::npos ? "0" : whole.substr(nz);
  std::string s = (value < 0 ? "-" : "") + (decimals > 0 ? whole + "." + all.substr(static_cast<size_t>(point)) : whole);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

std::vector<double> Values() {
  std::vector<double> v = {0.0, -0.0, 0.5, -0.5, 1.5, 2.5, 9.5, 0.05, 0.005, 0.0005, 0.145, 1.005, 2.675,
                           9.995, 99.995, 999.9995, 0.9999999999995, 1e-300, 5e-324, 2.2250738585072014e-308, 1.5e-310, 123456.5e-315, 1.7976931348623157e308,
                           123456789012.5, 12345678901.25, 999999999999.5, 1e15, 4.35, 0.285, 1.115};
  // Halves at every place from the units to the eighth decimal.
  for (int places = 0; places <= 8; ++places)
    for (int k = 0; k < 2000; ++k) {
      double h = (k + 0.5) / std::pow(10.0, places);
      v.push_back(h);
      v.push_back(-h);
      v.push_back(std::nextafter(h, 0.0));
      v.push_back(std::nextafter(h, 1e300));
    }
  // Prices and amounts as entered: cents, thousandths, eighths.
  for (int k = 0; k < 20000; ++k) {
    v.push_back(k / 100.0);
    v.push_back(k / 1000.0 * 7);
    v.push_back(k / 8.0 + 1000);
  }
  // Values on a half at the twelfth figure.
  for (int k = 1; k < 5000; ++k) {
    double h = (k * 1000000000000.0 + 5) / 1e13 * std::pow(10.0, k % 20 - 5);
    v.push_back(h);
    v.push_back(std::nextafter(h, 0.0));
    v.push_back(std::nextafter(h, 1e300));
  }
  // Next to powers of ten, where the figures gain a place.
  for (int p = -6; p <= 16; ++p) {
    double t = std::pow(10.0, p);
    for (double x : {t, std::nextafter(t, 0.0), std::nextafter(t, 1e300), t * (1 - 5e-13), t * (1 - 4.9e-13)}) v.push_back(x);
  }
  std::mt19937_64 random(24);
  std::uniform_real_distribution<double> exponent(-12, 16), unit(-1, 1);
  for (int k = 0; k < 60000; ++k) v.push_back(unit(random) * std::pow(10.0, exponent(random)));
  return v;
}

TEST(FixedRounding, EveryValueAsThePrintfFormGaveIt) {
  const int decimals[] = {0, 1, 2, 3, 4, 6, 10, 30};
  int wrong = 0;
  for (double value : Values())
    for (int d : decimals)
      for (int width : {0, 12}) {
        std::string want = PrintfFixed(value, width, d);
        std::string got = platform::FormatReal(value, width, d);
        if (got != want && ++wrong <= 20) ADD_FAILURE() << value << " with " << d << ": " << got << " not " << want;
      }
  EXPECT_EQ(wrong, 0);
}

TEST(FixedRounding, WholeNumbersAsThePrintfFormGaveThem) {
  const long values[] = {0, 7, -4, 123, -99, 2147483647L, -2147483648L, 9223372036854775807L, -9223372036854775807L - 1};
  for (long v : values)
    for (int width : {0, 1, 2, 5, 24}) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%*ld", width, v);
      EXPECT_EQ(platform::FormatInt(v, width), buf) << v << " in " << width;
    }
}

}  // namespace
