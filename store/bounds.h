// The largest figure of each kind that a form takes and that a stored record
// may hold. No investor meets them, and every figure the program works out
// from them (a holding's value, a yield, a lot restated by a split, the sum
// of every lot) stays far inside a 6-byte real, whose largest is 1.7e38.
// A stored figure beyond its bound was not made by a form: it is damage.
#pragma once
#include <cmath>

#include "store/records.h"

namespace store {

constexpr double MaxMoney = 1e12;      // dollars: cost, proceeds, commission, income, an asset or liability
constexpr double MaxShares = 1e14;     // shares bought, sold or held, also after a split
constexpr double MaxPrice = 1e7;       // dollars per share (prices, dividend rates), index values
constexpr double MaxVolume = 1e12;     // weekly volume, in hundreds of shares
constexpr double MaxSplitRatio = 1e4;  // x / y of an "x for y" split, and y / x

// The fewest shares a purchase may be: sales pass over lots of less.
constexpr double MinLotShares = 0.001;

// |v| within bound (a liability is a negative amount).
inline bool WithinBound(double v, double bound) { return std::fabs(v) <= bound; }

// The first figure of a stored record beyond its bound, by field name; null
// when every one is within. A lot and a sale are bounded alike.
inline const char* OutOfBounds(const LotRecord& r) {
  if (!WithinBound(r.amount, MaxMoney)) return "amount";
  if (!WithinBound(r.commission, MaxMoney)) return "commission";
  if (!WithinBound(r.shares, MaxShares)) return "shares";
  if (!WithinBound(r.dividend, MaxPrice)) return "dividend";
  if (!WithinBound(r.balance, MaxShares)) return "balance";
  return nullptr;
}
// Of a weekly price history, the week slots 1 to 52.
inline const char* OutOfBounds(const HistoryRecord& r) {
  for (int w = 1; w <= WeekSlots; ++w) {
    if (!WithinBound(r.high[w], MaxPrice)) return "high";
    if (!WithinBound(r.low[w], MaxPrice)) return "low";
    if (!WithinBound(r.close[w], MaxPrice)) return "close";
    if (!WithinBound(r.volume[w], MaxVolume)) return "volume";
  }
  return nullptr;
}
inline const char* OutOfBounds(const IndexRecord& r) {
  for (int w = 1; w <= WeekSlots; ++w)
    if (!WithinBound(r.close[w], MaxPrice)) return "close";
  return nullptr;
}
inline const char* OutOfBounds(const IncomeRecord& r) { return WithinBound(r.amount, MaxMoney) ? nullptr : "amount"; }
inline const char* OutOfBounds(const AssetRecord& r) { return WithinBound(r.amount, MaxMoney) ? nullptr : "amount"; }

}  // namespace store
