// The graphics screen as a PNG picture: an indexed image of the colours the
// pixels show, written fast (little compression) so that a snapshot at every
// key wait costs next to nothing.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/graphics_state.h"

namespace platform {
using gstate::G;

bool WritePng(const std::string& hostPath) {
  gstate::State& g = G();
  // With width 0 there is no screen to write, either before InitGraph or after CloseGraph.
  if (g.width == 0) return false;
  std::FILE* f = std::fopen(hostPath.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(f);
    return false;
  }
  // At four bits a pixel, each byte holds two pixels, so 640 pixels take 320 bytes; an odd width
  // rounds up.
  std::vector<png_byte> row(static_cast<size_t>(g.width + 1) / 2);
  // libpng jumps back here on an error during writing. The structures are freed, the file is
  // closed, and false is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  // Fastest compression and no row filter keep each snapshot cheap, at the cost of size.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_IHDR(png, info, static_cast<png_uint_32>(g.width), static_cast<png_uint_32>(g.height), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // The palette comes from ShownColour, so the picture shows the background colour for value 0 and
  // white and black on the two-colour adapter.
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    std::uint32_t rgb = ShownColour(i);
    palette[i] = png_color{static_cast<png_byte>(rgb >> 16), static_cast<png_byte>(rgb >> 8),
                           static_cast<png_byte>(rgb)};
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int y = 0; y < g.height; ++y) {
    const std::uint8_t* src = &g.pixels[static_cast<size_t>(y) * g.width];
    // The left pixel goes in the high nibble. An odd width pads the last low nibble with 0. Values
    // fit in four bits because Plot masks them with maxColour.
    for (int x = 0; x < g.width; x += 2)
      row[x / 2] = static_cast<png_byte>((src[x] << 4) | (x + 1 < g.width ? src[x + 1] : 0));
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // fclose's result counts, so a failed final flush reports false.
  return std::fclose(f) == 0;
}

std::string SnapshotAtKeyWait() {
  const char* dir = std::getenv("TALLIMER_SNAPSHOTS");
  if (!dir || !*dir || !InGraphicsMode()) return "";
  char name[32];
  // The count rises even when the write fails, so the numbers can skip. The first name is
  // snapshot-0001.png, and the name is returned without the directory.
  std::snprintf(name, sizeof name, "snapshot-%04d.png", ++G().snapshotCount);
  return WritePng(std::string(dir) + "/" + name) ? name : "";
}

}  // namespace platform
