// The check finds a price history's figures beyond their bounds on the
// stored bytes; it must name the same field as the bounds of the decoded
// record, for figures at, just past and far past each bound, of either sign,
// and for an exponent byte of 0 over any fraction (0.0).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "check/checker.h"
#include "store/bounds.h"
#include "store/real6.h"
#include "store/records.h"

namespace {

std::string Named(const char* field) { return field ? field : "(within)"; }

TEST(HistoryBounds, TheStoredBytesNameTheFieldTheDecodedRecordDoes) {
  const double price = store::MaxPrice, volume = store::MaxVolume;
  const double values[] = {0,          1,           -1,          price,       -price,     std::nextafter(price, 1e30),
                           price * (1 + 1e-11),     -price * (1 + 1e-11),    volume,     -volume,
                           volume * (1 + 1e-11),    1e30,        -1e30,       1e-30,      price / 2, volume * 2};
  std::mt19937 rng(7);
  for (int round = 0; round < 4000; ++round) {
    store::HistoryRecord h;
    h.symbol = "SYM";
    for (int w = 1; w <= store::WeekSlots; ++w) {
      // Mostly figures within, now and then one from the table.
      auto pick = [&]() { return rng() % 40 == 0 ? values[rng() % std::size(values)] : (rng() % 1000) / 8.0; };
      h.high[w] = pick();
      h.low[w] = pick();
      h.close[w] = pick();
      h.volume[w] = pick();
    }
    store::RecordBytes<store::HistoryRecord> bytes;
    ASSERT_TRUE(store::EncodeRecord(h, bytes));
    if (round % 5 == 0) bytes[11 + 6 * static_cast<size_t>(rng() % 208)] = 0;  // exponent 0 over a fraction
    store::HistoryRecord decoded;
    store::DecodeRecord(bytes, decoded);
    ASSERT_EQ(Named(check::HistoryOutOfBounds(bytes.data())), Named(store::OutOfBounds(decoded))) << "round " << round;
  }
}

}  // namespace
