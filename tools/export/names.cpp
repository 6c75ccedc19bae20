#include "tools/export/names.h"

#include <cctype>

#include "check/checker.h"
#include "platform/screen.h"

namespace exporter {

namespace {

// Code page 437's accented letters 128 to 165 without their accents; "-"
// where the glyph is no letter.
constexpr char kPlainLetters[] = "CueaaaaceeeiiiAAEaAooouuyOU-----aiounN";

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Letters and digits kept, accents dropped, every other run one "-", no "-"
// at the ends.
std::string Dashed(const std::string& cp437, bool upper) {
  std::string out;
  bool dash = false;
  for (unsigned char b : check::Trimmed(cp437)) {
    char c = static_cast<char>(b);
    if (b >= 128 && b < 128 + sizeof kPlainLetters - 1) c = kPlainLetters[b - 128];
    if (b == 225) c = 's';  // sharp s
    if (IsAsciiLetter(c) || IsAsciiDigit(c)) {
      if (dash && !out.empty()) out += '-';
      out += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      dash = false;
    } else {
      dash = true;
    }
  }
  return out;
}

// name, or name-2, name-3 ... when taken.
std::string Unique(const std::string& name, std::set<std::string>& taken) {
  std::string candidate = name;
  for (int n = 2; taken.count(candidate); ++n) candidate = name + "-" + std::to_string(n);
  taken.insert(candidate);
  return candidate;
}

// An account component: upper-case first letter, "P" (or the kind's letter)
// in front of one that starts otherwise.
std::string Component(const std::string& cp437, char kind) {
  std::string c = Dashed(cp437, false);
  if (c.empty() || !IsAsciiLetter(c[0])) return std::string(1, kind) + c;
  c[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c[0])));
  return c;
}

std::string CommodityOf(const std::string& symbol) {
  std::string c = Dashed(symbol, true);
  if (c.empty() || !IsAsciiLetter(c[0])) c = "X" + c;
  if (c.size() < 2) c += "-X";
  return c;
}

}  // namespace

std::string Utf8(const std::string& cp437) {
  std::string out;
  for (unsigned char b : check::Trimmed(cp437)) out += platform::Cp437ToUtf8(b);
  return out;
}

Names MakeNames(const DataSet& set) {
  Names n;
  std::set<std::string> portfolios;
  for (int p = 1; p <= set.portfolioCount && p <= store::MaxPortfolios; ++p)
    n.portfolio[p] = Unique(Dashed(set.names[p], false).empty() ? "Portfolio-" + std::to_string(p)
                                                                : Component(set.names[p], 'P'),
                            portfolios);

  std::set<std::string> commodities{"USD"};
  auto add = [&](const std::string& symbol) {
    if (!n.commodity.count(symbol)) n.commodity[symbol] = Unique(CommodityOf(symbol), commodities);
  };
  // Every symbol of the set in its order, so a name's suffix does not depend
  // on which portfolios are chosen.
  for (const std::string& s : set.symbols) add(s);

  std::map<std::string, std::set<std::string>> taken;  // per parent account
  for (const Asset& a : set.assets) {
    const std::string parent = a.r.amount < 0 ? "Liabilities:" + n.portfolio[a.r.portfolio]
                                              : "Assets:" + n.portfolio[a.r.portfolio] + ":Other";
    std::string leaf = Dashed(a.r.description, false).empty() ? "Entry-" + std::to_string(a.rec)
                                                              : Component(a.r.description, 'A');
    n.asset[a.rec] = parent + ":" + Unique(leaf, taken[parent]);
  }
  return n;
}

std::vector<std::string> NamingRules() {
  return {
      "Account names: Assets:PORTFOLIO:COMMODITY holds a holding's shares, lot by lot at cost;",
      "Assets:PORTFOLIO:Cash pays for purchases and takes net proceeds and dividends;",
      "Income:PORTFOLIO:Gains:Long and :Short take realised gains, Income:PORTFOLIO:Dividends:COMMODITY",
      "dividends; other assets are Assets:PORTFOLIO:Other:NAME, liabilities Liabilities:PORTFOLIO:NAME,",
      "both against Equity:Opening-Balances.",
      "A portfolio or asset name keeps its letters and digits (accents dropped); every other run of",
      "characters becomes \"-\"; the first letter is upper case; a name that does not start with a",
      "letter gets \"P\" (portfolio) or \"A\" (asset) in front, one without letters or digits is",
      "\"Portfolio-N\" or \"Entry-N\" (its number); a repeat gets \"-2\", \"-3\".",
      "A symbol becomes a commodity the same way, upper-cased, with \"X\" in front when it does not",
      "start with a letter and \"-X\" after a single letter; \"USD\" and repeats get \"-2\", \"-3\".",
  };
}

}  // namespace exporter
