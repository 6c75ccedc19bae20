/*
 * Writes the data set as eight CSV files in one directory, in a fixed order, and stops at the
 * first file that fails. Each file goes through Write: it opens the file, emits the header and
 * passes a Sink to a lambda that appends the rows. Text passes through Utf8 and is quoted as
 * needed. Dates pass through CalendarDay, and amounts pass through PlainDecimal. The price and
 * index files share one Fridays cache, so the date of any week is formed once.
 */
#include "tools/export/csv.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

#include "store/real6.h"
#include "tools/export/calendar.h"

namespace exporter {

namespace {

using store::PlainDecimal;

// A text field: quoted when it holds a comma or a quote; one that a
// spreadsheet would take for a formula gets a leading "'".
std::string Text(const std::string& cp437) {
  // Utf8 comes first, so the checks below see the bytes that are written.
  std::string s = Utf8(cp437);
  // The guard comes before quoting, so "-5" becomes '-5 and "=a,b" becomes "'=a,b" inside quotes.
  if (!s.empty() && std::strchr("=+-@", s[0])) s = "'" + s;
  if (s.find_first_of(",\"") == std::string::npos) return s;
  std::string q = "\"";
  // Quotes inside are doubled: a"b is written as "a""b".
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// Because the date goes through CalendarDay, a stored 2/31 is written as the month's last day.
std::string Date(int month, int day, int year) { return CalendarDay(month, day, year).Iso(); }

// Rows go out a megabyte at a time: the prices of the largest set run to
// a hundred megabytes.
struct Sink {
  std::FILE* f = nullptr;
  std::string buffer;
  bool failed = false;
  Sink& operator+=(const std::string& text) {
    buffer += text;
    // The check comes after the append, so one long row can take the buffer past a megabyte before
    // it is written.
    if (buffer.size() >= (1 << 20)) Flush();
    return *this;
  }
  void Flush() {
    // A failure stays set for Write to report. The buffer is cleared even then, so memory stays
    // bounded.
    if (!buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), f) != buffer.size()) failed = true;
    buffer.clear();
  }
};

bool Write(const std::string& path, const std::string& header, const std::function<void(Sink&)>& rows,
           std::string& problem) {
  Sink sink;
  // Binary mode writes each "\n" as is, with no line-end translation.
  sink.f = std::fopen(path.c_str(), "wb");
  if (!sink.f) {
    problem = path + ": " + std::strerror(errno);
    return false;
  }
  sink += header + "\n";
  rows(sink);
  sink.Flush();
  // errno is taken before fclose can change it. If a write failed with errno still zero, EIO is
  // reported below.
  int error = sink.failed ? errno : 0;
  if (std::fclose(sink.f) != 0 && !error) error = errno;
  if (error || sink.failed) problem = path + ": " + std::strerror(error ? error : EIO);
  return !error && !sink.failed;
}

}  // namespace

bool WriteCsvFiles(const DataSet& set, const Names& names, const std::string& dir, std::string& problem) {
  std::error_code ec;
  // The error_code form reports failure without throwing, and a directory that already exists is
  // no error.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    problem = dir + ": " + ec.message();
    return false;
  }
  auto file = [&](const char* name) { return (std::filesystem::path(dir) / name).string(); };
  auto folio = [&](int p) { return std::to_string(p); };

  std::string f = file("portfolios.csv");
  if (!Write(f, "portfolio,name,account", [&](Sink& t) {
        // The bound on MaxPortfolios keeps the index into chosen in range whatever count the
        // directory holds.
        for (int p = 1; p <= set.portfolioCount && p <= store::MaxPortfolios; ++p)
          if (set.chosen[p]) t += folio(p) + "," + Text(set.names[p]) + "," + names.portfolio.at(p) + "\n";
      }, problem))
    return false;

  f = file("holdings.csv");
  if (!Write(f, "holding,symbol,commodity,portfolio,name,history", [&](Sink& t) {
        for (const Holding& h : set.holdings)
          t += std::to_string(h.rec) + "," + Text(h.r.symbol) + "," + names.commodity.at(h.r.symbol) + "," +
               folio(h.r.portfolio) + "," + Text(h.r.name) + "," +
               (h.r.historyRec ? std::to_string(h.r.historyRec) : "") + "\n";
      }, problem))
    return false;

  f = file("lots.csv");
  if (!Write(f, "lot,holding,symbol,portfolio,date,shares,total_cost,commission,dividend_rate,balance",
             [&](Sink& t) {
               for (const Holding& h : set.holdings)
                 for (const Lot& l : h.lots)
                   t += std::to_string(l.rec) + "," + std::to_string(h.rec) + "," + Text(h.r.symbol) + "," +
                        folio(h.r.portfolio) + "," + Date(l.r.month, l.r.day, l.r.year) + "," +
                        PlainDecimal(l.r.shares) + "," + PlainDecimal(l.r.amount) + "," +
                        PlainDecimal(l.r.commission) + "," + PlainDecimal(l.r.dividend) + "," +
                        PlainDecimal(l.r.balance) + "\n";
             }, problem))
    return false;

  f = file("sales.csv");
  if (!Write(f, "sale,lot,holding,symbol,portfolio,date,shares,proceeds,commission", [&](Sink& t) {
        for (const Holding& h : set.holdings)
          for (const Lot& l : h.lots)
            for (const Sale& s : l.sales)
              t += std::to_string(s.rec) + "," + std::to_string(l.rec) + "," + std::to_string(h.rec) + "," +
                   Text(h.r.symbol) + "," + folio(h.r.portfolio) + "," + Date(s.r.month, s.r.day, s.r.year) + "," +
                   PlainDecimal(s.r.shares) + "," + PlainDecimal(s.r.amount) + "," + PlainDecimal(s.r.commission) +
                   "\n";
      }, problem))
    return false;

  f = file("dividends.csv");
  if (!Write(f, "payment,holding,symbol,portfolio,date,amount", [&](Sink& t) {
        for (const Holding& h : set.holdings)
          for (const Payment& p : h.payments)
            t += std::to_string(p.rec) + "," + std::to_string(h.rec) + "," + Text(h.r.symbol) + "," +
                 folio(h.r.portfolio) + "," + Date(p.r.month, p.r.day, p.r.year) + "," + PlainDecimal(p.r.amount) +
                 "\n";
      }, problem))
    return false;

  f = file("assets.csv");
  if (!Write(f, "entry,portfolio,account_id,description,amount", [&](Sink& t) {
        for (const Asset& a : set.assets)
          t += std::to_string(a.rec) + "," + folio(a.r.portfolio) + "," + Text(a.r.account) + "," +
               Text(a.r.description) + "," + PlainDecimal(a.r.amount) + "\n";
      }, problem))
    return false;

  Fridays fridays;
  std::set<std::string> chosen;
  // Prices are written only for histories whose symbol belongs to an exported holding.
  for (const Holding& h : set.holdings) chosen.insert(h.r.symbol);
  f = file("prices.csv");
  if (!Write(f, "symbol,date,high,low,close,volume_hundreds", [&](Sink& t) {
        // Record 0 is skipped because histories[0] holds no record.
        for (size_t r = 1; r < set.histories.size(); ++r) {
          const History& h = set.histories[r];
          if (!chosen.count(h.symbol)) continue;
          const std::string symbol = Text(h.symbol) + ",";
          for (const auto& [s, date] : ClosesOldestFirst(h.lastWeek, h.close, fridays)) {
            std::string row = symbol;
            // The date, high, low and close each end in a comma, and the volume ends the row, e.g.
            // SYM,1989-03-17,12.5,11,12,340.
            for (const std::string& field : {*date, PlainDecimal(h.high[s]), PlainDecimal(h.low[s]),
                                             PlainDecimal(h.close[s])})
              (row += field) += ',';
            (row += PlainDecimal(h.volume[s])) += '\n';
            t += row;
          }
        }
      }, problem))
    return false;

  f = file("indexes.csv");
  return Write(f, "index,symbol,name,date,close", [&](Sink& t) {
    // Unlike the other files, indexes are numbered by their position in set.indexes, counting from
    // 0.
    for (size_t i = 0; i < set.indexes.size(); ++i) {
      const store::IndexRecord& x = set.indexes[i];
      // This reuses the Fridays already filled while writing prices.
      for (const auto& [s, date] : ClosesOldestFirst(x.lastWeek, x.close, fridays))
        t += std::to_string(i) + "," + Text(x.symbol) + "," + Text(x.name) + "," + *date + "," +
             PlainDecimal(x.close[s]) + "\n";
    }
  }, problem);
}

}  // namespace exporter
