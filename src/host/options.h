#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/settings.h"

namespace zelvor::host {

// The command line.
struct Options {
  // Throws Error for what it does not understand.
  static Options parse(const std::vector<std::string>& arguments);
  static std::string_view help_text();

  bool help = false;
  bool list = false;
  std::vector<std::string> procedures_to_open;
  // Empty for the user's usual one.
  std::string settings_file;
  std::vector<Settings::Entry> overrides;
};

}  // namespace zelvor::host
