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
  int startMonth = 1;                  // first day of the period, two-digit year
  int startDay = 1;
  int startYear = 85;
  int endMonth = 12;                   // last day of the period
  int endDay = 31;
  int endYear = 99;
  double startKey = 0;                 // date keys of the period's first and last day
  double endKey = 0;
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
