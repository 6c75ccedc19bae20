// The reports: the menu that offers them, the values they share while it
// runs, and the five reports, each writing to the screen or the printer.
#pragma once
#include <array>
#include <string>

#include "store/records.h"

namespace reports {

// What the reports menu holds while it runs and lends to the report it calls.
struct ReportContext {
  int portfolioCount = 0;              // portfolios chosen for the report; 0 = none
  std::array<int, 31> portfolios{};    // entries 1..portfolioCount: chosen numbers, ascending
  int startMonth = 1;                  // first day of the period: month
  int startDay = 1;                    // first day of the period: day
  int startYear = 85;                  // first day of the period: two-digit year
  int endMonth = 12;                   // last day of the period: month
  int endDay = 31;                     // last day of the period: day
  int endYear = 99;                    // last day of the period: two-digit year
  double startKey = 0;                 // date key of the period's first day
  double endKey = 0;                   // date key of the period's last day
  double scratchKey = 0;               // date key of the record being examined
  int sequence = 0;                    // running number of the rankings' work records
};

void ReportsMenu();

void TransactionSummary(ReportContext& ctx);
void DividendSummary(ReportContext& ctx);
void PerformanceRankings(ReportContext& ctx);
void HoldingsSummary(ReportContext& ctx);
void NetWorthReport(ReportContext& ctx);

}  // namespace reports
