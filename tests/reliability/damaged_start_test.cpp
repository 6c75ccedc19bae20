// A run that starts on a damaged set with good backups beside it: the backup
// is refused, then the backups are restored, and the program is ended at each
// change of the restore (or each change fails as on a full disk). After the
// next open the data files are the damaged set or the restored one, never a
// mix, and the backups are the good copy throughout.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "check/check.h"
#include "runs.h"
#include "store/file_set.h"
#include "store/records.h"
#include "support/book.h"
#include "support/data_set.h"
#include "support/support.h"

using reliability_test::CopyDir;
using reliability_test::Item;
using reliability_test::SetOf;
using testing_support::RunProgram;
using testing_support::TempDir;

namespace {

constexpr int kKilled = 128 + 9;

// A generated set, its backups, then a lot chain of the data files looped.
void DamagedSetWithGoodBackups(const TempDir& d) {
  holdings_test::GenerateDataSet(d.path, 7, 10);
  testing_support::CopySet(d.path, "dat", d.path, "bak");
  auto portmas = holdings_test::ReadAll<store::SecurityRecord>(d.File("portmas.dat"));
  auto pursale = holdings_test::ReadAll<store::LotRecord>(d.File("pursale.dat"));
  int lot = portmas[1].firstLot;
  pursale[static_cast<size_t>(lot)].lotLink = static_cast<int16_t>(lot);
  holdings_test::WriteAll(d.File("pursale.dat"), pursale);
}

TEST(DamagedStart, BackupRefusedAndRestoreAllOrNothingAtEveryChange) {
  TempDir base;
  DamagedSetWithGoodBackups(base);
  const auto damaged = SetOf(base.path, "dat"), good = SetOf(base.path, "bak");
  // The faults, the refused backup, the restore, back to the main menu.
  const std::string keys = "<Space>" + Item(2) + "y<Space>" + Item(5) + "y" + Item(6) + reliability_test::kReturnToDos;

  bool restored = false;
  int changes = 0;
  for (const char* kind : {"TALLIMER_CRASH_AT", "TALLIMER_FAIL_AT"}) {
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(kind) + "=" + std::to_string(n));
      TempDir dir;
      CopyDir(base.path, dir.path);
      auto r = RunProgram("tallimer", dir.path, keys, {dir.path}, {{kind, std::to_string(n)}});
      testing_support::UseDatabasePath(dir.Dos());
      store::OpenAndCheckFiles();  // rolls an interrupted restore back
      const auto data = SetOf(dir.path, "dat");
      EXPECT_TRUE(data == damaged || data == good) << "a mixed set after status " << r.status;
      EXPECT_TRUE(SetOf(dir.path, "bak") == good) << "the good copy was touched";
      if (r.status == 0) {
        restored = data == good;
        break;
      }
      ASSERT_EQ(r.status, std::string(kind) == "TALLIMER_CRASH_AT" ? kKilled : 101) << r.err;
      changes = std::max(changes, n);
      ASSERT_LT(n, 400) << "the restore never completes";
    }
  }
  EXPECT_TRUE(restored);
  EXPECT_GT(changes, 1);
}

}  // namespace
