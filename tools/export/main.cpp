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
#include "platform/command_line.h"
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
    "                       [--output-dir DIR] [PATH]\n"
    "       tallimer-export --help | --version\n"
    "Options take their value as the next argument or after \"=\" (--format=beancount).\n";

struct Options {
  std::string format = "ledger";
  std::vector<int> portfolios;
  int longTerm = 12;
  std::string outputDir;
  const char* path = nullptr;
};

int UsageError(const std::string& why) { return platform::cli::UsageError("tallimer-export", Usage, why); }

// A whole number from lo to hi, or -1.
int Number(const std::string& text, int lo, int hi) {
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(text.c_str(), &end, 10);
  if (errno || end == text.c_str() || *end || v < lo || v > hi) return -1;
  return static_cast<int>(v);
}

// -1 when the arguments are good, else the exit status.
int Parse(int argc, char** argv, platform::cli::Parsed& args, Options& o) {
  static const std::vector<platform::cli::OptionSpec> kOptions = {
      {"--format", true}, {"--portfolio", true}, {"--long-term", true}, {"--output-dir", true}};
  if (int status = platform::cli::Parse(argc, argv, "tallimer-export", Usage, kOptions, args); status >= 0)
    return status;
  for (const platform::cli::Given& g : args.options) {
    const std::string& v = g.value;
    if (g.name == "--format") {
      if (v != "ledger" && v != "beancount" && v != "csv") return UsageError("--format takes ledger, beancount or csv");
      o.format = v;
    } else if (g.name == "--portfolio") {
      int n = Number(v, 1, 30);
      if (n < 0) return UsageError("--portfolio takes a portfolio number from 1 to 30");
      o.portfolios.push_back(n);
    } else if (g.name == "--long-term") {
      int n = Number(v, 0, 999);
      if (n < 0) return UsageError("--long-term takes a number of months from 0 to 999");
      o.longTerm = n;
    } else if (g.name == "--output-dir") {
      if (v.empty()) return UsageError("--output-dir takes a directory");
      o.outputDir = v;
    }
  }
  if (args.operands.size() > 1) return UsageError("one PATH at most");
  if (!args.operands.empty()) o.path = args.operands[0].c_str();
  if (o.format == "csv" && o.outputDir.empty()) return UsageError("--format csv writes files: give --output-dir DIR");
  if (o.format != "csv" && !o.outputDir.empty()) return UsageError("--output-dir is for --format csv");
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  platform::cli::Parsed args;
  if (int status = Parse(argc, argv, args, o); status >= 0) return status;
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
