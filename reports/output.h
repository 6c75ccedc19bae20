// What the five reports have in common: the stream to the screen or the
// printer and its page length, the title block and the paging step, the
// number, date and amount formats, and the guards against damaged links.
#pragma once
#include <string>

#include "platform/files.h"
#include "platform/printer.h"
#include "reports/reports.h"

namespace reports {

constexpr int ScreenPageLines = 24;
constexpr int PrinterPageLines = 56;

// Binds the stream to "lpt1" or "con"; returns the page length.
int OpenReportStream(bool toPrinter, platform::TextStream& s);
// Form feed or the key wait between pages, then the title block; lines = 4.
void NextPage(std::string title, std::string heading, bool toPrinter, platform::TextStream& s, int& lines);
// Clears the screen for a screen report, then title, blank, heading, dashes.
void WriteTitleBlock(const std::string& title, const std::string& heading, bool toPrinter,
                     platform::TextStream& s);
// The usual end of a report: a form feed on the printer, the key wait on the
// screen; then the stream is closed.
void EndReport(bool toPrinter, platform::TextStream& s);
void FormFeed(platform::TextStream& s);
// A report ended early by damage: a printed page it began is ended with a
// form feed; then the stream is closed.
void AbandonReport(platform::TextStream& s);

// Text to the stream; on the screen every byte shows as its glyph, so a
// stored control byte cannot move the cursor.
void Put(platform::TextStream& s, const std::string& text);
void PutLn(platform::TextStream& s, const std::string& text = "");

std::string Fixed(double value, int width, int decimals);
std::string RightIn(const std::string& text, int width);
std::string DateText(int month, int day, int year);  // each part 2 wide
std::string Dashes();                                 // 79 "-"
std::string Blanks(int n);

bool IsChosen(const ReportContext& ctx, int portfolio);
std::string PortfolioName(int portfolio);  // "" outside the directory

// "[sign]digits", the form a typed whole number takes.
bool ParseWhole(const std::string& text, int& value);

// A header count that is not the file's: the user is told (the file's name
// and the reason, then a key) and false returned. The walks' own guards are
// ui::InFile and ui::ChainStep.
bool HeadedCount(platform::RecordFile& f, const char* name, int count);

// Opens a data file of the set for reading.
void OpenData(platform::RecordFile& f, int fileId, int recSize);
void CloseIfOpen(platform::RecordFile& f);

}  // namespace reports
