#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "runtime/errors.h"
#include "runtime/os.h"
#include "runtime/os_failure.h"

namespace zelvor::os {
namespace {

std::mutex opener_mutex;
std::function<void(const std::string&)> desktop_opener;

// The variables that may hold the database's password. Another program gets that, if it needs it, on its command
// line.
constexpr std::string_view secret_variables[] = {"ZELVOR_DB_PASSWORD", "ISC_PASSWORD"};

std::vector<char*> environment_for_children() {
  std::vector<char*> kept;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    const bool secret = std::ranges::any_of(secret_variables, [&](std::string_view name) {
      return variable.starts_with(name) && variable.substr(name.size()).starts_with('=');
    });
    if (!secret) kept.push_back(*entry);
  }
  kept.push_back(nullptr);
  return kept;
}

pid_t spawn(Command command) {
  std::vector<char*> words{command.program.data()};
  for (std::string& argument : command.arguments) words.push_back(argument.data());
  words.push_back(nullptr);

  // A program that outlives this one must not hold the database file or the server's socket open.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  if (!command.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, command.folder.c_str());
  // This program may keep signals from its own threads; the other starts with none held back, each as by default.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  for (const int stop : {SIGINT, SIGTERM}) sigaddset(&signals, stop);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t child = 0;
  std::vector<char*> environment = environment_for_children();
  const int failure = posix_spawnp(&child, words[0], &actions, &attributes, words.data(), environment.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) fail("ejecutar el programa", command.program, failure);
  return child;
}

// The exit code; for a program killed by a signal, 128 and the signal's number, as shells report it.
int wait_for(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int run(const Command& command) { return wait_for(spawn(command)); }

void start(const Command& command) { std::thread(wait_for, spawn(command)).detach(); }

void open_with_desktop(const std::string& path) {
  std::unique_lock lock(opener_mutex);
  const auto opener = desktop_opener;
  lock.unlock();
  if (opener) {
    opener(path);
    return;
  }
  if (!file_exists(path)) fail("abrir", path, ENOENT);
  // An absolute path cannot be taken for an option or an address.
  std::packaged_task<int(pid_t)> waiting(wait_for);
  std::future<int> code = waiting.get_future();
  std::thread(std::move(waiting), spawn({"xdg-open", {std::filesystem::absolute(path)}})).detach();
  // It fails soon, but may run for as long as the program that it started.
  if (code.wait_for(std::chrono::seconds(4)) == std::future_status::ready && code.get() != 0) {
    throw Error("No hay ningún programa para abrir " + path + ".");
  }
}

void set_desktop_opener(std::function<void(const std::string& path)> opener) {
  const std::scoped_lock lock(opener_mutex);
  desktop_opener = std::move(opener);
}

}  // namespace zelvor::os
