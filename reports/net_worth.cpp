// The net worth report: the chosen portfolios' securities at the recent
// price, their other assets and their liabilities, then the totals and the
// net worth.
#include <cmath>

#include "platform/screen.h"
#include "reports/bounds_guard.h"
#include "reports/output.h"
#include "reports/valuation.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/menu.h"
#include "ui/pickers.h"
#include "ui/report_setup.h"

namespace reports {
namespace {

// The stream, its pages and the running totals of one report.
struct WorthRun {
  platform::TextStream out;  // the report stream
  bool toPrinter = true;     // printer or screen
  int pageLength = 0;        // lines on a page
  int lines = 0;             // lines counted on this page
  double assets = 0;         // securities at present value and other assets
  double liabilities = 0;    // sum of the negative amounts, never above 0
};

const std::string kAssetColumns = "Account No.     Description               ";

// The securities section; false when a link is damaged (the user was told).
bool Securities(WorthRun& r, const ReportContext& ctx) {
  const std::string title = Blanks(21) + "SUMMARY OF ASSETS HELD AS SECURITIES";
  const std::string heading =
      std::string("Symbol-Security/Portfolio  Shares Held   Recent Price") + "      Present Value" + " ";
  WriteTitleBlock(title, heading, r.toPrinter, r.out);
  r.lines = 5;
  platform::RecordFile portmas;
  ValuationFiles data;
  OpenData(portmas, store::PortMasDat, store::RecordSize<store::SecurityRecord>);
  store::SecurityRecord h;
  store::ReadRecord(portmas, 0, h);
  int holdings = store::HeaderCount(h);
  bool sound = holdings == 0 || HeadedCount(portmas, "portmas.dat", holdings);
  if (sound && holdings > 0) {
    OpenValuationFiles(data);
    std::string previous(store::SymbolLength, ' ');
    Valuation v;
    for (int i = 1; sound && i <= holdings; ++i) {
      if (r.lines + 1 >= r.pageLength) NextPage(title, heading, r.toPrinter, r.out, r.lines);
      store::ReadRecord(portmas, i, h);
      if (!IsChosen(ctx, h.portfolio)) continue;
      sound = ValueHolding(h, data, v);
      if (!sound || !v.hasShares) continue;
      if (h.symbol != previous) {
        previous = h.symbol;
        PutLn(r.out);
        PutLn(r.out, h.symbol + " " + h.name);
        r.lines += 2;
      }
      double present = v.sharesHeld * v.recentPrice;
      r.assets += present;
      PutLn(r.out, PortfolioName(h.portfolio) + " " + Fixed(v.sharesHeld, 11, 2) + "   $" +
                       Fixed(v.recentPrice, 11, 2) + "      $" + Fixed(present, 12, 2));
      ++r.lines;
    }
    CloseValuationFiles(data);
  }
  platform::Close(portmas);
  return sound;
}

// The section's title block within the page, or a new page when it does not
// fit: the other assets break above the page length, liabilities at it.
void SectionHead(WorthRun& r, const std::string& title, const std::string& heading, bool breakAtLength) {
  bool full = breakAtLength ? r.lines + 7 >= r.pageLength : r.lines + 7 > r.pageLength;
  if (full) {
    NextPage(title, heading, r.toPrinter, r.out, r.lines);
    return;
  }
  PutLn(r.out, Dashes());
  PutLn(r.out, title);
  PutLn(r.out);
  PutLn(r.out, heading);
  PutLn(r.out, Dashes());
  r.lines += 5;
}

// Lists the chosen records of the other assets (liability false) or the
// liabilities from record 1 of the open "assets.dat".
void AssetLines(WorthRun& r, const ReportContext& ctx, platform::RecordFile& assets, int count, bool liability,
                const std::string& title, const std::string& heading) {
  store::AssetRecord a;
  for (int i = 1; i <= count; ++i) {
    store::ReadRecord(assets, i, a);
    if (!IsChosen(ctx, a.portfolio) || (liability ? !(a.amount < 0) : !(a.amount > 0))) continue;
    if (r.lines + 1 >= r.pageLength) NextPage(title, heading, r.toPrinter, r.out, r.lines);
    PutLn(r.out, a.account + " " + a.description + " " + PortfolioName(a.portfolio) + "$" +
                     Fixed(std::fabs(a.amount), 11, 2));
    ++r.lines;
    (liability ? r.liabilities : r.assets) += a.amount;
  }
}

// False when "assets.dat" is damaged (the user was told).
bool OtherAssetsAndLiabilities(WorthRun& r, const ReportContext& ctx) {
  const std::string assetsTitle = Blanks(28) + "SUMMARY OF OTHER ASSETS";
  const std::string assetsHeading = kAssetColumns + "Portfolio                 Asset Value";
  SectionHead(r, assetsTitle, assetsHeading, false);
  platform::RecordFile assets;
  OpenData(assets, store::AssetsDat, store::RecordSize<store::AssetRecord>);
  store::AssetRecord header;
  store::ReadRecord(assets, 0, header);
  int count = store::HeaderCount(header);
  bool sound = count == 0 || HeadedCount(assets, "assets.dat", count);
  for (int i = 1; sound && i <= count; ++i) {
    store::AssetRecord a;
    store::ReadRecord(assets, i, a);
    sound = WithinBounds(a, "assets.dat");
  }
  if (sound && count > 0) {
    AssetLines(r, ctx, assets, count, false, assetsTitle, assetsHeading);
    const std::string title = Blanks(28) + "SUMMARY OF LIABILITIES";
    const std::string heading = kAssetColumns + "Portfolio                 Liability";
    SectionHead(r, title, heading, true);
    AssetLines(r, ctx, assets, count, true, title, heading);
  }
  platform::Close(assets);
  return sound;
}

void Summary(WorthRun& r) {
  if (r.lines + 7 >= r.pageLength) {
    NextPage("NET WORTH SUMMARY", " ", r.toPrinter, r.out, r.lines);
  } else {
    PutLn(r.out, Dashes());
    PutLn(r.out, "NET WORTH SUMMARY");
    PutLn(r.out);
  }
  double worth = r.assets + r.liabilities;
  PutLn(r.out, "     TOTAL ASSETS:           $ " + Fixed(r.assets, 12, 2));
  // The parentheses stand even when there are no liabilities.
  PutLn(r.out, "     TOTAL LIABILITIES       $(" + Fixed(std::fabs(r.liabilities), 12, 2) + ")");
  PutLn(r.out, RightIn("---------------", 44));
  PutLn(r.out, worth >= 0 ? "     NET WORTH               $ " + Fixed(worth, 12, 2)
                          : "     NET WORTH               $(" + Fixed(-worth, 12, 2) + ")");
}

}  // namespace

void NetWorthReport(ReportContext& ctx) {
  WorthRun r;
  ui::SetScheme(3);
  platform::ClrScr();
  platform::WriteAt(32, 1, "Net Worth Report");
  ui::ChooseDestination(r.toPrinter);
  ui::SetScheme(1);
  r.pageLength = OpenReportStream(r.toPrinter, r.out);
  ui::ChoosePortfolios(ctx.portfolios, ctx.portfolioCount);
  if (ctx.portfolioCount == 0 || !Securities(r, ctx) || !OtherAssetsAndLiabilities(r, ctx)) {
    AbandonReport(r.out);
    return;
  }
  Summary(r);
  EndReport(r.toPrinter, r.out);
}

}  // namespace reports
