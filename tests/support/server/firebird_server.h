#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/firebird/firebird.h"
#include "support/process/child_process.h"

namespace zelvor::testing {

// A real Firebird server of one test's own: on a free port of the loopback interface, with its configuration, users,
// locks and company in a private folder. With a server that the machine may be running it shares only the log file,
// whose path is built in.
class FirebirdServer {
 public:
  // Starts it, and puts a copy of that database on it as an administrator would: through a backup.
  explicit FirebirdServer(const std::string& company_file);

  // With a user who owns the company but does not administer the server.
  const db::firebird::Address& address() const { return address_; }
  const std::string& folder() const { return folder_.path; }

  // As a crash would: no client is told, and nothing is tidied up.
  void kill() { process_.reset(); }
  // As an administrator would: the server ends its connections and closes the databases, and returns when it has.
  void stop();
  // Again, on the same port. Returns when it takes connections.
  void start();

 private:
  struct Folder {
    Folder();
    ~Folder();

    std::string path;
  };

  void configure() const;
  void create_user() const;
  void restore(const std::string& company_file) const;
  // One of Firebird's programs, in this server's environment.
  std::vector<std::string> command(const std::vector<std::string>& words) const;

  Folder folder_;
  int port_;
  db::firebird::Address address_;
  std::optional<ChildProcess> process_;
};

}  // namespace zelvor::testing
