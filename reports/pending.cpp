// Reports still to come: their menu items return at once.
#include "reports/reports.h"

namespace reports {

void PerformanceRankings(ReportContext&) {}

}  // namespace reports
