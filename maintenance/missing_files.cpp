// Opening the data set from the screens: the open-and-check, a line on an
// interrupted change it rolled back, and the warning shown when a data file
// is missing or damaged, which names the path and the three ways on.
#include <algorithm>
#include <string>

#include "maintenance/maintenance.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace maintenance {
namespace {

void ShowRecoveryNote(const std::string& note) {
  platform::ClrScr();
  ui::SetScheme(4);
  int row = 12;
  for (size_t at = 0; at <= note.size(); ++row) {
    size_t end = std::min(note.find('\n', at), note.size());
    platform::WriteAt(1, row, note.substr(at, std::min<size_t>(end - at, platform::ScreenCols)));
    at = end + 1;
  }
  platform::WriteAt(27, row + 1, "Press Any Key To Continue");
  ui::ReadKeyPress();
}

}  // namespace

void ShowMissingFilesWarning() {
  platform::ClrScr();
  ui::SetScheme(3);
  platform::WriteAt(33, 1, "W A R N I N G");
  ui::SetScheme(4);
  platform::GotoXY(1, 5);
  platform::WriteGlyphs(std::string(5, ' ') + "Portfolio data files are not present on: " + store::DatabasePath);
  platform::WriteLn();
  platform::WriteLn(std::string(5, ' ') + "To avoid an error your next step should be one of the following:");
  platform::WriteLn();
  platform::WriteLn(std::string(30, ' ') + "Change Database Path    ");
  platform::WriteLn(std::string(30, ' ') + "Initialize Database     ");
  platform::WriteLn(std::string(30, ' ') + "Restore Backup Files    ");
  platform::WriteLn();
  platform::WriteLn();
  platform::Write(std::string(27, ' ') + "Press Any Key To Continue");
  // A damaged file says which and why, below the standard text.
  if (!store::FileProblem.empty()) platform::WriteAt(1, 16, store::FileProblem.substr(0, platform::ScreenCols));
  ui::ReadKeyPress();
}

void OpenAndCheck() {
  store::OpenAndCheckFiles();
  if (!store::RecoveryNote.empty()) ShowRecoveryNote(store::RecoveryNote);
  if (!store::FilesPresent) ShowMissingFilesWarning();
}

}  // namespace maintenance
