// Other assets and liabilities through their menu: a liability is stored
// negated and shown positive, an amount of 0 is an asset, the picker pages
// through one portfolio's records, deletion closes the gap and cuts the file.
#include "fixture.h"
#include "income/income.h"
#include "platform/screen.h"

using income_test::Asset;
using income_test::IncomeTest;
using income_test::Item;
using testing_support::Row;
using testing_support::TextAt;

namespace {

// Item 7 returns from the menu. Every Run ends with it so that OtherAssetsMenu returns.
const std::string kBack = Item(7);

// Menu item 30 and 29 of a full page, from item 1.
const std::string kToItem30 = "<Right><Right>" + holdings_test::Downs(9);
// The first page lists ten items per column, two rows apart from row 4. Two Rights reach item 21
// at the top of the third column, so nine Downs reach item 30, Next Page, and eight reach asset
// 29.
const std::string kToItem29 = "<Right><Right>" + holdings_test::Downs(8);

TEST_F(IncomeTest, RecordAndUpdateAssetsAndLiabilities) {
  // One portfolio: no portfolio menu. Return on the new account asks again.
  Run(Item(2) + "L-1<Enter>Car loan<Enter>1500<Enter>y" + Item(1) + "<Enter>A-1<Enter>Cash<Enter>0<Enter>y" + kBack,
      income::OtherAssetsMenu);
  // The liability typed as 1500 is stored as -1500, the asset of 0 is stored as 0, and the header
  // counts both records.
  EXPECT_EQ(Assets(), (std::vector{store::AssetHeader(2), Asset("L-1", "Car loan", -1500, 1),
                                   Asset("A-1", "Cash", 0, 1)}));

  // The asset of value 0 is the only asset; the liability shows as 1500.
  Interrupt(Item(3), income::OtherAssetsMenu);
  EXPECT_EQ(TextAt(30, 4, 25), "Cash                     ");
  // Enter picks the only liability, and its stored -1500 is shown as 1500.00.
  Interrupt(Item(4) + "<Enter>", income::OtherAssetsMenu);
  EXPECT_EQ(TextAt(15, 17, 17), "Liability Amount ");
  EXPECT_EQ(TextAt(35, 10, 15), "L-1            ");
  EXPECT_EQ(TextAt(35, 16, 12), "     1500.00");
  EXPECT_EQ(TextAt(22, 24, 36), "Press Return to Retain Current Value");

  // Return keeps the account and the description of an update.
  Run(Item(4) + "<Enter><Enter>Van loan<Enter>2000<Enter>y" + Item(3) + "<Enter><Enter><Enter><Enter>y" + kBack,
      income::OtherAssetsMenu);
  EXPECT_EQ(Assets(), (std::vector{store::AssetHeader(2), Asset("L-1", "Van loan", -2000, 1),
                                   Asset("A-1", "Cash", 0, 1)}));

  // With three portfolios a new record asks for one; a no shows the values again.
  SetPortfolios(3);
  Run(Item(1) + "B-7<Enter>House<Enter>250000<Enter>n<Enter>Home<Enter><Enter>y" + Item(3) + kBack,
      income::OtherAssetsMenu);
  EXPECT_EQ(Assets().back(), Asset("B-7", "Home", 250000, 3));
  EXPECT_EQ(Assets()[0], store::AssetHeader(3));
  EXPECT_SOUND(dir.path);
}

TEST_F(IncomeTest, DeleteMovesTheFollowersDownAndCutsTheFile) {
  const std::vector<store::AssetRecord> three{Asset("A-1", "One", 100, 1), Asset("A-2", "Two", 200, 1),
                                              Asset("A-3", "Three", 300, 1)};
  const struct {
    const char* what;
    std::string keys;
    std::vector<store::AssetRecord> left;
  } cases[] = {
      {"the first of three", Item(5) + "<Enter>y", {three[1], three[2]}},
      {"the last", Item(5) + "<Down><Down><Enter>y", {three[0], three[1]}},
      {"answered no", Item(5) + "<Enter>n", three},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteAssets(three);
    Run(c.keys + kBack, income::OtherAssetsMenu);
    // The expected file is a header counting the survivors, followed by them in order. Since
    // Assets reads the whole file, a stale last record left behind would fail the comparison.
    std::vector<store::AssetRecord> expected{store::AssetHeader(static_cast<int>(c.left.size()))};
    expected.insert(expected.end(), c.left.begin(), c.left.end());
    EXPECT_EQ(Assets(), expected);
    EXPECT_SOUND(dir.path);
  }
}

TEST_F(IncomeTest, TheDeleteScreenShowsALiabilityPositive) {
  // Enter in the delete picker takes the only liability, L-9, and its -1500 appears as 1500.00 on
  // row 9.
  WriteAssets({Asset("A-1", "Cash", 10, 1), Asset("L-9", "Mortgage", -1500, 1)});
  Interrupt(Item(6) + "<Enter>", income::OtherAssetsMenu);
  EXPECT_EQ(TextAt(34, 1, 11), "D E L E T E");
  EXPECT_EQ(platform::AttrAt(34, 1), 4 + platform::Blink);  // blinking red on black
  EXPECT_EQ(TextAt(29, 5, 22), "Selected Liability Is:");
  EXPECT_EQ(Row(7), std::string(12, ' ') + "Account Number Description" + std::string(14, ' ') + "Liability Amount" +
                        std::string(12, ' '));
  EXPECT_EQ(Row(9), std::string(12, ' ') + "L-9            Mortgage                      1500.00" +
                        std::string(16, ' '));
  EXPECT_EQ(TextAt(16, 14, 49), "ARE YOU SURE YOU WANT TO DELETE THIS RECORD?  Y/N");
}

// 45 assets of MAIN among liabilities and another portfolio's records.
TEST_F(IncomeTest, ThePickerPagesThroughOnePortfoliosRecords) {
  SetPortfolios(2);
  std::vector<store::AssetRecord> records;
  // Among MAIN's 45 assets, a liability follows every tenth and a portfolio-2 asset every seventh.
  // The picker must pass over both and still map each item to its own record.
  for (int i = 1; i <= 45; ++i) {
    char d[16];
    std::snprintf(d, sizeof d, "Asset %02d", i);
    records.push_back(Asset("A", d, i, 1));
    if (i % 10 == 0) records.push_back(Asset("L", "A loan", -5, 1));
    if (i % 7 == 0) records.push_back(Asset("P", "Elsewhere", 5, 2));
  }
  records.push_back(Asset("L", "Last loan", -5, 1));
  WriteAssets(records);
  auto recordOf = [&](int i) {
    char d[16];
    std::snprintf(d, sizeof d, "Asset %02d", i);
    for (size_t r = 0; r < records.size(); ++r)
      if (records[r].description.starts_with(d)) return r + 1;
    return size_t{0};
  };

  // Enter on the portfolio question takes the first portfolio, MAIN.
  const std::string toPage1 = Item(3) + "<Enter>";  // portfolio MAIN
  Interrupt(Item(3), income::OtherAssetsMenu);
  EXPECT_EQ(TextAt(30, 1, 25), "Update Asset In          ");
  Interrupt(toPage1, income::OtherAssetsMenu);
  EXPECT_EQ(TextAt(1, 4, 8), "Asset 01");
  EXPECT_EQ(TextAt(55, 20, 8), "Asset 29");
  EXPECT_EQ(TextAt(55, 22, 25), "Next Page                ");
  Interrupt(toPage1 + kToItem30 + "<Enter>", income::OtherAssetsMenu);
  EXPECT_EQ(TextAt(24, 4, 11), "First Page ");
  // The second page has First Page and then assets 30 to 38 in one column and 39 to 45 in the
  // next, with nothing after 45.
  EXPECT_EQ(TextAt(24, 6, 8), "Asset 30");
  EXPECT_EQ(TextAt(51, 16, 8), "Asset 45");
  EXPECT_EQ(TextAt(51, 18, 8), "        ");

  // Back on the first page item 29 is still record of asset 29.
  Run(toPage1 + kToItem30 + "<Enter>" + "<Enter>" + kToItem29 + "<Enter><Enter><Enter>777<Enter>y" + kBack,
      income::OtherAssetsMenu);
  auto after = Assets();
  // Only asset 29's record may change, its amount becoming 777. With that record restored, the
  // file must equal the records written.
  store::AssetRecord changed = records[recordOf(29) - 1];
  changed.amount = 777;
  EXPECT_EQ(after[recordOf(29)], changed);
  after[recordOf(29)] = records[recordOf(29) - 1];
  EXPECT_EQ(std::vector(after.begin() + 1, after.end()), records);
  EXPECT_SOUND(dir.path);
}

TEST_F(IncomeTest, PickerMessagesAndLeavingTheFormWriteNothing) {
  const struct {
    const char* what;
    std::vector<store::AssetRecord> records;
    std::string keys;  // up to the screen shown
    std::string rest;  // the key that ends the operation
    int x, y;
    const char* text;
  } cases[] = {
      {"no records", {}, Item(4), "x", 15, 10, "YOU HAVE NO ASSET/LIABILITY RECORDS TO UPDATE OR DELETE"},
      {"no liabilities", {Asset("A", "Cash", 0, 1)}, Item(6), "x", 5, 12,
       "You have no Liabilities in Portfolio MAIN                     "},
      {"no assets", {Asset("L", "Loan", -1, 1)}, Item(3), "x", 5, 12, "You have no Assets in Portfolio MAIN"},
      {"\\ in the account", {}, Item(1), "\\<Enter>", 18, 25, "Enter Data as Requested or Enter \"\\\" to Exit"},
      {"\\ in the amount of an update", {Asset("L", "Loan", -1, 1)}, Item(4) + "<Enter><Enter><Enter>",
       "\\<Enter>", 15, 17, "Liability Amount "},
  };
  // Each case snapshots every file and shows the screen with Interrupt. It then reruns the same
  // keys with the ending key and Item 7, and requires every file to be unchanged.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WriteAssets(c.records);
    const std::string before = AllFiles();
    Interrupt(c.keys, income::OtherAssetsMenu);
    EXPECT_EQ(TextAt(c.x, c.y, static_cast<int>(std::string(c.text).size())), c.text);
    Run(c.keys + c.rest + kBack, income::OtherAssetsMenu);
    EXPECT_EQ(AllFiles(), before);
  }
}

TEST_F(IncomeTest, AWrongAssetCountEndsTheOperationUnchanged) {
  WriteAssets({Asset("A", "Cash", 1, 1)});
  std::string bytes = testing_support::ReadFile(dir.File("assets.dat"));
  bytes[48] = 2;  // the header counts 2 of the 1 record
  testing_support::WriteFile(dir.File("assets.dat"), bytes);
  // Adding an asset, updating one and deleting a liability each meet the wrong count and show the
  // error. After x, each leaves the file byte for byte as it was.
  for (const std::string& keys : {Item(1), Item(3), Item(6)}) {
    Interrupt(keys, income::OtherAssetsMenu);
    EXPECT_EQ(TextAt(20, 12, 51), "ERROR ON FILE assets.datDUE TO a wrong record count");
    Run(keys + "x" + kBack, income::OtherAssetsMenu);
    EXPECT_EQ(testing_support::ReadFile(dir.File("assets.dat")), bytes);
  }
}

}  // namespace
