#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "runtime/os.h"
#include "runtime/os_failure.h"

namespace zelvor::os {
namespace {

// A field of this user's account; empty when the system has no account for the user.
std::string account(char* passwd::*field) {
  passwd entry{};
  passwd* found = nullptr;
  std::array<char, 16384> storage;
  getpwuid_r(geteuid(), &entry, storage.data(), storage.size(), &found);
  return found != nullptr ? found->*field : "";
}

std::string own_folder(const std::string& variable, const std::string& below_home) {
  std::string base = environment(variable);
  if (base.empty()) {
    const std::string home = environment("HOME");
    base = (home.empty() ? account(&passwd::pw_dir) : home) + below_home;
  }
  std::string folder = base + "/zelvor";
  create_directory(folder);
  return folder;
}

}  // namespace

std::string computer_name() {
  std::array<char, HOST_NAME_MAX + 1> name{};
  gethostname(name.data(), name.size() - 1);
  return name.data();
}

std::string user_name() {
  const std::string name = account(&passwd::pw_name);
  return name.empty() ? std::to_string(geteuid()) : name;
}

std::string environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  return value != nullptr ? value : "";
}

void debug_output(std::string_view line) {
  // One write, so that the lines of several threads do not mix.
  const std::string whole = std::string(line) + '\n';
  std::fwrite(whole.data(), 1, whole.size(), stderr);
}

std::string temporary_folder() {
  if (std::string chosen = environment("TEMP"); !chosen.empty()) return chosen;

  const std::string shared = environment("TMPDIR");
  std::string folder = (shared.empty() ? "/tmp" : shared) + "/zelvor-" + std::to_string(geteuid());
  if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) fail("crear la carpeta", folder, errno);
  // Anybody could have put something under that name first.
  struct stat status {};
  const bool own = lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid();
  if (!own || chmod(folder.c_str(), S_IRWXU) != 0) fail("usar la carpeta", folder, EACCES);
  return folder;
}

std::string data_folder() {
  std::string folder = own_folder("XDG_DATA_HOME", "/.local/share");
  // It holds the demonstration company, the print-outs and the debug log: nobody else may look in, also where an
  // older version made it. A folder of another owner was shared on purpose, and stays as it is.
  chmod(folder.c_str(), S_IRWXU);
  return folder;
}

std::string config_folder() { return own_folder("XDG_CONFIG_HOME", "/.config"); }

std::string program_folder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) fail("ubicar", "el programa", error.value());
  return program.parent_path();
}

}  // namespace zelvor::os
