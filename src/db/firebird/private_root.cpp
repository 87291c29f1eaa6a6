#include "db/firebird/private_root.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "db/firebird/failures.h"
#include "runtime/os.h"

namespace zelvor::db::firebird {
namespace {

namespace fs = std::filesystem;

// Each connection has a page cache of its own: 64 MB at most, which holds what a browse's tabs walk of a company of a
// million vouchers. With 16 MB a clerk going through the tabs had the engine read again some 3,500 pages from the file
// each time round, where in a small company it reads none.
constexpr std::string_view configuration =
    "ServerMode = SuperClassic\n"
    "Providers = Remote,Engine12\n"
    "DefaultDbCachePages = 4096\n"
    "ConnectionTimeout = 15\n"
    "UdfAccess = None\n";

// The same for all processes of a user, so it depends on no environment variable.
fs::path root_folder() { return fmt::format("/tmp/zelvor-firebird-{}", geteuid()); }
fs::path lock_folder() { return root_folder() / "lock"; }

[[noreturn]] void refuse_folder(const fs::path& folder, const std::string& reason) {
  throw DatabaseError(DatabaseError::Kind::other,
                      fmt::format("No se puede usar la carpeta de trabajo {} ({}). Elimínela o pida ayuda a su "
                                  "administrador, y vuelva a iniciar el programa.",
                                  folder.string(), reason));
}

// The engine loads code from this folder, so nobody else may have made it or be able to write in it.
void make_private_folder(const fs::path& folder) {
  if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
    refuse_folder(folder, std::generic_category().message(errno));
  }
  struct stat found {};
  if (lstat(folder.c_str(), &found) != 0 || !S_ISDIR(found.st_mode) || found.st_uid != geteuid() ||
      (found.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    refuse_folder(folder, "no es exclusiva de este usuario");
  }
}

// Each entry is made under another name and renamed, so that no process sees half of one.
void fill_root(const fs::path& root) {
  const fs::path draft = root / fmt::format("draft-{}", getpid());
  fs::remove(draft);
  for (const char* name : {"plugins", "intl", "plugins.conf", "firebird.msg"}) {
    const fs::path installed = fs::path(ZELVOR_FIREBIRD_ROOT) / name;
    if (fs::is_symlink(root / name) && fs::read_symlink(root / name) == installed) continue;
    fs::create_symlink(installed, draft);
    fs::rename(draft, root / name);
  }
  const fs::path settings = root / "firebird.conf";
  if (fs::exists(settings) && os::read_file(settings) == configuration) return;
  os::write_file(draft, configuration);
  fs::rename(draft, settings);
}

// A length of 0 reaches to the end of any file.
bool claimed_by_others(int descriptor, off_t start, off_t length) {
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_start = start;
  probe.l_len = length;
  return fcntl(descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
}

// Each lock folder marks a byte of its own with an advisory lock. The engine's own locks are of another kind.
bool claim(int descriptor) {
  struct stat folder {};
  stat(lock_folder().c_str(), &folder);
  struct flock mark {};
  mark.l_type = F_RDLCK;
  mark.l_start = 1 + static_cast<off_t>(folder.st_ino >> 32 ^ (folder.st_ino & 0xFFFFFFFF));
  mark.l_len = 1;
  return fcntl(descriptor, F_OFD_SETLK, &mark) == 0 && !claimed_by_others(descriptor, 0, mark.l_start) &&
         !claimed_by_others(descriptor, mark.l_start + 1, 0);
}

// The engine makes its files 0660 whatever the umask says, and where it runs as root it hands them to its own account.
void make_private(const fs::path& file) {
  struct stat found {};
  if (lstat(file.c_str(), &found) != 0 || !S_ISREG(found.st_mode)) return;
  const bool handed_over = geteuid() == 0 && (found.st_uid != 0 || found.st_gid != getegid());
  if (handed_over && chown(file.c_str(), 0, getegid()) != 0) return;
  if ((found.st_mode & ACCESSPERMS) != (S_IRUSR | S_IWUSR)) chmod(file.c_str(), S_IRUSR | S_IWUSR);
}

}  // namespace

void keep_engine_files_private() {
  chmod(lock_folder().c_str(), S_IRWXU);
  std::error_code unreadable;
  for (const fs::directory_entry& entry : fs::directory_iterator(lock_folder(), unreadable)) make_private(entry.path());
}

void keep_private(const std::string& database) {
  make_private(database);
  keep_engine_files_private();
}

void set_up_private_root() {
  const fs::path root = root_folder();
  make_private_folder(root);
  try {
    if (fs::create_directory(lock_folder())) fs::permissions(lock_folder(), fs::perms::owner_all);
    fill_root(root);
  } catch (const fs::filesystem_error& error) {
    refuse_folder(root, error.code().message());
  }
  setenv("FIREBIRD", root.c_str(), 1);
  setenv("FIREBIRD_LOCK", lock_folder().c_str(), 1);
}

FileClaim::FileClaim(const std::string& database) : descriptor_(open(database.c_str(), O_RDWR | O_CLOEXEC)) {
  if (descriptor_ < 0) {
    const int cause = errno;
    const bool missing = cause == ENOENT || cause == ENOTDIR || cause == EISDIR;
    // A file that this user may read but not write is read-only, whatever its owner: he needs no other permission.
    const bool read_only =
        cause == EROFS || ((cause == EACCES || cause == EPERM) && access(database.c_str(), R_OK) == 0);
    throw open_failure(missing     ? Obstacle::missing
                       : read_only ? Obstacle::read_only
                                   : Obstacle::forbidden,
                       {.database = database});
  }
  if (!claim(descriptor_)) {
    close(descriptor_);
    throw open_failure(Obstacle::locked, {.database = database});
  }
}

FileClaim::~FileClaim() { close(descriptor_); }

}  // namespace zelvor::db::firebird
