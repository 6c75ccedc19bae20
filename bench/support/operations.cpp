// The three benchmarked operations: their keys, their run, their least
// transfer and the check of their outcome.
#include "support/operations.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "check/check.h"
#include "holdings/buying.h"
#include "holdings/corrections.h"
#include "holdings/selling.h"
#include "holdings/session.h"
#include "platform/headless/headless.h"
#include "platform/journal.h"
#include "platform/paths.h"
#include "store/records.h"

namespace bench_support {
namespace {

constexpr long kHolding = store::RecordSize<store::SecurityRecord>;
constexpr long kLot = store::RecordSize<store::LotRecord>;
constexpr long kHistory = store::RecordSize<store::HistoryRecord>;

// Builds the keys of one date entry. Each part is followed by Enter and the year has two digits,
// so Date(6, 15, 5) gives "6<Enter>15<Enter>05<Enter>".
std::string Date(int month, int day, int year) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d<Enter>%d<Enter>%02d<Enter>", month, day, year);
  return buf;
}

std::string Keys(Operation op) {
  switch (op) {
    case Operation::BuyFirst:
      // Symbol and name, portfolio 1 of the menu, the purchase form.
      return std::string(FirstNewSymbol) + "<Enter>First Co<Enter>y<Enter>" + Date(1, 10, 5) +
             "1025<Enter>25<Enter>100<Enter>.5<Enter>y";
    case Operation::SellFifo:
      // The first security; selling the whole balance asks no method.
      return "<Enter>" + Date(1, 10, 5) + "120000<Enter>150<Enter>4000<Enter>y";
    case Operation::Split:
      // Down moves to the second security of the menu, which is splitSymbol because it sorts
      // second. The date comes from SplitMonth/SplitDay/SplitYear, which lies after every lot and
      // sale of the set, and the ratio is 2 for 1.
      return "<Down><Enter>" + Date(SplitMonth, SplitDay, SplitYear) + "2<Enter>1<Enter>y";
  }
  return "";
}

// Decodes the record at offset recNo times the record size, where record 0 is the file's header.
// It returns false when the file does not open or the record lies past the end of the file, and
// then r is left undecoded.
template <class R> bool ReadAt(const std::string& path, long recNo, R& r) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  store::RecordBytes<R> bytes;
  bool ok = std::fseek(f, recNo * static_cast<long>(bytes.size()), SEEK_SET) == 0 &&
            std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  std::fclose(f);
  if (ok) store::DecodeRecord(bytes, r);
  return ok;
}

}  // namespace

// The first call writes the set, then opens it as the program's database, which aborts when the
// set is not sound, and only then saves the seven files. This order means RestoreDataFiles returns
// to the state start-up left. Later calls return the same object without touching the disk.
OperationSet& MaxOperationSet() {
  static OperationSet ops;
  static bool made = false;
  if (!made) {
    ops.set = WriteMaxDataSet(ops.workspace.dir);
    UseWorkspace(ops.workspace);
    SaveDataFiles(ops.workspace);
    made = true;
  }
  return ops;
}

// Must come before each RunOperation: it starts a fresh headless screen, so keys left over from an
// earlier run are not carried into this one.
void QueueOperation(Operation op) {
  platform::headless::StartForTest();
  platform::headless::QueueKeys(Keys(op));
}

// When the screens ask for more keys than were queued, the operation is abandoned rather than
// ended and the files are still closed. A run that finishes with keys unread also counts as false.
bool RunOperation(Operation op) {
  holdings::ReopenPortMas();
  holdings::ReopenPurSale();
  platform::BeginOperation();
  try {
    switch (op) {
      case Operation::BuyFirst: holdings::BuyNewSecurity(); break;
      case Operation::SellFifo: holdings::SellShares(); break;
      case Operation::Split: holdings::RecordStockSplit(); break;
    }
  } catch (const platform::headless::OutOfKeys&) {
    platform::AbandonOperation();
    holdings::CloseSessionFiles();
    return false;
  }
  platform::EndOperation();
  holdings::CloseSessionFiles();
  return platform::headless::KeysLeft() == 0;
}

// Turns record counts into bytes, using the record sizes above.
Transfer MustMove(Operation op, const MaxDataSet& set) {
  switch (op) {
    case Operation::BuyFirst:
      // Both headers; every holding moved, the new one, the lot.
      return {set.holdings * kHolding + kHolding + kLot,
              set.holdings * kHolding + kHolding + kLot + kHolding + kLot};
    // With the 400-lot holding, this reads kHolding + 401 * kLot and writes 801 * kLot: 400
    // rewritten lots, 400 new sale records and the header.
    case Operation::SellFifo:
      // The holding, the lot header and every lot; each lot again, a sale
      // record per lot and the header.
      return {kHolding + kLot + set.saleLots * kLot, 2 * set.saleLots * kLot + kLot};
    // Every holding of the split symbol is read, and every lot and sale record of it is read and
    // rewritten, together with one history record.
    case Operation::Split: {
      long records = set.splitLots + set.splitSales;
      return {set.splitHoldings * kHolding + records * kLot + kHistory, records * kLot + kHistory};
    }
  }
  return {};
}

std::string CheckOutcome(Operation op, const MaxDataSet& set, const std::string& hostDir) {
  check::CheckResult r = check::CheckDataSet(platform::DosFromHost(hostDir));
  if (!r.Sound()) return "not sound: " + r.faults.front();
  store::SecurityRecord first;
  store::LotRecord lotHeader;
  if (!ReadAt(hostDir + "/portmas.dat", 1, first) || !ReadAt(hostDir + "/pursale.dat", 0, lotHeader))
    return "files unreadable";
  switch (op) {
    case Operation::BuyFirst:
      if (r.holdings != set.holdings + 1 || first.symbol.rfind(FirstNewSymbol, 0) != 0)
        return "the new holding is not first";
      break;
    case Operation::SellFifo:
      // A whole-balance FIFO sale adds exactly one sale record per lot, so 400 lots must raise the
      // count from lotRecords to lotRecords + 400.
      if (store::HeaderCount(lotHeader) != set.lotRecords + set.saleLots) return "not one sale per lot";
      break;
    case Operation::Split: {
      // Record 2 is the holding that sorts second. Its first lot must hold exactly 200 shares
      // after the split, within 1e-9.
      store::SecurityRecord split;
      store::LotRecord lot;
      if (!ReadAt(hostDir + "/portmas.dat", 2, split) || !ReadAt(hostDir + "/pursale.dat", split.firstLot, lot) ||
          std::fabs(lot.shares - 200) > 1e-9)
        return "the split's first lot was not doubled";
      break;
    }
  }
  return "";
}

}  // namespace bench_support
