/*
 * Gives SQL scripts to Schema::read and looks for fragments in the C++ text that record_header and
 * descriptors_source build from its tables, so the rest of that text can change freely. Bad
 * scripts must make read throw with a telling message.
 */
#include <gmock/gmock.h>

#include "record_generator/cpp_writer.h"
#include "record_generator/schema.h"

namespace zelvor::generator {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::ThrowsMessage;

TEST(RecordGenerator, GivesEachColumnItsFieldAndEachKeyItsName) {
  Schema schema;
  schema.read(R"(
    create domain amount as numeric(18, 2) default 0 not null;
    create domain memo_500 as blob sub_type text default '';
    -- create table commented_out (
    CREATE TABLE LINEAS_VENTA (
      ID integer not null,  -- it's the key
      total amount, nota memo_500, foto blob sub_type binary, fecha timestamp, marca varchar(3) default ',',
      constraint lin_porid primary key (id));
    execute block as begin execute statement 'create table quoted'; end;
    create index lin_porfecha_id on lineas_venta (fecha, id);)");
  // The script holds two decoys, one create table in a comment and one in a quoted statement, and
  // an apostrophe in a comment that must not open a string. ASSERT stops here because front needs
  // a table.
  ASSERT_EQ(schema.tables().size(), 1);

  const std::string header = record_header(schema.tables().front());
  for (const char* line :
       {"struct LineasVenta {", "int id{};", "Fixed<18, 2> total{};", "Text<500> nota{};", "std::string foto{};",
        "Date fecha_d{};\n  Time fecha_t{};", "Text<3> marca{};", "db::Key<LineasVenta> por_fecha_id;"}) {
    EXPECT_THAT(header, HasSubstr(line));
  }
  const std::string source = descriptors_source(schema.tables());
  // Positions count columns from 0 in table order: fecha is the fifth and id the first, hence {4,
  // 0}. The name ending in _D is not in the script; it belongs to a descending twin of the index.
  for (const char* line : {"offsetof(LineasVenta, total)},", "offsetof(LineasVenta, nota), .nullable = true, .blob",
                           "lin_porfecha_id_positions[] = {4, 0, }", "\"LIN_PORFECHA_ID_D\""}) {
    EXPECT_THAT(source, HasSubstr(line));
  }

  // read adds to what the schema already holds, so a later script can drop the twin while the
  // ascending index keeps its name.
  schema.read("drop index lin_porfecha_id_d;");
  EXPECT_THAT(descriptors_source(schema.tables()), HasSubstr(R"("LIN_PORFECHA_ID", .descending_name = "")"));
}

// Only the table right after the mark has records that carry their row's version.
TEST(RecordGenerator, GivesAMarkedTableTheVersionOfItsRows) {
  Schema schema;
  schema.read(R"(
    -- Kept by the forms.
    -- @versioned
    create table marcada (a integer, constraint mar_porid primary key (a));
    create table otra (a integer, constraint otr_porid primary key (a));)");
  ASSERT_EQ(schema.tables().size(), 2);
  EXPECT_THAT(record_header(schema.tables()[0]), HasSubstr("db::RowVersion record_version{};"));
  EXPECT_THAT(record_header(schema.tables()[1]), Not(HasSubstr("record_version")));
  const std::string source = descriptors_source(schema.tables());
  EXPECT_THAT(source, HasSubstr(".keys = marcada_keys, .version_offset = offsetof(Marcada, record_version)};"));
  // The closing brace right after the keys shows that no version offset is written.
  EXPECT_THAT(source, HasSubstr(".keys = otra_keys};"));
}

TEST(RecordGenerator, RefusesWhatRecordsAndPagingCouldNotHandle) {
  const std::string table = "create table t (a integer, b integer, constraint t_porid primary key (a));";
  // The index on b alone fails because it lacks a, the primary key. The long name has 30
  // characters, one over the limit.
  const std::pair<std::string, std::string> cases[] = {
      {"create table t (a integer);", "no primary key"},
      {"create table t (a float, constraint t_porid primary key (a));", "unknown type float"},
      {"create table t (a integer", "expected ')'"},
      {table + "create index t_porb on t (b);", "must end with the rest of the primary key"},
      {table + "create index t_porc on t (c, a);", "unknown column"},
      {table + "create index t_porb on u (b, a);", "unknown table"},
      {table + "create index t_por_a_name_of_thirty_letters on t (b, a);", "at most 29"},
  };
  for (const auto& bad : cases) {
    EXPECT_THAT([&] { Schema().read(bad.first); }, ThrowsMessage<std::runtime_error>(HasSubstr(bad.second)));
  }
}

}  // namespace
}  // namespace zelvor::generator
