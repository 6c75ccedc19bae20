// The backup set: copying the seven data files to their ".bak" copies and
// back. Both directions open all seven sources first and replace the seven
// targets as one operation, so nothing that stops them leaves a mixed set.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "check/check.h"
#include "maintenance/maintenance.h"
#include "platform/files.h"
#include "platform/journal.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace maintenance {
namespace {

using SourceFiles = std::array<platform::RecordFile, store::DataFileCount + 1>;  // [1..7]
constexpr long kBlockBytes = 1 << 16;

// Copies every record of from (open, at record 0) into the file toName,
// created afresh, and closes both; whole blocks of records at a time. The
// directory's record also becomes the in-memory directory; its bytes are
// copied as read, filler included.
void CopyRecords(platform::RecordFile& from, const std::string& toName, bool isDirectory) {
  platform::RecordFile to;
  platform::Rewrite(to, toName, from.recSize);
  const long perBlock = std::max(1L, kBlockBytes / from.recSize);
  std::vector<uint8_t> block(static_cast<size_t>(perBlock * from.recSize));
  while (!platform::Eof(from)) {
    long n = std::min(perBlock, platform::FileSize(from) - platform::FilePos(from));
    platform::ReadRecords(from, n, block.data());
    if (isDirectory && platform::FilePos(from) == n) {
      store::RecordBytes<store::PortfolioDirectory> bytes;
      std::copy(block.begin(), block.begin() + static_cast<long>(bytes.size()), bytes.begin());
      store::DecodeRecord(bytes, store::Directory);
    }
    platform::WriteRecords(to, n, block.data());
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
    return store::BareFileName(id) + " is missing";
  if (code != 0) return store::BareFileName(id) + " cannot be opened";
  std::string problem = store::FileDamage(id, f);
  platform::Seek(f, 0);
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

constexpr int kProblemsShown = 6;

// Restores nothing when the backups would not give a whole, sound set.
void RefuseRestore(const std::vector<std::string>& problems) {
  platform::WriteAt(12, 14, "Cannot restore:");
  int y = 15;
  for (const std::string& problem : problems) {
    if (y == 15 + kProblemsShown) break;
    platform::WriteAt(12, y++, (problem + ".").substr(0, platform::ScreenCols - 11));
  }
  int more = static_cast<int>(problems.size()) - kProblemsShown;
  if (more > 0) platform::WriteAt(12, y++, "... and " + std::to_string(more) + " more.");
  platform::WriteAt(12, y, "Nothing was restored.  Press Any Key To Continue");
  ui::ReadKeyPress();
}

void CloseSources(SourceFiles& sources, int upTo) {
  for (int open = store::PortDirDat; open < upTo; ++open) platform::Close(sources[open]);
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
  platform::WriteGlyphs(indent + "(" + store::DatabasePath + ")");
  platform::WriteLn();
  ui::SetScheme(4);
  platform::WriteAt(15, 14, "Do you wish to proceed (Y/N)?");
  for (;;) {
    switch (ui::ReadKeyPress()) {
      case 'y': case 'Y':
        if (CheckBeforeBackup("Nothing was backed up; the backup files still hold the set as last backed up."))
          BackupFiles();
        return;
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
  platform::BeginOperation();
  CopySet(sources, store::DataFileCount);
  platform::EndOperation();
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
    CloseSources(sources, id);
    RefuseRestore({problem});
    return;
  }
  // Whole files can still hold broken links, loops or impossible values.
  check::CheckResult r = check::CheckBackupSet(store::DatabasePath);
  if (!r.Sound()) {
    CloseSources(sources, store::IndexDat + 1);
    RefuseRestore(r.faults);
    return;
  }
  platform::BeginOperation();
  CopySet(sources, 0);
  platform::EndOperation();
  WroteDataFiles = true;
}

}  // namespace maintenance
