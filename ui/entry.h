// Field entry: dates as three two-digit fields, non-negative numbers in
// decimal or as stock-price fractions, with the program-wide conventions
// ("\" leaves the form, Return keeps a shown value on the first attempt).
#pragma once
#include <string>

namespace ui {

// Reads a date whose fields lie at (x, y), (x + 3, y), (x + 6, y). ok is true
// when all three were accepted. With confirm true on entry, asks "ARE THESE
// VALUES CORRECT?  Y/N" at (px, py) and returns the answer in confirm.
void EnterDate(int& month, int& day, int& year, bool& ok, bool showCurrent, bool& confirm,
               int x, int y, int px, int py);

// Reads a number of 0 or more in a 12-character field at (x, y); ok is false
// when the user left with "\". Shows values with 2 decimals.
void EnterNumber(int x, int y, double& value, bool showCurrent, bool& ok);
// The same with 3 decimals (share quantities when selling chosen lots).
void EnterNumber3(int x, int y, double& value, bool showCurrent, bool& ok);

// "12 3/8" gives 12.375; whole, numerator and denominator must all be > 0.
void ParseFraction(const std::string& text, double& value, bool& ok);

// The original's text-to-real conversion: optional sign, digits, optional
// point and digits, optional exponent, nothing else, within a 6-byte real's
// range. False for anything else.
bool ParseReal(const std::string& text, double& value);

}  // namespace ui
