// JSON Lines form of the records for tallimer-dump.
#include "tools/dump/json_lines.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/screen.h"
#include "store/real6.h"

namespace dump {

namespace {

// Writes v's digits straight into a stack buffer with std::to_chars; 24 bytes hold any 64-bit long
// with its sign, and the returned ptr marks where the text ends.
void AppendInt(std::string& line, long v) {
  char buf[24];
  line.append(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Starts the object with the file name and record number. A file's records
// come one after another, so the opening of the last file is kept.
std::string Begin(const std::string& file, long recNo) {
  // Kept across calls: the escaped file name is rebuilt only when the file changes, so a file of
  // 500 records escapes its name once, not 500 times.
  static std::string lastFile, opening;
  // The empty test covers the first call: with a file named "" the name check alone would match
  // the empty lastFile and reuse an opening never built.
  if (opening.empty() || file != lastFile) {
    lastFile = file;
    opening = "{\"file\":" + JsonText(file) + ",\"record\":";
  }
  std::string line;
  // Room for most records in one allocation; Weeks reserves more for the four 52-slot arrays of a
  // history record.
  line.reserve(512);
  line += opening;
  AppendInt(line, recNo);
  return line;
}

// Begin has already written the record number, so every field, the first included, is preceded by
// a comma.
void Key(std::string& line, const char* name) {
  line += ",\"";
  line += name;
  line += "\":";
}

void Text(std::string& line, const char* name, const std::string& v) {
  Key(line, name);
  line += JsonText(v);
}

void Int(std::string& line, const char* name, long v) {
  Key(line, name);
  AppendInt(line, v);
}

// The JSON of v, appended to line. A data set holds the same figures many
// times over (a price that did not move, a round volume, a copied history),
// and the search for the shortest decimal is the dump's dearest step, so the
// texts of recent figures are kept, by the double's bits.
void AppendReal(std::string& line, double v) {
  struct Kept {
    uint64_t bits = 0;
    // Every text that is kept has at least one character, so 0 can mark an unused slot; bits alone
    // could not, as a zeroed slot would match +0.0.
    uint8_t length = 0;  // 0: nothing kept here yet
    char text[31];
  };
  // A direct-mapped table of 4096 slots: a new figure overwrites whatever shared its slot, so it
  // trades a miss for no search.
  static Kept kept[4096];
  uint64_t bits;
  // Keyed by the raw bits, not ==, so +0.0 and -0.0 keep separate texts and a NaN still finds its
  // slot.
  std::memcpy(&bits, &v, sizeof bits);
  // The shifts fold bits 29 and up, and 43 and up, into the low 12, so figures that differ only in
  // their upper bits still spread over the table.
  Kept& k = kept[(bits ^ bits >> 29 ^ bits >> 43) & 4095];
  if (k.length == 0 || k.bits != bits) {
    std::string text = JsonReal(v);
    // Only texts of up to 31 bytes fit a slot; a longer one is appended without being kept.
    if (text.size() > sizeof k.text) {
      line += text;
      return;
    }
    k.bits = bits;
    k.length = static_cast<uint8_t>(text.size());
    std::memcpy(k.text, text.data(), text.size());
  }
  line.append(k.text, k.length);
}

void Real(std::string& line, const char* name, double v) {
  Key(line, name);
  AppendReal(line, v);
}

// Slots run from 1 to WeekSlots, so index 0 of the array is never written; about 16 bytes per
// figure are reserved up front.
void Weeks(std::string& line, const char* name, const store::WeekArray& a) {
  Key(line, name);
  line.reserve(line.size() + 16 * store::WeekSlots);
  line += '[';
  for (int w = 1; w <= store::WeekSlots; ++w) {
    if (w > 1) line += ',';
    AppendReal(line, a[w]);
  }
  line += ']';
}

std::string End(std::string& line) {
  line += '}';
  return line;
}

}  // namespace

// A byte at 0x80 or above fails the printable test whether char is signed (negative) or unsigned
// (at least 0x7F), so it always goes to EscapedCp437 as its own one-byte string.
std::string JsonText(const std::string& cp437) {
  std::string out = "\"";
  for (char ch : cp437) {
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (ch >= ' ' && ch < 0x7F) {
      out += ch;  // code page 437 and UTF-8 agree on printable ASCII
    } else {
      out += platform::EscapedCp437(std::string_view(&ch, 1));
    }
  }
  return out + "\"";
}

// The figure is first brought to its shortest 6-byte form, then std::to_chars without a format
// gives the shortest text that reads back to it; JSON has no NaN or infinity, so those become
// null.
std::string JsonReal(double v) {
  v = store::ShortestReal6(v);
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() && std::isfinite(v) ? std::string(buf, end) : std::string("null");
}

// All MaxPortfolios name slots are written, 1 to MaxPortfolios, used or not, and count follows as
// recorded.
std::string RecordLine(const std::string& file, long recNo, const store::PortfolioDirectory& r) {
  std::string line = Begin(file, recNo);
  Key(line, "names");
  line += '[';
  for (int k = 1; k <= store::MaxPortfolios; ++k) {
    if (k > 1) line += ',';
    line += JsonText(r.names[k]);
  }
  line += ']';
  Int(line, "count", r.count);
  return End(line);
}

std::string RecordLine(const std::string& file, long recNo, const store::SecurityRecord& r) {
  std::string line = Begin(file, recNo);
  Text(line, "symbol", r.symbol);
  Int(line, "portfolio", r.portfolio);
  Text(line, "name", r.name);
  Int(line, "firstLot", r.firstLot);
  Int(line, "historyRec", r.historyRec);
  Int(line, "firstIncome", r.firstIncome);
  return End(line);
}

std::string RecordLine(const std::string& file, long recNo, const store::LotRecord& r) {
  std::string line = Begin(file, recNo);
  Text(line, "symbol", r.symbol);
  Int(line, "month", r.month);
  Int(line, "day", r.day);
  Int(line, "year", r.year);
  Real(line, "amount", r.amount);
  Real(line, "commission", r.commission);
  Real(line, "shares", r.shares);
  Real(line, "dividend", r.dividend);
  Real(line, "balance", r.balance);
  Int(line, "lotLink", r.lotLink);
  Int(line, "saleLink", r.saleLink);
  return End(line);
}

std::string RecordLine(const std::string& file, long recNo, const store::HistoryRecord& r) {
  std::string line = Begin(file, recNo);
  Text(line, "symbol", r.symbol);
  Weeks(line, "high", r.high);
  Weeks(line, "low", r.low);
  Weeks(line, "close", r.close);
  Weeks(line, "volume", r.volume);
  Int(line, "lastWeek", r.lastWeek);
  return End(line);
}

std::string RecordLine(const std::string& file, long recNo, const store::IncomeRecord& r) {
  std::string line = Begin(file, recNo);
  Text(line, "symbol", r.symbol);
  Int(line, "month", r.month);
  Int(line, "day", r.day);
  Int(line, "year", r.year);
  Real(line, "amount", r.amount);
  Int(line, "next", r.next);
  return End(line);
}

std::string RecordLine(const std::string& file, long recNo, const store::AssetRecord& r) {
  std::string line = Begin(file, recNo);
  Text(line, "account", r.account);
  Text(line, "description", r.description);
  Real(line, "amount", r.amount);
  Int(line, "portfolio", r.portfolio);
  return End(line);
}

std::string RecordLine(const std::string& file, long recNo, const store::IndexRecord& r) {
  std::string line = Begin(file, recNo);
  Text(line, "symbol", r.symbol);
  Text(line, "name", r.name);
  Weeks(line, "close", r.close);
  Int(line, "lastWeek", r.lastWeek);
  return End(line);
}

}  // namespace dump
