// Record codecs: every field at its fixed byte offset. The offsets written
// out here are the layout of the data files; they must never drift.
#include "store/records.h"

#include "store/counted_string.h"
#include "store/real6.h"

namespace store {

namespace {

// Reads two bytes little-endian, low byte first. Going through uint16_t keeps the sign: bytes 0x34
// 0x12 give 4660, and 0xFF 0xFF give -1.
int16_t GetInt16(const uint8_t* p) {
  return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// Mirror of GetInt16: low byte at p[0], high byte at p[1]. After the cast to uint16_t, -1 is
// stored as 0xFF 0xFF.
void PutInt16(uint8_t* p, int16_t v) {
  auto u = static_cast<uint16_t>(v);
  p[0] = static_cast<uint8_t>(u & 0xFF);
  p[1] = static_cast<uint8_t>(u >> 8);
}

// Slots 1 to 52, six bytes each, from p.
void GetWeeks(const uint8_t* p, WeekArray& a) {
  // Slot 0 has no bytes on disk. It is zeroed so that a decoded record compares equal with the
  // defaulted operator==, whatever the array held before.
  a[0] = 0;
  // Slot w starts at 6 * (w - 1), so slot 52 starts at byte 306 and the 52 slots take 312 bytes.
  // This is the 312-byte step between the week arrays of the history record.
  for (int w = 1; w <= WeekSlots; ++w) a[w] = DecodeReal6(p + Real6Size * (w - 1));
}

bool PutWeeks(uint8_t* p, const WeekArray& a) {
  bool ok = true;
  // The encode call comes before "&& ok" so every slot is still written after one fails; written
  // as "ok && ...", the rest would be skipped. The result is false if any slot failed.
  for (int w = 1; w <= WeekSlots; ++w) ok = EncodeReal6(a[w], p + Real6Size * (w - 1)) && ok;
  return ok;
}

std::string Blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

}  // namespace

// PortfolioDirectory: names 1..30 at 26-byte steps from 0, count at 780.
constexpr int NameEntrySize = PortfolioNameLength + 1;

void DecodeRecord(const RecordBytes<PortfolioDirectory>& in, PortfolioDirectory& r) {
  // names[0] has no bytes on disk; clearing it keeps the decoded record the same on every call.
  r.names[0].clear();
  // Entry k is a 26-byte counted string at 26 * (k - 1): a length byte plus 25 characters. Entry
  // 30 spans bytes 754 to 779, so the count is the last byte, 780, of the 781-byte record.
  for (int k = 1; k <= MaxPortfolios; ++k)
    r.names[k] = DecodeCountedString(in.data() + NameEntrySize * (k - 1), PortfolioNameLength);
  r.count = in[780];
}

// Only entries 1 to 30 are written, never names[0]. With no real fields to encode, this encoder
// cannot fail.
bool EncodeRecord(const PortfolioDirectory& r, RecordBytes<PortfolioDirectory>& out) {
  for (int k = 1; k <= MaxPortfolios; ++k)
    EncodeCountedString(r.names[k], PortfolioNameLength, out.data() + NameEntrySize * (k - 1));
  out[780] = r.count;
  return true;
}

// Layout: symbol at bytes 0 to 10 (length byte plus 10), portfolio as one byte at 11, name at 12
// to 32, then three int16 links at 33, 35 and 37, ending at 38 of 39.
void DecodeRecord(const RecordBytes<SecurityRecord>& in, SecurityRecord& r) {
  const uint8_t* p = in.data();
  r.symbol = DecodeCountedString(p + 0, SymbolLength);
  r.portfolio = p[11];
  r.name = DecodeCountedString(p + 12, NameLength);
  // In record 0 this field holds the holding count rather than a lot link; see HeaderCount.
  r.firstLot = GetInt16(p + 33);
  r.historyRec = GetInt16(p + 35);
  r.firstIncome = GetInt16(p + 37);
}

bool EncodeRecord(const SecurityRecord& r, RecordBytes<SecurityRecord>& out) {
  uint8_t* p = out.data();
  EncodeCountedString(r.symbol, SymbolLength, p + 0);
  p[11] = r.portfolio;
  EncodeCountedString(r.name, NameLength, p + 12);
  PutInt16(p + 33, r.firstLot);
  PutInt16(p + 35, r.historyRec);
  PutInt16(p + 37, r.firstIncome);
  return true;
}

// Layout: symbol in 11 bytes, the date as three int16 at 11 to 16, five six-byte reals at 17 to
// 46, then the two links at 47 and 49, filling all 51 bytes.
void DecodeRecord(const RecordBytes<LotRecord>& in, LotRecord& r) {
  const uint8_t* p = in.data();
  r.symbol = DecodeCountedString(p + 0, SymbolLength);
  r.month = GetInt16(p + 11);
  r.day = GetInt16(p + 13);
  r.year = GetInt16(p + 15);
  r.amount = DecodeReal6(p + 17);
  r.commission = DecodeReal6(p + 23);
  r.shares = DecodeReal6(p + 29);
  r.dividend = DecodeReal6(p + 35);
  r.balance = DecodeReal6(p + 41);
  r.lotLink = GetInt16(p + 47);
  r.saleLink = GetInt16(p + 49);
}

bool EncodeRecord(const LotRecord& r, RecordBytes<LotRecord>& out) {
  uint8_t* p = out.data();
  EncodeCountedString(r.symbol, SymbolLength, p + 0);
  PutInt16(p + 11, r.month);
  PutInt16(p + 13, r.day);
  PutInt16(p + 15, r.year);
  // Each later real is chained as "Encode(...) && ok", so every field is written and any failure
  // makes the result false.
  bool ok = EncodeReal6(r.amount, p + 17);
  ok = EncodeReal6(r.commission, p + 23) && ok;
  ok = EncodeReal6(r.shares, p + 29) && ok;
  ok = EncodeReal6(r.dividend, p + 35) && ok;
  ok = EncodeReal6(r.balance, p + 41) && ok;
  PutInt16(p + 47, r.lotLink);
  PutInt16(p + 49, r.saleLink);
  return ok;
}

void DecodeRecord(const RecordBytes<HistoryRecord>& in, HistoryRecord& r) {
  const uint8_t* p = in.data();
  r.symbol = DecodeCountedString(p + 0, SymbolLength);
  // Four 312-byte week arrays follow the 11-byte symbol: 11, 323, 635 and 947, the last ending at
  // 1258. lastWeek then takes bytes 1259 and 1260 of 1261.
  GetWeeks(p + 11, r.high);
  GetWeeks(p + 323, r.low);
  GetWeeks(p + 635, r.close);
  GetWeeks(p + 947, r.volume);
  r.lastWeek = GetInt16(p + 1259);
}

bool EncodeRecord(const HistoryRecord& r, RecordBytes<HistoryRecord>& out) {
  uint8_t* p = out.data();
  EncodeCountedString(r.symbol, SymbolLength, p + 0);
  bool ok = PutWeeks(p + 11, r.high);
  ok = PutWeeks(p + 323, r.low) && ok;
  ok = PutWeeks(p + 635, r.close) && ok;
  ok = PutWeeks(p + 947, r.volume) && ok;
  PutInt16(p + 1259, r.lastWeek);
  return ok;
}

// Layout: symbol in 11 bytes, date at 11 to 16, amount as a six-byte real at 17 to 22, next link
// at 23 and 24, which is 25 bytes.
void DecodeRecord(const RecordBytes<IncomeRecord>& in, IncomeRecord& r) {
  const uint8_t* p = in.data();
  r.symbol = DecodeCountedString(p + 0, SymbolLength);
  r.month = GetInt16(p + 11);
  r.day = GetInt16(p + 13);
  r.year = GetInt16(p + 15);
  r.amount = DecodeReal6(p + 17);
  r.next = GetInt16(p + 23);
}

bool EncodeRecord(const IncomeRecord& r, RecordBytes<IncomeRecord>& out) {
  uint8_t* p = out.data();
  EncodeCountedString(r.symbol, SymbolLength, p + 0);
  PutInt16(p + 11, r.month);
  PutInt16(p + 13, r.day);
  PutInt16(p + 15, r.year);
  bool ok = EncodeReal6(r.amount, p + 17);
  PutInt16(p + 23, r.next);
  return ok;
}

// Layout: account in 16 bytes (length byte plus 15), description at 16 to 41, amount at 42 to 47,
// and portfolio as an int16 at 48. Here portfolio takes two bytes, unlike the single byte in the
// security record.
void DecodeRecord(const RecordBytes<AssetRecord>& in, AssetRecord& r) {
  const uint8_t* p = in.data();
  r.account = DecodeCountedString(p + 0, AccountLength);
  r.description = DecodeCountedString(p + 16, DescriptionLength);
  r.amount = DecodeReal6(p + 42);
  r.portfolio = GetInt16(p + 48);
}

bool EncodeRecord(const AssetRecord& r, RecordBytes<AssetRecord>& out) {
  uint8_t* p = out.data();
  EncodeCountedString(r.account, AccountLength, p + 0);
  EncodeCountedString(r.description, DescriptionLength, p + 16);
  bool ok = EncodeReal6(r.amount, p + 42);
  PutInt16(p + 48, r.portfolio);
  return ok;
}

// Layout: symbol in 5 bytes (length byte plus 4), name at 5 to 25, 312 bytes of closes at 26 to
// 337, and lastWeek at 338, which is 340 bytes.
void DecodeRecord(const RecordBytes<IndexRecord>& in, IndexRecord& r) {
  const uint8_t* p = in.data();
  r.symbol = DecodeCountedString(p + 0, IndexSymbolLength);
  r.name = DecodeCountedString(p + 5, NameLength);
  GetWeeks(p + 26, r.close);
  r.lastWeek = GetInt16(p + 338);
}

bool EncodeRecord(const IndexRecord& r, RecordBytes<IndexRecord>& out) {
  uint8_t* p = out.data();
  EncodeCountedString(r.symbol, IndexSymbolLength, p + 0);
  EncodeCountedString(r.name, NameLength, p + 5);
  bool ok = PutWeeks(p + 26, r.close);
  PutInt16(p + 338, r.lastWeek);
  return ok;
}

// Layout: key as a six-byte real at 0, recNo at 6, kind at 8, name at 10 to 30, and portfolio as
// one byte at 31 of 32.
void DecodeRecord(const RecordBytes<WorkRecord>& in, WorkRecord& r) {
  const uint8_t* p = in.data();
  r.key = DecodeReal6(p + 0);
  r.recNo = GetInt16(p + 6);
  r.kind = GetInt16(p + 8);
  r.name = DecodeCountedString(p + 10, NameLength);
  r.portfolio = p[31];
}

bool EncodeRecord(const WorkRecord& r, RecordBytes<WorkRecord>& out) {
  uint8_t* p = out.data();
  bool ok = EncodeReal6(r.key, p + 0);
  PutInt16(p + 6, r.recNo);
  PutInt16(p + 8, r.kind);
  EncodeCountedString(r.name, NameLength, p + 10);
  p[31] = r.portfolio;
  return ok;
}

// Entries 26 to 30 of a new directory carry no meaning; they are left empty.
PortfolioDirectory InitialDirectory() {
  PortfolioDirectory d;
  // The name is padded to 25 characters: 25 - 4 gives 21 blanks after "MAIN".
  d.names[1] = "MAIN" + Blanks(PortfolioNameLength - 4);
  // Entries 2 to 25 hold a single space, while 26 to 30 stay as empty strings.
  for (int k = 2; k <= 25; ++k) d.names[k] = " ";
  d.count = 1;
  return d;
}

// Each header stores its count in a field that data records use as a link, through SetHeaderCount.
// The count is narrowed to int16_t, so it must stay within that range.
SecurityRecord SecurityHeader(int count) {
  SecurityRecord h;
  h.symbol = HeaderSymbol;
  h.name = HeaderName;
  SetHeaderCount(h, count);
  return h;
}

LotRecord LotHeader(int count) {
  LotRecord h;
  h.symbol = HeaderSymbol;
  SetHeaderCount(h, count);
  return h;
}

HistoryRecord HistoryHeader(int count) {
  HistoryRecord h;
  h.symbol = HeaderSymbol;
  SetHeaderCount(h, count);
  return h;
}

IncomeRecord IncomeHeader(int count) {
  IncomeRecord h;
  h.symbol = HeaderSymbol;
  SetHeaderCount(h, count);
  return h;
}

AssetRecord AssetHeader(int count) {
  AssetRecord h;
  h.account = HeaderAccount;
  h.description = Blanks(11);
  SetHeaderCount(h, count);
  return h;
}

// Each HeaderCount reads exactly the field its SetHeaderCount overload writes. A pair must change
// together, or counts written by the header builders will not read back.
int HeaderCount(const SecurityRecord& header) { return header.firstLot; }
int HeaderCount(const LotRecord& header) { return header.lotLink; }
int HeaderCount(const HistoryRecord& header) { return header.lastWeek; }
int HeaderCount(const IncomeRecord& header) { return header.next; }
int HeaderCount(const AssetRecord& header) { return header.portfolio; }

void SetHeaderCount(SecurityRecord& header, int count) { header.firstLot = static_cast<int16_t>(count); }
void SetHeaderCount(LotRecord& header, int count) { header.lotLink = static_cast<int16_t>(count); }
void SetHeaderCount(HistoryRecord& header, int count) { header.lastWeek = static_cast<int16_t>(count); }
void SetHeaderCount(IncomeRecord& header, int count) { header.next = static_cast<int16_t>(count); }
void SetHeaderCount(AssetRecord& header, int count) { header.portfolio = static_cast<int16_t>(count); }

}  // namespace store
