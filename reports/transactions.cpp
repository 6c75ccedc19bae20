// The security transaction summary: every purchase and sale of the chosen
// portfolios in a period, in date order, with the realised gains classed as
// long or short term when the user gives a holding period.
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "reports/bounds_guard.h"
#include "reports/output.h"
#include "reports/transactions.h"
#include "reports/work_list.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/dates.h"
#include "ui/menu.h"
#include "ui/pickers.h"
#include "ui/report_setup.h"

namespace reports {
namespace {

constexpr int kPurchase = 1, kSale = 2;

int AskLongTermMonths() {
  ui::SetScheme(4);
  platform::WriteAt(1, 25, Blanks(14) + "Enter Number of Months or Enter 0 if Not Applicable" + Blanks(10));
  ui::SetScheme(1);
  platform::WriteAt(14, 18, "Enter Long Term Holding Period In Months:");
  ui::SetScheme(2);
  int months = 0;
  for (;;) {
    platform::WriteAt(57, 18, "   ");
    platform::GotoXY(57, 18);
    if (ParseWhole(platform::ReadLine(3), months)) break;
  }
  ui::SetScheme(1);
  return months;
}

bool InPeriod(const ReportContext& ctx, double key) { return key >= ctx.startKey && key <= ctx.endKey; }

// Each chosen holding's lots, each lot followed by its sales. False when a
// link is damaged (the user was told).
bool Collect(TransactionRun& r, ReportContext& ctx, int holdings, std::vector<WorkItem>& items) {
  store::SecurityRecord h;
  store::LotRecord lot, sale;
  for (int i = 1; i <= holdings; ++i) {
    store::ReadRecord(r.portmas, i, h);
    if (!IsChosen(ctx, h.portfolio)) continue;
    int steps = 0;  // lots and sales of the holding together
    for (int at = h.firstLot; at != 0; at = lot.lotLink) {
      if (!ui::ChainStep(r.pursale, "pursale.dat", at, steps)) return false;
      store::RecordAt(r.lots, at, lot);
      if (!WithinBounds(lot, "pursale.dat")) return false;
      ctx.scratchKey = ui::DateKey(lot.month, lot.day, lot.year);
      if (InPeriod(ctx, ctx.scratchKey) && lot.shares > 0.001)
        items.push_back({ctx.scratchKey, at, kPurchase, h.name, h.portfolio});
      for (int s = lot.saleLink; s != 0; s = sale.saleLink) {
        if (!ui::ChainStep(r.pursale, "pursale.dat", s, steps)) return false;
        store::RecordAt(r.lots, s, sale);
        if (!WithinBounds(sale, "pursale.dat")) return false;
        ctx.scratchKey = ui::DateKey(sale.month, sale.day, sale.year);
        if (InPeriod(ctx, ctx.scratchKey)) items.push_back({ctx.scratchKey, s, kSale, h.name, h.portfolio});
      }
    }
  }
  return true;
}

// The listing from the work file; false when a sale's lot is damaged.
bool PrintAll(TransactionRun& r, int count) {
  r.lines = 4;
  store::WorkRecord w;
  store::LotRecord rec;
  for (int i = 0; i < count; ++i) {
    ReadWork(r.work, w);
    store::RecordAt(r.lots, w.recNo, rec);  // a record the collection reached
    if (w.kind == kPurchase)
      PrintPurchase(r, w, rec);
    else if (!PrintSale(r, w, rec))
      return false;
  }
  PrintSummary(r);
  return true;
}

void CloseAll(TransactionRun& r) {
  CloseIfOpen(r.portmas);
  CloseIfOpen(r.pursale);
  DropWorkList(r.work);
  AbandonReport(r.out);  // a page left open only by damage
}

}  // namespace

void TransactionSummary(ReportContext& ctx) {
  TransactionRun r;
  bool ok = false;
  ui::ChoosePeriod(ctx.startMonth, ctx.startDay, ctx.startYear, ctx.endMonth, ctx.endDay, ctx.endYear,
                   ctx.startKey, ctx.endKey, r.toPrinter, ok, "Security Transaction Summary");
  if (!ok) return;
  r.longTermMonths = AskLongTermMonths();
  r.pageLength = OpenReportStream(r.toPrinter, r.out);
  ui::ChoosePortfolios(ctx.portfolios, ctx.portfolioCount);
  if (ctx.portfolioCount == 0) {
    platform::CloseTextStream(r.out);
    return;
  }
  OpenData(r.portmas, store::PortMasDat, store::RecordSize<store::SecurityRecord>);
  OpenData(r.pursale, store::PurSaleDat, store::RecordSize<store::LotRecord>);
  store::LoadRecords(r.pursale, r.lots);
  store::SecurityRecord header;
  store::ReadRecord(r.portmas, 0, header);
  int holdings = store::HeaderCount(header);
  std::vector<WorkItem> items;
  if (holdings == 0 || !HeadedCount(r.portmas, "portmas.dat", holdings) || !Collect(r, ctx, holdings, items)) {
    CloseAll(r);
    return;
  }
  int count = 0;
  WriteWorkList(r.work, items, count);
  r.title = Blanks(25) + "SECURITY TRANSACTION SUMMARY";
  r.heading = Blanks(22) + "FOR PERIOD " + DateText(ctx.startMonth, ctx.startDay, ctx.startYear) + " THRU " +
              DateText(ctx.endMonth, ctx.endDay, ctx.endYear);
  WriteTitleBlock(r.title, r.heading, r.toPrinter, r.out);
  if (count == 0) {
    PutLn(r.out, "No Transactions During This Period");
    if (!r.toPrinter) ui::WaitForKey();
  } else if (!PrintAll(r, count)) {
    CloseAll(r);
    return;
  }
  if (r.toPrinter) FormFeed(r.out);
  CloseAll(r);
}

}  // namespace reports
