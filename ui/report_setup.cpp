// Report set-up: the reporting period with its default dates, the choice of
// screen or printer, and the key wait that holds a finished screen.
#include "ui/report_setup.h"

#include "platform/clock.h"
#include "platform/help.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "ui/dates.h"
#include "ui/entry.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace ui {

// Lasts for the whole run; only ChoosePeriod writes it, and only after a typed period passes the
// order check.
TypedPeriodState TypedPeriod;

namespace {

PeriodDates DefaultPeriod() {
  // A typed period is offered whole; otherwise the start stays at 1/1/85 from PeriodDates and the
  // end is today's date from the clock.
  if (TypedPeriod.typed) return TypedPeriod.dates;
  PeriodDates p;
  platform::Today(p.endMonth, p.endDay, p.endYear);
  return p;
}

void WriteAt(int x, int y, const std::string& text) {
  platform::GotoXY(x, y);
  platform::Write(text);
}

void WriteDate(int month, int day, int year) {
  // Each field is written two wide, the year included.
  platform::WriteInt(month, 2);
  platform::Write("/");
  platform::WriteInt(day, 2);
  platform::Write("/");
  platform::WriteInt(year, 2);
}

// PRINTER on the left, SCREEN on the right; the highlighted one is chosen.
void DrawDestination(bool toPrinter) {
  // Scheme 2 marks the chosen destination and scheme 1 the other.
  SetScheme(toPrinter ? 2 : 1);
  WriteAt(32, 16, "PRINTER");
  SetScheme(toPrinter ? 1 : 2);
  WriteAt(42, 16, "SCREEN");
}

}  // namespace

void WaitForKey() {
  SetScheme(4);
  WriteAt(27, 25, "Press Any Key To Continue");
  ReadKeyPress();
  SetScheme(1);
}

void ChooseDestination(bool& toPrinter) {
  // Every call starts on the printer; an earlier choice is not remembered.
  toPrinter = true;
  SetScheme(4);
  WriteAt(28, 15, std::string(30, ' '));  // the period screen's question and hint
  WriteAt(22, 24, std::string(50, ' '));
  WriteAt(10, 25, "Use Cursor Keys To Select Option. Press Return To Execute Option");
  SetScheme(1);
  WriteAt(33, 14, "Send Report To");
  DrawDestination(toPrinter);
  for (;;) {
    unsigned char k = platform::ReadKey();
    // Return accepts whichever destination is highlighted.
    if (k == platform::key::Enter) return;
    if (k == '?') {
      platform::ShowHelp();
      continue;
    }
    if (k != 0 || !platform::KeyPressed()) {
      Beep();
      continue;
    }
    // Only Left and Right after a zero byte move the choice; a press toward the side already
    // chosen beeps.
    switch (platform::ReadKey()) {
      case platform::key::Left:
        if (toPrinter) {
          Beep();
        } else {
          toPrinter = true;
          DrawDestination(toPrinter);
        }
        break;
      case platform::key::Right:
        if (!toPrinter) {
          Beep();
        } else {
          toPrinter = false;
          DrawDestination(toPrinter);
        }
        break;
      default:
        Beep();
        break;
    }
  }
}

void ChoosePeriod(int& beginMonth, int& beginDay, int& beginYear, int& endMonth, int& endDay,
                  int& endYear, double& beginKey, double& endKey, bool& toPrinter, bool& ok,
                  const std::string& title) {
  // ok stays false until the end, so each early return reports the period as abandoned.
  ok = false;
  PeriodDates p = DefaultPeriod();
  beginMonth = p.beginMonth, beginDay = p.beginDay, beginYear = p.beginYear;
  endMonth = p.endMonth, endDay = p.endDay, endYear = p.endYear;
  // Keys are made for the defaults as well, since accepting them skips the typed path.
  beginKey = DateKey(beginMonth, beginDay, beginYear);
  endKey = DateKey(endMonth, endDay, endYear);
  SetScheme(4);
  platform::ClrScr();
  WriteAt(28, 1, title.substr(0, 25));
  WriteAt(28, 15, "Accept Default Dates?  Y/N");
  SetScheme(1);
  WriteAt(26, 8, "For Period Beginning ");
  WriteDate(beginMonth, beginDay, beginYear);
  WriteAt(26, 10, "Through              ");
  WriteDate(endMonth, endDay, endYear);
  unsigned char answer = 0;
  // Only Y or N, in either case, ends the question.
  do {
    answer = ReadKeyPress();
  } while (answer != 'y' && answer != 'Y' && answer != 'n' && answer != 'N');
  // Blanks the question, since the date entries below use the same row.
  WriteAt(28, 15, std::string(27, ' '));
  if (answer == 'n' || answer == 'N') {
    for (;;) {
      bool confirm = false;
      EnterDate(beginMonth, beginDay, beginYear, ok, true, confirm, 47, 8, 28, 15);
      if (!ok) return;
      confirm = true;
      EnterDate(endMonth, endDay, endYear, ok, true, confirm, 47, 10, 28, 15);
      if (!ok) return;
      // When the end date's entry returns confirm false, both dates are asked again, starting from
      // the beginning date.
      if (!confirm) continue;
      beginKey = DateKey(beginMonth, beginDay, beginYear);
      endKey = DateKey(endMonth, endDay, endYear);
      if (beginKey <= endKey) break;  // a period ending before it begins is asked again
    }
    // Only a typed period is remembered; accepting the defaults leaves TypedPeriod as it was.
    TypedPeriod = {true, {beginMonth, beginDay, beginYear, endMonth, endDay, endYear}};
  }
  // The destination is asked after the dates, on the same screen.
  ChooseDestination(toPrinter);
  ok = true;
}

}  // namespace ui
