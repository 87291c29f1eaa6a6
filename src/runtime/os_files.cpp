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

void write_in_mode(const std::string& path, const char* mode, std::string_view bytes) {
  const File file(std::fopen(path.c_str(), mode));
  if (!write_all(file, bytes)) fail("escribir el archivo", path, errno);
}

}  // namespace

bool file_exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

void create_directory(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) fail("crear la carpeta", path, error.value());
}

void remove_file(const std::string& path) {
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
  if (std::ferror(file.get()) != 0) fail("leer el archivo", path, errno);
  return bytes;
}

void write_file(const std::string& path, std::string_view bytes) { write_in_mode(path, "wbe", bytes); }

void append_to_file(const std::string& path, std::string_view bytes) { write_in_mode(path, "abe", bytes); }

void replace_file(const std::string& path, std::string_view bytes) {
  std::error_code error;
  const std::string target = std::filesystem::weakly_canonical(path, error);
  if (error) fail("escribir el archivo", path, error.value());

  std::string draft = target + ".XXXXXX";
  const int descriptor = mkostemp(draft.data(), O_CLOEXEC);
  if (descriptor < 0) fail("escribir el archivo", path, errno);
  const File file(fdopen(descriptor, "wb"));
  if (struct stat old{}; stat(target.c_str(), &old) == 0) fchmod(descriptor, old.st_mode & ACCESSPERMS);

  if (!write_all(file, bytes) || fsync(descriptor) != 0 || std::rename(draft.c_str(), target.c_str()) != 0) {
    const int failure = errno;
    unlink(draft.c_str());
    fail("escribir el archivo", path, failure);
  }
}

}  // namespace zelvor::os
