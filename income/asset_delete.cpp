// Deleting an asset or a liability: the record is shown on its own screen
// and, once confirmed, its followers move down one place and the file is cut.
#include <string>
#include <vector>

#include "income/assets.h"
#include "platform/screen.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace income {
namespace {

void ShowRecord(bool isAsset, const store::AssetRecord& a) {
  ui::SetScheme(1);
  platform::ClrScr();
  platform::TextColor(4 + platform::Blink);
  platform::WriteAt(34, 1, "D E L E T E");
  ui::SetScheme(1);
  platform::WriteAt(29, 5, isAsset ? "  Selected Asset Is:" : "Selected Liability Is:");
  platform::WriteAt(13, 7, "Account Number");
  platform::WriteAt(28, 7, "Description ");
  platform::WriteAt(53, 7, isAsset ? "Asset Amount" : "Liability Amount");
  platform::WriteAt(13, 9, a.account);
  platform::WriteAt(28, 9, a.description);
  platform::WriteAt(53, 9, platform::FormatReal(ShownAmount(isAsset, a.amount), 12, 2));
}

}  // namespace

void DeleteAsset(bool isAsset) {
  store::AssetRecord record;
  int recNo = SelectAsset(isAsset, isAsset ? "Delete Asset " : "Delete Liability ", record);
  if (recNo == 0) return;
  ShowRecord(isAsset, record);
  ui::SetScheme(4);
  platform::WriteAt(16, 14, "ARE YOU SURE YOU WANT TO DELETE THIS RECORD?  Y/N");
  unsigned char key = ui::ReadKeyPress();
  if (key != 'y' && key != 'Y') return;

  ReopenAssets();
  int count = 0;
  if (!AssetCount(count)) return;
  store::AssetRecord header;
  store::ReadRecord(Assets, 0, header);
  store::SetHeaderCount(header, count - 1);
  store::WriteRecord(Assets, 0, header);
  // The followers move byte for byte, in one transfer each way.
  long moving = count - recNo;
  if (moving > 0) {
    std::vector<char> tail(static_cast<size_t>(moving) * store::RecordSize<store::AssetRecord>);
    platform::Seek(Assets, recNo + 1);
    platform::ReadRecords(Assets, moving, tail.data());
    platform::Seek(Assets, recNo);
    platform::WriteRecords(Assets, moving, tail.data());
  }
  platform::Seek(Assets, count);
  platform::Truncate(Assets);
  ReopenAssets();
}

}  // namespace income
