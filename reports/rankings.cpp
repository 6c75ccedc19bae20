// The performance rankings: every symbol of the database by its annualised
// return over the last weeks the user gives, best first, then the symbols
// whose return cannot be computed.
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "reports/output.h"
#include "reports/rankings.h"
#include "reports/work_list.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/report_setup.h"

namespace reports {
namespace {

constexpr int kRanked = 1, kUnavailable = 2;
constexpr double kUnavailableKey = 999;  // a return of -999 reversed: after every real one

// The number of weeks, confirmed; 0 when the user left with "\".
int AskWeeks() {
  platform::ClrScr();
  ui::SetScheme(4);
  platform::WriteAt(18, 1, "Rank Securities by Annualized Rate of Return");
  platform::WriteAt(19, 25, "Enter Number of Weeks or Enter \"\\\" to Exit");
  ui::SetScheme(1);
  platform::WriteAt(18, 5, "Over How Many Weeks (1 to 51)?");
  for (;;) {
    ui::SetScheme(2);
    int weeks = 0;
    for (;;) {
      // The two-character field is blanked before each read so that a rejected entry does not stay
      // on screen.
      platform::WriteAt(50, 5, "  ");
      platform::GotoXY(50, 5);
      std::string text = platform::ReadLine(2);
      // A leading backslash quits with 0, which the caller treats as leaving; 0 is never a valid
      // answer.
      if (!text.empty() && text[0] == '\\') return 0;
      // Text that does not parse, or a number outside 1 to 51 such as "0" or "52", loops back to a
      // fresh read.
      if (ParseWhole(text, weeks) && weeks >= 1 && weeks <= 51) break;
    }
    ui::SetScheme(1);
    platform::WriteAt(50, 5, platform::FormatInt(weeks, 2));
    ui::SetScheme(4);
    platform::WriteAt(18, 8, "Please Verify number of weeks. Correct? (Y/N)");
    unsigned char key = ui::ReadKeyPress();
    // Any key other than y or Y starts the entry again.
    if (key == 'y' || key == 'Y') return weeks;
  }
}

// One work item per symbol, from its first holding; false when damaged.
bool Collect(ReportContext& ctx, int weeks, platform::RecordFile& portmas, int holdings,
             std::vector<WorkItem>& items) {
  platform::RecordFile pursale, stkhis;
  OpenData(pursale, store::PurSaleDat, store::RecordSize<store::LotRecord>);
  OpenData(stkhis, store::StkHisDat, store::RecordSize<store::HistoryRecord>);
  ctx.sequence = 1;
  // This starts as blanks, so the first holding counts as a new symbol unless its own symbol is
  // all blanks.
  std::string previous(store::SymbolLength, ' ');
  store::SecurityRecord h;
  bool sound = true;
  for (int i = 1; sound && i <= holdings; ++i) {
    store::ReadRecord(portmas, i, h);
    // Only a holding whose symbol differs from the one before it adds an item. Consecutive
    // holdings of one symbol therefore give one item, valued from the first of them.
    if (h.symbol != previous) {
      double percent = 0;
      bool available = false;
      // The loop condition stops at the first damage; the files are still closed below.
      sound = AnnualizedReturn(weeks, h, pursale, stkhis, percent, available);
      // The key is the negated return, so ascending keys put the best first. For example, returns
      // 12.5 and 8 give keys -12.5 and -8, and the key 999 falls after any return above -999.
      items.push_back({available ? -percent : kUnavailableKey, ctx.sequence, available ? kRanked : kUnavailable,
                       h.name, 0});
      ++ctx.sequence;
    }
    previous = h.symbol;
  }
  platform::Close(pursale);
  platform::Close(stkhis);
  return sound;
}

void PrintRanking(int weeks, bool toPrinter, WorkList& work, int count) {
  platform::TextStream out;
  int pageLength = OpenReportStream(toPrinter, out);
  if (!toPrinter) {
    ui::SetScheme(1);
    platform::ClrScr();
  }
  const std::string title =
      Blanks(11) + "SECURITY RANKINGS FOR PERFORMANCE OVER THE LAST " + platform::FormatInt(weeks, 2) + " WEEKS";
  const std::string heading = Blanks(14) + "Rank   Security Name            Annualized Yield";
  WriteTitleBlock(title, heading, toPrinter, out);
  int lines = 3, rank = 1;
  bool anyUnavailable = false;
  store::WorkRecord w;
  for (int i = 0; i < count; ++i) {
    // The page check runs before each read, including reads of unavailable items that print
    // nothing in this pass.
    if (lines + 1 >= pageLength) NextPage(title, heading, toPrinter, out, lines);
    ReadWork(work, w);
    if (w.kind == kUnavailable) {
      anyUnavailable = true;
      continue;
    }
    // Negating the key gives back the return. rank counts printed rows only, so unavailable items
    // leave no gaps in it.
    PutLn(out, Blanks(14) + platform::FormatInt(rank, 3) + "    " + w.name + "     " + Fixed(-w.key, 14, 3) + " %");
    ++lines;
    ++rank;
  }
  if (anyUnavailable) {
    // The second pass reads the list again from its start and prints only the unavailable items,
    // so they come after every ranked one.
    RewindWork(work);
    for (int i = 0; i < count; ++i) {
      if (lines + 3 >= pageLength) NextPage(title, heading, toPrinter, out, lines);
      ReadWork(work, w);
      if (w.kind != kUnavailable) continue;
      PutLn(out, Blanks(21) + w.name + "     " + "Unavailable");
      ++lines;
    }
  }
  EndReport(toPrinter, out);
}

}  // namespace

void PerformanceRankings(ReportContext& ctx) {
  int weeks = AskWeeks();
  if (weeks == 0) return;
  // The printer is the default; ChooseDestination may change it.
  bool toPrinter = true;
  ui::ChooseDestination(toPrinter);
  platform::RecordFile portmas;
  WorkList work;
  OpenData(portmas, store::PortMasDat, store::RecordSize<store::SecurityRecord>);
  store::SecurityRecord header;
  store::ReadRecord(portmas, 0, header);
  int holdings = store::HeaderCount(header);
  // For an empty portfolio the report stream is never opened; the user sees the message and a key
  // wait.
  if (holdings == 0) {
    ui::SetScheme(4);
    platform::ClrScr();
    platform::WriteAt(29, 13, "Your Portfolio is Empty");
    platform::Close(portmas);
    ui::WaitForKey();
    return;
  }
  std::vector<WorkItem> items;
  // Collect runs only when the header count matches the file size. On either failure the user has
  // already been told.
  bool sound = HeadedCount(portmas, "portmas.dat", holdings) && Collect(ctx, weeks, portmas, holdings, items);
  platform::Close(portmas);
  // After damage the method returns with no report stream opened and the work list never written.
  if (!sound) return;
  int count = 0;
  // count comes back as the number of records written, which both print passes read through.
  WriteWorkList(work, items, count);
  PrintRanking(weeks, toPrinter, work, count);
  DropWorkList(work);
}

}  // namespace reports
