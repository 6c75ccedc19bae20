// The book in ledger's syntax (which hledger reads too) or Beancount's, and
// every weekly close of the chosen holdings' histories as a price entry on
// its Friday.
#include <algorithm>
#include <map>

#include "store/real6.h"
#include "tools/export/book.h"
#include "tools/export/calendar.h"

namespace exporter {

namespace {

// Buffers journal text. It flushes before the buffer would reach a megabyte. A piece of 64 KB or
// more is written straight to the file after that flush, so the output keeps its order.
struct Out {
  std::FILE* file;
  std::string buffer;
  bool failed = false;
  void Put(const std::string& s) {
    if (buffer.size() + s.size() >= (1 << 20)) Flush();
    if (s.size() >= (1 << 16)) {
      if (std::fwrite(s.data(), 1, s.size(), file) != s.size()) failed = true;
    } else {
      buffer += s;
    }
  }
  void Flush() {
    if (!buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) failed = true;
    buffer.clear();
  }
};

// Ledger takes a commodity of letters bare and any other quoted.
std::string LedgerCommodity(const std::string& c) {
  // Anything other than letters, even digits or a dot, makes ledger read the commodity only when
  // it is quoted.
  for (char ch : c)
    if (!((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'))) return "\"" + c + "\"";
  return c;
}

// A ledger payee runs to the line's end, but hledger ends it at ";".
std::string LedgerText(std::string s) {
  // The replacement is made for both tools, so the text reads the same in each.
  std::replace(s.begin(), s.end(), ';', ',');
  return s;
}

std::string BeancountString(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string MetaLine(const Meta& m, Dialect d, const char* indent) {
  // In ledger a metadata item becomes a "; key: value" comment tag. Beancount quotes only text
  // values and writes amounts bare.
  if (d == Dialect::Ledger) return std::string(indent) + "; " + m.key + ": " + LedgerText(m.value) + "\n";
  return std::string(indent) + m.key + ": " + (m.text ? BeancountString(m.value) : m.value) + "\n";
}

std::string PostingLine(const Posting& p, Dialect d) {
  std::string line = (d == Dialect::Ledger ? "    " : "  ") + p.account;
  // With no units the account stands alone, and the tool fills in the amount that balances the
  // entry.
  if (p.units.empty()) return line + "\n";
  line += "  " + p.units + " " + (d == Dialect::Ledger ? LedgerCommodity(p.commodity) : p.commodity);
  if (!p.cost.empty()) {
    // {cost} is the lot's price, [date] is the lot date and @ is the price of this posting.
    if (d == Dialect::Ledger)
      // The sale is priced at the lot's cost, so the gain is what balances it.
      line += " {" + p.cost + " USD} [" + p.lotDate + "] @ " + p.cost + " USD";
    else
      line += " {" + p.cost + " USD, " + p.lotDate + ", " + BeancountString(p.lotLabel) + "}" +
              (p.salePrice.empty() ? "" : " @ " + p.salePrice + " USD");
  }
  return line + "\n";
}

void WriteEntry(const Entry& e, Dialect d, Out& out) {
  // Each entry starts after a blank line and is marked "*", cleared.
  std::string text = "\n" + e.date + " * " +
                     (d == Dialect::Ledger ? LedgerText(e.narration) : BeancountString(e.narration)) + "\n";
  // Entry metadata sits at posting depth, and posting metadata one level deeper.
  for (const Meta& m : e.meta) text += MetaLine(m, d, d == Dialect::Ledger ? "    " : "  ");
  for (const Posting& p : e.postings) {
    text += PostingLine(p, d);
    for (const Meta& m : p.meta) text += MetaLine(m, d, d == Dialect::Ledger ? "        " : "    ");
  }
  // The whole entry goes out in one Put.
  out.Put(text);
}

void WriteHeader(const Book& book, const DataSet& set, const Names& names, Dialect d, Out& out) {
  std::string text = "; The data set in " + Utf8(set.path) + ", written by tallimer-export.\n";
  for (const std::string& line : NamingRules()) text += "; " + line + "\n";
  text += ";\n; Portfolios:\n";
  for (const auto& [p, name] : names.portfolio)
    if (set.chosen[p]) text += ";   " + std::to_string(p) + " \"" + Utf8(set.names[p]) + "\" -> " + name + "\n";
  std::map<std::string, std::string> used;  // commodity -> symbol, of the chosen holdings
  // Keyed by commodity, so the list is sorted by commodity. Holdings that share one commodity give
  // a single line, and the last symbol seen is kept.
  for (const Holding& h : set.holdings) used[names.commodity.at(h.r.symbol)] = h.r.symbol;
  text += "; Symbols:\n";
  for (const auto& [commodity, symbol] : used) text += ";   \"" + Utf8(symbol) + "\" -> " + commodity + "\n";
  if (!set.assets.empty()) {
    text += "; Other assets and liabilities:\n";
    for (const Asset& a : set.assets)
      text += ";   " + std::to_string(a.rec) + " \"" + Utf8(a.r.description) + "\" -> " + names.asset.at(a.rec) + "\n";
  }
  if (!book.unmatched.empty()) {
    text += "; Held without lot matching (a sale dated before its lot, or more shares sold than bought):\n";
    for (const std::string& a : book.unmatched) text += ";   " + a + "\n";
  }
  for (const std::string& note : book.notes) text += "; " + note + "\n";

  if (d == Dialect::Ledger) {
    text += "\ncommodity USD\n    format 1,000.00 USD\n";
  } else {
    text += "\noption \"title\" \"Tallimer\"\noption \"operating_currency\" \"USD\"\n\n";
    for (const std::string& a : book.accounts)
      text += book.openDate + " open " + a + (book.unmatched.count(a) ? " \"NONE\"" : "") + "\n";
    std::map<std::string, std::string> named;
    // emplace keeps the name of the first holding seen for each commodity.
    for (const Holding& h : set.holdings) named.emplace(names.commodity.at(h.r.symbol), Utf8(h.r.name));
    for (const auto& [commodity, name] : named)
      text += book.openDate + " commodity " + commodity + "\n  name: " + BeancountString(name) + "\n";
  }
  out.Put(text);
}

void WritePrices(const DataSet& set, const Names& names, Dialect d, Out& out) {
  std::map<std::string, std::string> chosen;  // symbol -> commodity
  for (const Holding& h : set.holdings) chosen[h.r.symbol] = names.commodity.at(h.r.symbol);
  Fridays fridays;
  out.Put("\n; Weekly closes\n");
  for (size_t r = 1; r < set.histories.size(); ++r) {
    const History& h = set.histories[r];
    auto c = chosen.find(h.symbol);
    if (c == chosen.end()) continue;
    // The prefix is built once per history. A line reads "P date commodity close USD" in ledger
    // and "date price commodity close USD" in Beancount.
    const std::string prefix = d == Dialect::Ledger ? " " + LedgerCommodity(c->second) + " " : " price " + c->second + " ";
    std::string text;
    for (const auto& [slot, friday] : ClosesOldestFirst(h.lastWeek, h.close, fridays)) {
      if (d == Dialect::Ledger) text += "P ";
      text += *friday;
      text += prefix;
      // Dollars gives the close at least the two places of cents.
      text += Dollars(store::PlainDecimal(h.close[slot]));
      text += " USD\n";
    }
    out.Put(text);
  }
}

}  // namespace

bool WriteJournal(const Book& book, const DataSet& set, const Names& names, Dialect d, std::FILE* file) {
  // The header comes first, then the entries in book order, then the weekly prices.
  Out out{file, {}};
  WriteHeader(book, set, names, d, out);
  for (const Entry& e : book.entries) WriteEntry(e, d, out);
  WritePrices(set, names, d, out);
  out.Flush();
  // The fflush makes errors from the stream's own buffer count too. The file is left open for the
  // caller.
  return !out.failed && std::fflush(file) == 0;
}

}  // namespace exporter
