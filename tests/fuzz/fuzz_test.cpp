// The random-key run: case after case from a first seed until a number of
// keys has been typed, each run judged on its exit status, standard error and
// the checker's verdict on the data set. TALLIMER_FUZZ_KEYS, _SEED, _DIR and
// _MINIMISE set the keys, the first seed, where failures go, and the runs
// spent shortening a failing script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>

#include "fuzz/failure.h"
#include "fuzz/generator.h"
#include "fuzz/run.h"

namespace {

// Sized to stay inside the tests' time-out while the rest of the suite runs
// beside it, which slows the runs several times over; alone it takes a few
// seconds. TALLIMER_FUZZ_KEYS and fuzz-long type more.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kDefaultKeys = 150000;
#else
constexpr long kDefaultKeys = 300000;
#endif
constexpr int kMarkEvery = 10;       // keys between looks at the screen
constexpr int kReportsPerKind = 3;   // full reports of one kind of failure; later ones are counted
constexpr int kMinimisedKinds = 3;

long EnvNumber(const char* name, long otherwise) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : otherwise;
}

std::string FailureDir() {
  const char* v = std::getenv("TALLIMER_FUZZ_DIR");
  return v && *v ? std::string(v) : std::string(TALLIMER_BINARY_DIR) + "/fuzz-failures";
}

struct Tally {
  long keys = 0;
  long runs = 0;
  std::map<int, long> statuses;
  std::vector<long> reached = std::vector<long>(fuzz::Landmarks().size(), 0);
  std::map<std::string, std::vector<unsigned>> failures;  // kind: seeds
};

void Count(Tally& t, const fuzz::Case& c, const fuzz::Outcome& o) {
  t.keys += static_cast<long>(c.keys.size());
  ++t.runs;
  ++t.statuses[o.status];
  for (size_t i = 0; i < t.reached.size(); ++i)
    if (o.reached & (1u << i)) ++t.reached[i];
}

void PrintSummary(const Tally& t) {
  std::cout << "fuzz: " << t.runs << " runs, " << t.keys << " keys; exit statuses:";
  for (const auto& [status, n] : t.statuses) std::cout << " " << status << " x" << n;
  std::cout << "\nruns that reached:";
  for (size_t i = 0; i < t.reached.size(); ++i)
    std::cout << (i % 4 == 0 ? "\n  " : ", ") << fuzz::Landmarks()[i].name << " " << t.reached[i];
  std::cout << "\n";
  for (const auto& [kind, seeds] : t.failures) {
    std::cout << "failures, " << kind << ": " << seeds.size() << " (seeds";
    for (size_t i = 0; i < seeds.size() && i < 20; ++i) std::cout << " " << seeds[i];
    std::cout << (seeds.size() > 20 ? " ...)\n" : ")\n");
  }
}

void Fail(Tally& t, const fuzz::Case& c, const fuzz::Outcome& o) {
  std::vector<unsigned>& seeds = t.failures[o.kind];
  seeds.push_back(c.seed);
  if (seeds.size() > static_cast<size_t>(kReportsPerKind)) return;
  fuzz::Keys minimal;
  // A program that did not start (a build replacing it meanwhile) has no keys to blame.
  if (seeds.size() == 1 && t.failures.size() <= static_cast<size_t>(kMinimisedKinds) &&
      o.kind != "program not started")
    minimal = fuzz::Minimise(c, o, static_cast<int>(EnvNumber("TALLIMER_FUZZ_MINIMISE", 200)));
  ADD_FAILURE() << fuzz::SaveFailure(FailureDir(), c, o, minimal);
}

}  // namespace

TEST(Fuzz, RandomKeysKeepTheDataSetSound) {
  const long budget = EnvNumber("TALLIMER_FUZZ_KEYS", kDefaultKeys);
  unsigned seed = static_cast<unsigned>(EnvNumber("TALLIMER_FUZZ_SEED", 1));
  Tally tally;
  for (; tally.keys < budget; ++seed) {
    fuzz::Case c = fuzz::MakeCase(seed);
    fuzz::Outcome o = fuzz::RunCase(c, kMarkEvery);
    Count(tally, c, o);
    if (!o.failure.empty()) Fail(tally, c, o);
    if (tally.runs % 500 == 0) std::cout << "fuzz: " << tally.runs << " runs, " << tally.keys << " keys, seed "
                                         << seed << std::endl;
  }
  PrintSummary(tally);
}
