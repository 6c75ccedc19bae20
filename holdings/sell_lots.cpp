// Placing the shares of a sale in lots: oldest purchase first, or lot by lot
// from pages of ten, and the sale record each lot drawn on gets.
#include <string>

#include "holdings/selling.h"
#include "holdings/session.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/real6.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace holdings {
namespace {

constexpr double kShareTolerance = 0.001;
constexpr int kLotsPerPage = 10;

std::string DateText(const store::LotRecord& lot) {
  return platform::FormatInt(lot.month, 2) + "/" + platform::FormatInt(lot.day, 2) + "/" +
         platform::FormatInt(lot.year, 2);
}

// The work record at index i (0-based) and its lot, into the sale.
void ReadWorkLot(Sale& s, int i) {
  store::WorkRecord w;
  store::ReadRecord(s.work, i, w);
  s.lotRec = w.recNo;
  store::ReadRecord(Session.pursale, s.lotRec, s.lot);
}

void ShowLot(const Sale& s) {
  const store::LotRecord& lot = s.lot;
  ui::SetScheme(1);
  platform::ClrScr();
  platform::GotoXY(1, 6);
  std::string indent(21, ' ');
  // A lot of 0 shares shows a cost of 0 rather than dividing by 0.
  double costPerShare = lot.shares != 0 ? lot.amount / lot.shares : 0;
  platform::WriteLn(indent + "Share Lot Purchased On      " + DateText(lot));
  platform::WriteLn(indent + "Shares Purchased        " + platform::FormatReal(lot.shares, 12, 3));
  platform::WriteLn(indent + "Original Cost Per Share " + platform::FormatReal(costPerShare, 12, 2));
  platform::WriteLn(indent + "Unsold Shares Remaining " + platform::FormatReal(lot.balance, 12, 3));
  platform::WriteAt(8, 15, "Enter the number of shares sold from this lot ");
  ui::SetScheme(3);
  platform::WriteAt(8, 19, "Default value is maximum shares which can be sold from this lot");
  platform::WriteAt(8, 20, "Total shares remaining to be sold =" + platform::FormatReal(s.remaining, 12, 3));
}

// The quantity for the shown lot: at most the maximum; 0 when the user left.
double EnterQuantity(double maximum) {
  for (;;) {
    // The field starts at the maximum, and a larger value is asked again; 0, whether left or
    // typed, means no shares from this lot.
    double q = maximum;
    bool ok = false;
    ui::EnterNumber3(53, 15, q, true, ok);
    if (!ok) return 0;
    if (q <= maximum) return q;
  }
}

bool Confirmed() {
  ui::SetScheme(4);
  platform::WriteAt(20, 17, "Data Entered Correctly (Y/N)? ");
  for (;;) {
    unsigned char key = ui::ReadKeyPress();
    if (key == 'y' || key == 'Y') return true;
    if (key == 'n' || key == 'N') return false;
  }
}

// The lots the sale will draw on, oldest first, as SellFirstInFirstOut
// places the shares; read from the work file without moving it.
long LotsDrawnOn(Sale& s) {
  long drawn = 0;
  double remaining = s.remaining;
  // The work file's position is kept and restored, so the walk that follows starts where this
  // count did.
  long at = platform::FilePos(s.work);
  for (long i = at; i < platform::FileSize(s.work) && remaining >= kShareTolerance; ++i) {
    store::WorkRecord w;
    store::ReadRecord(s.work, i, w);
    store::LotRecord lot;
    store::ReadRecord(Session.pursale, w.recNo, lot);
    if (lot.balance <= kShareTolerance) continue;
    ++drawn;
    // For example, with 150 remaining over balances of 100, 0.0005 and 80, the 100 is taken, the
    // 0.0005 is skipped, then 50 of the 80 are taken, so 2 lots are drawn; a balance short of
    // remaining by 0.001 or less takes all of remaining.
    remaining = store::RoundToReal6(remaining - (lot.balance - remaining < -kShareTolerance ? lot.balance : remaining));
  }
  platform::Seek(s.work, at);
  return drawn;
}

}  // namespace

void SellFirstInFirstOut(Sale& s) {
  // Every sale record must fit before the first is written.
  if (!ui::Room(Session.pursale, LotsDrawnOn(s), "pursale.dat")) return;
  do {
    // Only lots of 0.001 or less may be left with shares still to place.
    if (platform::Eof(s.work)) return;
    store::WorkRecord w;
    store::ReadNext(s.work, w);
    s.lotRec = w.recNo;
    store::ReadRecord(Session.pursale, s.lotRec, s.lot);
    if (s.lot.balance > kShareTolerance) {
      // This is the same rule as in LotsDrawnOn, so the sale records written match the room
      // checked.
      s.quantity = s.lot.balance - s.remaining < -kShareTolerance ? s.lot.balance : s.remaining;
      if (!RecordLotSale(s)) return;
    }
  } while (s.remaining >= kShareTolerance);
}

void SellChosenLots(Sale& s) {
  int page = 1;
  do {
    int first = (page - 1) * kLotsPerPage;
    // With 23 lots, for example, page 1 shows lots 0–9 with Next, and page 3 shows lots 20–22 with
    // Previous only.
    int onPage = s.lotsWithBalance - first < kLotsPerPage ? s.lotsWithBalance - first : kLotsPerPage;
    bool hasNext = page * kLotsPerPage < s.lotsWithBalance;
    bool hasPrevious = page > 1;
    for (int i = 0; i < onPage; ++i) {
      ReadWorkLot(s, first + i);
      ui::MenuBuffer.items[i + 1] = DateText(s.lot) + " Bal=" + platform::FormatReal(s.lot.balance, 12, 3);
    }
    int items = onPage;
    // Next and Previous follow the lots, numbered from onPage + 1.
    if (hasNext) ui::MenuBuffer.items[++items] = "Next Page    ";
    if (hasPrevious) ui::MenuBuffer.items[++items] = "Previous Page";
    ui::MenuBuffer.title = "Sell By Purchase Date/Balance";
    ui::MenuBuffer.instruction =
        "Select shares to be sold.  Shares remaining to be sold = " + platform::FormatReal(s.remaining, 12, 3);
    int choice = ui::MenuBar(items);
    if (choice > onPage) {
      // onPage + 1 is Next when there is one; any other number past the lots is Previous.
      page += choice == onPage + 1 && hasNext ? 1 : -1;
      continue;
    }
    ReadWorkLot(s, first + choice - 1);
    ShowLot(s);
    // The lot cannot give more than its balance, nor can the sale take more than is left to place.
    double maximum = s.lot.balance < s.remaining ? s.lot.balance : s.remaining;
    s.quantity = EnterQuantity(maximum);
    // A zero or an N returns to the page with nothing written; only a failed record ends the
    // selling.
    if (s.quantity > 0 && Confirmed() && !RecordLotSale(s)) return;
  } while (s.remaining >= kShareTolerance);
}

bool RecordLotSale(Sale& s) {
  // The end of the lot's sale chain is found before anything is written.
  int tail = 0, steps = 0;
  store::LotRecord tailRecord;
  if (!ui::Room(Session.pursale, 1, "pursale.dat")) return false;
  for (int at = s.lot.saleLink; at != 0; at = tailRecord.saleLink) {
    if (!ChainStep(steps, at)) return false;
    tail = at;
    store::ReadRecord(Session.pursale, at, tailRecord);
  }
  s.lot.balance = store::RoundToReal6(s.lot.balance - s.quantity);
  s.remaining = store::RoundToReal6(s.remaining - s.quantity);
  // With no sales yet, the lot itself links to the new record; otherwise the last sale does, after
  // the lot's balance is written.
  if (tail == 0) {
    s.lot.saleLink = static_cast<int16_t>(s.nextRec);
    store::WriteRecord(Session.pursale, s.lotRec, s.lot);
  } else {
    store::WriteRecord(Session.pursale, s.lotRec, s.lot);
    tailRecord.saleLink = static_cast<int16_t>(s.nextRec);
    store::WriteRecord(Session.pursale, tail, tailRecord);
  }

  store::LotRecord sale;
  sale.symbol = Session.symbol;
  sale.month = static_cast<int16_t>(s.month);
  sale.day = static_cast<int16_t>(s.day);
  sale.year = static_cast<int16_t>(s.year);
  // Proceeds and commission are shared out by shares: 1000 over 150 sold gives a lot drawn on for
  // 100 about 666.67, and EnterSale keeps sold above 0.
  sale.amount = s.proceeds * s.quantity / s.sold;
  sale.commission = s.commission * s.quantity / s.sold;
  sale.shares = s.quantity;
  sale.dividend = 0;
  sale.balance = 0;
  // A sale record's lotLink names the lot it drew on rather than a next lot.
  sale.lotLink = static_cast<int16_t>(s.lotRec);
  sale.saleLink = 0;
  store::WriteRecord(Session.pursale, s.nextRec, sale);

  store::LotRecord header;
  store::ReadRecord(Session.pursale, 0, header);
  // nextRec began at count + 1 and goes up by one per sale, so the new count is this record's
  // number.
  store::SetHeaderCount(header, s.nextRec);
  store::WriteRecord(Session.pursale, 0, header);
  ++s.nextRec;
  return true;
}

}  // namespace holdings
