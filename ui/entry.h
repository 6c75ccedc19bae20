// Field entry: dates as three two-digit fields, non-negative numbers in
// decimal or as stock-price fractions, with the program-wide conventions
// ("\" leaves the form, Return keeps a shown value on the first attempt).
#pragma once
#include <string>

#include "store/bounds.h"

namespace ui {

// Reads a date whose fields lie at (x, y), (x + 3, y), (x + 6, y). ok is true
// when all three were accepted. A day past the month's end (2/31, or 2/29
// outside a leap year) is refused and the day asked again. With confirm true on entry, asks "ARE THESE
// VALUES CORRECT?  Y/N" at (px, py) and returns the answer in confirm.
void EnterDate(int& month, int& day, int& year, bool& ok, bool showCurrent, bool& confirm,
               int x, int y, int px, int py);

// Reads a number of 0 or more, and at most maximum (the bound of store/bounds.h
// for what the field holds; a larger one is refused with a message), in a
// 12-character field at (x, y); ok is false when the user left with "\".
// Shows values with 2 decimals.
void EnterNumber(int x, int y, double& value, bool showCurrent, bool& ok, double maximum = store::MaxMoney);
// The same with 3 decimals (share quantities when selling chosen lots).
void EnterNumber3(int x, int y, double& value, bool showCurrent, bool& ok, double maximum = store::MaxShares);

// A form's refusal of a value it cannot take: a beep and the reason on the
// message line (row 23); the caller then asks the same field again.
void Refuse(const std::string& reason);
// Blanks the message line once the field is accepted.
void ClearRefusal();

// Days in month (1 to 12) of the two-digit year, leap days counted as the
// year window reads the year.
int DaysInMonth(int month, int year);

// "12 3/8" gives 12.375; whole, numerator and denominator must all be > 0.
void ParseFraction(const std::string& text, double& value, bool& ok);

// The original's text-to-real conversion: optional sign, digits, optional
// point and digits, optional exponent, nothing else, within a 6-byte real's
// range. False for anything else.
bool ParseReal(const std::string& text, double& value);

}  // namespace ui
