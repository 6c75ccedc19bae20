// The report stream, its pages and the formats every report prints with.
#include "reports/output.h"

#include "platform/screen.h"
#include "store/file_set.h"
#include "ui/key_press.h"
#include "ui/pickers.h"
#include "ui/report_setup.h"

namespace reports {

int OpenReportStream(bool toPrinter, platform::TextStream& s) {
  platform::OpenTextStream(s, toPrinter ? "lpt1" : "con");
  return toPrinter ? PrinterPageLines : ScreenPageLines;
}

void Put(platform::TextStream& s, const std::string& text) {
  if (s.toScreen)
    platform::WriteGlyphs(text);
  else
    platform::StreamWrite(s, text);
}

void PutLn(platform::TextStream& s, const std::string& text) {
  if (s.toScreen) {
    platform::WriteGlyphs(text);
    platform::StreamWrite(s, "\r\n");
    return;
  }
  // The line and its end in one write: a long report is mostly these calls.
  static std::string line;
  line.assign(text).append("\r\n");
  platform::StreamWrite(s, line);
}

void FormFeed(platform::TextStream& s) { platform::StreamWriteLn(s, "\f"); }

void AbandonReport(platform::TextStream& s) {
  // The next report then starts on a page of its own.
  if (!s.toScreen && s.pageOpen) FormFeed(s);
  platform::CloseTextStream(s);
}

void WriteTitleBlock(const std::string& title, const std::string& heading, bool toPrinter,
                     platform::TextStream& s) {
  // Printer pages need no clearing; on the screen each page starts from a cleared display so the
  // title block sits at the top.
  if (!toPrinter) platform::ClrScr();
  PutLn(s, title);
  PutLn(s);
  PutLn(s, heading);
  PutLn(s, Dashes());
}

void NextPage(std::string title, std::string heading, bool toPrinter, platform::TextStream& s, int& lines) {
  if (toPrinter) {
    FormFeed(s);
  } else {
    // The prompt goes on row 25, below the 24 lines a screen page holds, and the screen is cleared
    // only after a key is read.
    platform::WriteAt(24, 25, "PRESS ANY KEY TO VIEW NEXT SCREEN");
    ui::ReadKeyPress();
    platform::ClrScr();
  }
  WriteTitleBlock(title, heading, toPrinter, s);
  // Four lines: the title, the blank, the heading and the dashes that WriteTitleBlock has just
  // written.
  lines = 4;
}

void EndReport(bool toPrinter, platform::TextStream& s) {
  if (toPrinter)
    FormFeed(s);
  else
    ui::WaitForKey();
  platform::CloseTextStream(s);
}

std::string Fixed(double value, int width, int decimals) { return platform::FormatReal(value, width, decimals); }

std::string RightIn(const std::string& text, int width) {
  // Pads on the left only; text as long as the width or longer comes back unchanged, never cut.
  // For example, RightIn("$", 13) gives 12 blanks and then "$".
  return static_cast<int>(text.size()) < width ? Blanks(width - static_cast<int>(text.size())) + text : text;
}

std::string DateText(int month, int day, int year) {
  return platform::FormatInt(month, 2) + "/" + platform::FormatInt(day, 2) + "/" + platform::FormatInt(year, 2);
}

std::string Dashes() { return std::string(79, '-'); }
// A zero or negative n gives an empty string, so a computed width that falls short cannot become a
// huge size.
std::string Blanks(int n) { return std::string(n > 0 ? static_cast<size_t>(n) : 0, ' '); }

bool IsChosen(const ReportContext& ctx, int portfolio) {
  // The chosen numbers sit from entry 1. The loop stops at portfolioCount or MaxPortfolios,
  // whichever is smaller, so a count larger than the table never reads past it.
  for (int i = 1; i <= ctx.portfolioCount && i <= store::MaxPortfolios; ++i)
    if (ctx.portfolios[i] == portfolio) return true;
  return false;
}

std::string PortfolioName(int portfolio) {
  // Directory names are indexed from 1; portfolio 0 or any number past MaxPortfolios yields "".
  return portfolio >= 1 && portfolio <= store::MaxPortfolios ? store::Directory.names[portfolio] : "";
}

bool ParseWhole(const std::string& text, int& value) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digitsAt = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // This rejects text with no digits, such as "" or "+" alone, and any character after the digits.
  // For example, "12a" stops at 'a', so i is not text.size() and the result is false.
  if (i == digitsAt || i != text.size()) return false;
  int v = 0;
  for (size_t k = digitsAt; k < text.size(); ++k) v = v * 10 + (text[k] - '0');  // 3 digits at most
  // text[0] exists here because at least one digit was found; "-7" gives v = 7 and then value =
  // -7.
  value = text[0] == '-' ? -v : v;
  return true;
}

bool HeadedCount(platform::RecordFile& f, const char* name, int count) {
  // Record 0 is the header, so a file holding count records after it has count + 1 records in all;
  // 5 holdings need a file size of 6.
  if (count >= 0 && count == platform::FileSize(f) - 1) return true;
  ui::EndForDamage(name, "a wrong record count");
  return false;
}

void OpenData(platform::RecordFile& f, int fileId, int recSize) {
  platform::Reset(f, store::FileNames[fileId], recSize);
}

void CloseIfOpen(platform::RecordFile& f) {
  if (platform::IsOpen(f)) platform::Close(f);
}

}  // namespace reports
