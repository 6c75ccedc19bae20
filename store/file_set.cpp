// The program-wide file-set state, the file-name table, the database path
// (from the command line, the current directory or the user) and the
// open-and-check that tells whether the seven data files are there.
#include "store/file_set.h"

#include <cctype>
#include <sys/stat.h>
#include <vector>

#include "platform/files.h"
#include "platform/files_lock.h"
#include "platform/journal.h"
#include "platform/paths.h"
#include "store/record_io.h"

namespace store {

std::string DatabasePath;
std::array<std::string, 15> FileNames;
bool FilesPresent = false;
PortfolioDirectory Directory;
std::string FileProblem;
std::string RecoveryNote;
bool RecoveryUnsure = false;
bool LockDataSets = false;
std::string LockProblem;

namespace {

constexpr const char* kBareNames[15] = {
    "",            "portdir.dat", "portmas.dat", "pursale.dat", "stkhis.dat",
    "stkinc.dat",  "assets.dat",  "index.dat",   "portdir.bak", "portmas.bak",
    "pursale.bak", "stkhis.bak",  "stkinc.bak",  "assets.bak",  "index.bak"};

constexpr int kRecordSizes[8] = {0, 781, 39, 51, 1261, 25, 50, 340};

// FileExists opens with this record size; only the open matters.
constexpr int kProbeRecordSize = 128;

bool IsDriveLetter(char c) {
  char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u >= 'A' && u <= 'F';
}

}  // namespace

int RecordSizeOf(int id) { return kRecordSizes[id > DataFileCount ? id - DataFileCount : id]; }

std::string BareFileName(int id) { return kBareNames[id]; }

void SetFileNames() {
  for (int i = 1; i <= 14; ++i) FileNames[i] = kBareNames[i];
}

// Not cut to 80 characters: host directories run deeper than DOS ones, and a
// cut name can fall on its backup's name ("stkhis." for both), so a backup
// would empty the data file it copies.
void PrefixFileNames() {
  for (int i = 1; i <= 14; ++i) FileNames[i] = DatabasePath + FileNames[i];
  platform::ProtectFiles(std::vector<std::string>(FileNames.begin() + 1, FileNames.end()),
                         DatabasePath + JournalName);
  if (LockDataSets) LockProblem = platform::LockDataDirectory(DatabasePath, false);
}

PathOutcome SetDatabasePath() {
  bool fromArgument = platform::ParamCount() >= 1;
  DatabasePath = fromArgument ? platform::ArgumentToDos(platform::ParamStr(1)) : platform::GetDir();
  if (DatabasePath.empty()) return fromArgument ? PathNotShowable : NoCurrentDirectory;
  bool dosForm = NormalisePath();
  PrefixFileNames();
  return dosForm ? PathSet : PathNotDos;
}

bool NormalisePath() {
  if (DatabasePath.size() == 1)
    DatabasePath += ':';
  else if (DatabasePath.size() < 2 || DatabasePath[1] != ':')
    return false;
  else if (DatabasePath.back() != '\\')
    DatabasePath += '\\';
  return true;
}

namespace {

// A typed path as ValidatePath adjusts it, and the directory it makes ("" for
// none); false when the path is refused.
bool AdjustPath(std::string& path, std::string& directory) {
  directory.clear();
  if (path.empty()) return true;
  // A path typed the host's way names the same place on drive C:.
  if (path[0] == '/') path = platform::DosFromHost(path);
  if (path.size() == 1) return false;
  if (!IsDriveLetter(path[0]) || path[1] != ':') return false;
  if (path.size() == 2) return true;
  if (path[2] != '\\') return false;
  const size_t typedLength = path.size();
  if (path.back() == '\\') path.pop_back();
  if (typedLength > 3) directory = path;
  path += '\\';
  return true;
}

}  // namespace

bool ValidatePath() {
  std::string directory;
  if (!AdjustPath(DatabasePath, directory)) return false;
  // Already there, a parent missing or a refusal: the open-and-check that
  // follows shows whether the files can be found.
  if (!directory.empty()) (void)platform::TryMkDir(directory);
  return true;
}

std::string DirectoryToMake() {
  std::string path = DatabasePath, directory;
  if (!AdjustPath(path, directory) || directory.empty()) return "";
  std::string host = platform::HostPath(directory);
  struct stat st;
  if (!host.empty() && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "";
  return directory;
}

bool FileExists(const std::string& name) {
  platform::RecordFile f;
  if (platform::TryReset(f, name, kProbeRecordSize) != 0) return false;
  platform::Close(f);
  return true;
}

std::string FileDamage(int id, platform::RecordFile& f) {
  const int size = RecordSizeOf(id);
  const long bytes = platform::FileBytes(f), records = bytes / size;
  const std::string name = BareFileName(id);
  if (bytes % size != 0)
    return name + " is damaged: " + std::to_string(bytes) + " bytes are not whole " + std::to_string(size) +
           "-byte records";
  const int data = id > DataFileCount ? id - DataFileCount : id;
  if (data == PortDirDat) {
    if (records != 1) return name + " is damaged: " + std::to_string(records) + " records instead of 1";
    RecordBytes<PortfolioDirectory> raw;
    platform::Seek(f, 0);
    platform::Read(f, raw.data());
    int count = raw[RecordSize<PortfolioDirectory> - 1];
    if (count < 1 || count > MaxPortfolios)
      return name + " is damaged: portfolio count " + std::to_string(count) + " is not 1 to 30";
    return "";
  }
  if (data == IndexDat) {
    if (records > MaxRecords) return name + " is damaged: more records than can be numbered";
    return "";
  }
  if (records == 0) return name + " is damaged: no header record";
  int count = 0;
  switch (data) {
    case PortMasDat: ReadHeaderCount<SecurityRecord>(f, count); break;
    case PurSaleDat: ReadHeaderCount<LotRecord>(f, count); break;
    case StkHisDat: ReadHeaderCount<HistoryRecord>(f, count); break;
    case StkIncDat: ReadHeaderCount<IncomeRecord>(f, count); break;
    default: ReadHeaderCount<AssetRecord>(f, count); break;
  }
  if (count != records - 1)
    return name + " is damaged: header count " + std::to_string(count) + ", but " + std::to_string(records - 1) +
           " data records";
  return "";
}

void OpenAndCheckFiles() {
  FilesPresent = false;
  FileProblem.clear();
  // Another program's files, perhaps in the middle of its change: not even
  // its journal is ours to roll back.
  if (!LockProblem.empty()) {
    FileProblem = "The " + LockProblem.substr(4);
    return;
  }
  platform::Recovery recovery;
  if (!platform::InOperation()) recovery = platform::RecoverJournal();
  RecoveryNote = recovery.note;
  RecoveryUnsure |= recovery.unsure;
  for (int id = PortDirDat; id <= IndexDat; ++id) {
    platform::RecordFile f;
    if (platform::TryReset(f, FileNames[id], RecordSizeOf(id)) != 0) {
      // There but unusable is not the same as missing: say which and why.
      std::string why = platform::UnreadableBecause(FileNames[id]);
      if (!why.empty()) FileProblem = BareFileName(id) + " is there but cannot be read: " + why;
      return;
    }
    FileProblem = FileDamage(id, f);
    if (id == PortDirDat && FileProblem.empty()) ReadRecord(f, 0, Directory);
    platform::Close(f);
    if (!FileProblem.empty()) return;
  }
  FilesPresent = true;
}

}  // namespace store
