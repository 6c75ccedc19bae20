// tallimer-export: the data set under PATH as a ledger or Beancount journal
// on standard output, or as CSV files in a directory, for the plain-text
// accounting tools. Reads only. Exit status 0 done, 1 the data set is
// damaged (the checker's faults on standard error, nothing exported), 2 a
// usage error or a PATH that cannot be named, 3 the output cannot be written.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "check/check.h"
#include "platform/files_lock.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "tools/export/book.h"
#include "tools/export/csv.h"
#include "tools/export/data_set.h"
#include "tools/export/names.h"

namespace {

const char Usage[] =
    "usage: tallimer-export [--format ledger|beancount|csv] [--portfolio N]... [--long-term MONTHS]\n"
    "                       [--output-dir DIR] [PATH]\n";

struct Options {
  std::string format = "ledger";
  std::vector<int> portfolios;
  int longTerm = 12;
  std::string outputDir;
  const char* path = nullptr;
};

int UsageError(const std::string& why) {
  if (!why.empty()) std::fprintf(stderr, "tallimer-export: %s\n", why.c_str());
  std::fputs(Usage, stderr);
  return 2;
}

// A whole number from lo to hi, or -1.
int Number(const char* text, int lo, int hi) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text, &end, 10);
  if (errno || end == text || *end || v < lo || v > hi) return -1;
  return static_cast<int>(v);
}

// 0 when the arguments are good, else the exit status.
int Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "-h" || a == "--help") {
      std::fputs(Usage, stdout);
      return -1;
    } else if (a == "--format") {
      const char* v = value();
      if (!v || (std::strcmp(v, "ledger") && std::strcmp(v, "beancount") && std::strcmp(v, "csv")))
        return UsageError("--format takes ledger, beancount or csv");
      o.format = v;
    } else if (a == "--portfolio") {
      const char* v = value();
      int n = v ? Number(v, 1, 30) : -1;
      if (n < 0) return UsageError("--portfolio takes a portfolio number from 1 to 30");
      o.portfolios.push_back(n);
    } else if (a == "--long-term") {
      const char* v = value();
      int n = v ? Number(v, 0, 999) : -1;
      if (n < 0) return UsageError("--long-term takes a number of months from 0 to 999");
      o.longTerm = n;
    } else if (a == "--output-dir") {
      const char* v = value();
      if (!v || !*v) return UsageError("--output-dir takes a directory");
      o.outputDir = v;
    } else if (a.size() > 1 && a[0] == '-') {
      return UsageError("unknown option " + a);
    } else if (o.path) {
      return UsageError("one PATH at most");
    } else {
      o.path = argv[i];
    }
  }
  if (o.format == "csv" && o.outputDir.empty()) return UsageError("--format csv writes files: give --output-dir DIR");
  if (o.format != "csv" && !o.outputDir.empty()) return UsageError("--output-dir is for --format csv");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (int status = Parse(argc, argv, o)) return status < 0 ? 0 : status;
  const std::string path = platform::DatabaseDirArgument(o.path);
  if (path.empty()) {
    // The name itself is not echoed: it may hold the very bytes a terminal acts on.
    std::fprintf(stderr, "tallimer-export: %s\n",
                 o.path ? "PATH has a name code page 437 cannot show, or the current directory is gone"
                        : "the current directory is gone or has a name code page 437 cannot show");
    return 2;
  }

  if (!platform::ShareDataDirectory("tallimer-export", path)) return 2;
  check::CheckResult checked = check::CheckDataSet(path);
  if (!checked.Sound()) {
    for (const std::string& f : checked.faults) std::fprintf(stderr, "%s\n", platform::EscapedCp437(f).c_str());
    std::fprintf(stderr, "tallimer-export: the data set is damaged; nothing was exported\n");
    return 1;
  }
  for (int p : o.portfolios)
    if (p > checked.portfolios)
      return UsageError("there is no portfolio " + std::to_string(p) + " (the data set has 1 to " +
                        std::to_string(checked.portfolios) + ")");

  exporter::DataSet set;
  std::string problem;
  if (!exporter::ReadDataSet(path, o.portfolios, o.format == "csv", set, problem)) {
    std::fprintf(stderr, "tallimer-export: %s\n", platform::EscapedCp437(problem).c_str());
    return 1;
  }
  const exporter::Names names = exporter::MakeNames(set);

  if (o.format == "csv") {
    if (!exporter::WriteCsvFiles(set, names, o.outputDir, problem)) {
      std::fprintf(stderr, "tallimer-export: %s\n", problem.c_str());
      return 3;
    }
    return 0;
  }
  const exporter::Book book = exporter::MakeBook(set, names, o.longTerm);
  const auto dialect = o.format == "ledger" ? exporter::Dialect::Ledger : exporter::Dialect::Beancount;
  if (!exporter::WriteJournal(book, set, names, dialect, stdout)) {
    std::fprintf(stderr, "tallimer-export: cannot write standard output: %s\n", std::strerror(errno));
    return 3;
  }
  return 0;
}
