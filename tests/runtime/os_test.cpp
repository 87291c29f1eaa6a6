/*
 * Checks how programs are started, what they inherit, and how files and folders are written,
 * against the real system. Each test works in its own scratch folder, but the environment, the
 * umask and the signal mask belong to the process or thread, so the tests that change them put
 * them back before their main checks.
 */
#include "runtime/os.h"

#include <pthread.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "runtime/errors.h"
#include "scratch_folder.h"

namespace zelvor {
namespace {

using Os = ScratchFolder;

TEST_F(Os, ArgumentsReachTheProgramUntouched) {
  // A shell would split this name and run the command inside it; one file with exactly this name
  // shows that none took part.
  const std::string awkward = folder + "/a b; $(echo c) *";
  EXPECT_EQ(os::run({"touch", {awkward}}), 0);
  EXPECT_TRUE(os::file_exists(awkward));
  EXPECT_EQ(os::run({"sh", {"-c", "exit 3"}}), 3);
  // The shell kills itself, and a death by signal must not pass for success.
  EXPECT_NE(os::run({"sh", {"-c", "kill -9 $$"}}), 0);
  EXPECT_THROW(os::run({folder + "/missing", {}}), Error);
  EXPECT_THROW(os::start({"zelvor-no-such-program", {}}), Error);
}

TEST_F(Os, AProgramGetsNeitherThePasswordOfTheDatabaseNorTheSignalsThatThisOneHoldsBack) {
  setenv("ZELVOR_DB_PASSWORD", "secreta", 1);
  setenv("ISC_PASSWORD", "secreta", 1);
  // This name only begins like the password's, so the program must still get it: names are
  // compared whole.
  setenv("ZELVOR_DB_PASSWORDS", "otra", 1);
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGTERM);
  // A blocked signal stays blocked across fork and exec, so a program started now would ignore a
  // request to stop unless its mask is cleared.
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  const int code =
      os::run({"sh", {"-c", "env > " + folder + "/env; grep SigBlk /proc/$$/status > " + folder + "/held"}});
  pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
  for (const char* name : {"ZELVOR_DB_PASSWORD", "ISC_PASSWORD", "ZELVOR_DB_PASSWORDS"}) unsetenv(name);

  ASSERT_EQ(code, 0);
  const std::string environment = os::read_file(folder + "/env");
  EXPECT_EQ(environment.find("secreta"), std::string::npos);
  EXPECT_NE(environment.find("ZELVOR_DB_PASSWORDS=otra"), std::string::npos);
  EXPECT_NE(environment.find("PATH="), std::string::npos);
  EXPECT_EQ(os::read_file(folder + "/held"), "SigBlk:\t0000000000000000\n");
}

TEST_F(Os, AStartedProgramLeavesNoZombie) {
  const auto has_children = [] {
    siginfo_t child{};
    // WNOWAIT looks without reaping, so the check cannot itself remove the zombie it looks for.
    // The call succeeds while any child exists, running or dead, and fails once there is none.
    return waitid(P_ALL, 0, &child, WEXITED | WNOHANG | WNOWAIT) == 0;
  };
  os::start({"touch", {folder + "/ran"}});
  // Waits up to 30 seconds, 3000 times 10 ms.
  for (int tries = 0; tries < 3000 && has_children(); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(has_children());
  EXPECT_TRUE(os::file_exists(folder + "/ran"));
}

TEST_F(Os, FilesKeepTheirBytes) {
  os::create_directory(folder + "/a/b");
  const std::string path = folder + "/a/b/datos";
  const std::string bytes = std::string(40000, '\0') + "\r\n\xFF";
  os::write_file(path, "anterior");
  os::write_file(path, bytes);
  os::append_to_file(path, "fin");
  EXPECT_EQ(os::read_file(path), bytes + "fin");
  os::remove_file(path);
  EXPECT_THROW(os::read_file(path), Error);
  EXPECT_THROW(os::open_with_desktop(path), Error);
}

TEST_F(Os, WhatThisProgramCreatesOnlyItsUserCanRead) {
  const auto mode = [](const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & ACCESSPERMS;
  };
  // Under this umask plain calls would give files 0644 and folders 0755, so the stricter modes
  // below must come from the functions tested.
  const mode_t usual = umask(022);
  os::create_directory(folder + "/a/b");
  os::write_file(folder + "/a/b/escrito", "x");
  os::append_to_file(folder + "/a/b/agregado", "x");
  os::replace_file(folder + "/a/b/reemplazado", "x");
  os::write_file(folder + "/ajeno", "x");
  // A file that was there before keeps its mode, both when replaced and when appended to.
  chmod((folder + "/ajeno").c_str(), 0644);
  os::replace_file(folder + "/ajeno", "y");
  os::append_to_file(folder + "/ajeno", "z");
  // The data folder already exists and is open to others; asking for it must close it to 0700.
  mkdir((folder + "/zelvor").c_str(), 0755);
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  const std::string data = os::data_folder();
  unsetenv("XDG_DATA_HOME");
  umask(usual);

  for (const char* path : {"/a", "/a/b", "/zelvor"}) EXPECT_EQ(mode(folder + path), 0700u) << path;
  for (const char* path : {"/a/b/escrito", "/a/b/agregado", "/a/b/reemplazado"}) {
    EXPECT_EQ(mode(folder + path), 0600u) << path;
  }
  EXPECT_EQ(mode(folder + "/ajeno"), 0644u);
  EXPECT_EQ(os::read_file(folder + "/ajeno"), "yz");
  EXPECT_EQ(data, folder + "/zelvor");
  EXPECT_THROW(os::create_directory(folder + "/a/b/escrito/c"), Error);
}

// Linux fails each write to /dev/full with the error for a full disk.
TEST_F(Os, AFullDiskIsReported) { EXPECT_THROW(os::write_file("/dev/full", "x"), Error); }

}  // namespace
}  // namespace zelvor
