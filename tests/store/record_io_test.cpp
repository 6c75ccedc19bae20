// Typed record transfer through the platform's record files: what is written
// is the encoded record at its number, and an unstorable real ends the run
// before any byte of that record reaches the file.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "store/record_io.h"
#include "support/support.h"

namespace {

using namespace store;
using testing_support::TempDir;

LotRecord SampleLot() { return {"XON       ", 6, 30, 91, 5012.5, 12.5, 100, 1.25, 60, 0, 3}; }

// Two header records are written in sequence, then record 1 is overwritten with the lot and record
// 0 with a header counting 1, so the file must end up exactly two records long: header(1) followed
// by the lot.
TEST(RecordIo, WritesEncodedRecordsAtTheirNumbers) {
  TempDir dir;
  platform::RecordFile f;
  platform::Rewrite(f, dir.Dos() + "pursale.dat", RecordSize<LotRecord>);
  WriteNext(f, LotHeader(0));
  WriteNext(f, LotHeader(0));
  WriteRecord(f, 1, SampleLot());
  // Writing record 0 after record 1 shows that a numbered write replaces the record in place
  // rather than appending or moving the end of the file.
  WriteRecord(f, 0, LotHeader(1));
  platform::Close(f);

  RecordBytes<LotRecord> header, lot;
  ASSERT_TRUE(EncodeRecord(LotHeader(1), header));
  ASSERT_TRUE(EncodeRecord(SampleLot(), lot));
  // The expected file is the two encoded records laid end to end, with no padding between them.
  std::string expected(header.begin(), header.end());
  expected.append(lot.begin(), lot.end());
  EXPECT_EQ(testing_support::ReadFile(dir.File("pursale.dat")), expected);

  platform::Reset(f, dir.Dos() + "pursale.dat", RecordSize<LotRecord>);
  LotRecord back;
  ReadRecord(f, 1, back);
  EXPECT_EQ(back, SampleLot());
  ReadRecord(f, 0, back);
  EXPECT_EQ(HeaderCount(back), 1);
  // ReadNext after the numbered read of record 0 must yield record 1, so a numbered read leaves
  // the position just past that record.
  ReadNext(f, back);
  EXPECT_EQ(back, SampleLot());
  platform::Close(f);
}

TEST(RecordIoDeathTest, UnstorableRealEndsTheRunWithoutWriting) {
  TempDir dir;
  std::string name = dir.Dos() + "pursale.dat";
  EXPECT_EXIT(
      {
        platform::RecordFile f;
        platform::Rewrite(f, name, RecordSize<LotRecord>);
        WriteNext(f, LotHeader(0));
        LotRecord bad = SampleLot();
        bad.balance = 1e39;
        WriteRecord(f, 1, bad);
      },
      testing::ExitedWithCode(RangeExitCode),
      "tallimer: value out of range for a 6-byte real written to .*pursale\\.dat");
  // The child wrote only the header: 51 bytes is RecordSize<LotRecord>, so none of record 1
  // reached the file before the run ended.
  EXPECT_EQ(testing_support::ReadFile(dir.File("pursale.dat")).size(), 51u);
}

}  // namespace
