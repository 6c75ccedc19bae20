// tallimer-dump end to end: the JSON lines of a data set, and the report and
// exit status for missing, truncated and over-counted files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "store/real6.h"
#include "store/records.h"
#include "support/support.h"

namespace {

using namespace store;
using testing_support::RunProgram;
using testing_support::TempDir;

// The record is encoded into its fixed-size byte form; a failed encode is flagged, and the buffer
// is returned either way.
template <class R> std::string Bytes(const R& r) {
  RecordBytes<R> b;
  EXPECT_TRUE(EncodeRecord(r, b));
  return {b.begin(), b.end()};
}

// Records are joined in the order given, so a header followed by data records lays out as the file
// does.
template <class R> std::string Bytes(std::initializer_list<R> records) {
  std::string s;
  for (const R& r : records) s += Bytes(r);
  return s;
}

// A freshly initialised set in dir.
void WriteInitialSet(const TempDir& dir) {
  // Each file gets its header record with a count of 0; index.dat is left empty, so it adds no
  // dump lines.
  testing_support::WriteFile(dir.File("portdir.dat"), Bytes(InitialDirectory()));
  testing_support::WriteFile(dir.File("portmas.dat"), Bytes(SecurityHeader(0)));
  testing_support::WriteFile(dir.File("pursale.dat"), Bytes(LotHeader(0)));
  testing_support::WriteFile(dir.File("stkhis.dat"), Bytes(HistoryHeader(0)));
  testing_support::WriteFile(dir.File("stkinc.dat"), Bytes(IncomeHeader(0)));
  testing_support::WriteFile(dir.File("assets.dat"), Bytes(AssetHeader(0)));
  testing_support::WriteFile(dir.File("index.dat"), "");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Lines are picked by prefix (rfind at 0). The closing quote after the name keeps one file name
// from matching another that starts with it.
std::vector<std::string> LinesOf(const std::string& out, const std::string& file) {
  std::vector<std::string> picked;
  for (const std::string& l : Lines(out))
    if (l.rfind("{\"file\":\"" + file + "\"", 0) == 0) picked.push_back(l);
  return picked;
}

// The dump is run from inside dir, and dir is also given as the path argument.
testing_support::RunResult Dump(const TempDir& dir) {
  return RunProgram("tallimer-dump", dir.path, "", {dir.path});
}

// One zero for each of the 52 weekly slots of a fresh history header.
std::string Zeros52() {
  std::string s = "[0";
  for (int i = 1; i < 52; ++i) s += ",0";
  return s + "]";
}

TEST(Dump, FreshSetPrintsEveryHeader) {
  TempDir dir;
  WriteInitialSet(dir);
  auto r = Dump(dir);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The directory has 30 name slots: MAIN padded to 25 characters, slots 2 to 25 a single space,
  // and 26 to 30 empty.
  std::string names = "[\"MAIN                     \"";
  for (int k = 2; k <= 25; ++k) names += ",\" \"";
  for (int k = 26; k <= 30; ++k) names += ",\"\"";
  names += "]";
  std::vector<std::string> expected = {
      "{\"file\":\"portdir.dat\",\"record\":0,\"names\":" + names + ",\"count\":1}",
      "{\"file\":\"portmas.dat\",\"record\":0,\"symbol\":\"HEADER    \",\"portfolio\":0,"
      "\"name\":\"HEADER RECORD      \",\"firstLot\":0,\"historyRec\":0,\"firstIncome\":0}",
      "{\"file\":\"pursale.dat\",\"record\":0,\"symbol\":\"HEADER    \",\"month\":0,\"day\":0,"
      "\"year\":0,\"amount\":0,\"commission\":0,\"shares\":0,\"dividend\":0,\"balance\":0,"
      "\"lotLink\":0,\"saleLink\":0}",
      "{\"file\":\"stkhis.dat\",\"record\":0,\"symbol\":\"HEADER    \",\"high\":" + Zeros52() +
          ",\"low\":" + Zeros52() + ",\"close\":" + Zeros52() + ",\"volume\":" + Zeros52() +
          ",\"lastWeek\":0}",
      "{\"file\":\"stkinc.dat\",\"record\":0,\"symbol\":\"HEADER    \",\"month\":0,\"day\":0,"
      "\"year\":0,\"amount\":0,\"next\":0}",
      "{\"file\":\"assets.dat\",\"record\":0,\"account\":\"HEADER RECORD\","
      "\"description\":\"           \",\"amount\":0,\"portfolio\":0}",
  };
  // The whole output is compared, so the file order and one line per header are both fixed.
  EXPECT_EQ(Lines(r.out), expected);
}

TEST(Dump, DefaultsToTheCurrentDirectory) {
  TempDir dir;
  WriteInitialSet(dir);
  auto r = RunProgram("tallimer-dump", dir.path, "");
  EXPECT_EQ(r.status, 0) << r.err;
  // Six lines, as with the path given: the empty index.dat prints none.
  EXPECT_EQ(Lines(r.out).size(), 6u);
}

TEST(Dump, RecordsShowTextsAndRealsFaithfully) {
  TempDir dir;
  WriteInitialSet(dir);
  SecurityRecord sec{"A\"B\\C     ", 2, "CAF\x82 \x01             ", 1, 0, 0};
  testing_support::WriteFile(dir.File("portmas.dat"), Bytes({SecurityHeader(1), sec}));
  LotRecord lot{"A\"B\\C     ", 1, 2, 3, 0.1, 12.375, -3e15, 0, 100, 0, 0};
  testing_support::WriteFile(dir.File("pursale.dat"), Bytes({LotHeader(1), lot}));
  IndexRecord index;
  index.symbol = "DJIA";
  index.name = "DOW";
  // Weeks are indexed from 1 to 52, so only the first and last entries of the printed array are
  // non-zero.
  index.close[1] = 2500.5;
  index.close[52] = 3000;
  index.lastWeek = 9001;
  testing_support::WriteFile(dir.File("index.dat"), Bytes(index));

  auto r = Dump(dir);
  EXPECT_EQ(r.status, 0) << r.err;
  auto sec_lines = LinesOf(r.out, "portmas.dat");
  ASSERT_EQ(sec_lines.size(), 2u);
  EXPECT_EQ(sec_lines[1],
            "{\"file\":\"portmas.dat\",\"record\":1,\"symbol\":\"A\\\"B\\\\C     \",\"portfolio\":2,"
            "\"name\":\"CAF\xC3\xA9 \\u0001             \",\"firstLot\":1,\"historyRec\":0,"
            "\"firstIncome\":0}");

  auto lot_lines = LinesOf(r.out, "pursale.dat");
  ASSERT_EQ(lot_lines.size(), 2u);
  const std::string& l = lot_lines[1];
  // −3e15 prints in exponent form, and 12.375 exactly.
  EXPECT_NE(l.find("\"commission\":12.375,\"shares\":-3e+15,\"dividend\":0,\"balance\":100,"),
            std::string::npos)
      << l;
  // The stored 0.1 is not 0.1, but 0.1 is what stores back to its bytes.
  size_t at = l.find("\"amount\":");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(l.substr(at, 13), "\"amount\":0.1,") << l;
  // The printed amount parsed back must round to the same 6-byte value as 0.1.
  EXPECT_EQ(RoundToReal6(std::strtod(l.c_str() + at + 9, nullptr)), RoundToReal6(0.1));

  auto index_lines = LinesOf(r.out, "index.dat");
  ASSERT_EQ(index_lines.size(), 1u);
  std::string close = "[2500.5";
  for (int w = 2; w <= 51; ++w) close += ",0";
  close += ",3000]";
  EXPECT_EQ(index_lines[0], "{\"file\":\"index.dat\",\"record\":0,\"symbol\":\"DJIA\",\"name\":\"DOW\","
                            "\"close\":" + close + ",\"lastWeek\":9001}");
}

// Each weekly close of an index holds one case; the dump must print the
// shortest decimal that stores back to the same 6 bytes.
TEST(Dump, RealsPrintAsTheShortestDecimalThatStoresBack) {
  // The cases fill weeks 1 to 13 of one index record; a stored third needs 13 figures, while two
  // thirds needs only 12.
  struct Case {
    double stored;
    const char* printed;
  } const cases[] = {
      {68.45, "68.45"},   {0.1, "0.1"},       {1e-5, "1e-05"},     {0, "0"},
      {-2500.75, "-2500.75"}, {-0.01, "-0.01"}, {5000, "5000"},    {3e15, "3e+15"},
      {1.7e38, "1.7e+38"}, {123456.78, "123456.78"}, {-987654321.5, "-987654321.5"},
      {1.0 / 3, "0.3333333333335"},  // a stored third needs 13 figures
      {2.0 / 3, "0.666666666667"},
  };
  IndexRecord index;
  index.symbol = "TEST";
  index.name = "TABLE";
  int week = 1;
  for (const Case& c : cases) index.close[week++] = c.stored;
  TempDir dir;
  WriteInitialSet(dir);
  testing_support::WriteFile(dir.File("index.dat"), Bytes(index));
  auto r = Dump(dir);
  ASSERT_EQ(r.status, 0) << r.err;
  auto lines = LinesOf(r.out, "index.dat");
  ASSERT_EQ(lines.size(), 1u);
  // Each entry is followed by a comma because week 14 (a zero) follows, so the find checks all 13
  // values in order.
  std::string want = "\"close\":[";
  for (const Case& c : cases) want += std::string(c.printed) + ",";
  EXPECT_NE(lines[0].find(want), std::string::npos) << lines[0];
  // Each printed text stores back to the bytes that were stored.
  for (const Case& c : cases)
    EXPECT_EQ(RoundToReal6(std::strtod(c.printed, nullptr)), RoundToReal6(c.stored)) << c.printed;
}

// Each case gives the file to overwrite, its bytes, how many of its lines print before the error,
// and the exact stderr text.
struct Damage {
  const char* file;
  std::string bytes;
  size_t linesPrinted;
  const char* message;
};

TEST(Dump, DamagedFilesAreReportedAfterTheirReadableRecords) {
  LotRecord lot{"XON       ", 1, 2, 3, 10, 1, 5, 0, 5, 0, 0};
  IncomeRecord income{"XON       ", 4, 5, 6, 7.5, 0};
  IndexRecord index;
  index.symbol = "DJIA";
  // Worked sizes: pursale holds 2 × 51 + 20 = 122 bytes, and both whole records print; index is
  // 339 bytes, one short of a record, so none print.
  const Damage cases[] = {
      {"pursale.dat", Bytes({LotHeader(1), lot}) + std::string(20, 'x'), 2,
       "tallimer-dump: pursale.dat: 122 bytes is not a whole number of 51-byte records "
       "(20 bytes left over)\n"},
      {"stkinc.dat", Bytes({IncomeHeader(3), income}), 2,
       "tallimer-dump: stkinc.dat: header count 3 but the file holds 1 data records\n"},
      {"stkinc.dat", Bytes(IncomeHeader(-1)), 1,
       "tallimer-dump: stkinc.dat: header count -1 is negative\n"},
      {"portmas.dat", "", 0, "tallimer-dump: portmas.dat: no header record\n"},
      {"index.dat", Bytes(index).substr(0, 339), 0,
       "tallimer-dump: index.dat: 339 bytes is not a whole number of 340-byte records "
       "(339 bytes left over)\n"},
      {"portdir.dat", "", 0, "tallimer-dump: portdir.dat: holds 0 records, not 1\n"},
  };
  for (const Damage& c : cases) {
    TempDir dir;
    WriteInitialSet(dir);
    testing_support::WriteFile(dir.File(c.file), c.bytes);
    auto r = Dump(dir);
    // Status 1 means a damaged or missing file; the help and argument-count exits differ.
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_EQ(r.err, c.message);
    EXPECT_EQ(LinesOf(r.out, c.file).size(), c.linesPrinted) << c.file;
    // assets.dat's header line still appears, so one damaged file does not stop the dump of the
    // others.
    EXPECT_EQ(LinesOf(r.out, "assets.dat").size(), 1u) << "stopped early at " << c.file;
  }
}

TEST(Dump, DirectoryCountOutsideItsRangeIsReported) {
  TempDir dir;
  WriteInitialSet(dir);
  PortfolioDirectory d = InitialDirectory();
  // 31 is one past the directory's 30 slots.
  d.count = 31;
  testing_support::WriteFile(dir.File("portdir.dat"), Bytes(d));
  auto r = Dump(dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "tallimer-dump: portdir.dat: count 31 is outside 1 to 30\n");
}

TEST(Dump, MissingFileIsReportedAndTheOthersStillDumped) {
  TempDir dir;
  WriteInitialSet(dir);
  std::remove(dir.File("portmas.dat").c_str());
  auto r = Dump(dir);
  EXPECT_EQ(r.status, 1);
  // The path in the message carries the prefix that dir.Dos() gives.
  EXPECT_EQ(r.err, "tallimer-dump: portmas.dat: cannot open " + dir.Dos() + "portmas.dat\n");
  // Five lines come from the remaining headers, since the empty index.dat adds none.
  EXPECT_EQ(Lines(r.out).size(), 5u);
}

TEST(Dump, HelpPrintsUsage) {
  TempDir dir;
  auto r = RunProgram("tallimer-dump", dir.path, "", {"--help"});
  EXPECT_EQ(r.status, 0);
  // Usage goes to stdout with status 0; two path arguments give status 2 and print nothing on
  // stdout.
  EXPECT_EQ(r.out.rfind("usage: tallimer-dump [PATH]", 0), 0u) << r.out;
  auto extra = RunProgram("tallimer-dump", dir.path, "", {"a", "b"});
  EXPECT_EQ(extra.status, 2);
  EXPECT_EQ(extra.out, "");
}

}  // namespace
