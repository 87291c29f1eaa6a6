#include "support/server/firebird_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

#include "runtime/concat.h"
#include "runtime/os.h"

namespace zelvor::testing {
namespace {

namespace fs = std::filesystem;

// Runs bind() or connect() on a port of the loopback interface, and answers whether that succeeded.
bool reach(int port, int (*call)(int, const sockaddr*, socklen_t)) {
  const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool reached = call(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(probe);
  return reached;
}

// Below those that the system hands to clients, one of which could take it while the server is down.
int free_port() {
  std::random_device random;
  while (true) {
    const int port = std::uniform_int_distribution(10'000, 32'000)(random);
    if (reach(port, bind)) return port;
  }
}

std::string new_password() {
  std::random_device random;
  return concat("p", random() >> 1, random() >> 1);
}

}  // namespace

FirebirdServer::Folder::Folder() : path(fs::temp_directory_path() / "zelvor-server-XXXXXX") {
  if (mkdtemp(path.data()) == nullptr) throw std::runtime_error("cannot create " + path);
}

FirebirdServer::Folder::~Folder() {
  std::error_code ignored;
  fs::remove_all(path, ignored);
}

FirebirdServer::FirebirdServer(const std::string& company_file)
    : port_(free_port()), address_{concat("127.0.0.1/", port_), "empresa", "ZELVOR", new_password()} {
  configure();
  create_user();
  start();
  restore(company_file);
}

void FirebirdServer::configure() const {
  for (const char* name : {"plugins", "intl", "plugins.conf", "firebird.msg"}) {
    fs::create_symlink(fs::path(FIREBIRD_ROOT) / name, fs::path(folder()) / name);
  }
  fs::create_directory(folder() + "/lock");
  os::write_file(folder() + "/firebird.conf",
                 concat("RemoteBindAddress = 127.0.0.1\n", "RemoteServicePort = ", port_, "\n",
                        "SecurityDatabase = ", folder(), "/security.fdb\n", "UdfAccess = None\n"));
  os::write_file(folder() + "/databases.conf", concat(address_.database, " = ", folder(), "/empresa.fdb\n"));
}

void FirebirdServer::create_user() const {
  const std::string script = folder() + "/users.sql";
  os::write_file(
      script, concat("create database '", folder(), "/security.fdb';\n", "create user ", address_.user, " password '",
                     address_.password, "';\n", "grant create database to user ", address_.user, ";\n", "commit;\n"));
  run_command(command({"isql-fb", "-bail", "-user", "SYSDBA", "-input", script}));
}

void FirebirdServer::restore(const std::string& company_file) const {
  const std::string copy = folder() + "/original.fdb";
  const std::string backup = folder() + "/empresa.fbk";
  const std::string password = folder() + "/password";
  const std::string company = address_.server + ":" + address_.database;
  fs::copy_file(company_file, copy);
  os::write_file(password, address_.password);
  run_command(command({"gbak", "-backup", "-user", "SYSDBA", copy, backup}));
  run_command(command({"gbak", "-create", "-user", address_.user, "-fetch_password", password, backup, company}));
  // Killing the server cannot tell forced writes from these; only a power cut would.
  run_command(command({"gfix", "-write", "async", "-user", address_.user, "-fetch_password", password, company}));
}

void FirebirdServer::stop() {
  if (!process_) return;
  // The server closes its attachments and ends, as when an administrator stops it. Now and then its shutdown hangs
  // with workstations attached; a minute later it is ended as by a crash, which the tests that stop it also survive.
  process_->end(SIGTERM, 60);
  process_.reset();
}

void FirebirdServer::start() {
  process_.emplace(command({"/usr/sbin/firebird"}));
  while (!reach(port_, connect)) {
    if (process_->has_ended()) throw std::runtime_error("The Firebird server did not start:\n" + process_->output());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::vector<std::string> FirebirdServer::command(const std::vector<std::string>& words) const {
  std::vector<std::string> all{"FIREBIRD=" + folder(), "FIREBIRD_LOCK=" + folder() + "/lock"};
  all.insert(all.end(), words.begin(), words.end());
  return all;
}

}  // namespace zelvor::testing
