/*
 * Points the working folder and six environment variables at one folder on construction, and puts
 * back the earlier ones on destruction.
 */
#include "confinement.h"

#include <cstdlib>
#include <filesystem>

namespace zelvor::testing {

Confinement::Confinement(const std::string& folder) : earlier_folder_(std::filesystem::current_path()) {
  std::filesystem::current_path(folder);
  for (const char* name : {"HOME", "PATH", "TEMP", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
    const char* value = std::getenv(name);
    // Copied before setenv, which may invalidate the pointer; nullopt marks a variable that was
    // unset, so the destructor unsets it again.
    earlier_values_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    setenv(name, folder.c_str(), 1);
  }
}

Confinement::~Confinement() {
  for (const auto& [name, value] : earlier_values_)
    value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  // With an error code, a folder that is gone cannot throw out of the destructor and end the
  // process.
  std::error_code ignored;
  std::filesystem::current_path(earlier_folder_, ignored);
}

}  // namespace zelvor::testing
