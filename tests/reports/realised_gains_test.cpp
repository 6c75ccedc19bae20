// Realised gains of a generated trade set of hundreds of lots and partial
// sales, first in first out, checked against totals worked out here from the
// trades themselves rather than from the sale records the report reads.
#include <gtest/gtest.h>

#include <random>

#include "fixture.h"

namespace reports_test {
namespace {

struct Totals {
  // Totals keeps the running amounts expected for the report's summary lines.
  double invested = 0, received = 0, longTerm = 0, shortTerm = 0;
};

// Every month has 28 days. For example, serial 400 gives month 400 / 28 % 12 + 1 = 3, day 400 % 28
// + 1 = 9 and year 85 + 1 = 86, so "3/9/86". The year is taken mod 100, so it wraps to 0 after 99.
std::string DateOf(int serial) {  // serial: months since 1/85, days 1..28
  int month = serial / 28 % 12 + 1, day = serial % 28 + 1, year = (85 + serial / (28 * 12)) % 100;
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year);
}
// This counts full months. From 30 (month 1, day 3) to 57 (month 2, day 2), m is 1, but day 2
// comes before day 3, so the result is 0.
int MonthsBetween(int from, int to) {  // on the serial scale above
  int m = to / 28 - from / 28;
  return to % 28 < from % 28 ? m - 1 : m;
}

// The printed amount after "$" or "$(" on a summary line; negative for "$(".
double AmountOn(const std::string& line) {
  // The amount starts two characters after the last "$". stod skips the blank that follows a plain
  // "$" and stops at a closing ")".
  size_t at = line.rfind('$');
  bool negative = line[at + 1] == '(';
  double v = std::stod(line.substr(at + 2));
  return negative ? -v : v;
}

struct RealisedGainsTest : ReportsTest {};

TEST_F(RealisedGainsTest, TotalsMatchFirstInFirstOutFromTheTrades) {
  // A fixed seed makes every run build the same trade set.
  std::mt19937 rng(4711);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  holdings_test::Book b;
  Totals want;
  int lotCount = 0, saleCount = 0;
  for (int s = 0; s < 70; ++s) {
    std::string symbol = "S" + std::to_string(100 + s);
    int h = b.Holding(symbol, 1, 0, "Name " + symbol);
    struct Open { int rec; double perShare; int bought; double left; };
    std::vector<Open> lots;
    int day = pick(0, 28 * 12 * 8);
    for (int n = pick(2, 6); n > 0; --n, ++lotCount) {
      // Ten is added to each lot's cost, and the per-share cost below includes it.
      double shares = pick(10, 300), cost = shares * pick(500, 9000) / 100.0 + 10;
      lots.push_back({b.Lot(h, DateOf(day), shares, cost), cost / shares, day, shares});
      want.invested += cost;
      day += pick(1, 200);
    }
    for (int n = pick(0, 4); n > 0; --n) {
      double held = 0;
      for (const Open& o : lots) held += o.left;
      // Selling stops once less than one share is left.
      if (held < 1) break;
      double sold = pick(1, static_cast<int>(held)), gross = sold * pick(300, 12000) / 100.0, commission = pick(5, 80);
      double net = gross - commission, rest = sold;
      day += pick(1, 300);
      // Shares are sold from the oldest lots first. A sale that is larger than a lot's remaining
      // shares carries on into the next lot.
      for (Open& o : lots) {
        if (rest <= 0) break;
        double part = std::min(rest, o.left);
        if (part <= 0) continue;
        int rec = b.Sale(o.rec, DateOf(day), part);
        // Gross and commission are split in proportion to the part sold, so the parts add back up
        // to the whole sale.
        b.pursale[static_cast<size_t>(rec)].amount = gross * part / sold;
        b.pursale[static_cast<size_t>(rec)].commission = commission * part / sold;
        double gain = net * part / sold - o.perShare * part;
        (MonthsBetween(o.bought, day) >= 12 ? want.longTerm : want.shortTerm) += gain;
        o.left -= part;
        rest -= part;
        ++saleCount;
      }
      want.received += net;
    }
  }
  // These guards keep the generated trade set from being too small to test much.
  ASSERT_GT(lotCount, 200);
  ASSERT_GT(saleCount, 150);
  b.Write(dir.path);
  Run(kAllYears + kPrinter + "12<Enter>" + kFirstPortfolio, [&] { reports::TransactionSummary(ctx); });
  // The tolerance allows about one cent of rounding in the printed total.
  EXPECT_NEAR(AmountOn(LineWith("Cash Received")), want.received, 0.011);
  EXPECT_NEAR(AmountOn(LineWith("Cash Invested")), want.invested, 0.011);
  EXPECT_NEAR(AmountOn(LineWith("Total Long Term")), want.longTerm, 0.011);
  EXPECT_NEAR(AmountOn(LineWith("Total Short Term")), want.shortTerm, 0.011);
  // Both terms must be non-zero, so both kinds of gain are tested.
  EXPECT_NE(want.longTerm, 0);
  EXPECT_NE(want.shortTerm, 0);
}

}  // namespace
}  // namespace reports_test
