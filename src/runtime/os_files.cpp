/*
 * Reads, writes, replaces and deletes files, and makes folders, turning a failed system call into
 * Error through fail(). write_file() and append_to_file() share write_in_mode() and change the
 * file in place, while replace_file() prepares a draft beside the file and renames it over.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "runtime/os.h"
#include "runtime/os_failure.h"

namespace zelvor::os {
namespace {

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

// False, with errno set, when the file did not open or did not take the bytes.
bool write_all(const File& file, std::string_view bytes) {
  if (!file) return false;
  if (bytes.empty()) return true;
  return std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() && std::fflush(file.get()) == 0;
}

// A new file can be read by this user only; one that was there keeps its permissions.
void write_in_mode(const std::string& path, int mode, std::string_view bytes) {
  // `mode` is O_TRUNC or O_APPEND. The permissions given here count only when open() creates the
  // file.
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | mode, S_IRUSR | S_IWUSR);
  const File file(descriptor < 0 ? nullptr : fdopen(descriptor, (mode & O_APPEND) != 0 ? "ab" : "wb"));
  // Without a stream nothing owns the descriptor, so it is closed by hand; close() may change
  // errno, which fail() needs below.
  if (descriptor >= 0 && !file) {
    const int failure = errno;
    close(descriptor);
    errno = failure;
  }
  if (!write_all(file, bytes)) fail("escribir el archivo", path, errno);
}

}  // namespace

bool file_exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

// Group and others are followed apart: a 0644 file in a 0750 folder stays readable for the group,
// but in a 0700 folder for neither. A path that cannot be examined counts as unreadable.
bool others_can_read(const std::string& path) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(path, error);
  struct stat status {};
  if (error || stat(whole.c_str(), &status) != 0) return false;
  mode_t readers = status.st_mode & (S_IRGRP | S_IROTH);
  // Every folder on the way must let them through.
  for (std::filesystem::path folder = whole; folder != folder.parent_path();) {
    folder = folder.parent_path();
    if (stat(folder.c_str(), &status) != 0) return false;
    if ((status.st_mode & S_IXGRP) == 0) readers &= ~S_IRGRP;
    if ((status.st_mode & S_IXOTH) == 0) readers &= ~S_IROTH;
  }
  return readers != 0;
}

void create_directory(const std::string& path) {
  std::filesystem::path folder;
  for (const std::filesystem::path& part : std::filesystem::path(path)) {
    folder /= part;
    if (part.empty() || mkdir(folder.c_str(), S_IRWXU) == 0) continue;
    const int failure = errno;
    std::error_code ignored;
    // A folder that is already there is fine, also when another process made it a moment ago; a
    // plain file of that name is not.
    if (failure != EEXIST || !std::filesystem::is_directory(folder, ignored)) fail("crear la carpeta", path, failure);
  }
}

void remove_file(const std::string& path) {
  // A file that is already gone counts as removed.
  if (unlink(path.c_str()) != 0 && errno != ENOENT) fail("borrar el archivo", path, errno);
}

std::string read_file(const std::string& path) {
  const File file(std::fopen(path.c_str(), "rbe"));
  if (!file) fail("leer el archivo", path, errno);
  std::string bytes;
  std::array<char, 16384> block;
  while (const std::size_t size = std::fread(block.data(), 1, block.size(), file.get())) {
    bytes.append(block.data(), size);
  }
  // fread() answers 0 both at the end and on an error. A folder opens without complaint and fails
  // only here.
  if (std::ferror(file.get()) != 0) fail("leer el archivo", path, errno);
  return bytes;
}

void write_file(const std::string& path, std::string_view bytes) { write_in_mode(path, O_TRUNC, bytes); }

void append_to_file(const std::string& path, std::string_view bytes) { write_in_mode(path, O_APPEND, bytes); }

void replace_file(const std::string& path, std::string_view bytes) {
  std::error_code error;
  // Follows symbolic links, so that the file behind a link is replaced and the link itself stays.
  const std::string target = std::filesystem::weakly_canonical(path, error);
  if (error) fail("escribir el archivo", path, error.value());

  // The draft is in the target's own folder because rename() cannot cross file systems.
  std::string draft = target + ".XXXXXX";
  const int descriptor = mkostemp(draft.data(), O_CLOEXEC);
  if (descriptor < 0) fail("escribir el archivo", path, errno);
  const File file(fdopen(descriptor, "wb"));
  // mkostemp() makes the draft private; a file that was there passes on its permissions.
  if (struct stat old{}; stat(target.c_str(), &old) == 0) fchmod(descriptor, old.st_mode & ACCESSPERMS);

  // The order matters: the bytes reach the disk before the name points to them, so a crash cannot
  // leave a half-written file under it.
  if (!write_all(file, bytes) || fsync(descriptor) != 0 || std::rename(draft.c_str(), target.c_str()) != 0) {
    const int failure = errno;
    unlink(draft.c_str());
    fail("escribir el archivo", path, failure);
  }
}

}  // namespace zelvor::os
