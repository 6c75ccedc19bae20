// Exact decimal arithmetic on the numbers as the journals write them, so
// every transaction balances to the last digit in all three tools and no
// tool has to round a posting it works out itself.
#pragma once
#include <string>

namespace exporter {

struct Decimal {
  __int128 mantissa = 0;  // value = mantissa x 10^exponent
  int exponent = 0;
  bool ok = true;         // false once a result would not fit
};

// A plain decimal such as "-12.5"; not ok for anything else.
Decimal ParseDecimal(const std::string& plain);
Decimal Add(Decimal a, Decimal b);
Decimal Negate(Decimal a);
Decimal Multiply(Decimal a, Decimal b);
inline Decimal Subtract(Decimal a, Decimal b) { return Add(a, Negate(b)); }
// The plain decimal, without trailing zeros after the point.
std::string DecimalText(Decimal d);

}  // namespace exporter
