// Build-time generator of the logo picture: a framed emblem of rising bars
// under a trend arrow, 496 x 116 pixels, packed as 116 rows of 33 line
// patterns (16 pixels each, most significant bit first, each word starting
// on the last pixel of the one before).
//   gen-logo OUTPUT
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <vector>

namespace {

constexpr int kRows = 116, kWords = 33, kWidth = kWords * 15 + 1;

std::vector<bool> gPicture(kRows* kWidth, false);

void Set(int x, int y) {
  if (x >= 0 && y >= 0 && x < kWidth && y < kRows) gPicture[y * kWidth + x] = true;
}

void Box(int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) Set(x, y);
}

// A line of the given thickness, as a run of small squares.
void Thick(double x1, double y1, double x2, double y2, int t) {
  int steps = static_cast<int>(std::hypot(x2 - x1, y2 - y1)) + 1;
  for (int i = 0; i <= steps; ++i) {
    int x = static_cast<int>(std::lround(x1 + (x2 - x1) * i / steps));
    int y = static_cast<int>(std::lround(y1 + (y2 - y1) * i / steps));
    Box(x - t / 2, y - t / 2, x + (t - 1) / 2, y + (t - 1) / 2);
  }
}

void Draw() {
  Box(0, 0, kWidth - 1, 1);  // frame
  Box(0, kRows - 2, kWidth - 1, kRows - 1);
  Box(0, 0, 1, kRows - 1);
  Box(kWidth - 2, 0, kWidth - 1, kRows - 1);
  Box(20, 100, kWidth - 21, 101);  // ground
  for (int i = 0; i < 10; ++i) {    // bars, every other one hatched
    int x = 36 + i * 43, h = 16 + i * 7;
    if (i % 2 == 0) {
      Box(x, 100 - h, x + 25, 99);
    } else {
      Box(x, 100 - h, x + 25, 101 - h);
      Box(x, 100 - h, x + 1, 99);
      Box(x + 24, 100 - h, x + 25, 99);
      for (int y = 100 - h + 4; y < 100; y += 4) Box(x, y, x + 25, y);
    }
  }
  Thick(28, 88, 462, 14, 4);  // trend and its arrowhead
  Thick(462, 14, 444, 12, 4);
  Thick(462, 14, 452, 29, 4);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: gen-logo OUTPUT\n";
    return 2;
  }
  Draw();
  std::vector<unsigned char> out;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kWords; ++c) {
      unsigned word = 0;
      for (int i = 0; i < 16; ++i)
        if (gPicture[r * kWidth + c * 15 + i]) word |= 0x8000u >> i;
      out.push_back(static_cast<unsigned char>(word & 255));
      out.push_back(static_cast<unsigned char>(word >> 8));
    }
  std::ofstream o(argv[1], std::ios::binary);
  o.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!o) {
    std::cerr << "gen-logo: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
