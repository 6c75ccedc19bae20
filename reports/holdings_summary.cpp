// The holdings summary: every holding of the chosen portfolios that still
// has shares, grouped under its symbol, valued at the recent price, with the
// total unrealised gain or loss.
#include "platform/screen.h"
#include "reports/output.h"
#include "reports/valuation.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/menu.h"
#include "ui/pickers.h"
#include "ui/report_setup.h"

namespace reports {
namespace {

// The open files and the stream of one summary.
struct SummaryRun {
  platform::RecordFile portmas;  // "portmas.dat"
  ValuationFiles data;           // "pursale.dat" and "stkhis.dat"
  platform::TextStream out;      // the report stream
};

// Used on the early and damage exits; the normal ends call EndReport before it.
void CloseAll(SummaryRun& r) {
  CloseIfOpen(r.portmas);
  CloseValuationFiles(r.data);
  AbandonReport(r.out);  // a page left open only by damage
}

std::string HoldingLine(const store::SecurityRecord& h, const Valuation& v) {
  std::string line = PortfolioName(h.portfolio) + "   " + Fixed(v.sharesHeld, 10, 2) + "  $" +
                     Fixed(v.averageCost, 9, 2) + "  $" + Fixed(v.recentPrice, 10, 2);
  double gain = v.unrealisedGain;
  // A loss is printed as its absolute value in parentheses: -12.5 gives "$(" then 12.50 then ")".
  return gain >= 0 ? line + "  $ " + Fixed(gain, 11, 2) : line + "  $(" + Fixed(-gain, 11, 2) + ")";
}

std::string TotalLine(double total) {
  return "Total Unrealized Gain / (Loss)" +
         (total >= 0 ? RightIn("$", 36) + Fixed(total, 12, 2) : RightIn("$(", 36) + Fixed(-total, 12, 2) + ")");
}

}  // namespace

void HoldingsSummary(ReportContext& ctx) {
  SummaryRun r;
  ui::SetScheme(3);
  platform::ClrScr();
  platform::WriteAt(22, 1, "Summary of Current Security Holdings");
  bool toPrinter = true;
  ui::ChooseDestination(toPrinter);
  int pageLength = OpenReportStream(toPrinter, r.out);
  if (!toPrinter) {
    ui::SetScheme(1);
    platform::ClrScr();
  }
  ui::ChoosePortfolios(ctx.portfolios, ctx.portfolioCount);
  if (ctx.portfolioCount == 0) {
    CloseAll(r);
    return;
  }
  const std::string title = Blanks(21) + "SUMMARY OF CURRENT PORTFOLIO HOLDINGS";
  const std::string heading =
      std::string("Symbol-Security/Portfolio  Shares Held  Av Cost/Sh") + "  Recent Price  Gain/(Loss)";
  WriteTitleBlock(title, heading, toPrinter, r.out);
  // Counting starts at 3 for the page that WriteTitleBlock began.
  int lines = 3;
  OpenData(r.portmas, store::PortMasDat, store::RecordSize<store::SecurityRecord>);
  store::SecurityRecord h;
  store::ReadRecord(r.portmas, 0, h);
  int holdings = store::HeaderCount(h);
  // An empty file still gives a finished report with a message, unlike the damaged header below,
  // which abandons the report.
  if (holdings == 0) {
    PutLn(r.out, Blanks(15) + "Your Portfolio is Empty");
    EndReport(toPrinter, r.out);
    CloseAll(r);
    return;
  }
  if (!HeadedCount(r.portmas, "portmas.dat", holdings)) {
    CloseAll(r);
    return;
  }
  OpenValuationFiles(r.data);
  int listed = 0;
  double total = 0;
  // Blank at the start, so the first listed holding always opens a symbol group unless its symbol
  // is blank too.
  std::string previous(store::SymbolLength, ' ');
  Valuation v;
  for (int i = 1; i <= holdings; ++i) {
    // Checked before every record, even one that is then skipped, and keeps three lines free: the
    // blank, the symbol heading and the holding line.
    if (lines + 3 >= pageLength) NextPage(title, heading, toPrinter, r.out, lines);
    store::ReadRecord(r.portmas, i, h);
    if (!IsChosen(ctx, h.portfolio)) continue;
    // A false valuation means damaged data, so the report is abandoned at once.
    if (!ValueHolding(h, r.data, v)) {
      CloseAll(r);
      return;
    }
    if (!v.hasShares) continue;
    ++listed;
    // Only consecutive holdings share a heading: the same symbol coming after a different one in
    // portmas.dat opens a second group.
    if (h.symbol != previous) {
      previous = h.symbol;
      PutLn(r.out);
      PutLn(r.out, h.symbol + " " + h.name);
      lines += 2;
    }
    // Only holdings with shares in the chosen portfolios add to the total.
    total += v.unrealisedGain;
    ++lines;
    PutLn(r.out, HoldingLine(h, v));
  }
  // With nothing listed, the total and its rule are left out.
  if (listed > 0) {
    if (lines + 2 >= pageLength) NextPage(title, heading, toPrinter, r.out, lines);
    PutLn(r.out, Dashes());
    PutLn(r.out, TotalLine(total));
  }
  EndReport(toPrinter, r.out);
  CloseAll(r);
}

}  // namespace reports
