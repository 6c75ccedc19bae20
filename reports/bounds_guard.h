// A stored figure beyond what any form takes was not made by the program: the
// reports take it as damage to its file, before any sum or sort key made
// from it leaves the 6-byte real's range.
#pragma once
#include "store/bounds.h"
#include "ui/pickers.h"

namespace reports {

// True when every figure of r is within its bound; otherwise the damaged-file
// message for fileName, and false.
template <class R> bool WithinBounds(const R& r, const char* fileName) {
  if (!store::OutOfBounds(r)) return true;
  ui::EndForDamage(fileName, "a value out of range");
  return false;
}

}  // namespace reports
