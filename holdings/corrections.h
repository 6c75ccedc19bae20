// Corrections a security's issuer imposes on every holding of it: a new
// indicated dividend rate and an "x for y" stock split.
#pragma once

namespace holdings {

void RecordDividendRate();
void RecordStockSplit();

}  // namespace holdings
