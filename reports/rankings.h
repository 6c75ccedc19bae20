// The annualised return of the performance rankings.
#pragma once
#include "platform/files.h"
#include "store/records.h"

namespace reports {

// The return in percent over the last weeks (1 to 51) from the holding's
// history and its first lot's indicated dividend; available false when it
// cannot be computed. False when a link or the newest week is damaged (the
// user was told).
bool AnnualizedReturn(int weeks, const store::SecurityRecord& h, platform::RecordFile& pursale,
                      platform::RecordFile& stkhis, double& percent, bool& available);

}  // namespace reports
