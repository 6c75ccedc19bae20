// Report streams: "con" writes to the text screen, "lpt1" to the printer
// target the user configured (a file each report is appended to, or a pipe).
#include "platform/printer.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/screen.h"

namespace platform {

void OpenTextStream(TextStream& s, const std::string& name) {
  s = TextStream{};
  s.name = name;
  if (name == "con") {
    s.toScreen = true;
    return;
  }
  const char* target = std::getenv("TALLIMER_PRINTER");
  std::string t = target && *target ? target : "lpt1.prn";
  if (t[0] == '|') {
    // The user's own printer command, run as configured.
    s.isPipe = true;
    s.fp = popen(t.c_str() + 1, "w");
  } else {
    s.fp = std::fopen(t.c_str(), "ab");
  }
  if (!s.fp) IoFail(ioerr::AccessDenied, t);
}

void StreamWrite(TextStream& s, std::string_view text) {
  if (s.toScreen) {
    Write(text);
    return;
  }
  if (!s.fp) IoFail(ioerr::NotOpen, s.name);
  if (std::fwrite(text.data(), 1, text.size(), s.fp) != text.size()) IoFail(ioerr::WriteFailed, s.name);
}

void StreamWriteLn(TextStream& s, std::string_view text) {
  StreamWrite(s, text);
  StreamWrite(s, "\r\n");  // DOS line ends on the printer too
}

void CloseTextStream(TextStream& s) {
  if (!s.fp) return;
  int r = s.isPipe ? pclose(s.fp) : std::fclose(s.fp);
  s.fp = nullptr;
  if (r != 0 && !s.isPipe) IoFail(ioerr::WriteFailed, s.name);
}

}  // namespace platform
