// The shared option parser of the program and its companion commands.
#include "platform/command_line.h"

#include <cstdio>

#include "platform/version.h"

namespace platform::cli {
namespace {

// A linear search by exact name, dashes included; the first matching spec wins.
const OptionSpec* Find(const std::vector<OptionSpec>& specs, const std::string& name) {
  for (const OptionSpec& s : specs)
    if (name == s.name) return &s;
  return nullptr;
}

// An argument as it may be shown on a terminal: control bytes as \xNN.
std::string Shown(const std::string& arg) {
  // Byte 27 shows as \x1b; bytes from 128 up pass unchanged.
  std::string out;
  for (unsigned char c : arg) {
    if (c < 32 || c == 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

const char* CommandName = "tallimer";

const char* Version() { return TALLIMER_VERSION; }

int UsageError(const char* command, const char* usage, const std::string& why) {
  std::fprintf(stderr, "%s: %s\n", command, why.c_str());
  std::fputs(usage, stderr);
  return 2;
}

int Parse(int argc, char** argv, const char* command, const char* usage,
          const std::vector<OptionSpec>& specs, Parsed& out) {
  out = {};
  CommandName = command;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // After "--", a lone "-" and anything not starting with '-' are operands.
    if (optionsEnd || a.size() < 2 || a[0] != '-') {
      out.operands.push_back(a);
      continue;
    }
    if (a == "--") {
      optionsEnd = true;
      continue;
    }
    // Help and version end the parse at once, whatever follows, and need no entry in specs.
    if (a == "--help" || a == "-h") {
      std::fputs(usage, stdout);
      return 0;
    }
    if (a == "--version") {
      std::printf("%s %s\n", command, Version());
      return 0;
    }
    size_t eq = a.find('=');
    std::string name = a.substr(0, eq);
    // Only "--" forms are looked up, so a single-dash option such as "-x" is unknown;
    // "--format=csv" splits into name "--format" and value "csv".
    const OptionSpec* spec = a.compare(0, 2, "--") == 0 ? Find(specs, name) : nullptr;
    if (!spec) return UsageError(command, usage, "unknown option " + Shown(name));
    Given g{name, ""};
    if (spec->takesValue) {
      // A value comes after '=' (where "--format=" gives "") or is the next argument, which ++i
      // consumes.
      if (eq != std::string::npos)
        g.value = a.substr(eq + 1);
      else if (i + 1 < argc)
        g.value = argv[++i];
      else
        return UsageError(command, usage, Shown(name) + " needs a value");
    } else if (eq != std::string::npos) {
      return UsageError(command, usage, Shown(name) + " takes no value");
    }
    out.options.push_back(g);
  }
  // -1 tells the caller to go on with out.
  return -1;
}

}  // namespace platform::cli
