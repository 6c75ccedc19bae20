// The backup set: copying the seven data files to their ".bak" copies and
// back, record by record. Both directions open all seven sources before the
// first target is emptied, so a failure never leaves a mixed set behind.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "maintenance/maintenance.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace maintenance {
namespace {

using SourceFiles = std::array<platform::RecordFile, store::DataFileCount + 1>;  // [1..7]

// Copies every record of from (open, at record 0) into the file toName,
// created afresh, and closes both. The directory's record also becomes the
// in-memory directory; its bytes are copied as read, filler included.
void CopyRecords(platform::RecordFile& from, const std::string& toName, bool isDirectory) {
  platform::RecordFile to;
  platform::Rewrite(to, toName, from.recSize);
  std::vector<uint8_t> record(static_cast<size_t>(from.recSize));
  while (!platform::Eof(from)) {
    platform::Read(from, record.data());
    if (isDirectory && platform::FilePos(from) == 1) {
      store::RecordBytes<store::PortfolioDirectory> bytes;
      std::copy(record.begin(), record.end(), bytes.begin());
      store::DecodeRecord(bytes, store::Directory);
    }
    platform::Write(to, record.data());
  }
  platform::Close(from);
  platform::Close(to);
}

// Copies open source k (k = 1..7) over file k + toOffset of the file-name
// table: 7 for the backups, 0 for the data files.
void CopySet(SourceFiles& sources, int toOffset) {
  for (int id = store::PortDirDat; id <= store::IndexDat; ++id)
    CopyRecords(sources[id], store::FileNames[id + toOffset], id == store::PortDirDat);
}

// Opens backup id (8..14) into f. What keeps it from being restored, in
// words, with f closed again; "" when nothing does.
std::string OpenBackup(platform::RecordFile& f, int id) {
  int code = platform::TryReset(f, store::FileNames[id], store::RecordSizeOf(id));
  if (code == platform::ioerr::FileNotFound || code == platform::ioerr::PathNotFound)
    return "is missing";
  if (code != 0) return "cannot be opened";
  std::string problem;
  std::error_code ec;
  auto bytes = std::filesystem::file_size(f.hostPath, ec);
  if (ec || bytes % static_cast<uintmax_t>(f.recSize) != 0)
    problem = "is damaged (not whole records)";
  else if (id != store::IndexBak && platform::FileSize(f) == 0)
    problem = "is empty";  // the directory record or a header is missing
  if (!problem.empty()) platform::Close(f);
  return problem;
}

void DrawRestoreQuestion() {
  ui::SetScheme(4);
  platform::ClrScr();
  platform::WriteAt(24, 1, "YOU HAVE SELECTED RESTORE BACKUPS");
  platform::GotoXY(1, 6);
  const std::string indent(12, ' ');
  platform::WriteLn(indent + "This option restores backup data files which were created");
  platform::WriteLn(indent + "either at the beginning of this session or when you ran");
  platform::WriteLn(indent + "the Purge Obsolete Data option (which ever was more recent).");
  platform::WriteLn(indent + "All changes to your data since the last backup will be lost.");
  platform::WriteAt(12, 12, "Do you want to proceed with restoring backups (Y/N)?");
}

// Restores nothing when a backup would not give a whole, consistent set.
void RefuseRestore(int id, const std::string& problem) {
  platform::WriteAt(12, 14, "Cannot restore: " + store::BareFileName(id) + " " + problem + ".");
  platform::WriteAt(12, 16, "Nothing was restored.  Press Any Key To Continue");
  ui::ReadKeyPress();
}

}  // namespace

void ConfirmBackup() {
  platform::ClrScr();
  ui::SetScheme(1);
  platform::GotoXY(1, 8);
  const std::string indent(14, ' ');
  platform::WriteLn(indent + "You have selected the BACKUP DATABASE FILES option.");
  platform::WriteLn(indent + "W A R N I N G:  This option will overwrite existing");
  platform::WriteLn(indent + "backup  data files  on your  current database path:");
  platform::WriteLn(indent + "(" + store::DatabasePath + ")");
  ui::SetScheme(4);
  platform::WriteAt(15, 14, "Do you wish to proceed (Y/N)?");
  for (;;) {
    switch (ui::ReadKeyPress()) {
      case 'y': case 'Y': BackupFiles(); return;
      case 'n': case 'N': return;
      default: break;
    }
  }
}

void BackupFiles() {
  platform::ClrScr();
  ui::SetScheme(4);
  platform::WriteAt(17, 12, "Backing Up Current Data Files . . . Please Wait");
  ui::SetScheme(1);
  SourceFiles sources;
  for (int id = store::PortDirDat; id <= store::IndexDat; ++id)
    platform::Reset(sources[id], store::FileNames[id], store::RecordSizeOf(id));
  CopySet(sources, store::DataFileCount);
}

void RestoreBackups() {
  for (bool asked = false; !asked;) {
    DrawRestoreQuestion();
    switch (ui::ReadKeyPress()) {
      case 'y': case 'Y': asked = true; break;
      case 'n': case 'N': return;
      default: break;
    }
  }
  SourceFiles sources;
  for (int id = store::PortDirDat; id <= store::IndexDat; ++id) {
    std::string problem = OpenBackup(sources[id], id + store::DataFileCount);
    if (problem.empty()) continue;
    for (int open = store::PortDirDat; open < id; ++open) platform::Close(sources[open]);
    RefuseRestore(id + store::DataFileCount, problem);
    return;
  }
  CopySet(sources, 0);
}

}  // namespace maintenance
