// The other-assets menu and the operations that add and change a record.
// "assets.dat" stays open while the menu runs and is opened again after each
// operation, once what it wrote is on the disk.
#include <algorithm>
#include <string>

#include "income/assets.h"
#include "income/income.h"
#include "platform/journal.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/menu.h"
#include "ui/pickers.h"

namespace income {

// Shared by every screen of the menu; each operation reopens it before its own work.
platform::RecordFile Assets;

void ReopenAssets() {
  platform::Reset(Assets, store::FileNames[store::AssetsDat], store::RecordSize<store::AssetRecord>);
}

bool AssetCount(int& count) {
  if (store::ReadHeaderCount<store::AssetRecord>(Assets, count)) return true;
  // EndForDamage tells the user, and the false return makes the caller end its operation.
  ui::EndForDamage("assets.dat", "a wrong record count");
  return false;
}

// The function is its own inverse. A stored liability of -250 is shown as 250, and a typed 250 is
// stored as -250; assets pass through unchanged.
double ShownAmount(bool isAsset, double amount) { return isAsset ? amount : -amount; }

int ChooseFolio(const std::string& title) {
  // A directory count of 0 or less is treated as one portfolio and returned without asking; a
  // count above MaxPortfolios is cut to it. Menu item k is portfolio number k.
  int count = std::clamp<int>(store::Directory.count, 1, store::MaxPortfolios);
  if (count == 1) return 1;
  ui::MenuBuffer.title = title;
  for (int k = 1; k <= count; ++k) ui::MenuBuffer.items[k] = store::Directory.names[k];
  return ui::MenuBar(count);
}

void OtherAssetsMenu() {
  ReopenAssets();
  for (;;) {
    // The instruction line stays as the main menu set it.
    int count = ui::SetMenuItems("OTHER ASSETS/LIABILITIES",
                                 {"RECORD A NEW ASSET     ", "RECORD A NEW LIABILITY ", "UPDATE AN ASSET        ",
                                  "UPDATE A LIABILITY     ", "DELETE AN ASSET        ", "DELETE A LIABILITY     ",
                                  "RETURN TO MAIN MENU    "});
    int choice = ui::MenuBar(count);
    // The last item is the return choice, and the menu leaves "assets.dat" closed.
    if (choice == count) {
      platform::Close(Assets);
      return;
    }
    platform::BeginOperation();
    switch (choice) {
      case 1: NewAsset(true); break;
      case 2: NewAsset(false); break;
      case 3: UpdateAsset(true); break;
      case 4: UpdateAsset(false); break;
      case 5: DeleteAsset(true); break;
      case 6: DeleteAsset(false); break;
      default: break;
    }
    platform::EndOperation();
    // Each operation runs between BeginOperation and EndOperation, and the file is reopened after
    // each one.
    ReopenAssets();
  }
}

void NewAsset(bool isAsset) {
  store::AssetRecord record;
  record.account = std::string(store::AccountLength, ' ');
  record.description = std::string(store::DescriptionLength, ' ');
  ReopenAssets();
  int count = 0;
  // The count check and the room check come before the form, so the user is not asked to type a
  // record that could not be stored.
  if (!AssetCount(count) || !ui::Room(Assets, 1, "assets.dat")) return;
  bool confirmed = false;
  AssetForm(isAsset, record, confirmed, isAsset ? "ENTER NEW ASSET " : "ENTER NEW LIABILITY");
  if (!confirmed) return;
  record.portfolio = static_cast<int16_t>(ChooseFolio("Add A/L To Which Folio"));
  // The new record is written before the header count is raised to cover it.
  store::WriteRecord(Assets, count + 1, record);
  store::AssetRecord header;
  store::ReadRecord(Assets, 0, header);
  store::SetHeaderCount(header, count + 1);
  store::WriteRecord(Assets, 0, header);
}

void UpdateAsset(bool isAsset) {
  store::AssetRecord record;
  int recNo = SelectAsset(isAsset, isAsset ? "Update Asset " : "Update Liability ", record);
  if (recNo == 0) return;
  // Starting true makes the form show the current values and keep them on Return. The record is
  // written back to its own number only when the user confirms.
  bool confirmed = true;
  AssetForm(isAsset, record, confirmed, isAsset ? "Enter Asset Data" : "Enter Liability Data");
  if (confirmed) store::WriteRecord(Assets, recNo, record);
}

}  // namespace income
