// Recording dividend income: each payment is appended to "stkinc.dat" and
// linked at the end of its own holding's chain, in entry order; nothing is
// written before "y", and a damaged file ends the operation unchanged.
#include "fixture.h"
#include "income/income.h"
#include "platform/screen.h"

using holdings_test::DateKeys;
using holdings_test::Symbol;
using income_test::IncomeTest;
using testing_support::Row;
using testing_support::TextAt;

namespace {

// Security picker: IBM is item 1, KO item 2; IBM's portfolios MAIN and P2.
const std::string kIbmMain = "<Enter><Enter>";
// Return picks IBM (item 1) and Down selects P2, the second of IBM's two portfolios. KO is held
// only in MAIN, so its key string carries no portfolio keys.
const std::string kIbmP2 = "<Enter><Down><Enter>";
const std::string kKo = "<Down><Enter>";

// Builds the keys for one whole payment: the holding keys, the date, the amount with Return, and
// "y" to confirm, so each Run records exactly one payment.
std::string PaymentKeys(const std::string& holding, const std::string& date, const std::string& amount) {
  return holding + DateKeys(date) + amount + "<Enter>y";
}

// Builds the record the form should store. `next` is the record number of the following payment in
// the same holding's chain, and 0 ends the chain.
store::IncomeRecord Income(const std::string& symbol, int m, int d, int y, double amount, int next) {
  return {Symbol(symbol), static_cast<int16_t>(m), static_cast<int16_t>(d), static_cast<int16_t>(y), amount,
          static_cast<int16_t>(next)};
}

TEST_F(IncomeTest, PaymentsChainPerHoldingInEntryOrder) {
  WriteHoldings();
  // The third is dated before the first and still follows it.
  for (const std::string& keys : {PaymentKeys(kIbmMain, "3/15/95", "10"), PaymentKeys(kIbmP2, "3/15/95", "20"),
                                  PaymentKeys(kIbmMain, "1/10/95", "30"), PaymentKeys(kKo, "2/2/00", "5.25"),
                                  PaymentKeys(kIbmMain, "6/15/95", "40")})
    Run(keys, income::RecordDividendIncome);

  // Traced: IBM in MAIN is records 1 → 3 → 5 → 0 in entry order, even though record 3 is dated
  // earliest. IBM in P2 is record 2 alone and KO is record 4 alone. The header holds the count, 5,
  // and the year typed as 00 is stored as 0.
  EXPECT_EQ(Incomes(), (std::vector{store::IncomeHeader(5), Income("IBM", 3, 15, 95, 10, 3),
                                    Income("IBM", 3, 15, 95, 20, 0), Income("IBM", 1, 10, 95, 30, 5),
                                    Income("KO", 2, 2, 0, 5.25, 0), Income("IBM", 6, 15, 95, 40, 0)}));
  // Index 0 is the header, so holdings 1, 2 and 3 are IBM/MAIN, IBM/P2 and KO, and each points at
  // its first payment.
  auto holdings = Holdings();
  EXPECT_EQ(holdings[1].firstIncome, 1);
  EXPECT_EQ(holdings[2].firstIncome, 2);
  EXPECT_EQ(holdings[3].firstIncome, 4);
  EXPECT_SOUND(dir.path);
}

TEST_F(IncomeTest, NothingIsWrittenBeforeYesAndNoShowsTheValuesAgain) {
  WriteHoldings();
  const std::string before = AllFiles();
  const std::string typed = kKo + DateKeys("3/15/95") + "12.5<Enter>";
  // The keys stop at the confirmation question, so the form is still on screen and nothing may
  // have been written yet.
  Interrupt(typed, income::RecordDividendIncome);
  EXPECT_EQ(Row(1).substr(21, 36), "Record Dividend Income Received From");
  EXPECT_EQ(TextAt(23, 3, 31), "KO         Coca Cola           ");
  EXPECT_EQ(TextAt(15, 10, 30), "Enter Date Received (mm/dd/yy)");
  EXPECT_EQ(TextAt(25, 22, 31), "Are These Values Correct ?  Y/N");
  EXPECT_EQ(AllFiles(), before);

  // "n" brings the form back with the values typed so far, starting at the date field.
  Interrupt(typed + "n", income::RecordDividendIncome);
  EXPECT_EQ(TextAt(50, 10, 8), " 3/15/95");
  // Three Returns pass over month, day and year unchanged, reaching the amount, which is shown
  // right-aligned in 12 columns with two decimals.
  Interrupt(typed + "n<Enter><Enter><Enter>", income::RecordDividendIncome);
  EXPECT_EQ(TextAt(46, 12, 12), "       12.50");
  EXPECT_EQ(AllFiles(), before);

  // Return keeps the three date fields and the amount.
  Run(typed + "n<Enter><Enter><Enter><Enter>y", income::RecordDividendIncome);
  EXPECT_EQ(Incomes(), (std::vector{store::IncomeHeader(1), Income("KO", 3, 15, 95, 12.5, 0)}));
  EXPECT_EQ(Holdings()[3].firstIncome, 1);
  EXPECT_SOUND(dir.path);
}

// In the first case "\" is typed in the date after a partial month. In the second it is typed in
// the amount after a "no". In the third no holdings file exists and a single key is the only
// input. In every case the files must stay byte-for-byte the same.
TEST_F(IncomeTest, LeavingOrAnEmptyFileWritesNothing) {
  const struct {
    const char* what;
    bool holdings;
    std::string keys;
  } cases[] = {
      {"\\ in the date", true, kKo + "3<Enter>\\<Enter>"},
      {"\\ in the amount after a no", true, kKo + DateKeys("3/15/95") + "1<Enter>n<Enter><Enter><Enter>\\<Enter>"},
      {"no holdings", false, "x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    if (c.holdings) WriteHoldings();
    const std::string before = AllFiles();
    Run(c.keys, income::RecordDividendIncome);
    EXPECT_EQ(AllFiles(), before);
  }
}

// Each case corrupts the chain walk differently: 1→2→1 loops; a start at 2 with 2→2 loops on
// itself; 9999 lies past a one-record file; -3 is a negative start; a header count of 4 claims
// more than the single record present; 32767 records, the int16_t maximum, leaves no record number
// for a new payment.
TEST_F(IncomeTest, ADamagedOrFullFileEndsTheOperationUnchanged) {
  const struct {
    const char* what;
    int firstIncome;                          // of IBM in MAIN
    std::vector<store::IncomeRecord> stkinc;  // header included
    int fullTo;                               // data records to fill the file with; 0 = none
    const char* message;
    int row;
  } cases[] = {
      {"a looped chain", 1,
       {store::IncomeHeader(2), Income("IBM", 1, 1, 95, 1, 2), Income("IBM", 1, 1, 95, 1, 1)}, 0,
       "ERROR ON FILE stkinc.datDUE TO a looped chain", 12},
      {"a record linked to itself", 2,
       {store::IncomeHeader(2), Income("IBM", 1, 1, 95, 1, 0), Income("IBM", 1, 1, 95, 1, 2)}, 0,
       "ERROR ON FILE stkinc.datDUE TO a looped chain", 12},
      {"a link past the file", 1, {store::IncomeHeader(1), Income("IBM", 1, 1, 95, 1, 9999)}, 0,
       "ERROR ON FILE stkinc.datDUE TO a link out of range", 12},
      {"a negative first income", -3, {store::IncomeHeader(0)}, 0,
       "ERROR ON FILE stkinc.datDUE TO a link out of range", 12},
      {"a count beyond the file", 0, {store::IncomeHeader(4), Income("IBM", 1, 1, 95, 1, 0)}, 0,
       "ERROR ON FILE stkinc.datDUE TO a wrong record count", 12},
      {"a full file", 0, {}, 32767, "The file stkinc.dat is full", 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteHoldings();
    auto holdings = Holdings();
    // Only IBM in MAIN gets the damaged start, because that is the holding the payment keys pick.
    holdings[1].firstIncome = static_cast<int16_t>(c.firstIncome);
    holdings_test::WriteAll(dir.File("portmas.dat"), holdings);
    std::vector<store::IncomeRecord> stkinc = c.stkinc;
    if (c.fullTo > 0) {
      // Fills the file with 32767 KO records plus a slot for the header, then overwrites slot 0
      // with a header that counts them all.
      stkinc.assign(static_cast<size_t>(c.fullTo) + 1, Income("KO", 1, 1, 95, 1, 0));
      stkinc[0] = store::IncomeHeader(c.fullTo);
    }
    holdings_test::WriteAll(dir.File("stkinc.dat"), stkinc);
    const std::string before = AllFiles();
    // A complete payment is typed, but the damage must be reported before the "y" writes anything;
    // AllFiles shows that nothing changed.
    Interrupt(PaymentKeys(kIbmMain, "3/15/95", "10"), income::RecordDividendIncome);
    EXPECT_NE(Row(c.row).find(c.message), std::string::npos) << Row(c.row);
    EXPECT_EQ(AllFiles(), before);
  }
}

}  // namespace
