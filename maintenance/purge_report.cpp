// The delete report: what goes with a deleted holding, lot by lot with its
// sales, then its payments, on pages of 56 lines to the printer.
#include <string>

#include "maintenance/purge.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace maintenance {
namespace {

// Room compares printedLines plus the lines about to come with this limit: at 54 printed, Room(p,
// 4) gives 58 > 56, so a form feed starts a new page and the count restarts at 0.
constexpr int kPageLines = 56;

// Each of month, day and year goes through platform::FormatInt at width 2 and is joined with
// slashes.
template <class R> std::string DateText(const R& r) {
  return platform::FormatInt(r.month, 2) + "/" + platform::FormatInt(r.day, 2) + "/" + platform::FormatInt(r.year, 2);
}

// Starts a new page when lines more would not fit on this one.
void Room(PurgeState& p, int lines) {
  // Room never adds to printedLines; each caller adds what it printed afterwards, and the form
  // feed itself is not counted.
  if (p.printedLines + lines <= kPageLines) return;
  platform::StreamWriteLn(p.printer, "\f");
  p.printedLines = 0;
}

void Line(PurgeState& p, const std::string& text = "") { platform::StreamWriteLn(p.printer, text); }

// Walks the lots from h.firstLot along lotLink and, under each lot, its sales along saleLink, all
// from the block read from pursale.bak; one steps counter serves both walks for this holding.
bool ReportLots(const store::SecurityRecord& h, PurgeState& p) {
  const std::string indent(9, ' ');
  int steps = 0;
  store::LotRecord lot;
  for (int at = h.firstLot; at != 0; at = lot.lotLink) {
    // ChainStep vets at before RecordAt uses it; on false the damage has been reported and the
    // false goes up to end the report.
    if (!ui::ChainStep(p.pursaleBak, "pursale.bak", at, steps)) return false;
    store::RecordAt(p.pursaleRecords, at, lot);
    Room(p, 4);
    Line(p, DateText(lot) + " Shares Purchased = " + platform::FormatReal(lot.shares, 15, 4));
    Line(p, indent + "Share Balance    = " + platform::FormatReal(lot.balance, 15, 4));
    Line(p, indent + "Total Cost       = $" + platform::FormatReal(lot.amount, 12, 2));
    Line(p, indent + "Commission Paid  = $" + platform::FormatReal(lot.commission, 12, 2));
    Line(p);
    // Four text lines plus the blank one.
    p.printedLines += 5;
    store::LotRecord sale;
    // Sales hang from the lot by saleLink, each sale's saleLink leading to the next; 0 ends the
    // chain.
    for (int s = lot.saleLink; s != 0; s = sale.saleLink) {
      if (!ui::ChainStep(p.pursaleBak, "pursale.bak", s, steps)) return false;
      store::RecordAt(p.pursaleRecords, s, sale);
      Room(p, 3);
      Line(p, DateText(sale) + " Shares Sold      = " + platform::FormatReal(sale.shares, 15, 4));
      Line(p, indent + "Total Sale       = $" + platform::FormatReal(sale.amount, 12, 2));
      Line(p, indent + "Commission Paid  = $" + platform::FormatReal(sale.commission, 12, 2));
      Line(p);
      p.printedLines += 4;
    }
  }
  return true;
}

bool ReportIncome(const store::SecurityRecord& h, PurgeState& p) {
  // A holding without payments prints nothing here, not even the closing blank line.
  if (h.firstIncome == 0) return true;
  int steps = 0;
  store::IncomeRecord r;
  for (int at = h.firstIncome; at != 0; at = r.next) {
    if (!ui::ChainStep(p.stkincBak, "stkinc.bak", at, steps)) return false;
    store::RecordAt(p.stkincRecords, at, r);
    Room(p, 1);
    Line(p, DateText(r) + " Received Dividend = $" + platform::FormatReal(r.amount, 12, 2));
    ++p.printedLines;
  }
  Line(p);
  ++p.printedLines;
  return true;
}

// A number outside 1..MaxPortfolios gives an empty name, so the heading ends in "In ".
std::string PortfolioName(int portfolio) {
  return portfolio >= 1 && portfolio <= store::MaxPortfolios ? store::Directory.names[portfolio] : "";
}

}  // namespace

// Keys other than Y and N are read and ignored; N returns true because declining is no failure and
// the purge goes on.
bool PrintDeleteReport(const store::SecurityRecord& h, PurgeState& p) {
  ui::SetScheme(4);
  platform::WriteAt(21, 17, "Print Report on Deleted Records? (Y/N)");
  for (;;) {
    unsigned char key = ui::ReadKeyPress();
    if (key == 'n' || key == 'N') return true;
    if (key == 'y' || key == 'Y') break;
  }
  // Opened at the first report, so a purge that prints nothing starts no print job.
  if (!p.printerOpen) {
    platform::OpenTextStream(p.printer, "lpt1");
    p.printerOpen = true;
  }
  // Six is the two heading lines plus the four that Room asks for before a first lot, so a heading
  // is not left alone at the foot of a page.
  Room(p, 6);
  Line(p, "Delete Report For " + h.symbol + " " + h.name + " In " + PortfolioName(h.portfolio));
  Line(p);
  p.printedLines += 2;
  // The && stops at a damaged lot chain, so payments are printed only after every lot and sale was
  // read.
  return ReportLots(h, p) && ReportIncome(h, p);
}

}  // namespace maintenance
