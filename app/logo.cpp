// The first two screens of a run: the logo picture in graphics mode (which
// also sets the graphics up for the charts), then the framed title in text
// mode. Each waits for a key.
#include "app/logo.h"

#include <cstdint>
#include <string>
#include <vector>

#include "charts/plot.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/graphics_files.h"
#include "platform/version.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace app {
namespace {

constexpr int kRows = 116, kWords = 33;  // the picture: rows of 16-pixel words
constexpr long kLogoBytes = kRows * kWords * 2;

// The picture's words, row by row; the program ends when it cannot be read.
std::vector<uint16_t> ReadLogo() {
  const char* name = "Logo.wnd";
  std::string host = platform::FindDataFile(name);
  std::vector<char> bytes;
  if (host.empty()) platform::IoFail(platform::ioerr::FileNotFound, name);
  if (!platform::ReadWholeFile(host, bytes) || static_cast<long>(bytes.size()) < kLogoBytes)
    platform::IoFail(platform::ioerr::ReadPastEnd, name);
  std::vector<uint16_t> words(kRows * kWords);
  for (size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  return words;
}

}  // namespace

void LogoScreen() {
  const std::vector<uint16_t> logo = ReadLogo();
  charts::GraphicsInit();  // leaves the screen in graphics mode
  platform::SetTextJustify(platform::CenterText, platform::CenterText);
  const int cx = platform::GetMaxX() / 2, left = cx - 240, top = (platform::GetMaxY() - 199) / 2;
  platform::SetTextStyle(platform::TriplexFont, platform::HorizDir, 0);
  platform::OutTextXY(cx, 8, "Tallimer");
  platform::SetTextStyle(platform::DefaultFont, platform::HorizDir, 0);
  platform::OutTextXY(cx, 30, "Version " TALLIMER_VERSION);
  for (int r = 1; r <= kRows; ++r) {
    platform::MoveTo(left, top + r + 35);
    for (int c = 1; c <= kWords; ++c) {
      platform::SetLineStyle(platform::UserBitLn, logo[static_cast<size_t>((r - 1) * kWords + c - 1)], 1);
      platform::LineRel(15, 0);
    }
  }
  platform::SetLineStyle(platform::SolidLn, 0, platform::NormWidth);
  platform::ReadKey();
  platform::RestoreCrtMode();
}

void TitleScreen() {
  platform::TextColor(11);
  platform::GotoXY(1, 4);
  platform::WriteLn(std::string(25, ' ') + "Tallimer");
  platform::WriteAt(1, 7, std::string(35, ' ') + "Version " TALLIMER_VERSION);
  const std::string bar(74, static_cast<char>(205));
  platform::WriteAt(3, 3, static_cast<char>(201) + bar + static_cast<char>(187));
  platform::WriteAt(3, 22, static_cast<char>(200) + bar + static_cast<char>(188));
  for (int y = 4; y <= 21; ++y) {
    platform::WriteAt(3, y, std::string(1, static_cast<char>(186)));
    platform::WriteAt(78, y, std::string(1, static_cast<char>(186)));
  }
  platform::GotoXY(27, 25);
  platform::TextColor(7);
  // A key typed now ends the pause; it is still there for the key read below.
  for (int waited = 0; waited < 4000 && !platform::KeyPressed(); waited += 50) platform::Delay(50);
  platform::Write("PRESS ANY KEY TO CONTINUE");
  platform::ReadKey();
  platform::ClrScr();
}

}  // namespace app
