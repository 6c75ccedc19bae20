// What the case generator types: keys, menu choices and the values the forms
// ask for, drawn from one random engine so that a seed replays.
#pragma once
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "fuzz/book.h"
#include "fuzz/keys.h"

namespace fuzz {

struct Typist {
  std::mt19937 rng;
  Keys keys;
  Book book;                         // the data set as the keys so far leave it
  Book backup;                       // as the ".bak" files hold it
  bool damaged = false;              // the data set has a fault: no backup or purge takes it
  bool backupDamaged = false;        // the backups have one: no restore takes them
  std::vector<std::string> symbols;  // a few per case, so that purchases meet again
};

struct Date {
  int month = 1, day = 1, year = 89;
};

int Pick(Typist& t, int lo, int hi);
bool Chance(Typist& t, double p);
// The index of one weight, chosen in proportion to the weights.
int OneOf(Typist& t, std::initializer_list<int> weights);

void Key(Typist& t, int code);
void Extended(Typist& t, int scan);
void Type(Typist& t, const std::string& text);
// text and Return.
void Field(Typist& t, const std::string& text);
// Moves a menu bar from item 1 to item n (columns of ten) and chooses it.
void Item(Typist& t, int n);
void Yes(Typist& t);

std::string Digits(Typist& t, int minLength, int maxLength);
std::string Symbol(Typist& t);
std::string StockName(Typist& t);
std::string FolioName(Typist& t);

// Form fields; each now and then first gets a text the form refuses, then
// the value.
Date DateFields(Typist& t);
void MoneyField(Typist& t);
void SharesField(Typist& t, double shares);
// Near the largest 6-byte real: a split or a purchase more can take it beyond.
constexpr double kHugeShares = 1e38;
double ShareCount(Typist& t);      // a count to buy: whole mostly, sometimes eighths or huge
std::string SharesText(double shares);

void RandomKey(Typist& t);         // any one of the keys the fuzzer knows, Ctrl-C aside

}  // namespace fuzz
