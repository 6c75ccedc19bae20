// Creating and renaming portfolios: the screens, the name rules, the refusals
// and what reaches "portdir.dat".
#include <gtest/gtest.h>

#include "support/data_set.h"
#include "holdings/portfolios.h"
#include "platform/headless/headless.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "support/support.h"
#include "ui/menu.h"

using holdings_test::Folio;
using testing_support::StartScreen;
using testing_support::TextAt;

namespace {

// Each test starts from a freshly written data set in its own temporary directory, made current
// before the schemes are initialised. The looping tests call SetUp again for each case, which
// rewrites that set so a name added by one case does not reach the next.
struct Portfolios : ::testing::Test {
  testing_support::TempDir dir;
  void SetUp() override {
    holdings_test::WriteFreshSet(dir.path);
    holdings_test::UseDataSet(dir.path);
    ui::InitSchemes();
  }
  // The first record of portdir.dat holds the whole directory, so comparing it with
  // store::Directory shows whether the in-memory directory was written out.
  store::PortfolioDirectory OnDisk() {
    return holdings_test::ReadAll<store::PortfolioDirectory>(dir.File("portdir.dat")).at(0);
  }
  // A directory of n portfolios, in memory and on disk.
  void Fill(int n) {
    store::Directory.count = static_cast<uint8_t>(n);
    // Names are indexed from 1 and entry 1 keeps the fresh set's name, so Fill(5) gives that name,
    // then P2 to P5 at indexes 2 to 5.
    for (int k = 2; k <= n; ++k) store::Directory.names[k] = Folio("P" + std::to_string(k));
    // Writing the filled directory first makes disk and memory agree before the operation, so any
    // later mismatch comes from the operation.
    holdings_test::WriteAll(dir.File("portdir.dat"), std::vector{store::Directory});
  }
};

TEST_F(Portfolios, CreateAppendsAPaddedNameAndWritesTheDirectory) {
  StartScreen("Growth<Enter>y");
  holdings::CreatePortfolio();
  EXPECT_EQ(store::Directory.count, 2);
  EXPECT_EQ(store::Directory.names[2], Folio("Growth"));
  EXPECT_EQ(OnDisk(), store::Directory);
}

TEST_F(Portfolios, CreateScreenAndConfirmation) {
  // The keys stop before the Y/N answer, so CreatePortfolio throws OutOfKeys at the confirmation
  // and the assertions read the screen as it stood there.
  StartScreen("Growth<Enter>");
  EXPECT_THROW(holdings::CreatePortfolio(), platform::headless::OutOfKeys);
  EXPECT_EQ(TextAt(17, 10, 48), "Enter the new portfolio name up to 25 characters");
  EXPECT_EQ(TextAt(17, 13, 15), "Portfolio Name:");
  EXPECT_EQ(TextAt(33, 13, 25), Folio("Growth"));
  EXPECT_EQ(platform::AttrAt(33, 13), 0x03);
  EXPECT_EQ(TextAt(19, 24, 42), "Enter requested data or enter \"\\\" to exit.");
  EXPECT_EQ(platform::AttrAt(19, 24), 0x0E);
  EXPECT_EQ(TextAt(22, 16, 33), "Please verify your portfolio name");
  EXPECT_EQ(TextAt(22, 18, 21), "       Correct?   Y/N");
  EXPECT_EQ(platform::AttrAt(29, 18), 0x0E);
}

struct NameCase {
  const char* keys;
  const char* stored;  // "" when nothing may change
};

TEST_F(Portfolios, CreateNameRules) {
  // In the duplicate cases the final blank answers the pause after the Already exists message. The
  // 29-character name keeps only its first 25 characters.
  const NameCase cases[] = {
      {"main<Enter>y", "main"},                                  // case matters
      {"  Lead<Enter>y", "  Lead"},                              // leading blanks stay
      {"<Enter><Enter>Value<Enter>y", "Value"},                  // empty lines are asked again
      {"Growth<Enter>nValue<Enter>Y", "Value"},                  // not confirmed: asked again
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ123<Enter>y", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
      {"\\x<Enter>", ""},                                        // leaves
      {"MAIN<Enter>y ", ""},                                     // duplicate
      {"MAIN   <Enter>y ", ""},                                  // trailing blanks: the same name
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.keys);
    // Rewrites the fresh set with its single portfolio, so every case starts at count 1 whatever
    // the previous case added.
    SetUp();
    StartScreen(c.keys);
    holdings::CreatePortfolio();
    // No keys left and no OutOfKeys means the case ended the operation on exactly its own keys,
    // with no prompt left unanswered.
    EXPECT_EQ(platform::headless::KeysLeft(), 0);
    if (*c.stored) {
      EXPECT_EQ(store::Directory.count, 2);
      EXPECT_EQ(store::Directory.names[2], Folio(c.stored));
    } else {
      EXPECT_EQ(store::Directory.count, 1);
    }
    // Checked in both branches: a refused or abandoned name still leaves the file equal to memory.
    EXPECT_EQ(OnDisk(), store::Directory);
  }
}

TEST_F(Portfolios, DuplicateNameMessage) {
  // Y confirms the name and no key answers the pause that follows, so the message is read at the
  // throw.
  StartScreen("MAIN<Enter>y");
  EXPECT_THROW(holdings::CreatePortfolio(), platform::headless::OutOfKeys);
  EXPECT_EQ(TextAt(20, 12, 41), "Portfolio Name: " + Folio("MAIN"));
  EXPECT_EQ(TextAt(20, 14, 45), "Already exists. . . Press any key to continue");
}

TEST_F(Portfolios, ThirtiethCreatedThirtyFirstRefusedWithoutAskingAName) {
  // Fill(29) leaves one place, so the 30th name lands at index 30. The next call, given no keys,
  // throws at the pause of the limit message, which shows that no name was asked first. A third
  // call given x answers that pause and returns with count 30 in memory and on disk.
  Fill(29);
  StartScreen("Last<Enter>y");
  holdings::CreatePortfolio();
  ASSERT_EQ(store::Directory.count, 30);
  EXPECT_EQ(OnDisk().names[30], Folio("Last"));
  StartScreen("");
  EXPECT_THROW(holdings::CreatePortfolio(), platform::headless::OutOfKeys);
  EXPECT_EQ(TextAt(10, 12, 46), "You have reached the maximum of 30 portfolios.");
  EXPECT_EQ(platform::AttrAt(10, 12), 0x0E);
  EXPECT_EQ(TextAt(12, 17, 25), "Press any Key to Continue");
  StartScreen("x");
  holdings::CreatePortfolio();
  EXPECT_EQ(store::Directory.count, 30);
  EXPECT_EQ(OnDisk().count, 30);
}

TEST_F(Portfolios, RenameReplacesOneName) {
  Fill(5);
  // Two Downs move the highlight from entry 1 to entry 3, P3, which the later Enter selects.
  StartScreen("<Down><Down>");
  EXPECT_THROW(holdings::RenamePortfolio(), platform::headless::OutOfKeys);
  EXPECT_EQ(TextAt(30, 1, 22), "RENAME WHICH PORTFOLIO");
  EXPECT_EQ(TextAt(30, 12, 25), Folio("P5"));
  StartScreen("<Down><Down><Enter>");
  EXPECT_THROW(holdings::RenamePortfolio(), platform::headless::OutOfKeys);
  EXPECT_EQ(TextAt(17, 11, 35), "Old Name: " + Folio("P3"));
  EXPECT_EQ(TextAt(17, 13, 10), "New Name: ");
  EXPECT_EQ(platform::AttrAt(19, 24), 0x0A);
  StartScreen("<Down><Down><Enter>Bonds<Enter>y");
  holdings::RenamePortfolio();
  EXPECT_EQ(store::Directory.names[3], Folio("Bonds"));
  EXPECT_EQ(store::Directory.count, 5);
  EXPECT_EQ(OnDisk(), store::Directory);
}

TEST_F(Portfolios, RenameRefusals) {
  Fill(5);
  // A mark on disk that the in-memory directory lacks shows whether the file was written.
  store::PortfolioDirectory marked = store::Directory;
  // Index 30 is past the five entries in use.
  marked.names[30] = "untouched";
  holdings_test::WriteAll(dir.File("portdir.dat"), std::vector{marked});

  StartScreen("<Down><Down><Enter>P3<Enter>y");  // its own name: silent, no write
  holdings::RenamePortfolio();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_EQ(OnDisk(), marked);

  // P5 belongs to entry 5. The duplicate message waits for a key that is not given, so the call
  // throws, and then both names and the marked file are checked unchanged.
  StartScreen("<Down><Down><Enter>P5<Enter>y");  // another's name
  EXPECT_THROW(holdings::RenamePortfolio(), platform::headless::OutOfKeys);
  EXPECT_EQ(TextAt(20, 14, 45), "Already exists. . . Press any key to continue");
  EXPECT_EQ(store::Directory.names[3], Folio("P3"));
  EXPECT_EQ(store::Directory.names[5], Folio("P5"));
  EXPECT_EQ(OnDisk(), marked);
}

TEST_F(Portfolios, MenuLoopsUntilReturn) {
  // Enter picks the first item, Create, twice, for Growth and then Value. Two Downs then reach the
  // third item, Return, which ends the loop.
  StartScreen("<Enter>Growth<Enter>y<Enter>Value<Enter>y<Down><Down><Enter>");
  holdings::PortfolioUpdateMenu();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  EXPECT_EQ(store::Directory.count, 3);
  EXPECT_EQ(TextAt(30, 1, 21), "PORTFOLIO UPDATE MENU");
  EXPECT_EQ(TextAt(30, 4, 20), "CREATE A PORTFOLIO  ");
  EXPECT_EQ(TextAt(30, 8, 20), "RETURN TO MAIN MENU ");
  EXPECT_EQ(OnDisk().names[3], Folio("Value"));
}

}  // namespace
