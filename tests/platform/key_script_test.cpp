// The key script language of the headless front end.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"

using platform::headless::ParseKeyScript;
using platform::headless::ScreenMark;

namespace {

// Plain characters give their own code, and line breaks are layout that give nothing. Key names
// ignore case. Cursor and function keys give two codes, 0 then the scan code, so <Up> gives 0, 72.
// <lt> gives a literal '<', and a backslash is an ordinary character, not an escape.
TEST(KeyScript, ParsesCharactersNamesAndLayout) {
  struct Case {
    const char* script;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"ab", {'a', 'b'}},
      {"a\nb\r\n", {'a', 'b'}},
      {"<Enter><Esc><Backspace><Tab><Space>", {13, 27, 8, 9, 32}},
      {"<Up><Down><Left><Right>", {0, 72, 0, 80, 0, 75, 0, 77}},
      {"<Home><End><PgUp><PgDn><Ins><Del>", {0, 71, 0, 79, 0, 73, 0, 81, 0, 82, 0, 83}},
      {"<F1><F10>", {0, 59, 0, 68}},
      {"<lt>x>", {'<', 'x', '>'}},
      {"\\<Screen>y", {'\\', ScreenMark, 'y'}},
      {"<enter>", {13}},
      {"\xC3\xA9", {0x82}},  // é is 130 in code page 437
  };
  for (const Case& c : cases) {
    std::vector<int> keys;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(c.script, keys, error)) << c.script << ": " << error;
    EXPECT_EQ(keys, c.want) << c.script;
  }
}

// Each error message begins with the line and column of the bad token. These cases cover an
// unclosed name, an unknown name, a name split by a line end, F11, and a byte that is not valid
// UTF-8.
TEST(KeyScript, RefusesMalformedScriptsWithLineAndColumn) {
  struct Case {
    const char* script;
    const char* where;
  };
  const Case cases[] = {
      {"<Enter", "line 1, column 1"},
      {"ab\ncd<Bogus>", "line 2, column 3"},
      {"x<Enter\n>", "line 1, column 2"},
      {"\n\n  <F11>", "line 3, column 3"},
      {"\xFF", "line 1, column 1"},
  };
  for (const Case& c : cases) {
    std::vector<int> keys;
    std::string error;
    EXPECT_FALSE(ParseKeyScript(c.script, keys, error)) << c.script;
    // rfind(where, 0) == 0 holds only when the message starts with where.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.script << " gave: " << error;
  }
}

}  // namespace
