// The form shared by recording and updating an asset or a liability: account,
// description and amount, asked again until confirmed. A liability's amount
// is typed and shown positive and stored negated.
#include <string>

#include "income/assets.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/bounds.h"
#include "ui/entry.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace income {
namespace {

constexpr int kFieldColumn = 35;

// A text field of width characters at row; the shown value sits on the row
// above it. An empty line keeps value when keep is set and is asked again
// otherwise. False when the user left with "\".
bool TextField(int row, int width, bool keep, std::string& value) {
  for (;;) {
    ui::SetScheme(2);
    platform::WriteAt(kFieldColumn, row, std::string(static_cast<size_t>(width), ' '));
    platform::GotoXY(kFieldColumn, row);
    std::string line = platform::ReadLine(width);
    if (!line.empty() && line[0] == '\\') return false;
    if (!line.empty()) {
      value = line;
      value.resize(static_cast<size_t>(width), ' ');
      break;
    }
    if (keep) break;
  }
  ui::SetScheme(1);
  platform::WriteAt(kFieldColumn, row, value);
  platform::WriteAt(kFieldColumn, row - 1, std::string(static_cast<size_t>(width), ' '));
  return true;
}

}  // namespace

void AssetForm(bool isAsset, store::AssetRecord& record, bool& flag, const std::string& title) {
  bool shown = flag;
  flag = false;
  ui::SetScheme(3);
  platform::ClrScr();
  platform::WriteAt(40 - static_cast<int>(title.size()) / 2, 1, title);
  platform::WriteAt(18, 25, "Enter Data as Requested or Enter \"\\\" to Exit");
  ui::SetScheme(1);
  platform::WriteAt(15, 11, "Account ID Number");
  platform::WriteAt(15, 14, "Descriptive Name ");
  platform::WriteAt(15, 17, isAsset ? "Asset Value      " : "Liability Amount ");
  for (;; shown = true) {
    if (shown) {
      ui::SetScheme(3);
      platform::WriteAt(kFieldColumn, 10, record.account);
      platform::WriteAt(kFieldColumn, 13, record.description);
      platform::WriteAt(kFieldColumn, 16, platform::FormatReal(ShownAmount(isAsset, record.amount), 12, 2));
      platform::WriteAt(22, 24, "Press Return to Retain Current Value");
    }
    if (!TextField(11, store::AccountLength, shown, record.account)) return;
    if (!TextField(14, store::DescriptionLength, shown, record.description)) return;
    double value = shown ? ShownAmount(isAsset, record.amount) : 0;
    bool ok = false;
    ui::EnterNumber(kFieldColumn, 17, value, shown, ok, store::MaxMoney);
    if (!ok) return;
    record.amount = ShownAmount(isAsset, value);
    ui::SetScheme(4);
    platform::WriteAt(15, 21, "Are these values correct?   Y/N");
    unsigned char key = ui::ReadKeyPress();
    if (key == 'y' || key == 'Y') {
      flag = true;
      return;
    }
  }
}

}  // namespace income
