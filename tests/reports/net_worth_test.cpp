// The net worth report: securities at present value, other assets,
// liabilities counted negative, and the summary.
#include <gtest/gtest.h>

#include "fixture.h"

namespace reports_test {
namespace {

struct NetWorthTest : ReportsTest {
  std::vector<store::AssetRecord> assets{store::AssetHeader(0)};

  // The account is padded or cut to 15 characters and the description to 25, the fixed widths of
  // an asset record.
  void Asset(const std::string& account, const std::string& description, double amount, int portfolio) {
    std::string a = account, d = description;
    a.resize(15, ' ');
    d.resize(25, ' ');
    assets.push_back({a, d, amount, static_cast<int16_t>(portfolio)});
  }
  void WriteAssets() {
    // The header count is the number of asset records, not counting the header.
    store::SetHeaderCount(assets[0], static_cast<int>(assets.size() - 1));
    holdings_test::WriteAll(dir.File("assets.dat"), assets);
  }
  void Run(const std::string& keys) { HoldingsTest::Run(keys, [&] { reports::NetWorthReport(ctx); }); }
};

const std::string kSecurities = B(21) + "SUMMARY OF ASSETS HELD AS SECURITIES";
const std::string kSecuritiesHeading = "Symbol-Security/Portfolio  Shares Held   Recent Price      Present Value ";
const std::string kOther = B(28) + "SUMMARY OF OTHER ASSETS";
const std::string kOtherHeading = "Account No.     Description               Portfolio                 Asset Value";
const std::string kLiabilities = B(28) + "SUMMARY OF LIABILITIES";
const std::string kLiabilitiesHeading = "Account No.     Description               Portfolio                 Liability";

TEST_F(NetWorthTest, ValuesSecuritiesAssetsAndLiabilities) {
  SetPortfolios(3);
  holdings_test::Book b;
  int history = b.History("IBM", 9905);  // close of week 5: 35.00
  b.Lot(b.Holding("IBM", 1, history, "Intl Business Mach"), "1/1/99", 10);
  b.Lot(b.Holding("IBM", 2, history, "Intl Business Mach"), "1/1/99", 20);
  b.Sale(b.Lot(b.Holding("KO", 1, 0, "Coca Cola"), "2/1/99", 10), "3/1/99", 10);  // sold out
  b.Write(dir.path);
  Asset("SAV-1", "Savings", 1000, 1);
  Asset("LN-2", "Car Loan", -250, 2);
  Asset("Z", "Nothing", 0, 1);         // in neither section
  Asset("X-3", "Elsewhere", 500, 3);   // portfolio not chosen
  WriteAssets();
  // This chooses the printer and portfolios MAIN and P2, which leaves out portfolio 3 and its 500.
  Run(kPrinter + "<Enter><Down><Enter><Space>");
  // The securities come to 350 + 700 = 1050, and with the 1000 in savings the assets total 2050.
  // The -250 loan is a liability printed as 250, so the net worth is 2050 - 250 = 1800.
  EXPECT_EQ(Printed(),
            Joined({kSecurities, "", kSecuritiesHeading, Dashes(), "", "IBM        Intl Business Mach  ",
                    Folio("MAIN") + " " + "      10.00" + "   $" + "      35.00" + "      $" + "      350.00",
                    Folio("P2") + " " + "      20.00" + "   $" + "      35.00" + "      $" + "      700.00",
                    Dashes(), kOther, "", kOtherHeading, Dashes(),
                    "SAV-1           Savings                   " + Folio("MAIN") + "$" + "    1000.00",
                    Dashes(), kLiabilities, "", kLiabilitiesHeading, Dashes(),
                    "LN-2            Car Loan                  " + Folio("P2") + "$" + "     250.00",
                    Dashes(), "NET WORTH SUMMARY", "",
                    "     TOTAL ASSETS:           $ " + std::string("     2050.00"),
                    "     TOTAL LIABILITIES       $(" + std::string("      250.00") + ")",
                    B(29) + "---------------",
                    "     NET WORTH               $ " + std::string("     1800.00"), "\f"}));
}

TEST_F(NetWorthTest, WithoutAssetRecordsTheLiabilitiesSectionIsLeftOut) {
  Run(kPrinter + kFirstPortfolio);  // no securities either
  // With no asset records, the other-assets heading is still printed, but no liabilities section
  // is.
  EXPECT_EQ(Printed(), Joined({kSecurities, "", kSecuritiesHeading, Dashes(), Dashes(), kOther, "", kOtherHeading,
                               Dashes(), Dashes(), "NET WORTH SUMMARY", "",
                               "     TOTAL ASSETS:           $ " + std::string("        0.00"),
                               "     TOTAL LIABILITIES       $(" + std::string("        0.00") + ")",
                               B(29) + "---------------",
                               "     NET WORTH               $ " + std::string("        0.00"), "\f"}));
}

TEST_F(NetWorthTest, LiabilitiesAboveAssetsGiveANegativeNetWorth) {
  // The net worth is 1000 - 250 = 750, and 100 - 250 = -150, which prints in parentheses.
  struct Case { double asset, liability; const char* worth; } cases[] = {
      {1000, -250, "     NET WORTH               $       750.00"},
      {100, -250, "     NET WORTH               $(      150.00)"},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh data set and an empty printer file, so LineWith sees only this
    // run. assets.resize(1) keeps just the header.
    Fresh();
    ClearPrinted();
    assets.resize(1);
    Asset("A", "Asset", c.asset, 1);
    Asset("L", "Loan", c.liability, 1);
    WriteAssets();
    Run(kPrinter + kFirstPortfolio);
    EXPECT_EQ(LineWith("NET WORTH      "), c.worth);
  }
}

TEST_F(NetWorthTest, OnTheScreenTheSummaryMovesToANewPage) {
  // Six asset lines leave the counter at 21 after the
  // liabilities head: the summary needs 7 of the 24 lines.
  for (int i = 1; i <= 6; ++i) Asset("A" + std::to_string(i), "Asset", 10, 1);
  WriteAssets();
  // "<Screen>k" answers the first page's key wait.
  testing_support::StartScreen(kScreen + kFirstPortfolio + "<Screen>k");
  // The script runs out at the summary page's own wait.
  EXPECT_THROW(reports::NetWorthReport(ctx), platform::headless::OutOfKeys);
  EXPECT_EQ(testing_support::Row(1).substr(0, 17), "NET WORTH SUMMARY");
  // Six assets of 10.00 make 60.00.
  EXPECT_EQ(testing_support::Row(5), "     TOTAL ASSETS:           $ " + std::string("       60.00") + B(37));
}

}  // namespace
}  // namespace reports_test
