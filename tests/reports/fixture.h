// The fixture of the report tests: a data set in a temporary directory that
// is also the current directory, where "work.dat" and the printer file
// "lpt1.prn" go, with helpers to run a report and read what it printed.
#pragma once
#include <stdlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "holdings/fixture.h"
#include "reports/reports.h"
#include "ui/report_setup.h"
#include "support/book.h"

namespace reports_test {

using holdings_test::Folio;
using holdings_test::Name;
using holdings_test::Symbol;

// Keys for the period question: the defaults, or dates typed as m/d/y.
inline std::string Defaults() { return "y"; }  // the end is today: tests fix TALLIMER_TODAY
inline std::string Period(int m1, int d1, int y1, int m2, int d2, int y2) {
  auto f = [](int v) { return std::to_string(v) + "<Enter>"; };
  return "n" + f(m1) + f(d1) + f(y1) + f(m2) + f(d2) + f(y2) + "y";
}
inline const std::string kPrinter = "<Enter>";
inline const std::string kScreen = "<Right><Enter>";
inline const std::string kFirstPortfolio = "<Enter><Space>";
// Every year of the window: 1/1/70 to 12/31/69.
inline const std::string kAllYears = Period(1, 1, 70, 12, 31, 69);
// The period the reports once offered by default, typed.
inline const std::string k85To99 = Period(1, 1, 85, 12, 31, 99);

struct ReportsTest : holdings_test::HoldingsTest {
  reports::ReportContext ctx;

  void SetUp() override {
    HoldingsTest::SetUp();
    unsetenv("TALLIMER_PRINTER");
    setenv("TALLIMER_TODAY", "12/13/26", 1);
    ui::TypedPeriod = {};  // each test starts a run of its own
  }
  std::string Printed() { return testing_support::ReadFile(dir.File("lpt1.prn")); }
  void ClearPrinted() { std::remove(dir.File("lpt1.prn").c_str()); }
  // The lines of the printer file without their line ends.
  std::vector<std::string> PrintedLines() {
    std::vector<std::string> out;
    std::string all = Printed();
    size_t at = 0;
    for (size_t e; (e = all.find("\r\n", at)) != std::string::npos; at = e + 2) out.push_back(all.substr(at, e - at));
    return out;
  }
  // The printed line that starts with text (after blanks); "" when none.
  std::string LineWith(const std::string& text) {
    for (const std::string& l : PrintedLines())
      if (l.find_first_not_of(' ') != std::string::npos && l.compare(l.find_first_not_of(' '), text.size(), text) == 0)
        return l;
    return "";
  }
};

// Lines joined with DOS line ends, each line ended.
inline std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

inline std::string Dashes() { return std::string(79, '-'); }
inline std::string B(int n) { return std::string(static_cast<size_t>(n), ' '); }

}  // namespace reports_test
