/*
 * Exact arithmetic on values of mantissa x 10^exponent with a 128-bit mantissa. Every operation
 * carries ok forward and clears it on overflow. Add brings both operands to the smaller exponent
 * first. DecimalText prints the value back as a plain decimal.
 */
#include "tools/export/decimal.h"

namespace exporter {

namespace {

// a x 10^n, not ok on overflow.
Decimal Scaled(Decimal a, int n) {
  // Each step multiplies by ten and lowers the exponent by one, which keeps the value.
  for (; n > 0 && a.ok; --n, --a.exponent)
    if (__builtin_mul_overflow(a.mantissa, 10, &a.mantissa)) a.ok = false;
  return a;
}

}  // namespace

Decimal ParseDecimal(const std::string& plain) {
  Decimal d;
  bool negative = false, point = false, digits = false;
  for (size_t i = 0; i < plain.size() && d.ok; ++i) {
    char c = plain[i];
    // A minus sign counts only in the first position, so "1-2" is not ok.
    if (c == '-' && i == 0) {
      negative = true;
    } else if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = true;
      if (__builtin_mul_overflow(d.mantissa, 10, &d.mantissa) ||
          __builtin_add_overflow(d.mantissa, c - '0', &d.mantissa))
        d.ok = false;
      // Each digit after the point lowers the exponent: "-12.5" gives mantissa -125, exponent -1.
      if (point) --d.exponent;
    } else {
      d.ok = false;
    }
  }
  // With no digit, as in "", "-" or ".", the result is not ok.
  d.ok = d.ok && digits;
  if (negative) d.mantissa = -d.mantissa;
  return d;
}

Decimal Add(Decimal a, Decimal b) {
  // Only the operand with the larger exponent is scaled: 1.5 (15, -1) plus 2 (2, 0) scales 2 to
  // (20, -1), giving (35, -1).
  if (a.exponent > b.exponent) a = Scaled(a, a.exponent - b.exponent);
  if (b.exponent > a.exponent) b = Scaled(b, b.exponent - a.exponent);
  Decimal sum{0, a.exponent, a.ok && b.ok};
  if (sum.ok && __builtin_add_overflow(a.mantissa, b.mantissa, &sum.mantissa)) sum.ok = false;
  return sum;
}

Decimal Negate(Decimal a) {
  a.mantissa = -a.mantissa;
  return a;
}

Decimal Multiply(Decimal a, Decimal b) {
  // The exponents add: 0.5 x 0.25 is (5, -1) x (25, -2), which gives (125, -3).
  Decimal product{0, a.exponent + b.exponent, a.ok && b.ok};
  if (product.ok && __builtin_mul_overflow(a.mantissa, b.mantissa, &product.mantissa)) product.ok = false;
  return product;
}

std::string DecimalText(Decimal d) {
  bool negative = d.mantissa < 0;
  // Negating in unsigned 128 bits gives even the most negative mantissa its magnitude.
  unsigned __int128 m = negative ? -static_cast<unsigned __int128>(d.mantissa) : d.mantissa;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  } while (m > 0);
  for (int e = d.exponent; e > 0; --e) digits += '0';
  int decimals = d.exponent < 0 ? -d.exponent : 0;
  // Leading zeros keep a digit before the point: (5, -3) pads to "0005" and prints as "0.005".
  if (static_cast<int>(digits.size()) <= decimals) digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
  std::string fraction = digits.substr(digits.size() - static_cast<size_t>(decimals));
  // If the fraction is all zeros, find_last_not_of gives npos, npos + 1 wraps to 0, and the whole
  // fraction is erased.
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (!fraction.empty()) text += "." + fraction;
  bool zero = text.find_first_not_of("0.") == std::string::npos;
  return negative && !zero ? "-" + text : text;
}

}  // namespace exporter
