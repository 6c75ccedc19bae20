// The fuzzer's damaged starting sets: each kind of damage is a fault the
// check finds, and a case that starts damaged goes through the faults and
// the file maintenance menu with its good backups kept.
#include <gtest/gtest.h>

#include "check/check.h"
#include "fuzz/damage.h"
#include "fuzz/generator.h"
#include "fuzz/run.h"
#include "platform/paths.h"
#include "support/data_set.h"
#include "support/support.h"

namespace {

TEST(FuzzDamage, EachKindIsAFault) {
  for (int kind = 1; kind <= fuzz::kDamageKinds; ++kind) {
    SCOPED_TRACE(kind);
    testing_support::TempDir dir;
    holdings_test::GenerateDataSet(dir.path, 3, 12);
    fuzz::CopyToBackups(dir.path);
    fuzz::Damage(dir.path, "dat", kind);
    EXPECT_EQ(check::CheckDataSet(dir.Dos()).level, check::Level::Damaged);
    EXPECT_EQ(check::CheckBackupSet(dir.Dos()).level, check::Level::Clean);
  }
}

TEST(FuzzDamage, ADamagedCaseRunsThroughTheMaintenanceMenu) {
  int found = 0;
  for (unsigned seed = 1; seed < 400 && found < 2; ++seed) {
    fuzz::Case c = fuzz::MakeCase(seed);
    if (c.damage == 0 || c.damagedBackups) continue;
    ++found;
    SCOPED_TRACE(seed);
    fuzz::Outcome o = fuzz::RunCase(c, 1);
    EXPECT_EQ(o.failure, "");
    for (const char* mark : {"damaged set", "file maintenance"}) {
      size_t i = 0;
      while (std::string(fuzz::Landmarks()[i].name) != mark) ++i;
      EXPECT_TRUE(o.reached & (1u << i)) << mark;
    }
  }
  EXPECT_EQ(found, 2);
}

}  // namespace
