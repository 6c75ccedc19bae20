// How a text cell is shown where the terminal lacks what the screen uses:
// colours become reverse video and bold, and box-drawing characters the
// locale cannot write become the terminal's own line-drawing set.
#include "platform/screen.h"
#include "platform/terminal/terminal.h"

namespace platform::terminal {

MonoLook MonoAttributes(int attr) {
  MonoLook look;
  look.reverse = ((attr >> 4) & 7) != 0;  // a coloured background marks the bar and the fields
  look.bold = (attr & 8) != 0;            // bright text: titles, prompts, warnings
  look.blink = (attr & Blink) != 0;
  return look;
}

char LineDrawingFor(unsigned char c) {
  switch (c) {
    case 196: case 205: return 'q';                       // horizontal
    case 179: case 186: return 'x';                       // vertical
    case 218: case 201: case 213: case 214: return 'l';   // top left
    case 191: case 187: case 184: case 183: return 'k';   // top right
    case 192: case 200: case 212: case 211: return 'm';   // bottom left
    case 217: case 188: case 190: case 189: return 'j';   // bottom right
    case 195: case 204: case 198: case 199: return 't';   // tee pointing right
    case 180: case 185: case 181: case 182: return 'u';   // tee pointing left
    case 194: case 203: case 209: case 210: return 'w';   // tee pointing down
    case 193: case 202: case 207: case 208: return 'v';   // tee pointing up
    case 197: case 206: case 215: case 216: return 'n';   // cross
    case 176: case 177: case 178: return 'a';             // shades
    case 219: return '0';                                 // full block
    case 249: case 250: case 254: return '~';             // bullet
    case 248: return 'f';                                 // degree
    case 241: return 'g';                                 // plus or minus
    case 24: case 30: return '-';                         // arrows up
    case 25: case 31: return '.';                         // arrows down
    case 26: case 16: return '+';                         // arrows right
    case 27: case 17: return ',';                         // arrows left
    default: return 0;
  }
}

}  // namespace platform::terminal
