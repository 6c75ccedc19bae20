// Named text streams: "con" is the text screen, "lpt1" the printer, whose
// target is TALLIMER_PRINTER (a file path, or |command), lpt1.prn by default.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

struct TextStream {
  bool toScreen = false;
  bool isPipe = false;
  std::FILE* fp = nullptr;
  std::string name;
};

void OpenTextStream(TextStream& s, const std::string& name);  // "con" or "lpt1"
void StreamWrite(TextStream& s, std::string_view text);
void StreamWriteLn(TextStream& s, std::string_view text = {});
void CloseTextStream(TextStream& s);

}  // namespace platform
