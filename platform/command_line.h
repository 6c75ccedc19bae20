// The command-line manners every Tallimer command shares: --help and
// --version, "--name value" and "--name=value", "--" before an operand that
// begins with "-", and an unknown option as a usage error, never a path.
#pragma once
#include <string>
#include <vector>

namespace platform::cli {

// An option a command takes, named with its dashes ("--format").
struct OptionSpec {
  const char* name;
  bool takesValue;
};

// An option as given on the command line, in order.
struct Given {
  std::string name;   // as in its OptionSpec
  std::string value;  // "" for an option without a value
};

struct Parsed {
  std::vector<Given> options;
  std::vector<std::string> operands;  // everything else, in order
};

// Parses argv[1..] against specs. Returns -1 when the command goes on with
// out filled in; otherwise the exit status, after --help (usage on standard
// output, 0), --version (0) or a usage error (a line naming the fault and
// the usage on standard error, 2). Usage is the whole usage text.
int Parse(int argc, char** argv, const char* command, const char* usage,
          const std::vector<OptionSpec>& specs, Parsed& out);

// "command: why" and the usage on standard error; returns 2.
int UsageError(const char* command, const char* usage, const std::string& why);

// The running command's name, the first word of every message it writes to
// standard error; Parse sets it.
extern const char* CommandName;

// The version the screens and the package carry ("2.0").
const char* Version();

}  // namespace platform::cli
