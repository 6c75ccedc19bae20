// The typist's keys and values. Refused texts (junk, an empty date field, a
// fraction without a whole part) are always followed by an accepted one, so
// that the keys after a form still meet the screen they were made for.
#include "fuzz/typing.h"

#include <cmath>
#include <cstdio>

#include "platform/keyboard.h"

namespace fuzz {
namespace {

namespace key = platform::key;

template <size_t N> std::string From(Typist& t, const char* const (&texts)[N]) {
  return texts[Pick(t, 0, static_cast<int>(N) - 1)];
}

std::string Letters(Typist& t, int minLength, int maxLength) {
  std::string s;
  for (int i = Pick(t, minLength, maxLength); i > 0; --i)
    s += static_cast<char>((Chance(t, 0.7) ? 'A' : 'a') + Pick(t, 0, 25));
  return s;
}

// A number field's refusals: negative, not a number, fractions it rejects.
void RefusedNumber(Typist& t) {
  const char* const junk[] = {"-3", "abc", "3/8", "0 3/8", "12 3/0", "--1", "1.2.3", "$5", " 5", "1e", "2e38", "9e99"};
  Field(t, From(t, junk));
}

int DateField(Typist& t, int lo, int hi, const char* const (&junk)[4]) {
  if (Chance(t, 0.08)) Field(t, From(t, junk));
  int v = Pick(t, lo, hi);
  Field(t, (v < 10 && Chance(t, 0.2) ? "0" : "") + std::to_string(v));
  return v;
}

void Printable(Typist& t) { Key(t, Pick(t, 32, 126)); }

// Any byte the script can type but Ctrl-C; a 0 takes a letter as its scan code.
void WholeByte(Typist& t) {
  int b;
  do b = Pick(t, 0, 255);
  while (b == CtrlC || !Typeable(b));
  Key(t, b);
  if (b == 0) Key(t, 'A' + Pick(t, 0, 25));
}

}  // namespace

int Pick(Typist& t, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(t.rng); }

bool Chance(Typist& t, double p) { return std::bernoulli_distribution(p)(t.rng); }

int OneOf(Typist& t, std::initializer_list<int> weights) {
  int total = 0;
  for (int w : weights) total += w;
  int r = Pick(t, 0, total - 1), i = 0;
  for (int w : weights) {
    if (r < w) return i;
    r -= w;
    ++i;
  }
  return i - 1;
}

void Key(Typist& t, int code) { t.keys.push_back(code); }

void Extended(Typist& t, int scan) {
  Key(t, 0);
  Key(t, scan);
}

void Type(Typist& t, const std::string& text) {
  for (char c : text) Key(t, static_cast<unsigned char>(c));
}

void Field(Typist& t, const std::string& text) {
  Type(t, text);
  Key(t, key::Enter);
}

void Item(Typist& t, int n) {
  // A menu beeps at "\"; a form that the keys lost track of takes it, with the
  // Return below, as the way out.
  if (Chance(t, 0.3)) Key(t, '\\');
  if (Chance(t, 0.05)) Extended(t, key::Up);  // beeps on item 1
  for (int i = 0; i < (n - 1) / 10; ++i) Extended(t, key::Right);
  for (int i = 0; i < (n - 1) % 10; ++i) Extended(t, key::Down);
  if ((n - 1) % 10 > 0 && Chance(t, 0.05)) {  // up and back, where the bar can go up
    Extended(t, key::Up);
    Extended(t, key::Down);
  }
  Key(t, key::Enter);
}

void Yes(Typist& t) { Key(t, Chance(t, 0.85) ? 'y' : 'Y'); }

std::string Digits(Typist& t, int minLength, int maxLength) {
  std::string s;
  for (int i = Pick(t, minLength, maxLength); i > 0; --i) s += static_cast<char>('0' + Pick(t, 0, 9));
  return s;
}

std::string Symbol(Typist& t) {
  if (!t.symbols.empty() && Chance(t, 0.7)) return t.symbols[Pick(t, 0, static_cast<int>(t.symbols.size()) - 1)];
  std::string s = Letters(t, 1, 5);
  if (Chance(t, 0.15)) s += Chance(t, 0.5) ? " pr" : " Pr";
  if (Chance(t, 0.05)) s += Digits(t, 1, 8);
  return s;
}

std::string StockName(Typist& t) {
  const char* const words[] = {"Acme", "Intl Business Mach", "Coca Cola", "General", "Growth Fund",
                               "Utilities", "Gold Mines", "Rail & Steel", "Preferred", "Zenith Trust"};
  if (Chance(t, 0.8)) return From(t, words) + (Chance(t, 0.3) ? " " + Letters(t, 1, 8) : "");
  return Letters(t, 1, 24);
}

std::string FolioName(Typist& t) {
  const char* const pool[] = {"Growth", "Income", "MAIN", "Retirement", "FOLIO 2", "growth"};
  if (Chance(t, 0.6)) return From(t, pool);
  return Letters(t, 1, 28);
}

Date DateFields(Typist& t) {
  const char* const month[] = {"13", "0", "ab", ""};
  const char* const day[] = {"32", "0", "x", ""};
  const char* const year[] = {"ab", "-1", ".", ""};
  // The whole date in the month field, as a newcomer types it: refused.
  if (Chance(t, 0.04)) Field(t, std::to_string(Pick(t, 1, 12)) + "/" + std::to_string(Pick(t, 1, 31)) + "/89");
  Date d;
  d.month = DateField(t, 1, 12, month);
  d.day = DateField(t, 1, 31, day);
  d.year = DateField(t, 0, 99, year);
  return d;
}

void MoneyField(Typist& t) {
  const char* const fractions[] = {"2", "4", "8", "16"};
  const char* const odd[] = {"1e3", "0", "", "12.", ".5", "0.001"};
  if (Chance(t, 0.06)) RefusedNumber(t);
  switch (OneOf(t, {40, 30, 6, 10, 12, 2})) {
    case 0: Field(t, Digits(t, 1, 5)); break;
    case 1: Field(t, Digits(t, 1, 4) + "." + Digits(t, 2, 2)); break;
    case 2: Field(t, Digits(t, 1, 9)); break;
    case 3: Field(t, std::to_string(Pick(t, 1, 200)) + " " + std::to_string(Pick(t, 1, 15)) + "/" + From(t, fractions)); break;
    case 4: Field(t, From(t, odd)); break;
    // Near the largest 6-byte real: a split can then take it beyond, which
    // ends the program with 205.
    default: Field(t, Chance(t, 0.3) ? "1e38" : Digits(t, 10, 12)); break;
  }
}

double ShareCount(Typist& t) {
  if (Chance(t, 0.005)) return kHugeShares;
  double whole = Chance(t, 0.8) ? Pick(t, 1, 300) : Pick(t, 1, 20000);
  return Chance(t, 0.8) ? whole : whole + Pick(t, 1, 7) / 8.0;
}

std::string SharesText(double shares) {
  if (shares >= kHugeShares) return "1e38";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", shares);
  std::string s = buf;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

void SharesField(Typist& t, double shares) {
  if (Chance(t, 0.05)) RefusedNumber(t);
  double whole = std::floor(shares), eighths = (shares - whole) * 8;
  bool asFraction = whole > 0 && eighths == std::floor(eighths) && eighths > 0 && Chance(t, 0.5);
  Field(t, asFraction ? SharesText(whole) + " " + SharesText(eighths) + "/8" : SharesText(shares));
}

void RandomKey(Typist& t) {
  const int scans[] = {key::Home, key::End, key::PgUp, key::PgDn, key::Ins, key::Del};
  switch (OneOf(t, {10, 10, 12, 3, 10, 3, 3, 2, 2, 1, 8, 4, 5, 2, 2, 2, 1, 5, 1})) {
    case 0: Extended(t, key::Up); break;
    case 1: Extended(t, key::Down); break;
    case 2: Key(t, key::Enter); break;
    case 3: Extended(t, Chance(t, 0.5) ? key::Left : key::Right); break;
    case 4: Type(t, Digits(t, 1, 1)); break;
    case 5: Key(t, '.'); break;
    case 6: Key(t, '/'); break;
    case 7: Type(t, "3/17/89"); break;
    case 8: Type(t, Symbol(t)); break;
    case 9: Type(t, StockName(t)); break;
    case 10: Key(t, "yYnN"[Pick(t, 0, 3)]); break;
    case 11: Key(t, '\\'); break;
    case 12: Key(t, key::Backspace); break;
    case 13: Key(t, key::Esc); break;
    case 14: Extended(t, Pick(t, key::F1, key::F10)); break;
    case 15: Extended(t, scans[Pick(t, 0, 5)]); break;
    case 16: Key(t, Chance(t, 0.5) ? key::Tab : key::Space); break;
    case 17: Printable(t); break;
    default: WholeByte(t); break;
  }
}

}  // namespace fuzz
