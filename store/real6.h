// The 6-byte real in which every amount, price, share count, volume and date
// key is stored: decoding, nearest-value encoding, and the program end for a
// value that does not fit.
#pragma once
#include <cstdint>
#include <string>

namespace store {

constexpr int Real6Size = 6;

// Never fails: exponent byte 0 reads as 0.0 whatever the other bytes hold.
double DecodeReal6(const uint8_t in[Real6Size]);

// Writes the nearest 6-byte real (ties to even). Magnitudes below the
// smallest exponent become 0.0. Returns false, leaving out unspecified, for
// NaN, infinities and magnitudes beyond the largest exponent.
bool EncodeReal6(double v, uint8_t out[Real6Size]);

// v as it reads back after being stored; values that cannot be stored come
// back unchanged (the write refuses them).
double RoundToReal6(double v);

// The double nearest the decimal of the fewest significant digits that
// stores back to the same 6-byte real as v: the stored 68.45 is
// 68.44999999995343 as a double, and this gives 68.45. Values that cannot be
// stored come back unchanged.
double ShortestReal6(double v);

// That decimal written plainly, without an exponent.
std::string PlainDecimal(double v);

// Ends the program when a record holding an unstorable value was about to be
// written to fileName; the exit status is the run-time error number of a
// floating point overflow.
constexpr int RangeExitCode = 205;
[[noreturn]] void RangeFail(const std::string& fileName);

}  // namespace store
