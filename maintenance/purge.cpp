// Purging obsolete data: after a fresh backup the user sees each holding in
// turn and retains or deletes it; the four files of holdings, lots and sales,
// histories and income are rebuilt from the backups, compact. The rebuild is
// one operation: the four new files replace the old ones only when all four
// are complete, so whatever stops it leaves the data files as they were.
#include <string>

#include "maintenance/maintenance.h"
#include "maintenance/purge.h"
#include "platform/journal.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace maintenance {
namespace {

const char* const kPrompt = "Use Cursor Keys to Select Option. Press Return to Execute Option.";

void ErrorTone() { platform::Tone(500, 50); }

void ShowRecord(const store::SecurityRecord& h) {
  ui::SetScheme(4);
  platform::ClrScr();
  platform::WriteAt(29, 1, "YOUR CURRENT RECORD IS");
  std::string folio = h.portfolio >= 1 && h.portfolio <= store::MaxPortfolios ? store::Directory.names[h.portfolio] : "";
  platform::WriteAt(20, 5, "Ticker Symbol: " + h.symbol);
  platform::WriteAt(20, 6, "Security Name: " + h.name);
  platform::WriteAt(20, 7, "In Portfolio : " + folio);
  platform::WriteAt(7, 25, kPrompt);
}

void ShowChoice(bool retain) {
  ui::SetScheme(retain ? 2 : 1);
  platform::WriteAt(25, 13, "RETAIN RECORD");
  ui::SetScheme(retain ? 1 : 2);
  platform::WriteAt(42, 13, "DELETE RECORD");
  platform::GotoXY(retain ? 25 : 42, 13);
}

// RETAIN or DELETE for the holding on the screen; true for RETAIN.
bool ChooseRetain() {
  bool retain = true;
  ShowChoice(retain);
  for (;;) {
    unsigned char key = platform::ReadKey();
    if (key == platform::key::Enter) return retain;
    unsigned char scan = key == 0 ? platform::ReadKey() : 0;
    if (key == 0 && scan == platform::key::Right && retain) {
      retain = false;
    } else if (key == 0 && scan == platform::key::Left && !retain) {
      retain = true;
    } else {
      ErrorTone();
      continue;
    }
    ShowChoice(retain);
  }
}

void OpenFiles(PurgeState& p) {
  using store::FileNames;
  platform::Reset(p.portmasBak, FileNames[store::PortMasBak], store::RecordSize<store::SecurityRecord>);
  platform::Reset(p.pursaleBak, FileNames[store::PurSaleBak], store::RecordSize<store::LotRecord>);
  platform::Reset(p.stkhisBak, FileNames[store::StkHisBak], store::RecordSize<store::HistoryRecord>);
  platform::Reset(p.stkincBak, FileNames[store::StkIncBak], store::RecordSize<store::IncomeRecord>);
  platform::Rewrite(p.portmas, FileNames[store::PortMasDat], store::RecordSize<store::SecurityRecord>);
  platform::Rewrite(p.pursale, FileNames[store::PurSaleDat], store::RecordSize<store::LotRecord>);
  platform::Rewrite(p.stkhis, FileNames[store::StkHisDat], store::RecordSize<store::HistoryRecord>);
  platform::Rewrite(p.stkinc, FileNames[store::StkIncDat], store::RecordSize<store::IncomeRecord>);
  store::LoadRecords(p.portmasBak, p.portmasRecords);
  store::LoadRecords(p.pursaleBak, p.pursaleRecords);
  store::LoadRecords(p.stkhisBak, p.stkhisRecords);
  store::LoadRecords(p.stkincBak, p.stkincRecords);
}

// What the rebuilt files still hold back, written after what is written.
void FlushAll(PurgeState& p) {
  store::FlushRecords(p.portmas, p.portmasOut);
  store::FlushRecords(p.pursale, p.pursaleOut);
  store::FlushRecords(p.stkhis, p.stkhisOut);
  store::FlushRecords(p.stkinc, p.stkincOut);
}

template <class R> void CopyHeader(platform::RecordFile& from, platform::RecordFile& to) {
  R header;
  store::ReadRecord(from, 0, header);
  store::WriteNext(to, header);
}

template <class R> void SetCount(platform::RecordFile& f, int count) {
  R header;
  store::ReadRecord(f, 0, header);
  store::SetHeaderCount(header, count);
  store::WriteRecord(f, 0, header);
}

// Holding by holding, group by group; false when a damaged chain ended it.
bool RebuildHoldings(PurgeState& p, int n) {
  store::SecurityRecord h;
  for (int f = 1; f <= n;) {
    store::RecordAt(p.portmasRecords, f, h);
    const std::string symbol = h.symbol;
    int g = 1;
    while (f + g <= n) {
      store::RecordAt(p.portmasRecords, f + g, h);
      if (h.symbol != symbol) break;
      ++g;
    }
    p.retainedInGroup = 0;
    for (int i = f; i < f + g; ++i) {
      store::RecordAt(p.portmasRecords, i, h);
      ShowRecord(h);
      bool ok = ChooseRetain() ? RetainHolding(h, p) : PrintDeleteReport(h, p);
      if (!ok) return false;
    }
    f += g;
  }
  return true;
}

}  // namespace

void PurgeHoldings() {
  PurgeState p;
  platform::BeginOperation();
  OpenFiles(p);
  CopyHeader<store::SecurityRecord>(p.portmasBak, p.portmas);
  CopyHeader<store::LotRecord>(p.pursaleBak, p.pursale);
  CopyHeader<store::HistoryRecord>(p.stkhisBak, p.stkhis);
  CopyHeader<store::IncomeRecord>(p.stkincBak, p.stkinc);
  int n = 0;
  if (!store::ReadHeaderCount<store::SecurityRecord>(p.portmasBak, n)) {
    ui::EndForDamage("portmas.bak", "a wrong record count");
  } else if (!RebuildHoldings(p, n)) {
    FlushAll(p);
    // Stopped by damage: the delete report's page is ended all the same.
    if (p.printerOpen && p.printer.pageOpen) platform::StreamWriteLn(p.printer, "\f");
  } else {
    FlushAll(p);
    // Also with no holdings at all: a copied header would otherwise count
    // records that were not copied.
    SetCount<store::SecurityRecord>(p.portmas, p.securities);
    SetCount<store::LotRecord>(p.pursale, p.lots);
    SetCount<store::HistoryRecord>(p.stkhis, p.histories);
    SetCount<store::IncomeRecord>(p.stkinc, p.incomes);
  }
  for (platform::RecordFile* f : {&p.portmasBak, &p.pursaleBak, &p.stkhisBak, &p.stkincBak, &p.portmas, &p.pursale,
                                  &p.stkhis, &p.stkinc})
    if (platform::IsOpen(*f)) platform::Close(*f);
  platform::EndOperation();
  WroteDataFiles = true;
  if (p.printerOpen) platform::CloseTextStream(p.printer);
}

void PurgeObsoleteData() {
  ui::SetScheme(4);
  platform::ClrScr();
  platform::WriteAt(34, 1, "W A R N I N G");
  platform::WriteAt(16, 3, "You have selected the Purge Obsolete Data Option");
  platform::GotoXY(1, 10);
  const std::string indent(17, ' ');
  if (!store::FilesPresent) {
    platform::WriteGlyphs(indent + "Data files do NOT currently exist on " + store::DatabasePath);
    platform::WriteLn();
    platform::WriteLn(indent + "Use Change Database Path to select a valid path");
    platform::WriteLn();
    platform::WriteLn(indent + "Press any key to continue");
    ui::ReadKeyPress();
    return;
  }
  platform::WriteLn(indent + "Important:  This option will create new backup data");
  platform::WriteLn(indent + "files.  Current backup data files will be lost.");
  platform::WriteAt(18, 14, "Do you wish to continue (Y/N) ? ");
  ui::SetScheme(2);
  platform::WriteAt(50, 14, " ");
  platform::GotoXY(50, 14);
  unsigned char key = 0;
  while (key != 'y' && key != 'Y' && key != 'n' && key != 'N') key = ui::ReadKeyPress();
  ui::SetScheme(1);
  if (key == 'n' || key == 'N') return;
  // The rebuild reads the backups: from a damaged set it would end half way
  // with both copies damaged.
  if (!CheckBeforeBackup("Nothing was purged, and the backup files still hold the set as last backed up."))
    return;
  BackupFiles();
  PurgeHoldings();
}

}  // namespace maintenance
