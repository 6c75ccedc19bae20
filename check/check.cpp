// The data-set invariant check. Files are read whole through plain host
// streams (not the checked record files, which would end the program on a
// short file), decoded record by record, and walked with a visit mark per
// record so that a looped or shared chain is a fault, not a hang.
#include "check/check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "check/checker.h"
#include "platform/journal.h"
#include "store/file_set.h"

namespace check {
namespace {

constexpr double kShareTolerance = 0.001;
// A 6-byte real holds about 12 significant digits, so a balance of many
// millions of shares carries rounding larger than a thousandth of a share.
constexpr double kRelativeTolerance = 1e-11;

// Visit marks for the records of "pursale.dat" and "stkinc.dat".
enum Mark { Unvisited, AsLot, AsSale, AsIncome };

// One Walk serves every holding of a run, so a record reached by any earlier holding stays marked.
// mark and walkId are indexed by record number, sized lots.size()+1. currentWalk rises once per
// holding, and that holding's lots and sales all carry it.
struct Walk {
  Checker& c;
  const std::vector<store::LotRecord>& lots;
  int lotCount;
  std::vector<int> mark;      // per pursale record
  std::vector<int> walkId;    // the walk that visited it
  int currentWalk = 0;

  // True when link may be visited next; a fault otherwise. from names the
  // record holding the link.
  bool Enter(int link, Mark as, const LinkFrom& from) {
    // lotCount is at most the records present, or 0 when the file could not be read, so a link
    // that passes this test indexes mark, walkId and lots within range.
    if (link < 1 || link > lotCount) {
      c.Fault(Text(from) + "link " + std::to_string(link) + " is outside pursale.dat (1 to " +
              std::to_string(lotCount) + ")");
      return false;
    }
    // Each record may be entered once in the whole check. A second entry in the same holding's
    // walk is a loop; in an earlier walk it is a shared record.
    if (mark[link] != Unvisited) {
      c.Fault(Text(from) + "link " + std::to_string(link) +
              (walkId[link] == currentWalk ? " closes a loop" : " reaches a record of another chain"));
      return false;
    }
    mark[link] = as;
    walkId[link] = currentWalk;
    return true;
  }
};

// portfolioCount keeps MaxPortfolios unless the directory gives a count of 1 to MaxPortfolios, so
// holdings and assets still get some bound on a damaged directory. Extra records are faulted, and
// only the first is read.
void CheckDirectory(Checker& c, int& portfolioCount) {
  std::vector<store::PortfolioDirectory> dir;
  portfolioCount = store::MaxPortfolios;
  if (!c.Load("portdir.dat", dir)) return;
  if (dir.size() != 1) {
    c.Fault("portdir.dat: holds " + std::to_string(dir.size()) + " records instead of 1");
    if (dir.empty()) return;
  }
  int count = dir[0].count;
  c.result.portfolios = count;
  if (count < 1 || count > store::MaxPortfolios)
    c.Fault("portdir.dat: portfolio count " + std::to_string(count) + " is not 1 to 30");
  else
    portfolioCount = count;
}

// Sale chain of the lot at lotRec; returns the shares sold.
double CheckSales(Walk& w, int lotRec, const store::LotRecord& lot) {
  // A rejected link ends the chain, but the caller still compares the balance against the sum
  // gathered so far.
  double sold = 0;
  int link = lot.saleLink;
  LinkFrom from{"pursale.dat", lotRec, "sale "};
  while (link != 0) {
    if (!w.Enter(link, AsSale, from)) break;
    const store::LotRecord& sale = w.lots[link];
    ++w.c.result.sales;
    if (sale.symbol != lot.symbol)
      w.c.Fault(At("pursale.dat", link) + "sale of " + Trimmed(sale.symbol) + " in the sale chain of " +
                Trimmed(lot.symbol) + " lot " + std::to_string(lotRec));
    if (sale.lotLink != lotRec)
      w.c.Fault(At("pursale.dat", link) + "sale points back to record " + std::to_string(sale.lotLink) +
                " instead of lot " + std::to_string(lotRec));
    if (!DateOk(sale.month, sale.day, sale.year))
      w.c.Fault(At("pursale.dat", link) + DateFault(sale.month, sale.day, sale.year));
    sold += sale.shares;
    from = {"pursale.dat", link, "next sale "};
    link = sale.saleLink;
  }
  return sold;
}

void CheckLots(Walk& w, int holdingRec, const store::SecurityRecord& h) {
  // Before the first lot, so this holding's lots and sales share one id that Enter can tell apart
  // from earlier holdings' walks.
  ++w.currentWalk;
  int link = h.firstLot;
  LinkFrom from{"portmas.dat", holdingRec, "first lot "};
  // Every holding needs at least one lot; an empty chain is a fault, not a zero balance.
  if (link == 0) {
    w.c.Fault(At("portmas.dat", holdingRec) + "holding without a purchase lot");
    return;
  }
  while (link != 0) {
    if (!w.Enter(link, AsLot, from)) return;
    const store::LotRecord& lot = w.lots[link];
    ++w.c.result.lots;
    if (lot.symbol != h.symbol)
      w.c.Fault(At("pursale.dat", link) + "lot of " + Trimmed(lot.symbol) + " in the chain of " +
                Trimmed(h.symbol) + " (portmas.dat record " + std::to_string(holdingRec) + ")");
    if (!DateOk(lot.month, lot.day, lot.year)) w.c.Fault(At("pursale.dat", link) + DateFault(lot.month, lot.day, lot.year));
    double sold = CheckSales(w, link, lot);
    // The scale is the larger of bought and sold, so a lot mostly sold still gets a relative slack
    // fitting its size.
    double scale = std::max(std::fabs(lot.shares), std::fabs(sold));
    if (std::fabs(lot.balance - (lot.shares - sold)) > std::max(kShareTolerance, kRelativeTolerance * scale)) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "balance %.4f is not shares %.4f less sales %.4f", lot.balance,
                    lot.shares, sold);
      w.c.Fault(At("pursale.dat", link) + buf);
    }
    from = {"pursale.dat", link, "next lot "};
    link = lot.lotLink;
  }
}

// Marks hold the holding record number itself, so 0 means unvisited, since holdings start at 1. A
// repeat from the same holding is a loop, and one from another holding is a shared record.
void CheckIncome(Checker& c, const std::vector<store::IncomeRecord>& incomes, int incomeCount,
                 std::vector<int>& incomeMark, int holdingRec, const store::SecurityRecord& h) {
  int link = h.firstIncome;
  LinkFrom from{"portmas.dat", holdingRec, "first income "};
  while (link != 0) {
    if (link < 1 || link > incomeCount) {
      c.Fault(Text(from) + "link " + std::to_string(link) + " is outside stkinc.dat (1 to " +
              std::to_string(incomeCount) + ")");
      return;
    }
    if (incomeMark[link] != 0) {
      c.Fault(Text(from) + "link " + std::to_string(link) +
              (incomeMark[link] == holdingRec ? " closes a loop" : " reaches a record of another chain"));
      return;
    }
    incomeMark[link] = holdingRec;
    if (incomes[link].symbol != h.symbol)
      c.Fault(At("stkinc.dat", link) + "income of " + Trimmed(incomes[link].symbol) +
              " in the chain of " + Trimmed(h.symbol) + " (portmas.dat record " +
              std::to_string(holdingRec) + ")");
    const store::IncomeRecord& r = incomes[link];
    if (!DateOk(r.month, r.day, r.year)) c.Fault(At("stkinc.dat", link) + DateFault(r.month, r.day, r.year));
    from = {"stkinc.dat", link, "next "};
    link = incomes[link].next;
  }
}

void CheckHoldings(Checker& c, Loaded& d) {
  std::vector<store::LotRecord>& lots = d.lots;
  std::vector<store::SecurityRecord>& holdings = d.holdings;
  const int portfolioCount = d.portfolioCount;
  bool haveHoldings = c.Load("portmas.dat", holdings);
  // A file that could not be read counts 0 records, so no link into it is ever in range.
  int holdingCount = d.holdingCount = haveHoldings ? c.HeadedCount("portmas.dat", holdings) : 0;
  bool haveLots = c.Load("pursale.dat", lots);
  int lotCount = haveLots ? c.HeadedCount("pursale.dat", lots) : 0;
  const auto& histories = d.histories;
  d.haveHistories = c.Load("stkhis.dat", d.histories);
  int historyCount = d.historyCount = d.haveHistories ? c.HeadedCount("stkhis.dat", d.histories) : 0;
  const auto& incomes = d.incomes;
  bool haveIncomes = d.haveIncomes = c.Load("stkinc.dat", d.incomes);
  int incomeCount = d.incomeCount = haveIncomes ? c.HeadedCount("stkinc.dat", d.incomes) : 0;
  c.result.holdings = holdingCount;
  c.result.histories = historyCount;
  c.result.incomes = incomeCount;
  // Sized before the early return, so the later income checks can index it even when "portmas.dat"
  // is unreadable.
  d.incomeMark.assign(incomes.size() + 1, 0);
  if (!haveHoldings) return;

  // With no readable "pursale.dat" CheckLots is never called, and the final pass over lotCount
  // records runs zero times.
  Walk w{c, lots, haveLots ? lotCount : 0, std::vector<int>(lots.size() + 1, Unvisited),
         std::vector<int>(lots.size() + 1, 0)};
  std::vector<int>& incomeMark = d.incomeMark;
  int groupStart = 1;
  // Indexed by portfolio number 1 to MaxPortfolios and cleared at each new symbol. A portfolio
  // repeated within one run of equal symbols is a fault. Out-of-range portfolios are never marked.
  std::vector<bool> inGroup(store::MaxPortfolios + 1, false);
  for (int i = 1; i <= holdingCount; ++i) {
    const store::SecurityRecord& h = holdings[i];
    if (i > 1 && h.symbol < holdings[i - 1].symbol)
      c.Fault(At("portmas.dat", i) + Trimmed(h.symbol) + " sorts before " + Trimmed(holdings[i - 1].symbol) + " above it");
    // A group is a run of adjacent equal symbols, and its holdings must share the history of its
    // first record. Equal symbols split apart by a broken order are compared in
    // CheckSharedHistories.
    if (i == 1 || h.symbol != holdings[i - 1].symbol) {
      groupStart = i;
      inGroup.assign(inGroup.size(), false);
    } else if (h.historyRec != holdings[groupStart].historyRec) {
      c.Fault(At("portmas.dat", i) + "history record " + std::to_string(h.historyRec) + " differs from " +
              std::to_string(holdings[groupStart].historyRec) + " of record " + std::to_string(groupStart));
    }
    if (h.portfolio < 1 || h.portfolio > portfolioCount) {
      c.Fault(At("portmas.dat", i) + "portfolio " + std::to_string(h.portfolio) + " is not in the directory (1 to " +
              std::to_string(portfolioCount) + ")");
    } else if (inGroup[h.portfolio]) {
      c.Fault(At("portmas.dat", i) + Trimmed(h.symbol) + " held a second time in portfolio " + std::to_string(h.portfolio));
    } else {
      inGroup[h.portfolio] = true;
    }
    // 0 means no history, so only a nonzero link is range-checked and has its symbol matched.
    if (h.historyRec != 0) {
      if (h.historyRec < 0 || h.historyRec > historyCount)
        c.Fault(At("portmas.dat", i) + "history record " + std::to_string(h.historyRec) + " is outside stkhis.dat (1 to " +
                std::to_string(historyCount) + ")");
      else if (histories[h.historyRec].symbol != h.symbol)
        c.Fault(At("portmas.dat", i) + "history record " + std::to_string(h.historyRec) + " is of " +
                Trimmed(histories[h.historyRec].symbol));
    }
    if (haveLots) CheckLots(w, i, h);
    if (haveIncomes) CheckIncome(c, incomes, incomeCount, incomeMark, i, h);
  }
  // Records left unmarked after every holding's walk are only notes, which makes the set Waste,
  // not Damaged. Records beyond lotCount were never valid links and are not listed.
  for (int r = 1; r <= w.lotCount; ++r) {
    if (w.mark[r] != Unvisited) continue;
    ++c.result.unreached;
    c.Note(At("pursale.dat", r) + "lot or sale of " + Trimmed(lots[static_cast<size_t>(r)].symbol) +
           " is in no holding's chain");
  }
}

// The order matters. The directory's count bounds the holdings and assets. CheckHoldings loads the
// files into d and fills incomeMark, which the income and value checks read afterward.
CheckResult CheckSet(const std::string& dosPath, bool backups) {
  Checker c;
  c.path = dosPath;
  c.backups = backups;
  // Adds a backslash unless the name already ends in one or in a drive colon, so "C:" stays a
  // drive name. An empty path stays empty.
  if (!c.path.empty() && c.path.back() != '\\' && c.path.back() != ':') c.path += '\\';
  // Until the program rolls it back, the files may be halfway through a change.
  if (!backups && platform::JournalPending(c.path + store::JournalName))
    c.Fault(std::string(store::JournalName) + ": an interrupted change waits to be undone; open the data set in tallimer");
  Loaded d;
  CheckDirectory(c, d.portfolioCount);
  CheckHoldings(c, d);
  CheckHistoryFiles(c, d);
  CheckIncomeFiles(c, d);
  CheckValues(c, d);
  CheckResult& r = c.result;
  // Faults outrank notes: any fault makes the set Damaged, even when notes are present too.
  r.level = !r.faults.empty() ? Level::Damaged : !r.notes.empty() ? Level::Waste : Level::Clean;
  return r;
}

}  // namespace

std::string CheckResult::Totals() const {
  return "sound: " + std::to_string(portfolios) + " portfolios, " + std::to_string(holdings) +
         " holdings, " + std::to_string(lots) + " lots, " + std::to_string(sales) + " sales, " +
         std::to_string(histories) + " histories, " + std::to_string(incomes) + " income records, " +
         std::to_string(assets) + " assets, " + std::to_string(indexes) + " indexes";
}

// Checks the live files; an unfinished journal counts as a fault here.
CheckResult CheckDataSet(const std::string& dosPath) { return CheckSet(dosPath, false); }

// In backup mode the journal test is skipped, and Named rewrites every file name in the lines to
// its ".bak" form.
CheckResult CheckBackupSet(const std::string& dosPath) { return CheckSet(dosPath, true); }

}  // namespace check
