// Failure reports and minimising: chunks of keys, halving in size, are
// dropped as long as the run fails the same way; each candidate is made path
// safe again, since dropping keys can start a line with "/".
#include "fuzz/failure.h"

#include <filesystem>
#include <sstream>

#include "support/support.h"

namespace fuzz {
namespace {

// Indents at most n lines of text, fewer when the text runs out.
std::string FirstLines(const std::string& text, int n) {
  std::istringstream in(text);
  std::string line, out;
  for (int i = 0; i < n && std::getline(in, line); ++i) out += "  " + line + "\n";
  return out;
}

std::string DataSetText(const Case& c) {
  if (c.symbols == 0) return "a freshly initialised set";
  std::string set = "a generated set of " + std::to_string(c.symbols) + " symbols in " +
                    std::to_string(c.portfolios) + " portfolios";
  if (c.damage != 0)
    set += ", its data files with fault kind " + std::to_string(c.damage) + (c.damagedBackups ? ", its backups too" : "");
  return set;
}

std::string ScreenText(const std::vector<std::string>& rows) {
  std::string out;
  size_t last = rows.size();
  while (last > 0 && rows[last - 1].find_first_not_of(' ') == std::string::npos) --last;
  for (size_t i = 0; i < last; ++i) out += "  |" + rows[i] + "\n";
  return out;
}

// A key script for the report: control bytes, which the script holds raw,
// shown as ^C and the like.
std::string Readable(const std::string& script) {
  std::string out;
  for (char c : script) {
    // A control byte becomes a caret and the byte plus 64, so byte 3 shows as ^C; the newline
    // stays as it is to keep the line breaks.
    if (static_cast<unsigned char>(c) < 32 && c != '\n') out += std::string("^") + static_cast<char>(c + 64);
    else out += c;
  }
  return out;
}

Keys Without(const Keys& keys, size_t at, size_t n) {
  Keys k(keys.begin(), keys.begin() + static_cast<long>(at));
  // The min keeps at + n from running past the end, so a chunk near the end drops only the keys
  // that are left.
  k.insert(k.end(), keys.begin() + static_cast<long>(std::min(keys.size(), at + n)), keys.end());
  // Dropping keys can leave a "/" at the start of a line or a byte after a 0 that now reads as a
  // scan code, so the candidate is rewritten again.
  MakePathSafe(k);
  return k;
}

}  // namespace

std::string Report(const Case& c, const Outcome& o) {
  std::ostringstream r;
  r << "seed " << c.seed << " (" << DataSetText(c) << ", " << c.keys.size() << " keys): " << o.failure << "\n";
  r << "exit status " << o.status << "\n";
  if (!o.err.empty()) r << "standard error:\n" << FirstLines(o.err, 8);
  if (!o.faults.empty()) {
    r << "checker:\n";
    // At most ten checker faults are listed.
    for (size_t i = 0; i < o.faults.size() && i < 10; ++i) r << "  " << o.faults[i] << "\n";
  }
  r << "last screen:\n" << ScreenText(o.lastScreen);
  return r.str();
}

Keys Minimise(const Case& c, const Outcome& o, int maxRuns) {
  Case trial = c;
  Keys best = c.keys;
  int runs = 0;
  // The chunk size halves from half the keys down to 1: 1000 keys try chunks of 500, 250, 125 and
  // so on to 1. With a single key the chunk starts at 0 and the keys come back unchanged.
  for (size_t chunk = best.size() / 2; chunk >= 1 && runs < maxRuns; chunk /= 2) {
    // Every trial counts one run, so both loops stop at maxRuns even partway through a size.
    for (size_t at = 0; at < best.size() && runs < maxRuns; ++runs) {
      trial.keys = Without(best, at, chunk);
      // Only the failure kind has to match, not the full failure text. A kept drop leaves at where
      // it is, because the next keys have slid into its place; a refused drop moves at past the
      // chunk.
      if (RunCase(trial).kind == o.kind) best = trial.keys;
      else at += chunk;
    }
  }
  return best;
}

std::string SaveFailure(const std::string& dir, const Case& c, const Outcome& o, const Keys& minimal) {
  namespace fs = std::filesystem;
  const std::string base = dir + "/seed-" + std::to_string(c.seed);
  fs::create_directories(dir);
  // A save under the same seed from an earlier run is removed first, so no stale files remain in
  // the starting set.
  fs::remove_all(base + ".start");
  fs::create_directory(base + ".start");
  // The starting set is built from the case again, the same way RunCase builds it.
  MakeDataSet(c, base + ".start");
  testing_support::WriteFile(base + ".keys", ToScript(c.keys));
  std::string report = Report(c, o);
  report += "saved: " + base + ".keys and the starting data set " + base + ".start/\n";
  report += "replay: TALLIMER_FUZZ_SEED=" + std::to_string(c.seed) +
            " TALLIMER_FUZZ_KEYS=1 test_fuzz --gtest_filter=Fuzz.*\n";
  report += "   or: cp -r " + base + ".start /tmp/set && TALLIMER_KEYS=" + base + ".keys tallimer /tmp/set\n";
  if (!minimal.empty()) {
    testing_support::WriteFile(base + ".min.keys", ToScript(minimal));
    report += "minimal (" + std::to_string(minimal.size()) + " keys, " + base + ".min.keys; ^C is the byte 3):\n" +
              Readable(ToScript(minimal)) + "\n";
  }
  testing_support::WriteFile(base + ".txt", report);
  return report;
}

}  // namespace fuzz
