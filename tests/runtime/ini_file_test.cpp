/*
 * Checks that an INI file can be read and changed without harm to what else it holds, also by
 * several threads at once. A missing file reads as the default given, while a path that cannot be
 * read or written raises Error.
 */
#include "runtime/ini_file.h"

#include <gmock/gmock.h>

#include <thread>

#include "runtime/concat.h"
#include "runtime/errors.h"
#include "runtime/os.h"
#include "scratch_folder.h"

namespace zelvor {
namespace {

using IniFiles = ScratchFolder;

TEST_F(IniFiles, UpdatingKeepsTheRestOfTheFile) {
  IniFile ini(folder + "/zelvor.ini");
  EXPECT_EQ(ini.fetch("Base", "Servidor", "ninguno"), "ninguno");

  // The file starts with a byte order mark and has Windows line ends, a comment and blanks around
  // one equals sign.
  os::write_file(ini.path(), "\xEF\xBB\xBF[Base]\r\n; Del depósito\r\nServidor = viejo\r\nEmpresa=Ñandú\r\n");
  const auto permissions = std::filesystem::status(ini.path()).permissions();
  // The line break in the value becomes a blank, since written as it is it would add a second
  // Empresa key.
  ini.update("BASE", "servidor", "nuevo\nEmpresa=otra");

  EXPECT_EQ(ini.fetch("base", "SERVIDOR"), "nuevo Empresa=otra");
  EXPECT_EQ(ini.fetch("Base", "Empresa"), "Ñandú");
  EXPECT_THAT(os::read_file(ini.path()), ::testing::HasSubstr("; Del depósito"));
  EXPECT_EQ(std::filesystem::status(ini.path()).permissions(), permissions);
}

TEST_F(IniFiles, WritersDoNotLoseEachOthersKeys) {
  const std::string path = folder + "/zelvor.ini";
  constexpr int writers = 8;
  std::vector<std::jthread> threads;
  threads.reserve(writers);
  for (int i = 0; i < writers; ++i) threads.emplace_back([&, i] { IniFile(path).update("S", concat(i), "sí"); });
  // Destroying the threads joins them, so every write is done before the reads.
  threads.clear();
  for (int i = 0; i < writers; ++i) EXPECT_EQ(IniFile(path).fetch("S", concat(i)), "sí") << i;
}

TEST_F(IniFiles, FailuresAreReported) {
  EXPECT_THROW(IniFile(folder).fetch("a", "b"), Error);
  EXPECT_THROW(IniFile(folder + "/no/such.ini").update("a", "b", "c"), Error);
}

}  // namespace
}  // namespace zelvor
