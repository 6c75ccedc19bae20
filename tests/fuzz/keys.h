// Key streams of the random-key runs: DOS key codes as the program reads them,
// their key-script text, and the rewrite that keeps a run from naming a
// database path outside its own directory.
#pragma once
#include <string>
#include <vector>

namespace fuzz {

// One DOS key code (0 to 255) per read; an extended key is 0 and its scan code.
using Keys = std::vector<int>;

constexpr int CtrlC = 3;

// A code the key-script language can type (every byte but the line feed).
bool Typeable(int code);

// The key script typing keys; with markEvery > 0 a <Screen> mark after every
// markEvery keys (marks only dump the screen, they change nothing).
std::string ToScript(const Keys& keys, int markEvery = 0);

// Makes keys safe to type at "Set Path To:" (see keys.cpp) and leaves
// untypeable codes out.
void MakePathSafe(Keys& keys);

}  // namespace fuzz
