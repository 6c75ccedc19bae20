// The episodes. Each knows the keys its screens take: a picker item for a
// symbol the book holds, the portfolio question only when there are two
// portfolios or more, the method question of a sale only when it is asked,
// and every lot chosen by hand until the sale is placed.
#include "fuzz/screens.h"

#include <algorithm>
#include <cmath>

#include "platform/keyboard.h"

namespace fuzz {
namespace {

namespace key = platform::key;

constexpr int kPickerPage = 29;  // symbols on the picker's first page

// Leaves the form at this field with "\"; rare, as the keys after it are then
// meant for screens that do not come.
bool LeaveForm(Typist& t) {
  if (!Chance(t, 0.01)) return false;
  Field(t, "\\");
  return true;
}

int Folios(const Typist& t) { return static_cast<int>(t.book.folios.size()); }

// A symbol of the book through the picker; its index in Symbols(). The first
// is taken often, so that one holding gathers lots enough to page through.
int PickSecurity(Typist& t, bool first = false) {
  int count = static_cast<int>(Symbols(t.book).size());
  int s = first || Chance(t, 0.35) ? 0 : Pick(t, 0, std::min(count, 2 * kPickerPage - 1) - 1);
  if (s < kPickerPage) {
    Item(t, s + 1);
  } else {
    Item(t, 30);                      // "Next Page": the last entry shown again first
    Item(t, 2 + s - (kPickerPage - 1));  // after "First Page "
  }
  return s;
}

// The empty-file screen of a picker, when the book holds nothing.
bool NothingToPick(Typist& t) {
  if (!t.book.holdings.empty()) return false;
  Key(t, key::Enter);
  return true;
}

// The purchase form; false when left.
bool PurchaseForm(Typist& t, BookLot& lot) {
  Date d = DateFields(t);
  if (LeaveForm(t)) return false;
  MoneyField(t);  // total cost
  MoneyField(t);  // commission
  double shares = ShareCount(t);
  SharesField(t, shares);
  MoneyField(t);  // dividend per share
  // Not confirmed: the form again with the values typed; Return keeps them.
  while (Chance(t, 0.08)) {
    Key(t, 'n');
    for (int i = 0; i < 7; ++i) Key(t, key::Enter);
  }
  Yes(t);
  lot = {DateKey(d.month, d.day, d.year), shares, shares, {}};
  return true;
}

void BuyNew(Typist& t) {
  Item(t, 1);
  std::string typed = Symbol(t);
  if (LeaveForm(t)) return;
  Field(t, typed);
  Field(t, StockName(t));
  if (Chance(t, 0.1)) {  // not verified: both again
    Key(t, 'n');
    typed = Symbol(t);
    Field(t, typed);
    Field(t, StockName(t));
  }
  Yes(t);
  const std::string symbol = StoredSymbol(typed);
  if (!Group(t.book, symbol).empty()) {
    Key(t, key::Enter);  // "This Stock Is Already In Your Database."
    return;
  }
  int portfolio = 1;
  if (Folios(t) >= 2) Item(t, portfolio = Pick(t, 1, Folios(t)));
  BookLot lot;
  if (PurchaseForm(t, lot)) AddLot(t.book, symbol, portfolio, lot);
}

// A purchase of a symbol held; with first, of the first symbol for portfolio 1.
void BuyExisting(Typist& t, bool first = false) {
  Item(t, 2);
  if (NothingToPick(t)) return;
  const std::string symbol = Symbols(t.book)[PickSecurity(t, first)];
  int portfolio = 0;
  if (Folios(t) >= 2) Item(t, portfolio = first || Chance(t, 0.5) ? 1 : Pick(t, 1, Folios(t)));
  BookLot lot;
  if (!PurchaseForm(t, lot)) return;
  if (portfolio == 0) AddLotTo(t.book, Group(t.book, symbol).front(), lot);
  else AddLot(t.book, symbol, portfolio, lot);
}

// The holding a sale is from: the picker, then "Which Portfolio ?" when the
// symbol is held in more than one.
int PickHolding(Typist& t) {
  std::vector<int> group = Group(t.book, Symbols(t.book)[PickSecurity(t)]);
  if (group.size() == 1) return group.front();
  int i = Pick(t, 0, static_cast<int>(group.size()) - 1);
  Item(t, i + 1);
  return group[i];
}

// A share count as a whole number to pick below (splits can make it huge).
int Whole(double shares) { return static_cast<int>(std::min(shares, 1e9)); }

// How many to sell: all, part, more than held now and then.
double SaleShares(Typist& t, double total) {
  switch (OneOf(t, {30, 55, 8, 7})) {
    case 0: if (total > 0) return total; [[fallthrough]];
    case 1: return total >= 2 ? Pick(t, 1, Whole(total) - 1) : 1;
    case 2: return std::floor(total) + Pick(t, 1, 50);
    default: return total > 1 ? std::floor(total / 2) + 0.5 : 0.5;
  }
}

constexpr int kLotsPerPage = 10;

// Pages through the lot menu from page to target (0-based): "Next Page"
// follows the page's lots, "Previous Page" comes after it when both are there.
void TurnLotPages(Typist& t, int listed, int& page, int target) {
  auto onPage = [&](int p) { return std::min(kLotsPerPage, listed - p * kLotsPerPage); };
  auto hasNext = [&](int p) { return (p + 1) * kLotsPerPage < listed; };
  for (; page < target; ++page) Item(t, onPage(page) + 1);
  for (; page > target; --page) Item(t, onPage(page) + (hasNext(page) ? 2 : 1));
}

// Lots by hand; now and then a lot keeps a remainder below 0.001, which first
// in, first out later passes over.
void ChosenLots(Typist& t, BookHolding& h, long dateKey, double shares) {
  std::vector<int> listed = SaleOrder(h);  // the menu keeps emptied lots
  const int count = static_cast<int>(listed.size());
  double remaining = shares;
  int page = 0;
  for (int guard = 0; remaining >= 0.001 && guard < 40; ++guard) {
    std::vector<int> open;
    for (int i = 0; i < count; ++i)
      if (h.lots[listed[i]].balance > 1e-9) open.push_back(i);
    if (open.empty()) return;
    int item = open[Pick(t, 0, static_cast<int>(open.size()) - 1)];
    BookLot& lot = h.lots[listed[item]];
    TurnLotPages(t, count, page, item / kLotsPerPage);
    Item(t, item % kLotsPerPage + 1);
    double most = std::min(lot.balance, remaining), q = most;
    if (most >= 2 && Chance(t, 0.3)) SharesField(t, q = Pick(t, 1, Whole(most) - 1));
    else if (most > 0.01 && Chance(t, 0.15)) SharesField(t, q = most - (Chance(t, 0.5) ? 0.0005 : 0.0009));
    else Key(t, key::Enter);  // the shown default: as many as the lot can give
    if (Chance(t, 0.1)) {
      Key(t, 'n');
      continue;
    }
    Yes(t);
    SellFromLot(lot, dateKey, q);
    remaining -= q;
  }
}

void Sell(Typist& t) {
  Item(t, 3);
  if (NothingToPick(t)) return;
  BookHolding& h = t.book.holdings[PickHolding(t)];
  const Date d = DateFields(t);
  const long dateKey = DateKey(d.month, d.day, d.year);
  if (LeaveForm(t)) return;
  MoneyField(t);  // gross proceeds
  MoneyField(t);  // commission
  const double total = Balance(h), shares = SaleShares(t, total);
  SharesField(t, shares);
  while (Chance(t, 0.08)) {
    Key(t, 'n');
    for (int i = 0; i < 6; ++i) Key(t, key::Enter);
  }
  Yes(t);
  if (total - shares < -1e-9) {
    Key(t, key::Enter);  // "YOU HAVE ATTEMPTED TO SELL MORE SHARES THAN YOU HAVE"
    return;
  }
  bool asked = LotsWithBalance(h) > 1 && total - shares > 1e-9;
  bool byHand = asked && Chance(t, 0.5);
  if (byHand) {
    Type(t, "yy");
    ChosenLots(t, h, dateKey, shares);
    return;
  }
  if (asked) Type(t, Chance(t, 0.7) ? "n" : "yn");
  SellFirstInFirstOut(h, dateKey, shares);
}

void DividendRate(Typist& t) {
  Item(t, 4);
  if (NothingToPick(t)) return;
  PickSecurity(t);
  MoneyField(t);
  if (Chance(t, 0.1)) {  // not correct: asked again, Return keeps it
    Key(t, 'n');
    Key(t, key::Enter);
  }
  Yes(t);
}

void StockSplit(Typist& t) {
  Item(t, 5);
  if (NothingToPick(t)) return;
  const std::string symbol = Symbols(t.book)[PickSecurity(t)];
  Date d = DateFields(t);
  if (LeaveForm(t)) return;
  int x = Chance(t, 0.9) ? Pick(t, 1, 4) : Pick(t, 1, 100), y = Chance(t, 0.7) ? 1 : Pick(t, 1, 5);  // reverse splits too
  Field(t, std::to_string(x));
  Field(t, std::to_string(y));
  if (Chance(t, 0.08)) {  // not correct: all five fields again, Return keeps them
    Key(t, 'n');
    for (int i = 0; i < 5; ++i) Key(t, key::Enter);
  }
  Yes(t);
  Split(t.book, symbol, DateKey(d.month, d.day, d.year), static_cast<double>(x) / y);
}

void Noise(Typist& t, int maxKeys) {
  for (int i = Pick(t, 1, maxKeys); i > 0; --i) RandomKey(t);
}

void SecurityScreens(Typist& t) {
  Item(t, 2);
  for (int i = Pick(t, 1, 5); i > 0; --i) {
    bool held = !t.book.holdings.empty();
    switch (OneOf(t, {held ? 20 : 60, held ? 15 : 2, held ? 30 : 2, held ? 12 : 1, held ? 12 : 1, held ? 2 : 0, 1})) {
      case 0: BuyNew(t); break;
      case 1: BuyExisting(t); break;
      case 2: Sell(t); break;
      case 3: DividendRate(t); break;
      case 4: StockSplit(t); break;
      case 5:  // lots enough for a second page of the lots to sell from
        for (int n = Pick(t, 8, 14); n > 0; --n) BuyExisting(t, true);
        break;
      default: Noise(t, 6); break;
    }
  }
  Item(t, 6);
}

// A name typed, verified, and taken unless another portfolio has it (or, on
// a rename, kept silently when it is the portfolio's own).
void PortfolioName(Typist& t, int renaming) {
  std::string typed = FolioName(t);
  if (LeaveForm(t)) return;
  Field(t, typed);
  if (Chance(t, 0.1)) {
    Key(t, 'n');
    Field(t, typed = FolioName(t));
  }
  Yes(t);
  const std::string name = StoredFolio(typed);
  auto& folios = t.book.folios;
  auto same = std::find(folios.begin(), folios.end(), name);
  if (renaming > 0 && same == folios.begin() + (renaming - 1)) return;
  if (same != folios.end()) Key(t, key::Enter);  // "Already exists. . . Press any key to continue"
  else if (renaming > 0) folios[renaming - 1] = name;
  else folios.push_back(name);
}

void Portfolios(Typist& t) {
  Item(t, 1);
  for (int i = Pick(t, 1, 3); i > 0; --i) {
    if (Chance(t, 0.6)) {
      Item(t, 1);
      if (Folios(t) == 30) Key(t, key::Enter);  // "You have reached the maximum of 30 portfolios."
      else PortfolioName(t, 0);
    } else {
      Item(t, 2);
      int k = Pick(t, 1, Folios(t));
      Item(t, k);
      PortfolioName(t, k);
    }
  }
  Item(t, 3);
}

// "Set Path To:": the path in use again, leave, or a refused line and leave.
void ChangePath(Typist& t) {
  Item(t, 1);
  switch (OneOf(t, {35, 35, 30})) {
    case 0:
      Key(t, key::Enter);
      if (t.damaged) Key(t, key::Space);  // its faults are shown
      break;
    case 1: Field(t, "\\"); break;
    default:
      Field(t, Chance(t, 0.5) ? Symbol(t) : "c;\\" + StockName(t));
      Field(t, "\\");
      break;
  }
}

// A Y/N question that ignores other keys.
bool YesOrNo(Typist& t, double yes) {
  if (Chance(t, 0.15)) RandomKey(t);
  bool y = Chance(t, yes);
  Key(t, y ? "yY"[Pick(t, 0, 1)] : "nN"[Pick(t, 0, 1)]);
  return y;
}

void FileMaintenance(Typist& t) {
  Item(t, 8);
  MaintenanceChoices(t);
}

// Items 3 to 7 (price history, income, assets, charts, reports) only get a
// few random keys; the keys after them may well land in their screens.
void OtherItem(Typist& t) {
  Item(t, Pick(t, 3, 7));
  Noise(t, 6);
}

}  // namespace

// A refused backup or restore waits for a key under its reasons.
void MaintenanceChoices(Typist& t) {
  for (int i = Pick(t, 1, 3); i > 0; --i) {
    // On a damaged set, the purge and the restore more often.
    switch (t.damaged ? OneOf(t, {15, 25, 8, 20, 30}) : OneOf(t, {25, 25, 8, 5, 25})) {
      case 0: ChangePath(t); break;
      case 1:
        Item(t, 2);
        if (!YesOrNo(t, 0.6)) break;
        if (t.damaged) {
          Key(t, key::Space);
        } else {
          t.backup = t.book;
          t.backupDamaged = false;
        }
        break;
      case 2:
        Item(t, 3);
        if (YesOrNo(t, 0.3)) {
          t.book = FreshBook();
          t.damaged = false;
        }
        break;
      case 3:
        Item(t, 4);
        if (t.damaged && YesOrNo(t, 0.7)) Key(t, key::Space);  // refused
        break;
      default:
        Item(t, 5);
        if (!YesOrNo(t, 0.5)) break;
        if (t.backupDamaged) {
          Key(t, key::Space);
        } else {
          t.book = t.backup;
          t.damaged = false;
        }
        break;
    }
  }
  Item(t, 6);
}

void Episode(Typist& t) {
  switch (OneOf(t, {12, 55, 15, 3, 2})) {
    case 0: Portfolios(t); break;
    case 1: SecurityScreens(t); break;
    case 2: FileMaintenance(t); break;
    case 3: OtherItem(t); break;
    default: Noise(t, 10); break;
  }
}

}  // namespace fuzz
