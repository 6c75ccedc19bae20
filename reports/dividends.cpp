// The dividend income summary: every payment received by the holdings of
// the chosen portfolios in a period, in date order, with the total.
#include <vector>

#include "reports/bounds_guard.h"
#include "reports/output.h"
#include "reports/work_list.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/dates.h"
#include "ui/menu.h"
#include "ui/pickers.h"
#include "ui/report_setup.h"

namespace reports {
namespace {

// The open files and the stream of one summary.
struct DividendRun {
  platform::RecordFile portmas;  // "portmas.dat"
  platform::RecordFile stkinc;   // "stkinc.dat"
  WorkList work;                 // "work.dat": the payments in date order
  platform::TextStream out;      // the report stream
};

// Called on every return after the report stream is opened, including those before the data files
// are opened, which is why they go through CloseIfOpen.
void CloseAll(DividendRun& r) {
  CloseIfOpen(r.portmas);
  CloseIfOpen(r.stkinc);
  DropWorkList(r.work);
  platform::CloseTextStream(r.out);
}

// The chosen holdings' payments in the period; false when a chain is damaged.
bool Collect(DividendRun& r, ReportContext& ctx, int holdings, std::vector<WorkItem>& items) {
  store::SecurityRecord h;
  store::IncomeRecord pay;
  // Holdings are records 1..holdings; record 0 is the header that gave the count.
  for (int i = 1; i <= holdings; ++i) {
    store::ReadRecord(r.portmas, i, h);
    if (!IsChosen(ctx, h.portfolio) || h.firstIncome == 0) continue;
    int steps = 0;
    // Walks one holding's payment chain until a next link of 0; ChainStep counts the links in
    // steps, and when it refuses one the whole collection ends with false.
    for (int at = h.firstIncome; at != 0; at = pay.next) {
      if (!ui::ChainStep(r.stkinc, "stkinc.dat", at, steps)) return false;
      store::ReadRecord(r.stkinc, at, pay);
      if (!WithinBounds(pay, "stkinc.dat")) return false;
      ctx.scratchKey = ui::DateKey(pay.month, pay.day, pay.year);
      // The period test is inclusive at both ends; the entry keeps the record number so that the
      // payment is read again when it is printed.
      if (ctx.scratchKey >= ctx.startKey && ctx.scratchKey <= ctx.endKey)
        items.push_back({ctx.scratchKey, at, 0, h.name, h.portfolio});
    }
  }
  return true;
}

std::string Padded(std::string name, size_t width) {
  // Cuts longer names and pads shorter ones with blanks, so a 25-letter name prints as its first
  // 20.
  name.resize(width, ' ');
  return name;
}

}  // namespace

void DividendSummary(ReportContext& ctx) {
  DividendRun r;
  bool toPrinter = true, ok = false;
  ui::ChoosePeriod(ctx.startMonth, ctx.startDay, ctx.startYear, ctx.endMonth, ctx.endDay, ctx.endYear,
                   ctx.startKey, ctx.endKey, toPrinter, ok, "Dividend Income Summary");
  if (!ok) return;
  ui::SetScheme(1);
  // The stream is opened before the portfolio choice, so even an empty choice has to go through
  // CloseAll.
  int pageLength = OpenReportStream(toPrinter, r.out);
  ui::ChoosePortfolios(ctx.portfolios, ctx.portfolioCount);
  if (ctx.portfolioCount == 0) {
    CloseAll(r);
    return;
  }
  OpenData(r.portmas, store::PortMasDat, store::RecordSize<store::SecurityRecord>);
  OpenData(r.stkinc, store::StkIncDat, store::RecordSize<store::IncomeRecord>);
  store::SecurityRecord header;
  store::ReadRecord(r.portmas, 0, header);
  int holdings = store::HeaderCount(header);
  std::vector<WorkItem> items;
  // Short-circuit order matters: HeadedCount checks the header's count before Collect reads
  // records 1..holdings.
  if (holdings == 0 || !HeadedCount(r.portmas, "portmas.dat", holdings) || !Collect(r, ctx, holdings, items)) {
    CloseAll(r);
    return;
  }
  int count = 0;
  // count receives the number of entries written; the loop below reads them back one per ReadWork
  // call.
  WriteWorkList(r.work, items, count);
  const std::string title = Blanks(12) + "DIVIDEND INCOME SUMMARY FOR PERIOD " +
                            DateText(ctx.startMonth, ctx.startDay, ctx.startYear) + " - " +
                            DateText(ctx.endMonth, ctx.endDay, ctx.endYear);
  const std::string heading = std::string("  Date    Symbol     Security Name       ") +
                              " Portfolio                  Dividend";
  WriteTitleBlock(title, heading, toPrinter, r.out);
  if (count == 0) {
    PutLn(r.out, Blanks(15) + "No Dividend Income This Period");
    CloseAll(r);
    if (!toPrinter) ui::WaitForKey();
    return;  // no form feed after this one
  }
  int lines = 4;
  double total = 0;
  store::WorkRecord w;
  store::IncomeRecord pay;
  for (int i = 0; i < count; ++i) {
    ReadWork(r.work, w);
    store::ReadRecord(r.stkinc, w.recNo, pay);
    PutLn(r.out, " " + DateText(pay.month, pay.day, pay.year) + " " + pay.symbol + " " + Padded(w.name, 20) + " " +
                     PortfolioName(w.portfolio) + " $" + Fixed(pay.amount, 10, 2));
    total += pay.amount;
    ++lines;
    // Breaks when one line of the page is left: with pageLength 60, the line that brings lines to
    // 59 calls NextPage.
    if (lines + 1 >= pageLength) NextPage(title, heading, toPrinter, r.out, lines);
  }
  // The dashes and the total line need two lines together on the same page.
  if (lines + 2 > pageLength) NextPage(title, heading, toPrinter, r.out, lines);
  PutLn(r.out, Dashes());
  PutLn(r.out, " Total Dividend This Period:" + RightIn("$", 39) + Fixed(total, 12, 2));
  EndReport(toPrinter, r.out);
  CloseAll(r);
}

}  // namespace reports
