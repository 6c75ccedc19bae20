// The purge's delete report on a damaged set, which the check refuses before
// any page is begun; and when the printer fails: the run ends with status
// 101, the set sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "check/check.h"
#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "store/file_set.h"
#include "support/book.h"
#include "support/data_set.h"
#include "support/support.h"
#include "ui/menu.h"

namespace {

using testing_support::TempDir;

// The check before the purge finds the loop, so the delete report is never
// begun: no printer file is made and no file changes.
TEST(PurgePrint, ADamagedChainStartsNoDeleteReport) {
  TempDir dir;
  holdings_test::WriteFreshSet(dir.path);
  holdings_test::UseDataSet(dir.path);
  ui::InitSchemes();
  store::FilesPresent = true;
  setenv("TALLIMER_PRINTER", dir.File("report.txt").c_str(), 1);
  holdings_test::Book book;
  int lot = book.Lot(book.Holding("IBM", 1, 0, "Intl Business"), "3/5/90", 100, 5000);
  int sale = book.Sale(lot, "12/1/95", 40, 2500);
  book.pursale[static_cast<size_t>(sale)].saleLink = static_cast<int16_t>(sale);  // loops on itself
  book.Write(dir.path);
  std::string before = testing_support::ReadFile(dir.File("pursale.dat"));
  testing_support::StartScreen("yx");
  maintenance::PurgeObsoleteData();
  EXPECT_FALSE(std::filesystem::exists(dir.File("report.txt")));
  EXPECT_EQ(testing_support::ReadFile(dir.File("pursale.dat")), before);
  unsetenv("TALLIMER_PRINTER");
}

TEST(PurgePrint, AFailingPrinterCommandLeavesASoundSet) {
  for (const char* printer : {"|false", "|true", "|no-such-printer-command-here"}) {
    TempDir dir;
    holdings_test::WriteFreshSet(dir.path);
    holdings_test::Book book;
    int ibm = book.Holding("IBM", 1, 0, "Intl Business");
    for (int i = 0; i < 300; ++i) book.Lot(ibm, "3/5/90", 100, 5000);  // pages enough to fill a pipe
    book.Lot(book.Holding("KO", 1, 0, "Coca Cola"), "3/5/91", 10, 500);
    book.Write(dir.path);
    std::string keys = "<Down><Down><Down><Down><Down><Down><Down><Enter>"  // file maintenance
                       "<Down><Down><Down><Enter>y"                         // purge, yes
                       "<Right><Enter>y<Enter>"                             // IBM deleted and printed, KO kept
                       "<Down><Down><Down><Down><Down><Enter>"               // back to the main menu
                       "<Down><Down><Down><Down><Down><Down><Down><Down><Enter>";
    testing_support::RunResult r =
        testing_support::RunProgram("tallimer", dir.path, keys, {dir.path}, {{"TALLIMER_PRINTER", printer}});
    EXPECT_EQ(r.status, 101) << printer << "\n" << r.err;
    EXPECT_EQ(r.err.rfind("tallimer: I/O error 101 on printer", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
    EXPECT_TRUE(check::CheckDataSet(dir.Dos()).Sound()) << printer;
  }
}

}  // namespace
