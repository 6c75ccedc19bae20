// Build-time converter: a public-domain stroke font in the JHF text form
// (one glyph per character from the blank on, coordinates as letters offset
// from 'R', " R" lifting the pen) into the program's stroked font file.
//   gen-fonts INPUT.jhf OUTPUT NAME PIXELS
// NAME is the font's name in the file ("small" or "triplex"); PIXELS the
// capital height in pixels at size 4.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int kBaseline = 9;   // the source's baseline row
constexpr int kCapTop = -12;   // the top of its capitals
constexpr int kLowest = 16;    // the foot of its descenders

struct Glyph {
  int advance = 0;                 // right - left bearing
  std::vector<signed char> points;  // as in the output file
};

bool ParseGlyph(const std::string& body, int count, Glyph& g) {
  if (static_cast<int>(body.size()) < 2 * count || count < 1) return false;
  int left = body[0] - 'R', right = body[1] - 'R';
  g.advance = right - left;
  for (int i = 1; i < count; ++i) {
    char cx = body[2 * i], cy = body[2 * i + 1];
    if (cx == ' ' && cy == 'R') {
      g.points.push_back(-128);
      g.points.push_back(0);
      continue;
    }
    g.points.push_back(static_cast<signed char>(cx - 'R' - left));
    g.points.push_back(static_cast<signed char>(kBaseline - (cy - 'R')));
  }
  g.points.push_back(-127);
  g.points.push_back(0);
  return true;
}

// Glyph records may run over several lines: a record is complete when it
// holds the count's characters.
bool ReadGlyphs(const std::string& path, std::vector<Glyph>& glyphs) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line, record;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    record += line;
    if (record.size() < 8) continue;
    int count = std::atoi(record.substr(5, 3).c_str());
    if (static_cast<int>(record.size()) - 8 < 2 * count) continue;
    Glyph g;
    if (!ParseGlyph(record.substr(8), count, g)) return false;
    glyphs.push_back(g);
    record.clear();
  }
  return !glyphs.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: gen-fonts INPUT.jhf OUTPUT NAME PIXELS\n";
    return 2;
  }
  std::vector<Glyph> glyphs;
  if (!ReadGlyphs(argv[1], glyphs)) {
    std::cerr << "gen-fonts: cannot read the glyphs of " << argv[1] << "\n";
    return 1;
  }
  if (glyphs.size() > 224) glyphs.resize(224);
  std::string name = argv[3];
  std::vector<unsigned char> table, strokes;
  for (const Glyph& g : glyphs) {
    table.push_back(static_cast<unsigned char>(strokes.size() & 255));
    table.push_back(static_cast<unsigned char>(strokes.size() >> 8));
    table.push_back(static_cast<unsigned char>(g.advance));
    strokes.insert(strokes.end(), g.points.begin(), g.points.end());
  }
  std::vector<unsigned char> out = {'T', 'S', 'F', '1'};
  for (size_t i = 0; i < 8; ++i) out.push_back(i < name.size() ? static_cast<unsigned char>(name[i]) : 0);
  out.push_back(32);
  out.push_back(static_cast<unsigned char>(glyphs.size()));
  out.push_back(kBaseline - kCapTop);
  out.push_back(kLowest - kBaseline);
  out.push_back(static_cast<unsigned char>(std::atoi(argv[4])));
  out.push_back(0);
  out.push_back(static_cast<unsigned char>(strokes.size() & 255));
  out.push_back(static_cast<unsigned char>(strokes.size() >> 8));
  out.insert(out.end(), table.begin(), table.end());
  out.insert(out.end(), strokes.begin(), strokes.end());
  std::ofstream o(argv[2], std::ios::binary);
  o.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!o) {
    std::cerr << "gen-fonts: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
