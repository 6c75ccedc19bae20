// The reports' sort area on a full disk: each change of a run of the three
// sorting reports fails in turn (TALLIMER_FAIL_AT). A failure ends the run
// with the disk-full status and one line naming the file; the data files are
// as they were and nothing is left in the current directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "holdings/keys.h"
#include "support/book.h"
#include "support/data_set.h"
#include "support/support.h"

using holdings_test::Downs;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

namespace fs = std::filesystem;


std::string DataFiles(const std::string& dir) {
  std::string all;
  for (const char* name : testing_support::kSetNames) all += ReadFile(dir + "/" + name + ".dat") + "|";
  return all;
}

std::string Period() {
  std::string keys = "n";
  for (const char* v : {"1", "1", "85", "12", "31", "99"}) keys += std::string(v) + "<Enter>";
  return keys + "y";
}

TEST(WorkFileOnAFullDisk, EachFailureEndsTheRunAndLeavesTheDataAsItWas) {
  TempDir base;
  holdings_test::WriteFreshSet(base.path);
  holdings_test::Book b;
  int h = b.Holding("KO", 1, 0, "Coca Cola");
  for (int i = 1; i <= 5; ++i) b.Sale(b.Lot(h, std::to_string(i) + "/1/90", 10, 1000, 1), std::to_string(i) + "/9/91", 4, 500);
  b.Write(base.path);
  const std::string before = DataFiles(base.path);
  const std::string printer = "<Enter>", folio = "<Enter><Space>";
  const std::string keys = Downs(6) + "<Enter>" + "<Enter>" + Period() + printer + "0<Enter>" + folio + Downs(1) +
                           "<Enter>" + Period() + printer + folio + Downs(2) + "<Enter>4<Enter>y" + printer +
                           Downs(5) + "<Enter>" + Downs(8) + "<Enter>";
  bool workFileFailed = false, failed = false;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("TALLIMER_FAIL_AT=" + std::to_string(n));
    TempDir dir;
    for (const auto& e : fs::directory_iterator(base.path)) fs::copy_file(e.path(), dir.path + "/" + e.path().filename().string());
    auto r = RunProgram("tallimer", dir.path, keys, {dir.path},
                        {{"TALLIMER_FAIL_AT", std::to_string(n)}, {"TALLIMER_PRINTER", dir.File("lpt1.prn")}});
    EXPECT_EQ(DataFiles(dir.path), before);
    EXPECT_FALSE(fs::exists(dir.File("work.dat")));
    // A failure in the start-up backup is tried again and passes, so the first
    // runs may end well; the run is whole once the failures have been passed.
    if (r.status == 0 && failed) break;
    ASSERT_LT(n, 400) << "the run never completes";
    if (r.status == 0) continue;
    failed = true;
    ASSERT_EQ(r.status, 101) << r.err;
    EXPECT_NE(r.err.find("tallimer: I/O error 101"), std::string::npos) << r.err;
    workFileFailed |= r.err.find("on work.dat") != std::string::npos;
  }
  EXPECT_TRUE(workFileFailed);
}

}  // namespace
