// Initialising the database: a fresh set of data files under the database
// path, empty but for the one portfolio "MAIN" and the header records. The
// seven files are replaced as one: all of them or none.
#include <string>

#include "maintenance/maintenance.h"
#include "platform/files.h"
#include "platform/files_lock.h"
#include "platform/journal.h"
#include "platform/paths.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace maintenance {
namespace {

// Creates data file id afresh holding the one record r.
template <class R> void WriteSingleRecordFile(int id, const R& r) {
  platform::RecordFile f;
  platform::Rewrite(f, store::FileNames[id], store::RecordSizeOf(id));
  store::WriteNext(f, r);
  platform::Close(f);
}

void WriteEmptySet() {
  store::Directory = store::InitialDirectory();
  WriteSingleRecordFile(store::PortDirDat, store::Directory);
  WriteSingleRecordFile(store::PortMasDat, store::SecurityHeader(0));
  WriteSingleRecordFile(store::PurSaleDat, store::LotHeader(0));
  WriteSingleRecordFile(store::StkHisDat, store::HistoryHeader(0));
  WriteSingleRecordFile(store::StkIncDat, store::IncomeHeader(0));
  WriteSingleRecordFile(store::AssetsDat, store::AssetHeader(0));
  platform::RecordFile index;
  platform::Rewrite(index, store::FileNames[store::IndexDat], store::RecordSizeOf(store::IndexDat));
  platform::Close(index);
}

}  // namespace

void ConfirmInitialize(bool& proceed, const std::string& unreadable) {
  ui::SetScheme(4);
  platform::ClrScr();
  platform::GotoXY(1, 10);
  const std::string indent(17, ' ');
  if (proceed) {
    platform::WriteGlyphs(indent + "Data files already exist on " + store::DatabasePath);
    platform::WriteLn();
    platform::WriteLn(indent + "If you continue these files will be overwritten.");
  } else {
    platform::WriteGlyphs(indent + "Data files do NOT currently exist on " + store::DatabasePath);
    platform::WriteLn();
    platform::WriteLn(indent + "If you continue new files will be created.");
  }
  if (!unreadable.empty())
    platform::WriteAt(1, 12, (indent + "Cannot be read, overwritten too: " + unreadable).substr(0, platform::ScreenCols));
  platform::WriteAt(18, 14, "Do you wish to continue (Y/N) ? ");
  proceed = false;
  ui::SetScheme(2);
  platform::WriteAt(50, 14, " ");
  platform::GotoXY(50, 14);
  for (;;) {
    switch (ui::ReadKeyPress()) {
      case 'y': case 'Y': proceed = true; return;
      case 'n': case 'N': return;
      default: break;
    }
  }
}

void InitializeDatabase() {
  // Only the holdings file decides whether the set counts as existing; one
  // that is there but cannot be read exists all the same.
  bool proceed = store::FileExists(store::FileNames[store::PortMasDat]) ||
                 !platform::UnreadableBecause(store::FileNames[store::PortMasDat]).empty();
  std::string unreadable;
  for (int id = store::PortDirDat; id <= store::IndexDat; ++id)
    if (!platform::UnreadableBecause(store::FileNames[id]).empty())
      unreadable += (unreadable.empty() ? "" : ", ") + store::BareFileName(id);
  ConfirmInitialize(proceed, unreadable);
  if (!proceed) return;
  platform::WriteAt(20, 20, "Initializing Data Files . . . Please Wait");
  // A database path named on the command line may not exist yet; the open
  // that follows reports what cannot be made.
  (void)platform::MkDirs(store::DatabasePath);
  // A directory made just now had no lock to take before.
  if (store::LockDataSets) store::LockProblem = platform::LockDataDirectory(store::DatabasePath, false);
  platform::BeginOperation();
  WriteEmptySet();
  platform::EndOperation();
  WroteDataFiles = true;
  OpenAndCheck();
}

}  // namespace maintenance
