// The largest figure of each kind that a form takes and that a stored record
// may hold. No investor meets them, and every figure the program works out
// from them (a holding's value, a yield, a lot restated by a split, the sum
// of every lot) stays far inside a 6-byte real, whose largest is 1.7e38.
// A stored figure beyond its bound was not made by a form: it is damage.
#pragma once
#include <cmath>

namespace store {

constexpr double MaxMoney = 1e12;      // dollars: cost, proceeds, commission, income, an asset or liability
constexpr double MaxShares = 1e10;     // shares bought, sold or held, also after a split
constexpr double MaxPrice = 1e7;       // dollars per share (prices, dividend rates), index values
constexpr double MaxVolume = 1e12;     // weekly volume, in hundreds of shares
constexpr double MaxSplitRatio = 1e4;  // x / y of an "x for y" split, and y / x

// The fewest shares a purchase may be: sales pass over lots of less.
constexpr double MinLotShares = 0.001;

// |v| within bound (a liability is a negative amount).
inline bool WithinBound(double v, double bound) { return std::fabs(v) <= bound; }

}  // namespace store
