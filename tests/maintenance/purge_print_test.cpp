// The purge's delete report when a damaged chain stops it: the page it
// printed is ended with a form feed, so the next print starts afresh.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "maintenance/maintenance.h"
#include "platform/headless/headless.h"
#include "store/file_set.h"
#include "support/book.h"
#include "support/data_set.h"
#include "support/support.h"
#include "ui/menu.h"

namespace {

using testing_support::TempDir;

TEST(PurgePrint, ADamagedChainEndsTheDeleteReportsPage) {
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
  testing_support::StartScreen("y<Right><Enter>yx");
  maintenance::PurgeObsoleteData();
  EXPECT_EQ(platform::headless::KeysLeft(), 0);
  std::string report = testing_support::ReadFile(dir.File("report.txt"));
  EXPECT_EQ(report.rfind("Delete Report For IBM", 0), 0u) << report;
  ASSERT_GE(report.size(), 3u);
  EXPECT_EQ(report.substr(report.size() - 3), "\f\r\n");
  unsetenv("TALLIMER_PRINTER");
}

}  // namespace
