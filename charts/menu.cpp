// The charts menu: one entry per chart; graphics are set up the first time
// it is entered when start-up has not done so.
#include "charts/charts.h"
#include "charts/plot.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "ui/menu.h"

namespace charts {

void ChartsMenu() {
  if (!Graphics.ready) {
    GraphicsInit();
    platform::RestoreCrtMode();
  }
  for (;;) {
    int count = ui::SetMenuItems("C H A R T S   M E N U",
                                 {"Price/Volume Graph   ", "RP - Stock vs Index  ", "RP - Stock vs Stock  ",
                                  "RP - Index vs Index  ", "Stock/Index Correlate", "Index/Index Correlate",
                                  "Return to Main Menu  "});
    switch (ui::MenuBar(count)) {
      case 1: PriceVolumeChart(); break;
      case 2: RelativePerformanceChart(1); break;
      case 3: RelativePerformanceChart(2); break;
      case 4: RelativePerformanceChart(3); break;
      case 5: CorrelationChart(1); break;
      case 6: CorrelationChart(2); break;
      case 7:
        platform::ClrScr();
        return;
      default: break;
    }
  }
}

}  // namespace charts
