// The pickers: paged menus over the holdings ("portmas.dat", one entry per
// symbol) and the market indexes ("index.dat"), the portfolio of a symbol's
// holding, the several-portfolio choice of the reports, and the one-line
// message for an inconsistent file. Each opens what it reads and closes it.
#include "ui/pickers.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/journal.h"
#include "platform/help.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/report_setup.h"

namespace ui {
namespace {

// MenuBar's limit: MenuBuffer holds items 1..30, so every picker page, page steps included, fits
// in 30 items.
constexpr int kMaxItems = 30;
constexpr int kSecurityEntriesPerPage = 29;  // item 30 is "Next Page"
// A middle page of PickIndex carries both "Next Page" and "Previous Page", which leaves 28
// entries; the first and last pages carry one step each and so up to 29 entries.
constexpr int kIndexEntriesPerMiddlePage = 28;

void OpenHoldings(platform::RecordFile& f) {
  platform::Reset(f, store::FileNames[store::PortMasDat], store::RecordSize<store::SecurityRecord>);
}

// Shown when a picker has nothing to offer; the colours are set directly.
void ShowEmptyFile(const char* what, const char* option, int optionX) {
  platform::TextColor(14);
  platform::TextBackground(0);
  platform::ClrScr();
  platform::WriteAt(24, 10, what);
  platform::GotoXY(optionX, 12);
  platform::Write(option);
  platform::WriteAt(24, 14, "PRIOR TO SELECTING THIS OPTION");
  platform::WriteAt(26, 20, "Press Any Key To Continue");
  ReadKeyPress();
  platform::TextColor(7);
}

// Gives the item text for a holding's portfolio number; the range check keeps the lookup inside
// Directory.names 1..MaxPortfolios and gives an empty item otherwise.
std::string PortfolioName(int portfolio) {
  if (portfolio < 1 || portfolio > store::MaxPortfolios) return "";  // a damaged holding
  return store::Directory.names[portfolio];
}

// The title field holds at most 25 characters, so a longer title is cut.
void SetTitle(const std::string& title) { MenuBuffer.title = title.substr(0, 25); }

// Builds one page of PickSecurity from record r on into MenuBuffer and
// entryRec; returns the item count. full: the page ends with "Next Page".
int BuildSecurityPage(platform::RecordFile& f, int n, bool firstPage, long r,
                      std::array<long, kMaxItems + 1>& entryRec, bool& full) {
  int last = 0;
  // On later pages item 1 is "First Page ", so they hold 28 entries before "Next Page", and
  // entryRec[1] names no record there.
  if (!firstPage) MenuBuffer.items[++last] = "First Page ";
  // Only the first record of each run of equal symbols becomes an item, so a symbol held in
  // several portfolios is listed once; previous starts as blanks so that the first record read
  // opens an item.
  std::string previous(store::SymbolLength, ' ');
  full = false;
  store::SecurityRecord s;
  for (long rec = r; rec <= n; ++rec) {
    store::ReadRecord(f, rec, s);
    if (s.symbol == previous) continue;
    previous = s.symbol;
    MenuBuffer.items[++last] = s.name;
    entryRec[last] = rec;
    // At 29 items the page stops and ends with "Next Page" in item 30, whether or not another
    // symbol follows.
    if (last == kSecurityEntriesPerPage) {
      full = true;
      break;
    }
  }
  if (!full) return last;
  MenuBuffer.items[kMaxItems] = "Next Page";
  return kMaxItems;
}

// MenuBar's layout: columns of ten, 27 apart, from rows 4, 6, ...
void EntryPosition(int i, int count, int& x, int& y) {
  // Up to 10 items make one column at x 30, up to 20 make two columns from x 24, and more make
  // three from x 1. Example: item 15 of 25 sits at x 1 + 1*27 = 28 and y 4 + 4*2 = 12.
  int start = count <= 10 ? 30 : (count <= 20 ? 24 : 1);
  x = start + (i - 1) / 10 * 27;
  y = 4 + (i - 1) % 10 * 2;
}

void DrawPortfolio(int i, int count, bool selected, bool underCursor) {
  int x, y;
  EntryPosition(i, count, x, y);
  // A chosen entry shows in scheme 2 even under the cursor; an unchosen entry under the cursor
  // shows in scheme 4, and the rest in scheme 1.
  SetScheme(selected ? 2 : (underCursor ? 4 : 1));
  platform::GotoXY(x, y);
  platform::WriteGlyphs(store::Directory.names[i]);
  platform::GotoXY(x, y);
}

// Redraws the entry left and the entry reached; the cursor ends on the latter.
void MovePortfolioCursor(int& cursor, int to, int count,
                         const std::array<bool, store::MaxPortfolios + 1>& chosen) {
  // The old entry is redrawn before cursor changes, so it loses the cursor colour but keeps its
  // chosen colour.
  DrawPortfolio(cursor, count, chosen[cursor], false);
  cursor = to;
  DrawPortfolio(cursor, count, chosen[cursor], true);
}

}  // namespace

void PickSecurity(int& firstLot, int& historyRec, int& firstIncome, int& recNo, int& groupSize,
                  std::string& symbol, std::string& name, const std::string& title) {
  platform::RecordFile f;
  OpenHoldings(f);
  store::SecurityRecord s;
  int n = 0;
  if (!store::ReadHeaderCount<store::SecurityRecord>(f, n)) {  // a count past the file's end
    platform::Close(f);
    // recNo 0 tells the caller that nothing was chosen, as it does after an empty file.
    recNo = 0;
    SetScheme(4);
    platform::ClrScr();
    // ShowFileError writes at the cursor, so this line places the message.
    platform::GotoXY(20, 12);
    ShowFileError("portmas.dat", "a wrong record count");
    WaitForKey();
    return;
  }
  if (n <= 0) {
    platform::Close(f);
    recNo = 0;
    historyRec = 0;
    // Besides recNo 0, the empty case sets name to "None" and historyRec to 0; the other outputs
    // keep their values.
    name = "None";
    ShowEmptyFile("YOUR CURRENT PORTFOLIO IS EMPTY", "USE \"RECORD BUY OF NEW STOCK\" OPTION", 22);
    return;
  }
  std::array<long, kMaxItems + 1> entryRec{};
  bool firstPage = true;
  long r = 1;
  int choice = 0;
  for (;;) {
    bool full = false;
    int count = BuildSecurityPage(f, n, firstPage, r, entryRec, full);
    SetTitle(title);
    choice = MenuBar(count);
    // Item 1 is "First Page " only on later pages; on the first page it is an entry.
    if (!firstPage && choice == 1) {
      firstPage = true;
      r = 1;
    } else if (full && choice == kMaxItems) {
      firstPage = false;
      r = entryRec[kSecurityEntriesPerPage];  // its last entry opens the next page
    } else {
      break;
    }
  }
  // entryRec holds the first record of the chosen symbol's run, so recNo and the links come from
  // its first holding.
  recNo = static_cast<int>(entryRec[choice]);
  store::ReadRecord(f, recNo, s);
  firstLot = s.firstLot;
  historyRec = s.historyRec;
  firstIncome = s.firstIncome;
  symbol = s.symbol;
  name = s.name;
  // The group runs to the next symbol, which may lie beyond the page.
  groupSize = 1;
  store::SecurityRecord next;
  // Counts the records after recNo that share the symbol. Example: records 4, 5 and 6 share a
  // symbol and 7 differs, so groupSize goes 1, 2, 3 and the read of record 7 stops the loop at 3;
  // the end of the file stops it the same way.
  for (long rec = recNo + 1; rec <= n; ++rec, ++groupSize) {
    store::ReadRecord(f, rec, next);
    if (next.symbol != s.symbol) break;
  }
  platform::Close(f);
}

void PickPortfolio(int& firstLot, int& historyRec, int& firstIncome, int& recNo, int groupSize) {
  // A single holding needs no question, and the outputs stay as PickSecurity gave them.
  if (groupSize <= 1) return;
  // At most 30 holdings of the group are offered: those in the first 30 records from recNo.
  int count = std::min(groupSize, kMaxItems);
  platform::RecordFile f;
  OpenHoldings(f);
  store::SecurityRecord s;
  for (int i = 1; i <= count; ++i) {
    store::ReadRecord(f, recNo + i - 1, s);
    MenuBuffer.items[i] = PortfolioName(s.portfolio);
  }
  MenuBuffer.title = "Which Portfolio ?";
  int choice = MenuBar(count);
  // Item i is record recNo + i - 1. Example: recNo 4 and choice 3 give record 6.
  recNo = recNo + choice - 1;
  store::ReadRecord(f, recNo, s);
  firstLot = s.firstLot;
  historyRec = s.historyRec;
  firstIncome = s.firstIncome;
  platform::Close(f);
}

void FindHolding(bool& found, int& firstLot, int& historyRec, int& firstIncome, int& recNo,
                 int groupSize, int portfolio) {
  // The first holding of the group in that portfolio wins; when none matches, recNo and the links
  // keep their values.
  found = false;
  platform::RecordFile f;
  OpenHoldings(f);
  store::SecurityRecord s;
  for (int i = 1; i <= groupSize; ++i) {
    store::ReadRecord(f, recNo + i - 1, s);
    if (s.portfolio == portfolio) {
      firstLot = s.firstLot;
      historyRec = s.historyRec;
      firstIncome = s.firstIncome;
      recNo = recNo + i - 1;
      found = true;
      break;
    }
  }
  platform::Close(f);
}

void PickIndex(int& recNo, const std::string& title) {
  platform::RecordFile f;
  platform::Reset(f, store::FileNames[store::IndexDat], store::RecordSize<store::IndexRecord>);
  // index.dat has no count header, so its records are 0..n-1 and the file size alone gives n.
  long n = platform::FileSize(f);
  if (n == 0) {
    platform::Close(f);
    recNo = -1;
    ShowEmptyFile("YOUR MARKET INDEX FILE IS EMPTY", "USE \"DEFINE NEW INDEX\" OPTION", 24);
    return;
  }
  // Per item: the record it shows, or a page step (+1 next, -1 previous).
  std::array<long, kMaxItems + 1> entryRec{};
  std::array<int, kMaxItems + 1> step{};
  // Up to 30 records fit on one page; beyond that the first and last pages take up to 29 and each
  // middle page 28. Example: n 59 gives (59-3)/28+1 = 3 pages, showing records 0..28, 29..56 and
  // 57..58.
  long pages = n <= kMaxItems ? 1 : (n - 3) / kIndexEntriesPerMiddlePage + 1;
  long page = 1;
  store::IndexRecord x;
  for (;;) {
    int count = 0;
    long first = 0, last = n - 1;
    if (pages > 1) {
      // "Next Page" comes before "Previous Page", so on a middle page they are items 1 and 2.
      if (page < pages) {
        MenuBuffer.items[++count] = "Next Page";
        step[count] = 1;
      }
      if (page > 1) {
        MenuBuffer.items[++count] = "Previous Page";
        step[count] = -1;
      }
      first = page == 1 ? 0 : (page - 1) * kIndexEntriesPerMiddlePage + 1;
      if (page < pages) last = page * kIndexEntriesPerMiddlePage;
    }
    for (long rec = first; rec <= last; ++rec) {
      store::ReadRecord(f, rec, x);
      MenuBuffer.items[++count] = x.symbol + " " + x.name;
      entryRec[count] = rec;
      // step is reset for each entry because the same array serves every page, and an earlier page
      // may have left a page step in that item.
      step[count] = 0;
    }
    SetTitle(title);
    int choice = MenuBar(count);
    // A step of 0 marks a record entry; otherwise the page moves by the step and the menu is
    // rebuilt.
    if (step[choice] == 0) {
      recNo = static_cast<int>(entryRec[choice]);
      break;
    }
    page += step[choice];
  }
  platform::Close(f);
}

void ChoosePortfolios(std::array<int, 31>& selected, int& count) {
  // The clamp draws at least one entry, even when the directory count is 0 or past MaxPortfolios.
  int count0 = std::clamp<int>(store::Directory.count, 1, store::MaxPortfolios);
  // Every call starts with nothing chosen; earlier selections are not kept.
  std::array<bool, store::MaxPortfolios + 1> chosen{};
  SetScheme(3);
  platform::ClrScr();
  platform::WriteAt(20, 1, "SELECT PORTFOLIOS FOR INCLUSION IN REPORT");
  platform::WriteAt(1, 25, "Use Cursor Keys to Highlight Portfolio, ");
  platform::Write("Return to Select, Space Bar to Run");
  for (int i = 2; i <= count0; ++i) DrawPortfolio(i, count0, false, false);
  int cursor = 1;
  DrawPortfolio(cursor, count0, false, true);
  for (bool done = false; !done;) {
    unsigned char k = platform::ReadKey();
    if (k == platform::key::Space) {
      done = true;
    } else if (k == platform::key::Enter) {
      // Return toggles the entry, so a second Return drops it again.
      chosen[cursor] = !chosen[cursor];
      DrawPortfolio(cursor, count0, chosen[cursor], true);
    } else if (k == '?') {
      platform::ShowHelp();
    } else if (k != 0 || !platform::KeyPressed()) {
      Beep();
    } else {
      int to = 0;  // the entry reached; 0 when the key cannot move there
      switch (platform::ReadKey()) {
        case platform::key::Down:
          // Down and Up stay within a column of ten: Down stops at 10, 20, 30 and at the last
          // entry, and Up stops at 1, 11 and 21. Example: cursor 10 and Down give a beep.
          if (cursor % 10 != 0 && cursor != count0) to = cursor + 1;
          break;
        case platform::key::Up:
          if (cursor % 10 != 1) to = cursor - 1;
          break;
        case platform::key::Left:
          // Left and Right jump ten entries to the same row of the next column; Right beeps when
          // that entry is past count0.
          if (cursor >= 11) to = cursor - 10;
          break;
        case platform::key::Right:
          if (cursor + 10 <= count0) to = cursor + 10;
          break;
        case platform::key::Home:
          to = 1;
          break;
        case platform::key::End:
          to = count0;
          break;
        default:
          break;
      }
      if (to == 0)
        Beep();
      else
        MovePortfolioCursor(cursor, to, count0, chosen);
    }
  }
  // The loop runs upward, so selected is in ascending order; count is 0 when Space comes before
  // any choice.
  count = 0;
  for (int i = 1; i <= count0; ++i)
    if (chosen[i]) selected[++count] = i;
  SetScheme(1);
}

void ShowFileError(const std::string& fileName, const std::string& reason) {
  // Each part is cut to 20 characters, and the text goes wherever the cursor stands.
  platform::Write("ERROR ON FILE " + fileName.substr(0, 20) + "DUE TO " + reason.substr(0, 20));
}

void ShowFileFull(const std::string& fileName) {
  SetScheme(4);
  platform::ClrScr();
  platform::WriteAt(10, 10, "The file " + fileName + " is full: it holds the most records it can.");
  // The purge compacts only the files of the holdings.
  if (fileName == "assets.dat") {
    platform::WriteAt(10, 12, "Nothing was recorded.  Deleting the assets and liabilities you no");
    platform::WriteAt(10, 13, "longer need in the Other Assets/Liabilities menu makes room.");
  } else if (fileName == "index.dat") {
    platform::WriteAt(10, 12, "Nothing was recorded.  Delete An Index in the price update menu");
    platform::WriteAt(10, 13, "makes room by removing an index you no longer follow.");
  } else {
    platform::WriteAt(10, 12, "Nothing was recorded.  Purge Obsolete Data in the File Maintenance");
    platform::WriteAt(10, 13, "menu makes room by removing the holdings you no longer need.");
  }
  platform::WriteAt(27, 16, "Press Any Key To Continue");
  ReadKeyPress();
}

void EndForDamage(const std::string& fileName, const std::string& reason) {
  // The operation's writes are dropped first; then the message is placed at (20, 12) and held
  // until a key is pressed.
  platform::AbandonOperation();
  SetScheme(4);
  platform::ClrScr();
  platform::GotoXY(20, 12);
  ShowFileError(fileName, reason);
  WaitForKey();
}

bool InFile(platform::RecordFile& f, const std::string& fileName, int at) {
  // Record 0 and records from FileSize on are refused; with FileSize 10, links 1..9 pass. On
  // refusal the operation has already been ended, so the caller only stops.
  if (at >= 1 && at < platform::FileSize(f)) return true;
  EndForDamage(fileName, "a link out of range");
  return false;
}

bool ChainStep(platform::RecordFile& f, const std::string& fileName, int at, int& steps) {
  if (!InFile(f, fileName, at)) return false;
  // steps counts the calls of one walk, and a walk longer than the file has records must visit
  // some record twice. Example: with FileSize 10 the 11th step fails.
  if (++steps <= platform::FileSize(f)) return true;
  EndForDamage(fileName, "a looped chain");
  return false;
}

bool Room(platform::RecordFile& f, long adding, const std::string& fileName) {
  // When there is no room, the operation is abandoned before ShowFileFull, which waits for a key.
  if (store::RoomFor(f, adding)) return true;
  platform::AbandonOperation();
  ShowFileFull(fileName);
  return false;
}

}  // namespace ui
