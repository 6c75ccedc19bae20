// The blocks of the transaction summary: a purchase, a sale with the cost
// of the shares sold and the gain, and the closing summary with its totals.
#include "reports/output.h"
#include "reports/transactions.h"
#include "store/record_io.h"
#include "store/years.h"
#include "ui/report_setup.h"
#include "ui/pickers.h"

namespace reports {
namespace {

const std::string kIndent(10, ' ');

std::string Amount(double v) { return Fixed(v, 12, 2); }

// A gain: " $ " and the amount when above 0, " $(" magnitude ")" otherwise.
std::string GainText(double gain) {
  return gain > 0 ? " $ " + Amount(gain) : " $(" + Amount(-gain) + ")";
}

// A total, its marker right-aligned in 25; negative only below 0 unless
// zeroIsLoss.
std::string TotalText(double total, bool zeroIsLoss) {
  bool loss = zeroIsLoss ? total <= 0 : total < 0;
  return loss ? RightIn("$(", 25) + Amount(-total) + ")" : RightIn("$ ", 25) + Amount(total);
}

// An indented line of a block: its label and its figure, built in one buffer.
void Line(TransactionRun& r, const char* label, const std::string& figure) {
  static std::string line;
  line.assign(kIndent).append(label).append(figure);
  PutLn(r.out, line);
}

void Page(TransactionRun& r, int margin) {
  if (r.lines + margin > r.pageLength) NextPage(r.title, r.heading, r.toPrinter, r.out, r.lines);
}

}  // namespace

int MonthsHeld(int boughtMonth, int boughtDay, int boughtYear, int soldMonth, int soldDay, int soldYear) {
  int months = (store::FullYear(soldYear) - store::FullYear(boughtYear)) * 12 + (soldMonth - boughtMonth);
  if (soldDay < boughtDay) --months;
  return months;
}

void PrintPurchase(TransactionRun& r, const store::WorkRecord& w, const store::LotRecord& lot) {
  Page(r, 5);
  PutLn(r.out, DateText(lot.month, lot.day, lot.year) + " Bought " + w.name + " For " + PortfolioName(w.portfolio));
  Line(r, "Shares Purchased:       ", Amount(lot.shares));
  Line(r, "Price Per Share:       $", Amount((lot.amount - lot.commission) / lot.shares));
  Line(r, "Commission Paid:       $", Amount(lot.commission));
  Line(r, "Total Cost:             ", RightIn("$", 13) + Amount(lot.amount));
  PutLn(r.out);
  r.lines += 7;
  r.cashInvested += lot.amount;
}

bool PrintSale(TransactionRun& r, const store::WorkRecord& w, const store::LotRecord& sale) {
  Page(r, 7);
  double net = sale.amount - sale.commission;
  PutLn(r.out, DateText(sale.month, sale.day, sale.year) + " Sold " + w.name + " From " + PortfolioName(w.portfolio));
  Line(r, "Shares Sold:            ", Amount(sale.shares));
  Line(r, "Price Per Share        $", Amount(net / sale.shares));
  Line(r, "Sales Commission       $", Amount(sale.commission));
  Line(r, "Net Proceeds:          $", Amount(net));
  if (!ui::InFile(r.pursale, "pursale.dat", sale.lotLink)) return false;
  store::LotRecord lot;
  store::RecordAt(r.lots, sale.lotLink, lot);
  // The purchase commission is spread over all the lot's shares.
  double cost = lot.amount / lot.shares * sale.shares;
  double gain = net - cost;
  Line(r, "Cost Of Shares Sold:   $", Amount(cost));
  std::string label;
  if (r.longTermMonths == 0) {
    label = " Net Gain (Loss)           ";
    r.netGain += gain;
  } else if (MonthsHeld(lot.month, lot.day, lot.year, sale.month, sale.day, sale.year) >= r.longTermMonths) {
    label = " = Long Term Gain (Loss)   ";
    r.longTermGain += gain;
  } else {
    label = " = Short Term Gain (Loss)  ";
    r.shortTermGain += gain;
  }
  r.cashReceived += net;
  PutLn(r.out, kIndent + "Purchase Date: " + DateText(lot.month, lot.day, lot.year) + label + GainText(gain));
  PutLn(r.out);
  r.lines += 8;
  return true;
}

void PrintSummary(TransactionRun& r) {
  Page(r, 6);
  PutLn(r.out, "SUMMARY");
  PutLn(r.out);
  PutLn(r.out, kIndent + "Cash Received          $" + Amount(r.cashReceived));
  PutLn(r.out, kIndent + "Cash Invested          $" + Amount(r.cashInvested));
  PutLn(r.out, kIndent + "Net Invested            " + RightIn("$", 13) + Amount(r.cashInvested - r.cashReceived));
  if (r.longTermMonths == 0) {
    // Only this total counts a sum of exactly 0 as a loss.
    PutLn(r.out, kIndent + "Total Net Gain (Loss)       " + TotalText(r.netGain, true));
  } else {
    PutLn(r.out, kIndent + "Total Long Term Gain (Loss) " + TotalText(r.longTermGain, false));
    PutLn(r.out, kIndent + "Total Short Term Gain (Loss)" + TotalText(r.shortTermGain, false));
  }
  if (!r.toPrinter) ui::WaitForKey();
}

}  // namespace reports
