// Key scripts for the holdings screens, and the soundness check every test
// runs after an operation.
#pragma once
#include <string>

#include "check/check.h"
#include "platform/paths.h"

namespace holdings_test {

// Symbol and name of "Purchase a New Stock", confirmed.
inline std::string NewStockKeys(const std::string& symbol, const std::string& name) {
  return symbol + "<Enter>" + name + "<Enter>y";
}

// "3/15/89" as the three fields of a date form.
inline std::string DateKeys(const std::string& date) {
  std::string keys;
  size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    size_t slash = date.find('/', from);
    keys += date.substr(from, slash - from) + "<Enter>";
    from = slash + 1;
  }
  return keys;
}

// The purchase form: date, total cost, commission, shares, dividend, confirmed.
inline std::string PurchaseKeys(const std::string& date, const std::string& cost, const std::string& commission,
                                const std::string& shares, const std::string& dividend) {
  return DateKeys(date) + cost + "<Enter>" + commission + "<Enter>" + shares + "<Enter>" + dividend + "<Enter>y";
}

// The sale form: date, gross proceeds, commission, shares, confirmed.
inline std::string SaleKeys(const std::string& date, const std::string& proceeds, const std::string& commission,
                            const std::string& shares) {
  return DateKeys(date) + proceeds + "<Enter>" + commission + "<Enter>" + shares + "<Enter>y";
}

// "<Down>" n times: moves a menu bar n items on.
inline std::string Downs(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "<Down>";
  return s;
}

inline std::string Faults(const check::CheckResult& r) {
  std::string s;
  for (const std::string& f : r.faults) s += f + "\n";
  return s;
}

// The data set under hostDir passes every check.
#define EXPECT_SOUND(hostDir)                                                          \
  do {                                                                                 \
    check::CheckResult sound_ = check::CheckDataSet(platform::DosFromHost(hostDir)); \
    EXPECT_TRUE(sound_.Sound()) << holdings_test::Faults(sound_);                      \
  } while (0)

}  // namespace holdings_test
