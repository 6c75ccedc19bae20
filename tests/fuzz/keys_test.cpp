// The key streams themselves: their scripts type back the same keys, and no
// line typed after a Return can name a database path, whatever the stream.
#include <gtest/gtest.h>

#include <random>

#include "fuzz/generator.h"
#include "fuzz/keys.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "store/file_set.h"
#include "support/support.h"

namespace {

fuzz::Keys Parsed(const std::string& script) {
  std::vector<int> keys;
  std::string error;
  EXPECT_TRUE(platform::headless::ParseKeyScript(script, keys, error)) << error;
  std::erase(keys, platform::headless::ScreenMark);
  return keys;
}

// Streams made to break the rule: slashes and colons among Returns,
// Backspaces, Esc and stray extended-key codes.
fuzz::Keys Hostile(unsigned seed) {
  const int alphabet[] = {'/', '/', ':', 'c', 'a', 13, 13, 8, 127, 27, 0, 'H', '\\'};
  std::mt19937 rng(seed);
  fuzz::Keys keys;
  for (int i = 0; i < 400; ++i) keys.push_back(alphabet[rng() % std::size(alphabet)]);
  return keys;
}

// Reads one line with the program's line editor from every Return on (and
// from the start); counts the lines a path prompt would take as a path.
int PathLines(const fuzz::Keys& keys) {
  int found = 0;
  for (size_t i = 0; i <= keys.size(); ++i) {
    if (i > 0 && keys[i - 1] != platform::key::Enter) continue;
    fuzz::Keys rest(keys.begin() + static_cast<long>(i), keys.end());
    std::erase(rest, fuzz::CtrlC);  // would end this test program
    testing_support::StartScreen();
    platform::headless::QueueRaw(rest);
    try {
      std::string line = platform::ReadLine(store::MaxPathLength);
      if ((!line.empty() && line[0] == '/') || line.find(':') != std::string::npos) ++found;
    } catch (const platform::headless::OutOfKeys&) {
    }
  }
  return found;
}

TEST(FuzzKeys, ScriptsTypeBackTheSameKeys) {
  fuzz::Keys keys;
  for (int b = 0; b < 256; ++b)
    if (fuzz::Typeable(b)) keys.push_back(b);
  for (int scan : {72, 80, 59, 68, 83, 13}) keys.insert(keys.end(), {0, scan});
  EXPECT_EQ(Parsed(fuzz::ToScript(keys)), keys);
  EXPECT_EQ(Parsed(fuzz::ToScript(keys, 7)), keys);
  fuzz::Case c = fuzz::MakeCase(7);
  EXPECT_EQ(Parsed(fuzz::ToScript(c.keys, 10)), c.keys);
}

TEST(FuzzKeys, NoLineAfterAReturnNamesADatabasePath) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    fuzz::Keys keys = Hostile(seed);
    EXPECT_GT(PathLines(keys), 0) << "seed " << seed;  // the streams do try
    fuzz::MakePathSafe(keys);
    EXPECT_EQ(PathLines(keys), 0) << "seed " << seed;
  }
  for (unsigned seed = 1; seed <= 5; ++seed) EXPECT_EQ(PathLines(fuzz::MakeCase(seed).keys), 0) << "seed " << seed;
}

TEST(FuzzKeys, CasesReplayFromTheirSeed) {
  EXPECT_EQ(fuzz::MakeCase(42).keys, fuzz::MakeCase(42).keys);
  EXPECT_NE(fuzz::MakeCase(42).keys, fuzz::MakeCase(43).keys);
}

}  // namespace
