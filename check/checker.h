// What the parts of the data-set check share: the file reader that never
// ends the program, the fault list, and the files of the holdings as loaded,
// for the checks of the price-history and income files (histories.cpp,
// incomes.cpp) that run after the holdings' own.
#pragma once
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check/check.h"
#include "platform/paths.h"
#include "store/bounds.h"
#include "store/counted_string.h"
#include "store/real6.h"
#include "store/records.h"

namespace check {

// A stored 6-byte real's magnitude as a number that orders as |v| does: the
// exponent byte above the 39-bit fraction, the sign bit left out. An
// exponent 0 (0.0, whatever the fraction) orders below every other exponent.
inline uint64_t Magnitude(const uint8_t* real) {
  uint64_t x = 0;  // the six bytes, little-endian as stored
  if constexpr (std::endian::native == std::endian::little)
    std::memcpy(&x, real, store::Real6Size);
  else
    for (int i = store::Real6Size - 1; i >= 0; --i) x = x << 8 | real[i];
  return (x & 0xFF) << 39 | (x >> 8 & ((uint64_t{1} << 39) - 1));
}
inline uint64_t MagnitudeOf(double v) {
  uint8_t bytes[store::Real6Size];
  store::EncodeReal6(v, bytes);
  return Magnitude(bytes);
}

// store::OutOfBounds of the price history stored at in, on the bytes: the
// bounds are 6-byte reals themselves, so comparing magnitudes is exact and
// the 208 weekly figures need not be decoded.
inline const char* HistoryOutOfBounds(const uint8_t* in) {
  static const uint64_t price = MagnitudeOf(store::MaxPrice), volume = MagnitudeOf(store::MaxVolume);
  constexpr int kHigh = 11, kLow = 323, kClose = 635, kVolume = 947;  // the weeks' offsets in the record
  for (int at = 0; at < store::WeekSlots * store::Real6Size; at += store::Real6Size) {
    if (Magnitude(in + kHigh + at) > price) return "high";
    if (Magnitude(in + kLow + at) > price) return "low";
    if (Magnitude(in + kClose + at) > price) return "close";
    if (Magnitude(in + kVolume + at) > volume) return "volume";
  }
  return nullptr;
}

// Of a price history the check keeps only what links and counts: its symbol,
// in the header the record count, and its first figure beyond its bound,
// found as the file streams in so that the weeks are read once.
struct HistoryHead {
  std::string symbol;
  int16_t lastWeek = 0;
  const char* outOfBounds = nullptr;  // the field's name; null when every figure is within
};

inline int HeaderCount(const HistoryHead& h) { return h.lastWeek; }
inline size_t SizeOf(const HistoryHead&) { return store::RecordSize<store::HistoryRecord>; }
inline void Decode(const uint8_t* in, HistoryHead& h) {
  h.symbol = store::DecodeCountedString(in, store::SymbolLength);
  h.lastWeek = static_cast<int16_t>(in[1259] | in[1260] << 8);
  h.outOfBounds = HistoryOutOfBounds(in);
}

template <class R> size_t SizeOf(const R&) { return store::RecordSize<R>; }
template <class R> void Decode(const uint8_t* in, R& r) {
  store::RecordBytes<R> bytes;
  std::copy(in, in + bytes.size(), bytes.begin());
  store::DecodeRecord(bytes, r);
}

// The seven data files' names, as the lines of the check name them.
inline const char* const kDataFiles[] = {"portdir.dat", "portmas.dat", "pursale.dat", "stkhis.dat",
                                         "stkinc.dat",  "assets.dat",  "index.dat"};

struct Checker {
  std::string path;     // DOS directory ending in "\"
  bool backups = false;  // the ".bak" copies are checked, not the data files
  CheckResult result;

  // text with the data files' names as the checked set's own.
  std::string Named(std::string text) const {
    if (!backups) return text;
    for (const char* name : kDataFiles) {
      const std::string from = name, to = from.substr(0, from.size() - 3) + "bak";
      for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    }
    return text;
  }
  void Fault(const std::string& text) { result.faults.push_back(Named(text)); }
  void Note(const std::string& text) { result.notes.push_back(Named(text)); }

  // Reads file name whole, in one transfer, and decodes its records; false
  // (with a fault) when it cannot be read.
  template <class R> bool Load(const char* name, std::vector<R>& records) {
    records.clear();
    std::string host = platform::HostPath(path + Named(name));
    std::FILE* f = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
    if (!f) {
      Fault(std::string(name) + ": missing or unreadable");
      return false;
    }
    // Decoded as it streams in, so the largest file never sits in memory twice.
    const size_t size = SizeOf(R{});
    if (std::fseek(f, 0, SEEK_END) == 0) {
      long bytes = std::ftell(f);
      if (bytes > 0) records.reserve(static_cast<size_t>(bytes) / size + 1);
      std::rewind(f);
    }
    std::vector<uint8_t> buffer(std::max<size_t>(size, 1 << 16) + size);
    size_t held = 0, total = 0;
    for (size_t got; (got = std::fread(buffer.data() + held, 1, buffer.size() - held, f)) > 0;) {
      held += got;
      total += got;
      size_t at = 0;
      for (; held - at >= size; at += size) {
        records.emplace_back();
        Decode(buffer.data() + at, records.back());
      }
      std::copy(buffer.begin() + static_cast<long>(at), buffer.begin() + static_cast<long>(held), buffer.begin());
      held -= at;
    }
    bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError) Fault(std::string(name) + ": read error");
    if (held != 0)
      Fault(std::string(name) + ": " + std::to_string(total) + " bytes is not a whole number of " +
            std::to_string(size) + "-byte records");
    return true;
  }

  // The data records of a headed file that are valid link targets: 1 to the
  // smaller of the header count and the records present.
  template <class R> int HeadedCount(const char* name, const std::vector<R>& records) {
    if (records.empty()) {
      Fault(std::string(name) + ": no header record");
      return 0;
    }
    int count = HeaderCount(records[0]);
    int present = static_cast<int>(records.size()) - 1;
    if (count != present)
      Fault(std::string(name) + ": header count " + std::to_string(count) + ", but the file holds " +
            std::to_string(present) + " data records");
    if (count < 0) return 0;
    return count < present ? count : present;
  }
};

inline std::string Trimmed(const std::string& s) {
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

inline std::string At(const char* file, int recNo) {
  return std::string(file) + " record " + std::to_string(recNo) + ": ";
}

// Where a link was read, kept as its parts so that the words are made only
// for a fault: "portmas.dat record 7: first lot ".
struct LinkFrom {
  const char* file;
  int recNo;
  const char* field;
};
inline std::string Text(const LinkFrom& from) { return At(from.file, from.recNo) + from.field; }

// A date the entry form can give: month 1 to 12, day 1 to 31, year 0 to 99
// (2/31 is one).
inline bool DateOk(int month, int day, int year) {
  return month >= 1 && month <= 12 && day >= 1 && day <= 31 && year >= 0 && year <= 99;
}

// "" for a date the entry form can give, else a fault text.
inline std::string DateFault(int month, int day, int year) {
  if (DateOk(month, day, year)) return "";
  return "date " + std::to_string(month) + "/" + std::to_string(day) + "/" + std::to_string(year) +
         " is not a date";
}

// The files the holdings' check loaded, with what it found of them.
struct Loaded {
  int portfolioCount = store::MaxPortfolios;    // the directory's count (30 when damaged)
  std::vector<store::SecurityRecord> holdings;  // record 0 is the header
  int holdingCount = 0;                         // valid holding records, 1 to this
  std::vector<store::LotRecord> lots;           // "pursale.dat", record 0 is the header
  std::vector<HistoryHead> histories;           // record 0 is the header
  int historyCount = 0;
  bool haveHistories = false;                   // "stkhis.dat" could be read
  std::vector<store::IncomeRecord> incomes;     // record 0 is the header
  int incomeCount = 0;
  bool haveIncomes = false;
  std::vector<int> incomeMark;                  // per income record: the holding whose chain reached it, 0 = none
  std::vector<store::IndexRecord> indexes;      // "index.dat", no header
  std::vector<store::AssetRecord> assets;       // "assets.dat", record 0 is the header
};

// "stkhis.dat" beyond the links the holdings check, and "index.dat".
void CheckHistoryFiles(Checker& c, Loaded& d);
// "stkinc.dat" beyond the chains the holdings check, and "assets.dat".
void CheckIncomeFiles(Checker& c, Loaded& d);
// Every stored figure the program reads within the bound of its kind.
void CheckValues(Checker& c, const Loaded& d);

}  // namespace check
