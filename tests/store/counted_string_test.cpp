// Counted strings: only the counted characters are read, a damaged length
// never reads past the field, and writes leave no stale bytes behind.
#include <gtest/gtest.h>

#include <vector>

#include "store/counted_string.h"

namespace {

TEST(CountedString, ReadsExactlyTheCountedCharacters) {
  // Capacity 4, then a byte of the next field that must never show up.
  struct Case {
    std::vector<uint8_t> bytes;
    std::string text;
  } cases[] = {
      {{3, 'A', 'B', 'C', 'D', 'Z'}, "ABC"},
      {{0, 'A', 'B', 'C', 'D', 'Z'}, ""},
      {{4, 'A', 'B', 'C', 'D', 'Z'}, "ABCD"},
      {{5, 'A', 'B', 'C', 'D', 'Z'}, "ABCD"},    // damaged length
      {{255, 'A', 'B', 'C', 'D', 'Z'}, "ABCD"},  // damaged length
      {{2, 0, 0xB3, 'x', 'x', 'Z'}, std::string("\0\xB3", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(store::DecodeCountedString(c.bytes.data(), 4), c.text);
}

TEST(CountedString, WriteCutsAtCapacityAndZeroesTheRest) {
  struct Case {
    std::string text;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"AB", {2, 'A', 'B', 0, 0}},
      {"", {0, 0, 0, 0, 0}},
      {"ABCD", {4, 'A', 'B', 'C', 'D'}},
      {"ABCDEFG", {4, 'A', 'B', 'C', 'D'}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> field = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0x77};
    store::EncodeCountedString(c.text, 4, field.data());
    EXPECT_EQ(std::vector<uint8_t>(field.begin(), field.begin() + 5), c.bytes) << c.text;
    EXPECT_EQ(field[5], 0x77) << "wrote past the field";
  }
}

}  // namespace
