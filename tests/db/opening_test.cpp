#include <fcntl.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <vector>

#include "db/firebird/failures.h"
#include "runtime/os.h"
#include "sample_database.h"

namespace zelvor::db {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Opening : public SampleDatabase {
 protected:
  static std::string refusal(const firebird::Address& to) {
    return failure_of([&] { firebird::connect(to); }).what();
  }
};

TEST_F(Opening, EachObstacleHasItsOwnMessage) {
  const std::string file = folder + "/otra.fdb";
  EXPECT_THAT(refusal({.database = file}), HasSubstr("No se encuentra"));
  EXPECT_THAT(refusal({.server = "127.0.0.1/1", .database = "x"}), HasSubstr("No se puede conectar"));

  for (const std::string& bytes :
       {std::string(), std::string(100'000, 'x'), os::read_file(address.database).substr(0, 40'000)}) {
    os::write_file(file, bytes);
    EXPECT_THAT(refusal({.database = file}), HasSubstr("dañado")) << bytes.size();
  }
}

// A server that is stopping or starting refuses to open a database with words of its own (a login refused without a
// reason, the connection ended, its character sets not yet read), as it does when its own configuration is wrong: the
// clerk is told both and offered the connection again. A wrong password stays itself.
TEST(ServerRefusal, IsToldAsAServerThatMayBeStoppingOrStarting) {
  struct Case {
    ISC_STATUS code;
    std::string server;
    DatabaseError::Kind kind;
    std::string told;
  };
  using Kind = DatabaseError::Kind;
  for (const Case& refused : {
           Case{
               isc_login_error, "tienda", Kind::connection_lost,
               "El servidor de base de datos \"tienda\" no admitió la conexión con la base de datos \"empresa\". Si se "
               "está deteniendo o iniciando, espere un momento y vuelva a intentar; si no, revise la configuración "
               "del servidor."},
           Case{isc_att_shutdown, "tienda", Kind::connection_lost, "Si se está deteniendo o iniciando"},
           Case{isc_charset_not_found, "tienda", Kind::connection_lost, "Si se está deteniendo o iniciando"},
           Case{isc_login_error, "", Kind::other, "No se puede abrir la base de datos \"empresa\". Revise la"},
           Case{isc_login, "tienda", Kind::other, "no aceptó el usuario"},
       }) {
    SCOPED_TRACE(refused.told);
    firebird::fb::IStatus* status = firebird::master().getStatus();
    const std::array<ISC_STATUS, 3> words{isc_arg_gds, refused.code, isc_arg_end};
    const firebird::fb::FbException failure(status, words.data());
    status->dispose();
    const DatabaseError told =
        firebird::open_failure(failure, {.server = refused.server, .database = "empresa", .user = "caja"});
    EXPECT_EQ(told.kind(), refused.kind);
    EXPECT_THAT(told.what(), HasSubstr(refused.told));
  }
}

TEST_F(Opening, AFileThatAnotherEngineOrAnotherUserHoldsIsRefused) {
  const firebird::Address held{.database = folder + "/otra.fdb"};
  firebird::create_database(held, {.forced_writes = false});
  const int file = open(held.database.c_str(), O_RDWR);

  ASSERT_EQ(flock(file, LOCK_EX), 0);
  EXPECT_THAT(refusal(held), HasSubstr("bloqueada"));
  ASSERT_EQ(flock(file, LOCK_UN), 0);

  struct flock claim {};
  claim.l_type = F_RDLCK;
  claim.l_len = 1;
  ASSERT_EQ(fcntl(file, F_OFD_SETLK, &claim), 0);
  EXPECT_THAT(refusal(held), HasSubstr("bloqueada"));

  close(file);
  EXPECT_NO_THROW(firebird::connect(held));
}

// Read-only for this user: by its permissions or, for one whom they do not stop, by the immutable attribute. False when
// neither can be set.
bool make_read_only(const std::string& path) {
  chmod(path.c_str(), S_IRUSR);
  if (const int probe = open(path.c_str(), O_RDWR); probe < 0) return true;
  const int file = open(path.c_str(), O_RDONLY);
  int flags = 0;
  const bool set = ioctl(file, FS_IOC_GETFLAGS, &flags) == 0 && (flags |= FS_IMMUTABLE_FL, true) &&
                   ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
  close(file);
  return set;
}

void make_writable(const std::string& path) {
  const int file = open(path.c_str(), O_RDONLY);
  int flags = 0;
  if (ioctl(file, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL) != 0) {
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(file, FS_IOC_SETFLAGS, &flags);
  }
  close(file);
  chmod(path.c_str(), S_IRUSR | S_IWUSR);
}

// The clerk is told that the file is read-only, not that he lacks a permission that he has.
TEST_F(Opening, AReadOnlyFileIsToldToBeSo) {
  const firebird::Address kept{.database = folder + "/otra.fdb"};
  firebird::create_database(kept, {.forced_writes = false});
  if (!make_read_only(kept.database)) GTEST_SKIP() << "This file system cannot keep a file from being written";
  const std::string said = refusal(kept);
  make_writable(kept.database);
  EXPECT_THAT(said, HasSubstr("es de solo lectura"));
  EXPECT_THAT(said, ::testing::Not(HasSubstr("permiso para usar")));
  EXPECT_NO_THROW(firebird::connect(kept));
}

TEST_F(Opening, AnExistingDatabaseIsNeverOverwritten) {
  sql.insert(Shop{.id = 1});
  EXPECT_THAT(failure_of([&] { firebird::create_database(address); }).what(), HasSubstr("ya existe"));
  EXPECT_TRUE(another_workstation().find<Shop>(1));
}

// Nobody but this user may read a company: neither its file nor what the engine keeps of it in the lock folder.
TEST_F(Opening, AnEmbeddedDatabaseAndTheEnginesFilesAreThisUsersAlone) {
  const firebird::Address created{.database = folder + "/otra.fdb"};
  firebird::create_database(created, {.forced_writes = false});
  const auto owned = [](const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    EXPECT_EQ(status.st_uid, geteuid()) << path;
    return status.st_mode & ACCESSPERMS;
  };
  EXPECT_EQ(owned(created.database), 0600u);
  const std::unique_ptr<Connection> attached = firebird::connect(created);
  const std::string locks = os::environment("FIREBIRD_LOCK");
  ASSERT_FALSE(locks.empty());
  EXPECT_EQ(owned(locks), 0700u);
  // Other tests' processes share the folder: a file that one of them made after an attach of this test is made
  // private by its own attach, or by this test's next one. So a file is left open to others only if it stays so
  // through every attach; one that another process makes between two of them is not yet.
  const auto not_private = [&] {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(locks)) {
      struct stat status {};
      if (stat(entry.path().c_str(), &status) != 0) continue;
      if (status.st_uid != geteuid() || (status.st_mode & ACCESSPERMS) != 0600u) found.insert(entry.path());
    }
    return found;
  };
  std::set<std::string> left = not_private();
  for (int attach = 0; attach < 3 && !left.empty(); ++attach) {
    firebird::connect(created);
    const std::set<std::string> now = not_private();
    std::set<std::string> still;
    std::ranges::set_intersection(left, now, std::inserter(still, still.end()));
    left = std::move(still);
  }
  EXPECT_THAT(left, IsEmpty());
  EXPECT_FALSE(std::filesystem::is_empty(locks));
}

// The second process is this same test, started again with the database's name in its environment.
TEST(TwoProcesses, ShareAnEmbeddedDatabase) {
  constexpr const char* variable = "ZELVOR_TEST_SHARED_DATABASE";
  const std::string inherited = os::environment(variable);
  const firebird::Address address{
      .database = inherited.empty() ? ::testing::TempDir() + "zelvor-" + std::to_string(getpid()) : inherited};
  Sql sql([&] { return firebird::connect(address); }, Dialect(Engine::firebird));
  if (!inherited.empty()) {
    ASSERT_EQ(sql.execute("update counter set n = n + 1"), 1);
    return;
  }

  firebird::create_database(address, {.forced_writes = false});
  sql.execute("create table counter (n integer)");
  sql.execute("insert into counter values (41)");
  EXPECT_EQ(os::run({"env",
                     {variable + ("=" + address.database), os::program_folder() + "/db_test", "--gtest_brief=1",
                      "--gtest_filter=TwoProcesses.*"}}),
            0);
  EXPECT_EQ(sql.value<int>("select n from counter"), 42);
  os::remove_file(address.database);
}

}  // namespace
}  // namespace zelvor::db
