// What the other-assets menu shares with its screens: "assets.dat", open
// while the menu runs, and the operations on it. An asset is a record whose
// amount is 0 or more; a liability is stored with its amount negated.
#pragma once
#include <string>

#include "platform/files.h"
#include "store/records.h"

namespace income {

extern platform::RecordFile Assets;  // "assets.dat", 50-byte records, open while the menu runs

// Open (again) at the start, as every operation does before its work.
void ReopenAssets();
// The header count of Assets when it matches the file; otherwise ends the
// operation with "a wrong record count" and returns false.
bool AssetCount(int& count);
// The amount as the user sees and types it: a liability's turned positive.
double ShownAmount(bool isAsset, double amount);
// A portfolio chosen under title; portfolio 1, without asking, when it is
// the only one.
int ChooseFolio(const std::string& title);

void NewAsset(bool isAsset);
void UpdateAsset(bool isAsset);
void DeleteAsset(bool isAsset);
// The chosen record and its number; 0 when there was none to choose (the
// screen said why).
int SelectAsset(bool isAsset, const std::string& title, store::AssetRecord& record);
// Fills record from the form. flag in: its values are shown and Return keeps
// them; out: the user confirmed (false after "\").
void AssetForm(bool isAsset, store::AssetRecord& record, bool& flag, const std::string& title);

}  // namespace income
