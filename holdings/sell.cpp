// The sale screen: the holding, the sale form, the lots with a balance bought
// by the date sold, sorted into "work.dat" by purchase date, the over-sell
// refusal and the choice of method. The work file is dropped when the sale is done.
#include <string>

#include "holdings/selling.h"
#include "holdings/session.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/bounds.h"
#include "store/real6.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/dates.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/pickers.h"
#include "ui/report_setup.h"

namespace holdings {
namespace {

void DrawSaleForm() {
  ui::SetScheme(3);
  platform::WriteAt(24, 1, Session.symbol + " " + Session.name);
  ui::SetScheme(1);
  platform::WriteAt(15, 4, "ENTER DATE SHARES SOLD (MM/DD/YY)");
  platform::WriteAt(15, 6, "ENTER GROSS PROCEEDS OF SALE");
  platform::WriteAt(15, 8, "ENTER AMOUNT OF COMMISSION PAID");
  platform::WriteAt(15, 10, "ENTER NUMBER OF SHARES SOLD");
}

// The sale form until confirmed, showing the values held in s when again is
// set; false when the user left. A sale of 0 shares would share the proceeds
// out by 0, so the field is asked again.
bool EnterSale(Sale& s, bool again) {
  platform::ClrScr();
  DrawSaleForm();
  for (;;) {
    bool ok = false, confirm = false;
    ui::EnterDate(s.month, s.day, s.year, ok, again, confirm, 60, 4, 0, 0);
    if (ok) ui::EnterNumber(56, 6, s.proceeds, again, ok, store::MaxMoney);
    if (ok) ui::EnterNumber(56, 8, s.commission, again, ok, store::MaxMoney);
    for (bool shown = again; ok; shown = false) {
      ui::EnterNumber(56, 10, s.sold, shown, ok, store::MaxShares);
      if (s.sold > 0) break;
    }
    if (!ok) return false;
    ui::SetScheme(4);
    platform::WriteAt(15, 20, "ARE THESE VALUES CORRECT ?  Y/N");
    unsigned char key = ui::ReadKeyPress();
    if (key == '\\') return false;
    again = true;
    platform::GotoXY(15, 20);
    platform::ClrEol();
    if (key == 'y' || key == 'Y') return true;
    DrawSaleForm();
  }
}

unsigned char ReadOneOf(const std::string& keys) {
  for (;;) {
    unsigned char key = ui::ReadKeyPress();
    if (keys.find(static_cast<char>(key)) != std::string::npos) return key;
  }
}

// The lots of the holding with a balance that were bought on or before the
// date sold, into the work file; a sale cannot draw on shares bought after
// it. held = the balance of every lot, whatever its date. False when the
// chain loops.
bool CollectLots(Sale& s, int firstLot, double& held) {
  double saleKey = ui::DateKey(s.month, s.day, s.year);
  held = 0;
  int steps = 0;
  for (int at = firstLot; at != 0; at = s.lot.lotLink) {
    if (!ChainStep(steps, at)) return false;
    store::ReadRecord(Session.pursale, at, s.lot);
    if (!(s.lot.balance > 0)) continue;
    held = store::RoundToReal6(held + s.lot.balance);
    double key = ui::DateKey(s.lot.month, s.lot.day, s.lot.year);
    if (key > saleKey) continue;
    ui::InsertWorkRecord(s.work, key, at, 1, s.lotsWithBalance, Session.name, 0);
    s.total = store::RoundToReal6(s.total + s.lot.balance);
  }
  return true;
}

// The holding covers the sale, but not with the shares it held on the date
// sold: how many those were, before the form is asked again.
void ShowHeldOnDate(const Sale& s) {
  platform::ClrScr();
  ui::Beep();
  ui::SetScheme(4);
  std::string date = platform::FormatInt(s.month, 2) + "/" + platform::FormatInt(s.day, 2) + "/" +
                     platform::FormatInt(s.year, 2);
  platform::WriteAt(14, 12, "A SALE CAN ONLY DRAW ON SHARES BOUGHT BY ITS DATE");
  platform::WriteAt(14, 14, "SHARES HELD ON " + date + " AND STILL UNSOLD:" + platform::FormatReal(s.total, 16, 4));
  platform::WriteAt(27, 16, "PRESS ANY KEY TO CONTINUE");
  ui::ReadKeyPress();
}

bool ChooseLotsMethod() {
  ui::SetScheme(4);
  platform::WriteAt(13, 20, "Do you wish to select specific shares to be sold (Y/N)?");
  platform::WriteAt(15, 21, "(If no, first in - first out method will be used.)");
  platform::GotoXY(69, 20);
  unsigned char key = ReadOneOf("ynYN");
  if (key == 'n' || key == 'N') return false;
  platform::WriteAt(13, 20, "Are you sure you want to select shares to sell (Y/N)?  ");
  key = ReadOneOf("yYnN");
  return key == 'y' || key == 'Y';
}

}  // namespace

void SellShares() {
  PickedSecurity picked;
  if (!PickSessionSecurity("SELL SHARES OF ?", picked)) return;
  auto& [firstLot, historyRec, firstIncome, recNo, groupSize] = picked;
  ui::PickPortfolio(firstLot, historyRec, firstIncome, recNo, groupSize);

  Sale s;
  double held = 0;
  for (bool again = false;; again = true) {
    if (!EnterSale(s, again)) return;
    s.remaining = s.sold;
    s.total = 0;
    s.lotsWithBalance = 0;
    ReopenPurSale();
    int count = 0;
    if (!LotCount(count)) return;
    s.nextRec = count + 1;

    ui::OpenWorkFile(s.work);
    if (!CollectLots(s, firstLot, held)) {
      ui::DropWorkFile(s.work);
      return;
    }
    if (!(s.total - s.sold < 0 && held - s.sold >= 0)) break;
    ui::DropWorkFile(s.work);
    ShowHeldOnDate(s);
  }
  if (held - s.sold < 0) {
    platform::ClrScr();
    ui::SetScheme(4);
    platform::WriteAt(14, 12, "YOU HAVE ATTEMPTED TO SELL MORE SHARES THAN YOU HAVE");
    platform::WriteAt(14, 14, "CURRENT SHARE BALANCE IS:" + platform::FormatReal(held, 16, 4));
    platform::WriteAt(27, 16, "PRESS ANY KEY TO CONTINUE");
    ui::ReadKeyPress();
    ui::DropWorkFile(s.work);
    return;
  }

  platform::Seek(s.work, 0);
  bool chosen = s.lotsWithBalance > 1 && s.total - s.sold > 0 && ChooseLotsMethod();
  if (chosen)
    SellChosenLots(s);
  else
    SellFirstInFirstOut(s);
  ui::DropWorkFile(s.work);
}

}  // namespace holdings
