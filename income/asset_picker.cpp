// The picker over one portfolio's assets or liabilities: pages of up to 30
// descriptions in file order, "Next Page" and "First Page" between them.
#include <array>
#include <string>

#include "income/assets.h"
#include "platform/screen.h"
#include "store/file_set.h"
#include "store/record_io.h"
#include "ui/key_press.h"
#include "ui/menu.h"

namespace income {
namespace {

constexpr int kMaxItems = 30;

void ShowNoRecords() {
  ui::SetScheme(4);
  platform::ClrScr();
  platform::WriteAt(15, 10, "YOU HAVE NO ASSET/LIABILITY RECORDS TO UPDATE OR DELETE");
  platform::WriteAt(20, 15, "Press Any Key To Continue");
  ui::ReadKeyPress();
}

void ShowNoneOfKind(bool isAsset, int portfolio) {
  ui::SetScheme(4);
  platform::ClrScr();
  platform::WriteAt(5, 12, std::string(isAsset ? "You have no Assets in Portfolio " : "You have no Liabilities in Portfolio ") +
                               store::Directory.names[portfolio]);
  platform::WriteAt(22, 16, "Press any Key to Continue");
  ui::ReadKeyPress();
}

// One page from record from on into the menu buffer and recOf; returns the
// item count. more: item 30 is "Next Page" and recOf[30] the record it
// displaced, which heads the next page.
int BuildPage(bool isAsset, int portfolio, int count, bool firstPage, int from,
              std::array<int, kMaxItems + 1>& recOf, bool& more) {
  int items = 0;
  if (!firstPage) {
    ui::MenuBuffer.items[++items] = "First Page";
    recOf[items] = 0;
  }
  int r = from;
  store::AssetRecord a;
  for (; r <= count && items < kMaxItems; ++r) {
    store::ReadRecord(Assets, r, a);
    if (a.portfolio != portfolio || (a.amount >= 0) != isAsset) continue;
    ui::MenuBuffer.items[++items] = a.description;
    recOf[items] = r;
  }
  more = items == kMaxItems && r <= count;
  if (more) ui::MenuBuffer.items[kMaxItems] = "Next Page";
  return items;
}

}  // namespace

int SelectAsset(bool isAsset, const std::string& title, store::AssetRecord& record) {
  ReopenAssets();
  int count = 0;
  if (!AssetCount(count)) return 0;
  if (count == 0) {
    ShowNoRecords();
    return 0;
  }
  int portfolio = ChooseFolio(title + "In");
  std::array<int, kMaxItems + 1> recOf{};
  bool firstPage = true;
  int from = 1;
  for (;;) {
    bool more = false;
    int items = BuildPage(isAsset, portfolio, count, firstPage, from, recOf, more);
    if (items == 0) {
      ShowNoneOfKind(isAsset, portfolio);
      return 0;
    }
    ui::MenuBuffer.title = title;
    int choice = ui::MenuBar(items);
    if (!firstPage && choice == 1) {
      firstPage = true;
      from = 1;
    } else if (more && choice == kMaxItems) {
      firstPage = false;
      from = recOf[kMaxItems];
    } else {
      store::ReadRecord(Assets, recOf[choice], record);
      return recOf[choice];
    }
  }
}

}  // namespace income
