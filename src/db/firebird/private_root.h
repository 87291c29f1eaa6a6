#pragma once

#include <string>

// As installed, the embedded engine locks a database against other processes and wants a lock folder that only the
// server's account can write. So each user of the machine gets a configuration and a lock folder of their own.
namespace zelvor::db::firebird {

// Creates what is missing and points this process's environment at it. Other processes may be doing the same.
void set_up_private_root();

// Makes the engine's files in the lock folder this user's alone: read and written by this user only, in a folder that
// only this user can enter. Each attachment may have added some.
void keep_engine_files_private();
// The same, and the file of an embedded database that was just created.
void keep_private(const std::string& database);

// Processes share a database file through their lock folder; two with different folders would corrupt it. While a
// claim lives, a process with another folder (another user's) is refused the file.
class FileClaim {
 public:
  // Also throws when the file is missing or cannot be written.
  explicit FileClaim(const std::string& database);
  ~FileClaim();
  FileClaim(const FileClaim&) = delete;
  FileClaim& operator=(const FileClaim&) = delete;

 private:
  int descriptor_;
};

}  // namespace zelvor::db::firebird
