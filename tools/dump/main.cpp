// tallimer-dump: prints every record of the seven data files under a database
// path as JSON Lines, and reports on standard error what makes a file
// unreadable to the program (missing, a partial record, a header count past
// the end). Files are read directly, so a damaged one never stops the dump.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/command_line.h"
#include "platform/files_lock.h"
#include "platform/paths.h"
#include "store/records.h"
#include "tools/dump/json_lines.h"

namespace dump {

namespace {

const char Usage[] =
    "usage: tallimer-dump [PATH]\n"
    "       tallimer-dump --help | --version\n"
    "Prints the records of the data files under PATH (default: the current\n"
    "directory) as JSON Lines; problems go to standard error.\n";

enum class Kind { Directory, Headed, Plain };

bool Report(const std::string& file, const std::string& what) {
  std::fprintf(stderr, "tallimer-dump: %s: %s\n", file.c_str(), what.c_str());
  return false;
}

// Prints the file's records; false when something is wrong with it.
template <class R> bool DumpFile(const std::string& dir, const std::string& name, Kind kind) {
  std::string dosName = dir + name;
  std::string host = platform::HostPath(dosName);
  std::FILE* fp = host.empty() ? nullptr : std::fopen(host.c_str(), "rb");
  if (!fp) return Report(name, "cannot open " + dosName);

  const long size = store::RecordSize<R>;
  store::RecordBytes<R> bytes;
  long records = 0;
  size_t got = 0;
  int firstCount = 0;  // the header count, or the directory's count
  while ((got = std::fread(bytes.data(), 1, bytes.size(), fp)) == bytes.size()) {
    R r;
    store::DecodeRecord(bytes, r);
    if (records == 0) {
      if constexpr (requires { store::HeaderCount(r); }) firstCount = store::HeaderCount(r);
      if constexpr (requires { r.count; }) firstCount = r.count;
    }
    std::string line = RecordLine(name, records, r);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    ++records;
  }
  bool failed = std::ferror(fp) != 0;
  std::fclose(fp);
  std::fflush(stdout);

  bool ok = true;
  if (failed) ok = Report(name, "read error after record " + std::to_string(records));
  if (got > 0)
    ok = Report(name, std::to_string(records * size + static_cast<long>(got)) +
                          " bytes is not a whole number of " + std::to_string(size) +
                          "-byte records (" + std::to_string(got) + " bytes left over)");
  if (kind == Kind::Directory) {
    if (records != 1) ok = Report(name, "holds " + std::to_string(records) + " records, not 1");
    if (records > 0 && (firstCount < 1 || firstCount > store::MaxPortfolios))
      ok = Report(name, "count " + std::to_string(firstCount) + " is outside 1 to 30");
  } else if (kind == Kind::Headed) {
    if (records == 0)
      ok = Report(name, "no header record");
    else if (firstCount < 0)
      ok = Report(name, "header count " + std::to_string(firstCount) + " is negative");
    else if (firstCount > records - 1)
      ok = Report(name, "header count " + std::to_string(firstCount) + " but the file holds " +
                            std::to_string(records - 1) + " data records");
  }
  return ok;
}

int Run(int argc, char** argv) {
  platform::cli::Parsed args;
  if (int status = platform::cli::Parse(argc, argv, "tallimer-dump", Usage, {}, args); status >= 0) return status;
  if (args.operands.size() > 1) return platform::cli::UsageError("tallimer-dump", Usage, "one PATH at most");
  const bool given = !args.operands.empty();
  std::string dir = platform::DatabaseDirArgument(given ? args.operands[0].c_str() : nullptr);
  if (dir.empty()) {
    // The name itself is not echoed: it may hold the very bytes a terminal acts on.
    std::fprintf(stderr, "tallimer-dump: %s\n",
                 given ? "PATH has a name code page 437 cannot show, or the current directory is gone"
                          : "the current directory is gone or has a name code page 437 cannot show");
    return 2;
  }
  if (!platform::ShareDataDirectory("tallimer-dump", dir)) return 2;
  bool ok = DumpFile<store::PortfolioDirectory>(dir, "portdir.dat", Kind::Directory);
  ok = DumpFile<store::SecurityRecord>(dir, "portmas.dat", Kind::Headed) && ok;
  ok = DumpFile<store::LotRecord>(dir, "pursale.dat", Kind::Headed) && ok;
  ok = DumpFile<store::HistoryRecord>(dir, "stkhis.dat", Kind::Headed) && ok;
  ok = DumpFile<store::IncomeRecord>(dir, "stkinc.dat", Kind::Headed) && ok;
  ok = DumpFile<store::AssetRecord>(dir, "assets.dat", Kind::Headed) && ok;
  ok = DumpFile<store::IndexRecord>(dir, "index.dat", Kind::Plain) && ok;
  return ok ? 0 : 1;
}

}  // namespace

}  // namespace dump

int main(int argc, char** argv) { return dump::Run(argc, argv); }
