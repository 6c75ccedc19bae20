// Test data sets written byte by byte.
#include "data_set.h"

#include <cstdlib>
#include <filesystem>

#include "store/file_set.h"
#include "store/records.h"

namespace maintenance_test {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

void UseDirectory(const TempDir& d) { testing_support::UseDatabasePath(d.Dos()); }

void UseDriveD(const TempDir& d) {
  setenv("TALLIMER_DRIVE_D", d.path.c_str(), 1);
  testing_support::UseDatabasePath("D:\\");
}

void WriteSet(const TempDir& d, const std::string& ext, const std::string& name) {
  store::PortfolioDirectory dir = store::InitialDirectory();
  dir.names[1] = name;
  dir.names[2] = "SECOND";
  dir.count = 2;
  store::RecordBytes<store::PortfolioDirectory> bytes;
  store::EncodeRecord(dir, bytes);
  bytes[26 + 1 + 6] = 0xE5;   // past the end of "SECOND"
  bytes[26 * 29 + 3] = 0x7F;  // inside unused entry 30
  WriteFile(d.File("portdir." + ext), std::string(bytes.begin(), bytes.end()));
  unsigned seed = 7;
  for (char c : name) seed = seed * 31 + static_cast<unsigned char>(c);
  // Where each headed file keeps its count in record 0; -1 for "index.dat".
  const int countAt[8] = {0, 0, 33, 47, 1259, 23, 48, -1};
  for (int id = store::PortMasDat; id <= store::IndexDat; ++id) {
    // No holdings, so no chain leads into the filler records of
    // "pursale.dat" and the set stays sound. Filler income records would
    // stand in no chain, assets in no portfolio, histories and indexes in no
    // week: those files keep their header alone ("index.dat" has none).
    int records = id == store::PurSaleDat ? id + 1 : id == store::IndexDat ? 0 : 1;
    std::string content(static_cast<size_t>(store::RecordSizeOf(id) * records), '\0');
    for (char& c : content) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    if (countAt[id] >= 0) {
      content[countAt[id]] = static_cast<char>(records - 1);
      content[countAt[id] + 1] = 0;
    }
    std::string bare = store::BareFileName(id);
    WriteFile(d.File(bare.substr(0, bare.size() - 3) + ext), content);
  }
}

std::map<std::string, std::string> Snapshot(const TempDir& d) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(d.path))
    files[e.path().filename().string()] = e.is_regular_file() ? ReadFile(e.path().string()) : "<dir>";
  return files;
}

std::map<std::string, std::string> SetOf(const TempDir& d, const std::string& ext) {
  std::map<std::string, std::string> set;
  for (const auto& [file, bytes] : Snapshot(d))
    if (file.size() > ext.size() + 1 && file.ends_with("." + ext))
      set[file.substr(0, file.size() - ext.size() - 1)] = bytes;
  return set;
}

}  // namespace maintenance_test
