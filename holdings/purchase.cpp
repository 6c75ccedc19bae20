// The purchase form and the two appends a purchase makes: the lot at the end
// of "pursale.dat" and the holding in symbol order in "portmas.dat". Writes
// go lot, lot count, holding (or link), holding count.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "holdings/buying.h"
#include "holdings/session.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/bounds.h"
#include "store/real6.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/entry.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace holdings {
namespace {

// Up to 1024 holdings are read into one buffer and written back one record higher in a single
// transfer.
constexpr long kMoveBlock = 1024;  // holdings moved in one transfer

}  // namespace

int EnterPurchase(const std::string& symbol, const std::string& name) {
  ReopenPurSale();
  int count = 0;
  // The header count and room for one more record are checked before the form is drawn; record 0
  // is the header, so the lot goes at count + 1, and 7 lots put it at record 8.
  if (!LotCount(count) || !ui::Room(Session.pursale, 1, "pursale.dat")) return 0;
  int n = count + 1;

  ui::SetScheme(3);
  platform::ClrScr();
  platform::WriteAt(24, 1, symbol + " " + name);
  ui::SetScheme(1);
  platform::WriteAt(15, 4, "ENTER DATE PURCHASED (MM/DD/YY)");
  platform::WriteAt(15, 6, "ENTER TOTAL COST INCLUDING COMMISSION");
  platform::WriteAt(15, 8, "ENTER AMOUNT OF COMMISSION PAID");
  platform::WriteAt(15, 10, "ENTER NUMBER OF SHARES PURCHASED");
  platform::WriteAt(15, 12, "ENTER INDICATED DIVIDEND PER SHARE");

  int month = 0, day = 0, year = 0;
  double cost = 0, commission = 0, shares = 0, dividend = 0;
  bool again = false;
  for (;;) {
    bool ok = false, confirm = false;
    // again is false on the first pass; after an N it is true, so each field is offered again with
    // what was typed.
    ui::EnterDate(month, day, year, ok, again, confirm, 60, 4, 0, 0);
    if (ok) ui::EnterNumber(56, 6, cost, again, ok, store::MaxMoney);
    for (bool shown = again; ok; shown = false) {
      ui::EnterNumber(56, 8, commission, shown, ok, store::MaxMoney);
      // Equal is allowed: a cost of 100 takes a commission of 100 but refuses 100.01.
      if (!ok || commission <= cost) break;
      ui::Refuse("The commission cannot be more than the total cost");
    }
    for (bool shown = again; ok; shown = false) {
      ui::EnterNumber(56, 10, shares, shown, ok, store::MaxShares);
      // The least lot is compared as RoundToReal6 gives it, not as the raw constant.
      if (!ok || shares >= store::RoundToReal6(store::MinLotShares)) break;
      ui::Refuse("A purchase is of at least 0.001 shares");
    }
    if (ok) ui::EnterNumber(56, 12, dividend, again, ok, store::MaxPrice);
    if (!ok) return 0;
    ui::SetScheme(4);
    platform::WriteAt(15, 18, "HAVE YOU ENTERED YOUR DATA CORRECTLY? Y/N ");
    unsigned char key = ui::ReadKeyPress();
    // A "\" at the question leaves just like a "\" in a field: nothing has been written yet.
    if (key == '\\') return 0;
    if (key == 'y' || key == 'Y') break;
    again = true;
  }

  store::LotRecord lot;
  lot.symbol = symbol;
  lot.month = static_cast<int16_t>(month);
  lot.day = static_cast<int16_t>(day);
  lot.year = static_cast<int16_t>(year);
  lot.amount = cost;
  lot.commission = commission;
  lot.shares = shares;
  lot.dividend = dividend;
  // A new lot is unsold, so its balance is all its shares.
  lot.balance = shares;
  store::WriteRecord(Session.pursale, n, lot);
  store::LotRecord header;
  store::ReadRecord(Session.pursale, 0, header);
  // The count goes up only after the lot is on disk.
  store::SetHeaderCount(header, store::HeaderCount(header) + 1);
  store::WriteRecord(Session.pursale, 0, header);
  Session.lastLot = n;
  return n;
}

void AddHolding(bool insert, int endPos, int insertPos, const std::string& symbol, const std::string& name,
                int portfolio, int historyRec, int firstLot) {
  ReopenPortMas();
  store::SecurityRecord holding;
  holding.symbol = symbol;
  holding.portfolio = static_cast<uint8_t>(portfolio);
  holding.name = name;
  holding.firstLot = static_cast<int16_t>(firstLot);
  // historyRec is passed through unchanged: BuyNewSecurity gives 0, and BuyExistingSecurity gives
  // the group's shared record.
  holding.historyRec = static_cast<int16_t>(historyRec);
  holding.firstIncome = 0;
  if (insert) {
    // The holdings from insertPos on move up one record, as they are on
    // disk, a block at a time from the end so that none is overwritten unread.
    std::vector<uint8_t> block;
    // For example, endPos 2500 and insertPos 3 move records 1476–2499, then 452–1475, then 3–451,
    // each up one; every block lands on records already moved or on the free slot at endPos.
    for (long end = endPos; end > insertPos;) {
      long start = std::max<long>(insertPos, end - kMoveBlock);
      block.resize(static_cast<size_t>((end - start) * store::RecordSize<store::SecurityRecord>));
      platform::Seek(Session.portmas, start);
      platform::ReadRecords(Session.portmas, end - start, block.data());
      platform::Seek(Session.portmas, start + 1);
      platform::WriteRecords(Session.portmas, end - start, block.data());
      end = start;
    }
    store::WriteRecord(Session.portmas, insertPos, holding);
  } else {
    // The holding is appended at FileSize, the record just past the file's end, not at endPos.
    store::WriteRecord(Session.portmas, platform::FileSize(Session.portmas), holding);
  }
  store::SecurityRecord header;
  store::ReadRecord(Session.portmas, 0, header);
  // The holding count is written last, after the holding.
  store::SetHeaderCount(header, store::HeaderCount(header) + 1);
  store::WriteRecord(Session.portmas, 0, header);
}

}  // namespace holdings
