// Key-script text for a key stream, and the rewrite that keeps random keys
// from naming a database path outside the run's directory.
#include "fuzz/keys.h"

#include <algorithm>
#include <stdexcept>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "store/file_set.h"

namespace fuzz {
namespace {

namespace key = platform::key;

struct NamedScan {
  int scan;
  const char* name;
};

constexpr NamedScan kScans[] = {
    {key::Up, "<Up>"},     {key::Down, "<Down>"}, {key::Left, "<Left>"}, {key::Right, "<Right>"},
    {key::Home, "<Home>"}, {key::End, "<End>"},   {key::PgUp, "<PgUp>"}, {key::PgDn, "<PgDn>"},
    {key::Ins, "<Ins>"},   {key::Del, "<Del>"},   {59, "<F1>"},          {60, "<F2>"},
    {61, "<F3>"},          {62, "<F4>"},          {63, "<F5>"},          {64, "<F6>"},
    {65, "<F7>"},          {66, "<F8>"},          {67, "<F9>"},          {68, "<F10>"},
};

const char* ScanName(int scan) {
  for (const NamedScan& s : kScans)
    if (s.scan == scan) return s.name;
  return nullptr;
}

std::string OneKey(int k) {
  switch (k) {
    case key::Enter: return "<Enter>\n";
    case key::Esc: return "<Esc>";
    case key::Backspace: return "<Backspace>";
    case key::Tab: return "<Tab>";
    case '<': return "<lt>";
    default: break;
  }
  if (k < 128) return std::string(1, static_cast<char>(k));
  return platform::Cp437ToUtf8(static_cast<unsigned char>(k));
}

// Length of the line being typed, as the line editor would hold it.
struct LineModel {
  int length = 0;
  bool scanNext = false;
  bool helpOpen = false;  // F1 showed the help screen: the next key only closes it

  void Take(int k) {
    if (helpOpen) {
      helpOpen = false;
      return;
    }
    if (scanNext) {
      scanNext = false;
      helpOpen = k == key::F1;
      return;
    }
    if (k == 0) scanNext = true;
    else if (k == key::Enter || k == key::Esc) length = 0;
    else if (k == key::Backspace || k == 127) length = std::max(0, length - 1);
    else if (k >= 32) length = std::min(length + 1, store::MaxPathLength);
  }
};

}  // namespace

bool Typeable(int code) { return code >= 0 && code <= 255 && code != '\n'; }

std::string ToScript(const Keys& keys, int markEvery) {
  std::string out;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!Typeable(keys[i])) throw std::invalid_argument("untypeable key " + std::to_string(keys[i]));
    const char* named = keys[i] == 0 && i + 1 < keys.size() ? ScanName(keys[i + 1]) : nullptr;
    out += named ? std::string(named) : OneKey(keys[i]);
    if (named) ++i;
    if (markEvery > 0 && (i + 1) % markEvery == 0) out += "<Screen>";
  }
  return out;
}

// Why this is enough: "Set Path To:" accepts only an empty line (the path in
// use, the run's own directory), a drive letter and a colon, or a line that
// starts with "/" (a host path). The prompt comes after Return on a menu item
// and again after the Return that ends a refused line, so its line always
// starts right after a Return. So we never type a colon, and never type "/"
// while the line since the last Return may be empty. The line model follows
// the line editor (Backspace and Delete take one character back, Esc clears,
// at most 80 characters, 0 makes the next code a scan code) and never counts
// more than the editor holds; a scan code that is a control key becomes a
// letter, so it cannot end or clear a line whatever reads it; so does the key
// that closes a help screen, which the line never sees.
void MakePathSafe(Keys& keys) {
  std::erase_if(keys, [](int k) { return !Typeable(k); });
  LineModel line;
  for (int& k : keys) {
    if (line.helpOpen) k = 'A';
    if (k == ':') k = ';';
    if (line.scanNext && (k < 32 || k == 127)) k = 'A';
    if (k == '/' && line.length == 0) k = '1';
    line.Take(k);
  }
}

}  // namespace fuzz
