// The accounting tools read what tallimer-export writes and must come to the
// figures Tallimer's own reports give for the same set: shares and cost of
// every holding, and per portfolio the realised gains long and short term,
// the dividends, the cash, the other assets and the liabilities.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "agreement_set.h"
#include "reports/fixture.h"
#include "reports/valuation.h"
#include "store/file_set.h"

namespace export_test {
namespace {

using testing_support::RunResult;

// account -> commodity -> amount
using Balances = std::map<std::string, std::map<std::string, double>>;

// One figure a tool must show.
struct Figure {
  std::string what;       // for the message
  std::string account;    // an account, or a prefix ending in ":" whose accounts are summed
  std::string commodity;
  bool atCost = false;    // the cost view (-B) rather than the units
  // The figure as the reports give it. Disagreements accepts the tool's amount when it is within
  // tolerance of this value, in either direction.
  double value = 0;
  double tolerance = 0;
};

// Printed amounts are rounded to cents; the tools work in exact decimals.
double Money(double v, int printedParts = 1) { return 0.005 * printedParts + 1e-9 * std::fabs(v); }
// An absolute tolerance on share counts, given to every holding's shares figure in Figures.
constexpr double kShares = 0.0005;

// Only spaces, tabs, carriage returns and form feeds are stripped. A string made only of these
// gives "" because find_first_not_of returns npos.
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\f"), b = s.find_last_not_of(" \t\r\f");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Runs a tool of the host; a hung one is stopped rather than waited for. The
// user's settings (~/.ledgerrc, LEDGER_* variables) must not change what it prints.
RunResult RunTool(const std::vector<std::string>& argv) {
  // The scratch directory serves as the tool's HOME and holds its captured output.
  testing_support::TempDir scratch;
  // env -i starts the tool with an empty environment, so no LEDGER_* variable reaches it. The
  // shell that system() runs expands "$PATH" first, so the tool is still found on the test's path.
  // HOME points into scratch, so no ~/.ledgerrc is read. timeout 60 kills a tool that runs longer
  // than a minute.
  std::string cmd = "env -i PATH=\"$PATH\" LANG=C.UTF-8 HOME=" + testing_support::ShellQuote(scratch.path) + " timeout 60";
  for (const std::string& a : argv) cmd += " " + testing_support::ShellQuote(a);
  cmd += " </dev/null >" + testing_support::ShellQuote(scratch.File("out")) + " 2>" + testing_support::ShellQuote(scratch.File("err"));
  RunResult r;
  int raw = std::system(cmd.c_str());
  // A tool killed by a signal gives -1. A tool stopped by timeout shows as timeout's own exit
  // status.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = testing_support::ReadFile(scratch.File("out"));
  r.err = testing_support::ReadFile(scratch.File("err"));
  return r;
}

// A missing tool fails the test: scripts/deps.sh installs the tools with the rest.
bool Present(const std::string& program) {
  // command -v exits 0 only when the shell can find the program. ADD_FAILURE does not stop the
  // test, so the caller just skips that tool.
  if (std::system(("command -v " + testing_support::ShellQuote(program) + " >/dev/null 2>&1").c_str()) == 0) return true;
  ADD_FAILURE() << program << " is not installed: run scripts/deps.sh";
  return false;
}

// --- What the tools print ---------------------------------------------------

// "1,234.5678 USD", "-12 ABC", "USD 5", "0": a quantity and its commodity.
bool ParseAmount(const std::string& text, std::string& commodity, double& value) {
  // Each whitespace-separated token is taken in turn. The first numeric one, with its commas
  // removed, is the quantity. The first other token is the commodity. A third token makes the text
  // unreadable. For example, "1,234.5678 USD" gives 1234.5678 and USD, and "0" gives 0 with an
  // empty commodity.
  std::istringstream in(text);
  std::string token, number;
  commodity.clear();
  while (in >> token) {
    std::string digits;
    for (char c : token)
      if (c != ',') digits += c;
    // Only plain digits: strtod would also take a commodity named INF or NAN.
    bool numeric = digits.find_first_of("0123456789") != std::string::npos &&
                   digits.find_first_not_of("0123456789.-+") == std::string::npos;
    if (number.empty() && numeric) {
      number = digits;
      value = std::strtod(digits.c_str(), nullptr);
    } else if (commodity.empty()) {
      // A quoted commodity such as "\"ABC 1\"" is kept without its quotes, as long as it is a
      // single token.
      commodity = token.size() >= 2 && token.front() == '"' && token.back() == '"' ? token.substr(1, token.size() - 2)
                                                                                  : token;
    } else {
      return false;
    }
  }
  // Text with no quantity fails, and value is then left as it was.
  return !number.empty();
}

// ledger's balance report in the format "%(account)\t%(scrub(display_total))\n":
// an account of several commodities goes on over lines without a tab.
bool LedgerBalances(const std::string& text, Balances& b, std::string& error) {
  // account carries over from line to line. A line without a tab adds its amount to the last
  // account that had one.
  std::istringstream in(text);
  std::string line, account;
  while (std::getline(in, line)) {
    if (Trim(line).empty()) continue;
    size_t tab = line.find('\t');
    std::string amount = line;
    if (tab != std::string::npos) {
      account = line.substr(0, tab);
      amount = line.substr(tab + 1);
    }
    std::string commodity;
    double v = 0;
    // An empty account here means the first line with an amount had no tab to name its account.
    if (account.empty() || !ParseAmount(Trim(amount), commodity, v)) {
      error = "cannot read the line \"" + line + "\"";
      return false;
    }
    // Amounts add, so the same account and commodity on several lines come to their sum.
    b[account][commodity] += v;
  }
  return true;
}

// Just enough JSON for hledger's balance report.
struct Json {
  // For an object, items and keys are parallel: keys[i] names items[i]. For an array, keys stays
  // empty. No numeric conversion is done; numbers keep their text.
  enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
  std::string text;                // a string's contents, a number as written
  std::vector<Json> items;         // elements, or an object's values
  std::vector<std::string> keys;   // an object's keys
  // Returns the first value whose key matches, or nullptr. That includes every call on a
  // non-object, whose keys are empty. The pointer points into items, so it holds only while this
  // Json is unchanged.
  const Json* Get(const std::string& key) const {
    for (size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return &items[i];
    return nullptr;
  }
};

void SkipBlanks(const std::string& s, size_t& at) {
  while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
}

// Expects at on the opening quote and leaves it just past the closing one. It returns false for an
// unterminated string or a dangling backslash.
bool ParseJsonString(const std::string& s, size_t& at, std::string& out) {
  if (at >= s.size() || s[at] != '"') return false;
  for (++at; at < s.size(); ++at) {
    char c = s[at];
    if (c == '"') {
      ++at;
      return true;
    }
    if (c == '\\') {
      if (++at >= s.size()) return false;
      char e = s[at];
      if (e == 'u') {
        if (at + 4 >= s.size()) return false;
        out += '?';  // account names here are ASCII
        at += 4;
      } else {
        out += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e == 'b' ? '\b' : e == 'f' ? '\f' : e;
      }
    } else {
      out += c;
    }
  }
  return false;
}

// Recursive descent. depth caps nesting at 64 levels so deeply nested input fails instead of
// exhausting the stack. Text after the root value is not looked at.
bool ParseJson(const std::string& s, size_t& at, Json& out, int depth = 0) {
  SkipBlanks(s, at);
  if (at >= s.size() || depth > 64) return false;
  char c = s[at];
  if (c == '[' || c == '{') {
    bool object = c == '{';
    out.kind = object ? Json::kObject : Json::kArray;
    ++at;
    SkipBlanks(s, at);
    // An empty array or object is accepted straight away.
    if (at < s.size() && s[at] == (object ? '}' : ']')) return ++at, true;
    for (;;) {
      if (object) {
        SkipBlanks(s, at);
        std::string key;
        if (!ParseJsonString(s, at, key)) return false;
        SkipBlanks(s, at);
        if (at >= s.size() || s[at++] != ':') return false;
        out.keys.push_back(key);
      }
      out.items.emplace_back();
      if (!ParseJson(s, at, out.items.back(), depth + 1)) return false;
      SkipBlanks(s, at);
      if (at >= s.size()) return false;
      if (s[at] == ',') {
        ++at;
        continue;
      }
      // Anything but a comma or the matching close bracket after a value is an error.
      if (s[at] == (object ? '}' : ']')) return ++at, true;
      return false;
    }
  }
  if (c == '"') {
    out.kind = Json::kString;
    return ParseJsonString(s, at, out.text);
  }
  // A scalar is the run of letters, digits, signs and dots. An empty run, as at a stray '}',
  // fails.
  size_t start = at;
  while (at < s.size() && (std::isalnum(static_cast<unsigned char>(s[at])) || s[at] == '-' || s[at] == '+' ||
                           s[at] == '.'))
    ++at;
  out.text = s.substr(start, at - start);
  if (out.text == "null") out.kind = Json::kNull;
  else if (out.text == "true" || out.text == "false") out.kind = Json::kBool;
  else out.kind = Json::kNumber;
  return at > start;
}

// mantissa x 10^-places, from their digits, so that no digit is lost on the way.
bool DecimalValue(const std::string& mantissa, const std::string& places, double& value) {
  // Works on the digit string so no multiplication by a power of ten rounds the result. The one
  // rounding left is strtod's.
  std::string digits = mantissa;
  bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  int p = std::atoi(places.c_str());
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || p < 0 || p > 255) return false;
  // Pads with zeros so the point falls inside the digits. For example, mantissa "5" with places
  // "3" becomes "0005", then "0.005".
  if (static_cast<int>(digits.size()) <= p) digits.insert(0, static_cast<size_t>(p) + 1 - digits.size(), '0');
  // For example, mantissa "-1250" with places "2" becomes "12.50" here, and -12.5 after the sign
  // is restored.
  digits.insert(digits.size() - static_cast<size_t>(p), ".");
  value = std::strtod(((negative ? "-" : "") + digits).c_str(), nullptr);
  return true;
}

// hledger's "bal -O json": [[[account, name, indent, [amount...]]...], totals].
bool HledgerBalances(const std::string& text, Balances& b, std::string& error) {
  // root.items[0] holds the rows; the totals element after it is ignored.
  Json root;
  size_t at = 0;
  if (!ParseJson(text, at, root) || root.kind != Json::kArray || root.items.empty() ||
      root.items[0].kind != Json::kArray) {
    error = "not the JSON of a balance report";
    return false;
  }
  for (const Json& row : root.items[0].items) {
    // A row gives the full account name in element 0 and its amounts in element 3. An element 3
    // that is not an array has no items and adds nothing.
    if (row.kind != Json::kArray || row.items.size() < 4 || row.items[0].kind != Json::kString) {
      error = "a row of an unknown shape";
      return false;
    }
    for (const Json& amount : row.items[3].items) {
      const Json* commodity = amount.Get("acommodity");
      const Json* quantity = amount.Get("aquantity");
      const Json* mantissa = quantity ? quantity->Get("decimalMantissa") : nullptr;
      const Json* places = quantity ? quantity->Get("decimalPlaces") : nullptr;
      double v = 0;
      // Each amount must carry acommodity and aquantity, with decimalMantissa and decimalPlaces.
      // Any gap fails the whole report.
      if (!commodity || !mantissa || !places || !DecimalValue(mantissa->text, places->text, v)) {
        error = "an amount of an unknown shape in " + row.items[0].text;
        return false;
      }
      b[row.items[0].text][commodity->text] += v;
    }
  }
  return true;
}

// "Decimal('12.50')" as bean-query's str() writes a number, or the bare number.
bool BeanNumber(const std::string& field, double& value) {
  // For "Decimal('12.50')", the text between the first two single quotes, "12.50", is read. A
  // field without quotes is read as it stands.
  std::string t = Trim(field);
  size_t q = t.find('\'');
  if (q != std::string::npos) t = t.substr(q + 1, t.find('\'', q + 1) - q - 1);
  // "None", as an empty sum prints, counts as unreadable and so fails the line.
  if (t == "None" || t.empty()) return false;
  char* end = nullptr;
  value = std::strtod(t.c_str(), &end);
  // The number must use up the whole text, so trailing characters make it fail.
  return end == t.c_str() + t.size();
}

// One row per account and currency: the sum of the units and the sum of the cost numbers, each
// through str() so every decimal is printed.
const char kBeanQuery[] =
    "select account, currency, str(sum(number(units(position)))) as units, "
    "str(sum(number(cost(position)))) as cost group by account, currency";

// bean-query's CSV of kBeanQuery: units by commodity, and the cost of them.
bool BeanBalances(const std::string& text, Balances& units, Balances& cost, std::string& error) {
  // The first non-blank line is the CSV header and is skipped.
  std::istringstream in(text);
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (Trim(line).empty()) continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> fields;
    std::stringstream row(line);
    // The fields are split on every comma. This relies on the account names and Decimal strings
    // containing none, since exactly four fields are required.
    for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
    double u = 0, c = 0;
    if (fields.size() != 4 || !BeanNumber(fields[2], u) || !BeanNumber(fields[3], c)) {
      error = "cannot read the line \"" + line + "\"";
      return false;
    }
    std::string account = Trim(fields[0]), commodity = Trim(fields[1]);
    units[account][commodity] += u;
    // A position's cost is in the money it was bought with, a cash one's is itself.
    cost[account]["USD"] += c;
  }
  // Output with no lines at all fails. A header with no rows passes, with both maps empty.
  return !header;
}

// --- Comparing ----------------------------------------------------------------

double Lookup(const Balances& b, const Figure& f) {
  // An account missing from the tool's output adds nothing, so a report figure of 0 also agrees
  // with an account the tool never shows.
  double sum = 0;
  bool prefix = f.account.back() == ':';
  for (const auto& [account, amounts] : b) {
    // rfind(prefix, 0) == 0 is a starts-with test. For example, "Income:P:Dividends:" sums
    // Income:P:Dividends:ABC and Income:P:Dividends:XYZ.
    if (prefix ? account.rfind(f.account, 0) != 0 : account != f.account) continue;
    auto it = amounts.find(f.commodity);
    if (it != amounts.end()) sum += it->second;
  }
  return sum;
}

// The figures the tool does not show, and what it shows that no figure
// accounts for (outside the equity accounts).
std::vector<std::string> Disagreements(const std::string& tool, const std::vector<Figure>& figures,
                                       const Balances& units, const Balances& cost) {
  // Message text longer than the buffer is cut off by snprintf.
  std::vector<std::string> out;
  char buf[512];
  for (const Figure& f : figures) {
    double shown = Lookup(f.atCost ? cost : units, f);
    if (std::fabs(shown - f.value) <= f.tolerance) continue;
    std::snprintf(buf, sizeof buf, "%s (%s %s%s): report %.6f, %s %.6f", f.what.c_str(), f.account.c_str(),
                  f.commodity.c_str(), f.atCost ? " at cost" : "", f.value, tool.c_str(), shown);
    out.push_back(buf);
  }
  // The reverse check looks only at units. An amount below 1e-9 in size counts as nothing, and
  // Equity: accounts are skipped.
  for (const auto& [account, amounts] : units) {
    if (account.rfind("Equity:", 0) == 0) continue;
    for (const auto& [commodity, v] : amounts) {
      if (std::fabs(v) < 1e-9) continue;
      bool known = false;
      // Only unit figures can vouch for an amount, matching by commodity and by the exact account
      // or a prefix.
      for (const Figure& f : figures)
        if (f.commodity == commodity && !f.atCost &&
            (f.account == account || (f.account.back() == ':' && account.rfind(f.account, 0) == 0)))
          known = true;
      if (!known) {
        std::snprintf(buf, sizeof buf, "%s shows %.6f %s in %s, which no report figure accounts for", tool.c_str(), v,
                      commodity.c_str(), account.c_str());
        out.push_back(buf);
      }
    }
  }
  return out;
}

void ExpectAgreement(const std::string& tool, const std::vector<Figure>& figures, const Balances& units,
                     const Balances& cost) {
  // At most 30 disagreements are listed, followed by a count of the rest, and all of them go into
  // one non-fatal failure.
  std::vector<std::string> d = Disagreements(tool, figures, units, cost);
  if (d.empty()) return;
  std::string message;
  for (size_t i = 0; i < d.size() && i < 30; ++i) message += "  " + d[i] + "\n";
  if (d.size() > 30) message += "  ... and " + std::to_string(d.size() - 30) + " more\n";
  ADD_FAILURE() << tool << ": " << d.size() << " of " << figures.size() << " figures disagree with the reports:\n"
                << message;
}

// --- What the reports give ----------------------------------------------------

// The amount after the last "$" of a printed line; "$(" marks a loss.
double AmountOn(const std::string& line) {
  // Reads from the last '$', so an earlier amount on the same line is ignored. For example,
  // "$(12.50)" gives -12.5. strtod stops at the first character that cannot extend the number.
  size_t at = line.rfind('$');
  // The '$' must be followed by at least one character.
  if (at == std::string::npos || at + 2 > line.size()) {
    ADD_FAILURE() << "no amount on \"" << line << "\"";
    return 0;
  }
  bool negative = line[at + 1] == '(';
  double v = std::strtod(line.c_str() + at + (negative ? 2 : 1), nullptr);
  return negative ? -v : v;
}

// Figures of one portfolio as read from its printed reports. Figures turns them into accounts and
// their signs.
struct FolioFigures {
  double longTerm = 0, shortTerm = 0;     // realised gains
  double received = 0, invested = 0;      // cash of the sales and the purchases
  double dividends = 0;
  std::map<std::string, double> dividendsBySymbol;
  double otherAssets = 0, liabilities = 0;  // liabilities as printed: above 0
};

struct Agreement : reports_test::ReportsTest {
  // Strips the leading form feeds of each printed line, so column positions count from the text. A
  // line of only form feeds becomes empty.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (std::string l : PrintedLines()) {
      l.erase(0, l.find_first_not_of('\f') == std::string::npos ? l.size() : l.find_first_not_of('\f'));
      out.push_back(l);
    }
    return out;
  }

  // The transaction summary, the dividend summary and the net worth report
  // of portfolio k alone, over every year, to the printer.
  FolioFigures Reported(int k, int longTermMonths) {
    // The keystrokes that pick portfolio k, built from k - 1 and ending in Enter and Space. They
    // are given last to each report.
    const std::string folio = holdings_test::Downs(k - 1) + "<Enter><Space>";
    FolioFigures f;
    ClearPrinted();
    // The input follows the order the transaction summary asks for it: the years, the printer,
    // then the long-term period in months.
    Run(reports_test::kAllYears + reports_test::kPrinter + std::to_string(longTermMonths) + "<Enter>" + folio,
        [&] { reports::TransactionSummary(ctx); });
    f.longTerm = AmountOn(LineWith("Total Long Term Gain (Loss)"));
    f.shortTerm = AmountOn(LineWith("Total Short Term Gain (Loss)"));
    f.received = AmountOn(LineWith("Cash Received"));
    f.invested = AmountOn(LineWith("Cash Invested"));

    ClearPrinted();
    Run(reports_test::kAllYears + reports_test::kPrinter + folio, [&] { reports::DividendSummary(ctx); });
    // When the report prints "No Dividend Income This Period", the dividends stay 0 rather than
    // being read from a missing line.
    if (LineWith("No Dividend Income This Period").empty())
      f.dividends = AmountOn(LineWith("Total Dividend This Period:"));
    // A payment: " mm/dd/yy SYMBOL..... NAME................ PORTFOLIO... $amount"
    for (const std::string& l : Lines())
      if (l.size() > 70 && l[3] == '/' && l[6] == '/' && l.find('$') != std::string::npos)
        f.dividendsBySymbol[Trim(l.substr(10, store::SymbolLength))] += AmountOn(l);

    ClearPrinted();
    // The net worth report is given no year range, unlike the other two.
    Run(reports_test::kPrinter + folio, [&] { reports::NetWorthReport(ctx); });
    bool inOtherAssets = false;
    for (const std::string& l : Lines()) {
      // Amounts count as other assets only between that heading and the next section heading.
      if (l.find("SUMMARY OF OTHER ASSETS") != std::string::npos) inOtherAssets = true;
      else if (l.find("SUMMARY OF LIABILITIES") != std::string::npos || l.find("NET WORTH SUMMARY") != std::string::npos)
        inOtherAssets = false;
      else if (inOtherAssets && l.find('$') != std::string::npos) f.otherAssets += AmountOn(l);
    }
    // The sign of the total line as AmountOn reads it is flipped.
    f.liabilities = -AmountOn(LineWith("TOTAL LIABILITIES"));
    ClearPrinted();
    return f;
  }

  // Every figure of the portfolios wanted (1-based numbers; empty = all).
  std::vector<Figure> Figures(int longTermMonths, const std::vector<int>& wanted = {}) {
    // With wanted empty, every portfolio is chosen.
    auto chosen = [&](int k) { return wanted.empty() || std::find(wanted.begin(), wanted.end(), k) != wanted.end(); };
    std::vector<Figure> out;
    reports::ValuationFiles files;
    reports::OpenValuationFiles(files);
    std::vector<store::SecurityRecord> holdings = Holdings();
    // Starts at index 1, so holdings[0] never becomes a figure.
    for (size_t i = 1; i < holdings.size(); ++i) {
      const store::SecurityRecord& h = holdings[i];
      if (!chosen(h.portfolio)) continue;
      reports::Valuation v;
      EXPECT_TRUE(reports::ValueHolding(h, files, v)) << h.symbol;
      std::string symbol = Trim(h.symbol), folio = kPortfolios.at(h.portfolio - 1u).component;
      std::string account = "Assets:" + folio + ":" + symbol;
      std::string of = symbol + " in " + kPortfolios.at(h.portfolio - 1u).name;
      // A holding without shares is expected to show 0 shares and 0 cost. Otherwise the cost is
      // average cost times shares; for example, 10 shares at 12.5 give 125.
      double shares = v.hasShares ? v.sharesHeld : 0, cost = v.hasShares ? v.averageCost * v.sharesHeld : 0;
      out.push_back({"shares of " + of, account, symbol, false, shares, kShares});
      out.push_back({"cost of " + of, account, "USD", true, cost, Money(cost)});
    }
    reports::CloseValuationFiles(files);
    for (int k = 1; k <= static_cast<int>(kPortfolios.size()); ++k) {
      if (!chosen(k)) continue;
      FolioFigures f = Reported(k, longTermMonths);
      std::string p = kPortfolios[k - 1u].component, name = kPortfolios[k - 1u].name;
      // Income is credited, so double-entry tools show it below zero; the reported gain is negated
      // to match.
      out.push_back({"long-term gain of " + name, "Income:" + p + ":Gains:Long", "USD", false, -f.longTerm,
                     Money(f.longTerm)});
      out.push_back({"short-term gain of " + name, "Income:" + p + ":Gains:Short", "USD", false, -f.shortTerm,
                     Money(f.shortTerm)});
      out.push_back({"dividends of " + name, "Income:" + p + ":Dividends:", "USD", false, -f.dividends,
                     Money(f.dividends)});
      // Each symbol's dividends also get their own figure, besides the portfolio total compared
      // through the "Dividends:" prefix.
      for (const auto& [symbol, paid] : f.dividendsBySymbol)
        out.push_back({"dividends of " + symbol + " in " + name, "Income:" + p + ":Dividends:" + symbol, "USD", false,
                       -paid, Money(paid)});
      // Cash is what the sales brought in, less what the purchases took, plus dividends. For
      // example, 1500 - 1000 + 20 = 520, with tolerance Money(520, 2) = 0.010000520.
      double cash = f.received - f.invested + f.dividends;
      out.push_back({"cash of " + name, "Assets:" + p + ":Cash", "USD", false, cash, Money(cash, 2)});
      out.push_back({"other assets of " + name, "Assets:" + p + ":Other:", "USD", false, f.otherAssets,
                     Money(f.otherAssets)});
      // Liabilities are credit balances, so the figure is the negated total.
      out.push_back({"liabilities of " + name, "Liabilities:" + p + ":", "USD", false, -f.liabilities,
                     Money(f.liabilities)});
    }
    return out;
  }
};

// The export of the set in one format, written to path; "" when it failed.
std::string Export(const std::string& dataDir, const std::string& path, const std::vector<std::string>& args) {
  // The data directory always goes last, after the format or portfolio options.
  std::vector<std::string> all = args;
  all.push_back(dataDir);
  RunResult r = testing_support::RunProgram("tallimer-export", dataDir, "", all);
  EXPECT_EQ(r.status, 0) << "tallimer-export " << ::testing::PrintToString(all) << ": " << r.err;
  // A failed or empty export yields "", which callers use to skip that format.
  if (r.status != 0 || r.out.empty()) return "";
  // The exporter's standard output becomes the journal file the tools read.
  testing_support::WriteFile(path, r.out);
  return path;
}

const char kLedgerFormat[] = "%(account)\t%(scrub(display_total))\n";

void CheckWithLedger(const std::string& journal, const std::vector<Figure>& figures) {
  // A plain balance run, checked only for its exit status, so that a journal ledger cannot read is
  // reported.
  RunResult plain = RunTool({"ledger", "-f", journal, "bal"});
  EXPECT_EQ(plain.status, 0) << "ledger bal: " << plain.err;
  Balances units, cost;
  std::string error;
  // Two passes fill the maps. The first gives units; the second, with -B, gives cost. A failed
  // ASSERT returns from this function without comparing.
  for (bool atCost : {false, true}) {
    std::vector<std::string> argv = {"ledger", "-f", journal, "bal", "--flat", "--no-total", "--unround",
                                     "--balance-format", kLedgerFormat};
    if (atCost) argv.push_back("-B");
    RunResult r = RunTool(argv);
    ASSERT_EQ(r.status, 0) << "ledger: " << r.err;
    ASSERT_TRUE(LedgerBalances(r.out, atCost ? cost : units, error)) << "ledger: " << error;
  }
  ExpectAgreement("ledger", figures, units, cost);
}

void CheckWithHledger(const std::string& journal, const std::vector<Figure>& figures) {
  // hledger reads the same ledger-format journal. Its check command must pass before the balances
  // are compared.
  RunResult check = RunTool({"hledger", "-f", journal, "check"});
  EXPECT_EQ(check.status, 0) << "hledger check: " << check.err;
  Balances units, cost;
  std::string error;
  for (bool atCost : {false, true}) {
    // JSON carries every decimal; the text report rounds to the commodity's style.
    std::vector<std::string> argv = {"hledger", "-f", journal, "bal", "-N", "--flat", "-O", "json"};
    if (atCost) argv.push_back("-B");
    RunResult r = RunTool(argv);
    ASSERT_EQ(r.status, 0) << "hledger: " << r.err;
    ASSERT_TRUE(HledgerBalances(r.out, atCost ? cost : units, error)) << "hledger: " << error;
  }
  ExpectAgreement("hledger", figures, units, cost);
}

void CheckWithBeancount(const std::string& journal, const std::vector<Figure>& figures) {
  RunResult check = RunTool({"bean-check", journal});
  // bean-check may report problems on either stream, so both go into the message.
  EXPECT_EQ(check.status, 0) << "bean-check: " << check.out << check.err;
  // str() keeps every decimal; the plain columns are cut to the usual places.
  RunResult r = RunTool({"bean-query", "-f", "csv", journal, kBeanQuery});
  ASSERT_EQ(r.status, 0) << "bean-query: " << r.err;
  Balances units, cost;
  std::string error;
  // The start of the output goes into the message, to show what could not be read.
  ASSERT_TRUE(BeanBalances(r.out, units, cost, error)) << "bean-query: " << error << "\n" << r.out.substr(0, 2000);
  ExpectAgreement("beancount", figures, units, cost);
}

TEST_F(Agreement, AccountingToolsComeToTheReportsFigures) {
  // The counts below make sure the generated set covers multi-lot sales, splits, restated sales
  // and dividend payments, so agreement means something.
  AgreementSet set = BuildAgreementSet(dir.path, 20240611);
  ASSERT_FALSE(HasFailure());
  EXPECT_GE(set.holdings, 200);
  EXPECT_GE(set.lots, 400);
  EXPECT_GE(set.fifoSales, 100);
  EXPECT_GE(set.chosenSales, 40);
  EXPECT_GT(set.saleRecords, set.fifoSales + 2 * set.chosenSales);  // some sales drew on several lots
  EXPECT_GE(set.splits, 8);
  EXPECT_GE(set.salesRestated, 5);
  EXPECT_GE(set.salesAfterSplit, 5);
  EXPECT_GE(set.payments, 200);
  EXPECT_SOUND(dir.path);
  // The set must pass tallimer-check, with output starting "sound:", before any export is
  // compared.
  RunResult sound = testing_support::RunProgram("tallimer-check", dir.path, "", {dir.path});
  ASSERT_EQ(sound.status, 0) << sound.out << sound.err;
  ASSERT_EQ(sound.out.rfind("sound:", 0), 0u) << sound.out;

  // The two exports below pass no --long-term, so their gains must match the reports run at 12
  // months.
  std::vector<Figure> figures = Figures(12);
  ASSERT_FALSE(HasFailure());
  const std::string exporter = std::string(TALLIMER_BINARY_DIR) + "/tallimer-export";
  // Without the built exporter nothing can be compared, so the test stops here.
  ASSERT_EQ(access(exporter.c_str(), X_OK), 0) << exporter << " is not built";
  testing_support::TempDir out;
  std::string ledgerJournal = Export(dir.path, out.File("set.ledger"), {"--format", "ledger"});
  std::string beanJournal = Export(dir.path, out.File("set.beancount"), {"--format", "beancount"});
  // Each tool runs only when its export succeeded and the tool is installed. A missing tool is
  // itself a failure, raised by Present.
  if (!ledgerJournal.empty() && Present("ledger")) CheckWithLedger(ledgerJournal, figures);
  if (!ledgerJournal.empty() && Present("hledger")) CheckWithHledger(ledgerJournal, figures);
  if (!beanJournal.empty() && Present("bean-check") && Present("bean-query")) CheckWithBeancount(beanJournal, figures);

  // Another holding period, and some of the portfolios only.
  std::vector<Figure> some = Figures(24, {2, 5});
  std::string someJournal =
      Export(dir.path, out.File("some.ledger"), {"--long-term", "24", "--portfolio", "2", "--portfolio", "5"});
  // This partial journal is checked with ledger alone.
  if (!someJournal.empty() && Present("ledger")) CheckWithLedger(someJournal, some);
}

}  // namespace
}  // namespace export_test
