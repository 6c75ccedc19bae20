// A case: its data set, then episodes from the main menu until the case's
// length is reached, then a share of the keys dropped, doubled or replaced so
// that runs also leave the beaten path. Only the end of some cases returns to
// DOS, so most runs type their whole script.
#include "fuzz/generator.h"

#include "fuzz/damage.h"
#include "fuzz/run.h"
#include "fuzz/screens.h"
#include "platform/keyboard.h"
#include "support/support.h"

namespace fuzz {
namespace {

constexpr int kMinKeys = 200, kMaxKeys = 1500;

// Drops, doubles or replaces keys from position from on, each with chance rate.
void Mutate(Typist& t, size_t from, double rate) {
  Keys typed(t.keys.begin() + static_cast<long>(from), t.keys.end());
  t.keys.resize(from);
  for (int k : typed) {
    if (!Chance(t, rate)) {
      Key(t, k);
      continue;
    }
    switch (Pick(t, 0, 2)) {
      case 0: break;
      case 1:
        Key(t, k);
        RandomKey(t);
        break;
      default: RandomKey(t); break;
    }
  }
}

void ChooseDataSet(Typist& t, Case& c) {
  if (Chance(t, 0.35)) {
    t.book = FreshBook();
    return;
  }
  c.symbols = Chance(t, 0.6) ? Pick(t, 1, 8) : Pick(t, 9, 45);
  c.portfolios = Chance(t, 0.25) ? 1 : Chance(t, 0.9) ? Pick(t, 2, 6) : Pick(t, 25, 30);
  testing_support::TempDir dir;
  MakeDataSet(c, dir.path);
  t.book = ReadBook(dir.path);
  // Drawn apart, so that the cases of the sound sets stay as they were.
  std::mt19937 other(c.seed * 2654435761u + 1);
  if (std::uniform_real_distribution<>(0, 1)(other) < 0.15) {
    c.damage = std::uniform_int_distribution<>(1, kDamageKinds)(other);
    c.damagedBackups = std::uniform_real_distribution<>(0, 1)(other) < 0.25;
  }
}

// The start shows the faults (the first key passes them), then the file
// maintenance menu; the main menu follows whatever was done there.
void DamagedStart(Typist& t, const Case& c) {
  t.damaged = true;
  t.backupDamaged = c.damagedBackups;
  MaintenanceChoices(t);
}

void FillSymbols(Typist& t) {
  for (int i = 0; i < 6; ++i) {
    std::string s;
    for (int n = Pick(t, 1, 4); n > 0; --n) s += static_cast<char>('a' + Pick(t, 0, 25));
    if (Chance(t, 0.15)) s += " pr";
    t.symbols.push_back(s);
  }
}

void InsertCtrlC(Typist& t) {
  int at = Pick(t, static_cast<int>(t.keys.size() / 2), static_cast<int>(t.keys.size()));
  t.keys.insert(t.keys.begin() + at, CtrlC);
}

}  // namespace

Case MakeCase(unsigned seed) {
  Typist t;
  t.rng.seed(seed);
  Case c;
  c.seed = seed;
  ChooseDataSet(t, c);
  t.backup = t.book;  // every start backs the data up
  FillSymbols(t);
  const size_t target = static_cast<size_t>(Pick(t, kMinKeys, kMaxKeys));
  const double rates[] = {0, 0, 0.002, 0.01, 0.03};
  const double rate = rates[Pick(t, 0, 4)];
  // A key for a title screen, should there be one; the main menu beeps at it.
  if (Chance(t, 0.9)) Key(t, platform::key::Space);
  else RandomKey(t);
  if (c.damage != 0) DamagedStart(t, c);
  const size_t start = t.keys.size();
  while (t.keys.size() < target) Episode(t);
  Mutate(t, start, rate);
  if (Chance(t, 0.1)) Item(t, 9);  // "RETURN TO DOS"
  if (Chance(t, 0.02)) InsertCtrlC(t);
  MakePathSafe(t.keys);
  c.keys = std::move(t.keys);
  return c;
}

}  // namespace fuzz
