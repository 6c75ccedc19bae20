// The records of the seven data files and of the work file, their byte
// codecs (field by field at fixed offsets, little-endian, no padding), the
// header records of a freshly initialised set and the header counts.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace store {

// Capacities of the stored texts.
constexpr int SymbolLength = 10;
constexpr int NameLength = 20;
constexpr int IndexSymbolLength = 4;
constexpr int PortfolioNameLength = 25;
constexpr int AccountLength = 15;
constexpr int DescriptionLength = 25;

constexpr int MaxPortfolios = 30;
constexpr int WeekSlots = 52;

// Key texts of the header records.
inline constexpr char HeaderSymbol[] = "HEADER    ";
inline constexpr char HeaderName[] = "HEADER RECORD      ";
inline constexpr char HeaderAccount[] = "HEADER RECORD";

// Weekly values by week of year: slots 1 to 52, slot 0 unused (never stored).
using WeekArray = std::array<double, WeekSlots + 1>;

// "portdir.dat": the one record of the file.
struct PortfolioDirectory {
  std::array<std::string, MaxPortfolios + 1> names;  // names[k]: name of portfolio k, blank-padded to 25; [0] unused
  uint8_t count = 0;                                  // portfolios in use, 1 to 30
  bool operator==(const PortfolioDirectory&) const = default;
};

// "portmas.dat": one record per holding (symbol and portfolio).
struct SecurityRecord {
  std::string symbol;       // ticker symbol, blank-padded to 10; header: "HEADER    "
  uint8_t portfolio = 0;    // portfolio number 1 to 30; header: 0
  std::string name;         // security name, blank-padded to 20
  int16_t firstLot = 0;     // "pursale.dat" record of the first purchase lot; header: number of holdings
  int16_t historyRec = 0;   // "stkhis.dat" record of the price history; 0 = not tracked
  int16_t firstIncome = 0;  // "stkinc.dat" record of the first income record; 0 = none
  bool operator==(const SecurityRecord&) const = default;
};

// "pursale.dat": purchase lots and sale records share this layout.
struct LotRecord {
  std::string symbol;      // ticker symbol
  int16_t month = 0;       // month bought or sold, 1 to 12
  int16_t day = 0;         // day bought or sold, 1 to 31
  int16_t year = 0;        // two-digit year bought or sold
  double amount = 0;       // lot: total cost with commission; sale: this lot's share of gross proceeds, dollars
  double commission = 0;   // lot: commission paid; sale: this lot's share of the commission, dollars
  double shares = 0;       // lot: shares bought; sale: shares sold from the lot
  double dividend = 0;     // lot: indicated annual dividend per share, dollars; sale: 0
  double balance = 0;      // lot: unsold shares remaining; sale: 0
  int16_t lotLink = 0;     // lot: next purchase lot of the holding, 0 = last; sale: the lot sold from; header: record count
  int16_t saleLink = 0;    // lot: first sale from it; sale: next sale from the same lot; 0 = none
  bool operator==(const LotRecord&) const = default;
};

// "stkhis.dat": 52-week ring of one tracked symbol; empty weeks hold 0.
struct HistoryRecord {
  std::string symbol;      // ticker symbol
  WeekArray high{};        // weekly high, dollars
  WeekArray low{};         // weekly low, dollars
  WeekArray close{};       // weekly (Friday's) close, dollars
  WeekArray volume{};      // weekly volume, hundreds of shares
  int16_t lastWeek = 0;    // newest week held, year x 100 + week; 0 = none yet; header: record count
  bool operator==(const HistoryRecord&) const = default;
};

// "stkinc.dat": one dividend payment received.
struct IncomeRecord {
  std::string symbol;      // ticker symbol
  int16_t month = 0;       // month received, 1 to 12
  int16_t day = 0;         // day received, 1 to 31
  int16_t year = 0;        // two-digit year received
  double amount = 0;       // amount received, dollars
  int16_t next = 0;        // next income record of the holding, 0 = last; header: record count
  bool operator==(const IncomeRecord&) const = default;
};

// "assets.dat": one other asset or liability.
struct AssetRecord {
  std::string account;     // account ID number, up to 15 characters
  std::string description; // descriptive name, blank-padded to 25
  double amount = 0;       // value in dollars: positive asset, negative liability
  int16_t portfolio = 0;   // portfolio the entry belongs to; header: record count
  bool operator==(const AssetRecord&) const = default;
};

// "index.dat": one market index, no header.
struct IndexRecord {
  std::string symbol;      // index symbol, blank-padded to 4
  std::string name;        // index name, blank-padded to 20
  WeekArray close{};       // weekly close by week of year; 0 = no data
  int16_t lastWeek = 0;    // newest week held, year x 100 + week; 0 for a new index
  bool operator==(const IndexRecord&) const = default;
};

// "work.dat": one entry of a sorted scratch list.
struct WorkRecord {
  double key = 0;          // sort key
  int16_t recNo = 0;       // record in "pursale.dat" or "stkinc.dat", or a sequence number
  int16_t kind = 0;        // code chosen by the user of the list
  std::string name;        // security name
  uint8_t portfolio = 0;   // portfolio number, 0 where there is none
  bool operator==(const WorkRecord&) const = default;
};

// Bytes per record on disk.
template <class R> inline constexpr int RecordSize = 0;
template <> inline constexpr int RecordSize<PortfolioDirectory> = 781;
template <> inline constexpr int RecordSize<SecurityRecord> = 39;
template <> inline constexpr int RecordSize<LotRecord> = 51;
template <> inline constexpr int RecordSize<HistoryRecord> = 1261;
template <> inline constexpr int RecordSize<IncomeRecord> = 25;
template <> inline constexpr int RecordSize<AssetRecord> = 50;
template <> inline constexpr int RecordSize<IndexRecord> = 340;
template <> inline constexpr int RecordSize<WorkRecord> = 32;

template <class R> using RecordBytes = std::array<uint8_t, RecordSize<R>>;

// Decoding never fails. Encoding returns false when a real field cannot be
// stored (see EncodeReal6); the bytes are then not to be written.
void DecodeRecord(const RecordBytes<PortfolioDirectory>& in, PortfolioDirectory& r);
void DecodeRecord(const RecordBytes<SecurityRecord>& in, SecurityRecord& r);
void DecodeRecord(const RecordBytes<LotRecord>& in, LotRecord& r);
void DecodeRecord(const RecordBytes<HistoryRecord>& in, HistoryRecord& r);
void DecodeRecord(const RecordBytes<IncomeRecord>& in, IncomeRecord& r);
void DecodeRecord(const RecordBytes<AssetRecord>& in, AssetRecord& r);
void DecodeRecord(const RecordBytes<IndexRecord>& in, IndexRecord& r);
void DecodeRecord(const RecordBytes<WorkRecord>& in, WorkRecord& r);
bool EncodeRecord(const PortfolioDirectory& r, RecordBytes<PortfolioDirectory>& out);
bool EncodeRecord(const SecurityRecord& r, RecordBytes<SecurityRecord>& out);
bool EncodeRecord(const LotRecord& r, RecordBytes<LotRecord>& out);
bool EncodeRecord(const HistoryRecord& r, RecordBytes<HistoryRecord>& out);
bool EncodeRecord(const IncomeRecord& r, RecordBytes<IncomeRecord>& out);
bool EncodeRecord(const AssetRecord& r, RecordBytes<AssetRecord>& out);
bool EncodeRecord(const IndexRecord& r, RecordBytes<IndexRecord>& out);
bool EncodeRecord(const WorkRecord& r, RecordBytes<WorkRecord>& out);

// The contents of a freshly initialised set: the directory with the single
// portfolio "MAIN", and the header records carrying count.
PortfolioDirectory InitialDirectory();
SecurityRecord SecurityHeader(int count);
LotRecord LotHeader(int count);
HistoryRecord HistoryHeader(int count);
IncomeRecord IncomeHeader(int count);
AssetRecord AssetHeader(int count);

// The data record count held by record 0 of a headed file.
int HeaderCount(const SecurityRecord& header);
int HeaderCount(const LotRecord& header);
int HeaderCount(const HistoryRecord& header);
int HeaderCount(const IncomeRecord& header);
int HeaderCount(const AssetRecord& header);
void SetHeaderCount(SecurityRecord& header, int count);
void SetHeaderCount(LotRecord& header, int count);
void SetHeaderCount(HistoryRecord& header, int count);
void SetHeaderCount(IncomeRecord& header, int count);
void SetHeaderCount(AssetRecord& header, int count);

}  // namespace store
