// Record layouts byte for byte: each field at its offset, every byte of the
// record written, decode the exact inverse, and the headers of a new set.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "store/real6.h"
#include "store/records.h"

namespace {

using namespace store;

// Copies the len bytes starting at p, for comparing one field of an encoded record.
std::vector<uint8_t> Field(const uint8_t* p, int len) { return {p, p + len}; }

// A counted field of capacity n holding text: length, characters, zeros.
std::vector<uint8_t> Counted(const std::string& text, int n) {
  // Builds n + 1 bytes: a length byte, then n character slots with zeros after the text; text must
  // be no longer than n.
  std::vector<uint8_t> v(static_cast<size_t>(n) + 1, 0);
  v[0] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) v[i + 1] = static_cast<uint8_t>(text[i]);
  return v;
}

// Reads a little-endian signed 16-bit value, so the bytes FE FF give -2 and D2 04 give 1234.
int16_t Int16At(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

// Encodes twice over different fillings, so a byte the codec never writes
// shows up as a difference, and checks that decoding gives r back.
template <class R> RecordBytes<R> EncodeChecked(const R& r) {
  RecordBytes<R> a, b;
  // The two fillings differ in every bit, so any byte the encoder skips makes a and b differ.
  a.fill(0xAA);
  b.fill(0x55);
  EXPECT_TRUE(EncodeRecord(r, a));
  EXPECT_TRUE(EncodeRecord(r, b));
  EXPECT_EQ(a, b) << "a byte of the record is left unwritten";
  R back;
  DecodeRecord(a, back);
  EXPECT_EQ(back, r);
  return a;
}

// Each size is the sum of its fields: for example LotRecord is an 11-byte counted symbol, three
// int16 values (6), five reals (30) and two int16 values (4), 51 in all; HistoryRecord is 11 + 4 ×
// 52 × 6 + 2 = 1261.
TEST(Records, SizesMatchTheFiles) {
  EXPECT_EQ(RecordSize<PortfolioDirectory>, 781);
  EXPECT_EQ(RecordSize<SecurityRecord>, 39);
  EXPECT_EQ(RecordSize<LotRecord>, 51);
  EXPECT_EQ(RecordSize<HistoryRecord>, 1261);
  EXPECT_EQ(RecordSize<IncomeRecord>, 25);
  EXPECT_EQ(RecordSize<AssetRecord>, 50);
  EXPECT_EQ(RecordSize<IndexRecord>, 340);
  EXPECT_EQ(RecordSize<WorkRecord>, 32);
}

// Names are indexed from 1, so name k sits at (k - 1) × 26 and the count byte follows all 30 names
// at offset 780.
TEST(Records, PortfolioDirectoryLayout) {
  PortfolioDirectory d;
  for (int k = 1; k <= 30; ++k) d.names[k] = "P" + std::to_string(k);
  // A name using all 25 characters, with its trailing blanks, must be stored as is.
  d.names[7] = "SEVEN" + std::string(20, ' ');
  d.count = 30;
  auto b = EncodeChecked(d);
  EXPECT_EQ(Field(&b[0], 26), Counted("P1", 25));
  EXPECT_EQ(Field(&b[6 * 26], 26), Counted("SEVEN" + std::string(20, ' '), 25));
  EXPECT_EQ(Field(&b[29 * 26], 26), Counted("P30", 25));
  EXPECT_EQ(b[780], 30);
}

TEST(Records, SecurityRecordLayout) {
  // The three int16 values fill offsets 33 to 38: 1234 gives D2 04, -2 gives FE FF, and 32767
  // gives FF 7F.
  SecurityRecord r{"IBM       ", 17, "INTL BUSINESS MACH  ", 1234, -2, 32767};
  auto b = EncodeChecked(r);
  EXPECT_EQ(Field(&b[0], 11), Counted("IBM       ", 10));
  EXPECT_EQ(b[11], 17);
  EXPECT_EQ(Field(&b[12], 21), Counted("INTL BUSINESS MACH  ", 20));
  EXPECT_EQ(Field(&b[33], 6), (std::vector<uint8_t>{0xD2, 0x04, 0xFE, 0xFF, 0xFF, 0x7F}));
}

TEST(Records, LotRecordLayout) {
  // The symbol is shorter than its 10-character field, so the rest of the field must be zeros.
  LotRecord r{"XON", 12, 31, 89, 1000.0, 25.5, 100.0, -1.0, 0.375, 41, 42};
  auto b = EncodeChecked(r);
  EXPECT_EQ(Field(&b[0], 11), Counted("XON", 10));
  EXPECT_EQ(Int16At(&b[11]), 12);
  EXPECT_EQ(Int16At(&b[13]), 31);
  EXPECT_EQ(Int16At(&b[15]), 89);
  EXPECT_EQ(DecodeReal6(&b[17]), 1000.0);
  EXPECT_EQ(DecodeReal6(&b[23]), 25.5);
  EXPECT_EQ(Field(&b[29], 6), (std::vector<uint8_t>{0x87, 0, 0, 0, 0, 0x48}));  // 100.0
  EXPECT_EQ(Field(&b[35], 6), (std::vector<uint8_t>{0x81, 0, 0, 0, 0, 0x80}));  // -1.0
  EXPECT_EQ(DecodeReal6(&b[41]), 0.375);
  EXPECT_EQ(Int16At(&b[47]), 41);
  EXPECT_EQ(Int16At(&b[49]), 42);
}

// Each of the four columns holds 52 reals, 312 bytes, so they start at 11, 323, 635 and 947; week
// w sits at offset + (w - 1) × 6, and week 52 at offset + 51 × 6.
TEST(Records, HistoryRecordLayout) {
  HistoryRecord r;
  r.symbol = "GM        ";
  for (int w = 1; w <= 52; ++w) {
    r.high[w] = w + 0.5;
    r.low[w] = w + 0.25;
    r.close[w] = 1000 + w;
    r.volume[w] = 100.0 * w;
  }
  r.lastWeek = 8952;
  auto b = EncodeChecked(r);
  EXPECT_EQ(Field(&b[0], 11), Counted("GM        ", 10));
  struct Column {
    int offset;
    double first, last;
  } columns[] = {{11, 1.5, 52.5}, {323, 1.25, 52.25}, {635, 1001, 1052}, {947, 100, 5200}};
  for (const Column& c : columns) {
    EXPECT_EQ(DecodeReal6(&b[c.offset]), c.first) << c.offset;
    EXPECT_EQ(DecodeReal6(&b[c.offset + 51 * 6]), c.last) << c.offset;
  }
  EXPECT_EQ(Int16At(&b[1259]), 8952);
}

// The week arrays are indexed from 1 and only slots 1 to 52 are laid out, so a value in slot 0 is
// lost in the round trip and reads back as 0.
TEST(Records, SlotZeroIsNeverStored) {
  HistoryRecord h;
  h.high[0] = h.low[0] = h.close[0] = h.volume[0] = 9.0;
  IndexRecord x;
  x.close[0] = 9.0;
  RecordBytes<HistoryRecord> hb;
  RecordBytes<IndexRecord> xb;
  ASSERT_TRUE(EncodeRecord(h, hb));
  ASSERT_TRUE(EncodeRecord(x, xb));
  DecodeRecord(hb, h);
  DecodeRecord(xb, x);
  EXPECT_EQ(h.high[0] + h.low[0] + h.close[0] + h.volume[0] + x.close[0], 0.0);
  // All the other fields were left at their defaults, so after decoding, the whole record must
  // equal a default one.
  EXPECT_EQ(h, HistoryRecord{});
}

TEST(Records, IncomeRecordLayout) {
  IncomeRecord r{"T         ", 3, 15, 1, 87.5, 9};
  auto b = EncodeChecked(r);
  EXPECT_EQ(Field(&b[0], 11), Counted("T         ", 10));
  EXPECT_EQ(Int16At(&b[11]), 3);
  EXPECT_EQ(Int16At(&b[13]), 15);
  EXPECT_EQ(Int16At(&b[15]), 1);
  EXPECT_EQ(DecodeReal6(&b[17]), 87.5);
  EXPECT_EQ(Int16At(&b[23]), 9);
}

TEST(Records, AssetRecordLayout) {
  // The 14-character account sits in a field of capacity 15, and the description fills all 25 of
  // its characters.
  AssetRecord r{"123-456-789012", "HOME MORTGAGE            ", -500.0, 3};
  auto b = EncodeChecked(r);
  EXPECT_EQ(Field(&b[0], 16), Counted("123-456-789012", 15));
  EXPECT_EQ(Field(&b[16], 26), Counted("HOME MORTGAGE            ", 25));
  EXPECT_EQ(DecodeReal6(&b[42]), -500.0);
  EXPECT_EQ(Int16At(&b[48]), 3);
}

TEST(Records, IndexRecordLayout) {
  IndexRecord r;
  r.symbol = "DJIA";
  r.name = "DOW JONES INDUSTRIAL";
  // Close for week w is 2000 + 0.125w, so week 1 is 2000.125 and week 52 is 2000 + 6.5 = 2006.5.
  for (int w = 1; w <= 52; ++w) r.close[w] = 2000 + 0.125 * w;
  r.lastWeek = 10001;
  auto b = EncodeChecked(r);
  EXPECT_EQ(Field(&b[0], 5), Counted("DJIA", 4));
  EXPECT_EQ(Field(&b[5], 21), Counted("DOW JONES INDUSTRIAL", 20));
  EXPECT_EQ(DecodeReal6(&b[26]), 2000.125);
  EXPECT_EQ(DecodeReal6(&b[26 + 51 * 6]), 2006.5);
  EXPECT_EQ(Int16At(&b[338]), 10001);
}

TEST(Records, WorkRecordLayout) {
  // WorkRecord starts with a real at offset 0, followed by int16 values at 6 and 8, a counted
  // 20-character field at 10, and a single byte at 31.
  WorkRecord r{1890315.0, 77, 2, "EXXON", 30};
  auto b = EncodeChecked(r);
  EXPECT_EQ(DecodeReal6(&b[0]), 1890315.0);
  EXPECT_EQ(Int16At(&b[6]), 77);
  EXPECT_EQ(Int16At(&b[8]), 2);
  EXPECT_EQ(Field(&b[10], 21), Counted("EXXON", 20));
  EXPECT_EQ(b[31], 30);
}

// One unstorable real anywhere, even in the last history slot, makes EncodeRecord return false for
// the whole record.
TEST(Records, UnstorableRealIsRefused) {
  LotRecord lot;
  lot.balance = 1e300;
  RecordBytes<LotRecord> b;
  EXPECT_FALSE(EncodeRecord(lot, b));
  HistoryRecord h;
  h.volume[52] = std::numeric_limits<double>::infinity();
  RecordBytes<HistoryRecord> hb;
  EXPECT_FALSE(EncodeRecord(h, hb));
}

// Damaged bytes (every length byte 255) decode without reading past a field.
template <class R> void DecodeGarbage() {
  RecordBytes<R> b;
  // 0xFF gives every length byte 255, which is more than any field's capacity.
  b.fill(0xFF);
  R r;
  DecodeRecord(b, r);
}

TEST(Records, GarbageDecodesWithinTheFields) {
  DecodeGarbage<PortfolioDirectory>();
  DecodeGarbage<SecurityRecord>();
  DecodeGarbage<LotRecord>();
  DecodeGarbage<HistoryRecord>();
  DecodeGarbage<IncomeRecord>();
  DecodeGarbage<AssetRecord>();
  DecodeGarbage<IndexRecord>();
  DecodeGarbage<WorkRecord>();
  RecordBytes<SecurityRecord> b;
  b.fill(0xFF);
  SecurityRecord r;
  DecodeRecord(b, r);
  // The length of 255 is cut to the field's capacity, so the text is that many 0xFF characters
  // taken from inside the field.
  EXPECT_EQ(r.symbol, std::string(10, '\xFF'));
  EXPECT_EQ(r.name, std::string(20, '\xFF'));
}

// --- The contents of a freshly initialised set ---

template <class R> std::vector<uint8_t> Bytes(const R& r) {
  RecordBytes<R> b;
  EXPECT_TRUE(EncodeRecord(r, b));
  return {b.begin(), b.end()};
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

std::vector<uint8_t> Zeros(int n) { return std::vector<uint8_t>(static_cast<size_t>(n), 0); }

TEST(InitialFiles, DirectoryHoldsMainOnly) {
  // Name 1 is "MAIN" padded to 25, names 2 to 25 are a single blank, names 26 to 30 are all zeros
  // with length 0, and the count byte is 1.
  std::vector<uint8_t> expected = Counted("MAIN" + std::string(21, ' '), 25);
  for (int k = 2; k <= 25; ++k) expected = Concat({expected, Counted(" ", 25)});
  expected = Concat({expected, Zeros(5 * 26), {1}});
  EXPECT_EQ(Bytes(InitialDirectory()), expected);
}

TEST(InitialFiles, HeadersByteForByte) {
  const auto headerSymbol = Counted("HEADER    ", 10);
  EXPECT_EQ(Bytes(SecurityHeader(0)),
            Concat({headerSymbol, {0}, Counted("HEADER RECORD      ", 20), Zeros(6)}));
  // The 40 zero bytes are the lot record's three int16 values, five reals and two int16 values; a
  // zero real encodes as six zero bytes.
  EXPECT_EQ(Bytes(LotHeader(0)), Concat({headerSymbol, Zeros(40)}));
  EXPECT_EQ(Bytes(HistoryHeader(0)), Concat({headerSymbol, Zeros(1250)}));
  EXPECT_EQ(Bytes(IncomeHeader(0)), Concat({headerSymbol, Zeros(14)}));
  EXPECT_EQ(Bytes(AssetHeader(0)),
            Concat({Counted("HEADER RECORD", 15), Counted(std::string(11, ' '), 25), Zeros(8)}));
}

// The count sits in a different field of each file; callers go through
// HeaderCount, so the field and the offset must agree.
template <class R> void ExpectCountAt(R (*header)(int), int offset) {
  // 300 needs both bytes (2C 01), and 32767 is the largest int16, so both bytes of the count field
  // are checked.
  for (int n : {0, 1, 300, 32767}) {
    R h = header(n);
    EXPECT_EQ(Int16At(&Bytes(h)[static_cast<size_t>(offset)]), n);
    EXPECT_EQ(HeaderCount(h), n);
    // SetHeaderCount must change the very bytes that HeaderCount reads, which the re-encoding
    // checks.
    SetHeaderCount(h, 7);
    EXPECT_EQ(Int16At(&Bytes(h)[static_cast<size_t>(offset)]), 7);
    EXPECT_EQ(HeaderCount(h), 7);
  }
}

TEST(InitialFiles, HeaderCountIsInTheCountField) {
  // The offset of the count field in each header record: the first int16 of a security record, the
  // first int16 after the reals in a lot record, lastWeek in a history record, and the last int16
  // in income and asset records.
  ExpectCountAt(SecurityHeader, 33);
  ExpectCountAt(LotHeader, 47);
  ExpectCountAt(HistoryHeader, 1259);
  ExpectCountAt(IncomeHeader, 23);
  ExpectCountAt(AssetHeader, 48);
}

}  // namespace
