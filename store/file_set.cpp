// The program-wide file-set state and the file-name table.
#include "store/file_set.h"

namespace store {

std::string DatabasePath;
std::array<std::string, 15> FileNames;
bool FilesPresent = false;
PortfolioDirectory Directory;

namespace {

constexpr const char* kBareNames[15] = {
    "",            "portdir.dat", "portmas.dat", "pursale.dat", "stkhis.dat",
    "stkinc.dat",  "assets.dat",  "index.dat",   "portdir.bak", "portmas.bak",
    "pursale.bak", "stkhis.bak",  "stkinc.bak",  "assets.bak",  "index.bak"};

constexpr int kRecordSizes[8] = {0, 781, 39, 51, 1261, 25, 50, 340};

}  // namespace

int RecordSizeOf(int id) { return kRecordSizes[id > DataFileCount ? id - DataFileCount : id]; }

void SetFileNames() {
  for (int i = 1; i <= 14; ++i) FileNames[i] = kBareNames[i];
}

void PrefixFileNames() {
  for (int i = 1; i <= 14; ++i) FileNames[i] = (DatabasePath + FileNames[i]).substr(0, MaxPathLength);
}

}  // namespace store
