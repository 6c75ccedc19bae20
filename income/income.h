// The income and other-assets subsystem as the main menu sees it: dividend
// payments received, and the assets and liabilities held besides securities.
#pragma once

namespace income {

// Records one dividend payment for one holding: appended to "stkinc.dat" and
// linked at the end of that holding's income chain. All or nothing.
void RecordDividendIncome();

// Records, updates and deletes the assets and liabilities of "assets.dat";
// each change is all or nothing.
void OtherAssetsMenu();

}  // namespace income
