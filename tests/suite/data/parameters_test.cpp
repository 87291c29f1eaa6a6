/*
 * Covers storing, reading and caching of the program's parameters. Values are read once and shared
 * by the threads of the application, so a change in the table shows only after a reload or
 * restart. A parameter that cannot be read is reported to the user and counts as blank, and inside
 * a transaction the report waits until that ends.
 */
#include "suite/data/parameters.h"

#include <gmock/gmock.h>

#include <atomic>

#include "support/program/program_test.h"

namespace zelvor::testing {
namespace {

using namespace suite;
using ::testing::HasSubstr;

using Parameters = ProgramTest;

TEST_F(Parameters, EachTypeComesBackExactlyAndFillsOnlyItsColumn) {
  // Includes the values easily taken for missing, 0 and an empty text, and a type name in small
  // letters.
  const NewParameter parameters[] = {
      {"p_string", "a'b", "STRING"},   {"p_integer", 0, "INTEGER"},    {"p_date", Date(2026, 2, 28), "DATE"},
      {"p_time", Time(13, 5), "time"}, {"p_memo", "uno\ndos", "MEMO"}, {"p_decimal", 12345678901.1234_d, "DECIMAL"},
      {"p_folder", "", "FOLDER"},
  };
  for (const NewParameter& parameter : parameters) add_parameter(context(), parameter);
  // Makes the values come from the database and not from what the adding left in memory.
  restart();
  for (const NewParameter& parameter : parameters) EXPECT_EQ(context().param(parameter.id), parameter.value);
  EXPECT_EQ(db.rows("select valor_string, valor_integer, valor_date, valor_time, valor_decimal, valor_memo "
                    "from xparametros where idparametro = 'p_integer'"),
            (Rows{{"NULL", "0", "NULL", "NULL", "NULL", "NULL"}}));

  // The id exists already in small letters, and REAL is not a known type. Both are refused.
  EXPECT_THROW(add_parameter(context(), {"P_STRING", "x", "STRING"}), Error);
  EXPECT_THROW(add_parameter(context(), {"p_other", "x", "REAL"}), Error);
}

TEST_F(Parameters, IdsMatchOnTwentyCharactersInAnyCase) {
  // This id has exactly 20 characters. The longer one asked for below agrees with it up to there
  // and finds it, and trailing blanks do not count either.
  add_parameter(context(), {"Exactamente_veinte_c", 7, "INTEGER"});
  EXPECT_EQ(context().param_int("EXACTAMENTE_VEINTE_CARACTERES"), 7);
  EXPECT_EQ(context().param_int("locktimeout  "), 15);
}

TEST_F(Parameters, AllThreadsShareOneReadingUntilItIsReloaded) {
  std::atomic<int> sum = 0;
  for (int thread = 0; thread < 8; ++thread)
    application().start([&](Context& own) { sum += own.param_int("LockTimeOut"); });
  user.screen.wait_until_idle();
  // Eight threads read 15 each, 120 in all, with one statement between them.
  EXPECT_EQ(sum, 8 * 15);
  EXPECT_EQ(db.statement_count(), 1);

  // Changes only the table, so the old 15 is still answered until the reload.
  db.set_parameter("LockTimeOut", 3);
  EXPECT_EQ(context().param_int("LockTimeOut"), 15);
  reload_parameters(application());
  EXPECT_EQ(context().param_int("LockTimeOut"), 3);
}

TEST_F(Parameters, MissingOrUnreadableOneIsReportedAndBlank) {
  db.execute("insert into xparametros (idparametro, tipo) values ('Raro', 'REAL')");
  Values read;
  // Reads both in one procedure, as neither problem may stop it: each answers a blank and both
  // texts reach the user.
  start([&](Context& own) { read = {own.param("No_Existe"), own.param("Raro")}; });
  EXPECT_THAT(user.answer(), HasSubstr("El parametro NO_EXISTE no se ha podido encontrar en la base."));
  EXPECT_THAT(user.answer(), HasSubstr("TIPO DE DATO NO RECONOCIDO = REAL"));
  EXPECT_EQ(read, (Values{"", ""}));
}

// The parameter is asked for twice while the transaction is open. One message must follow after
// its end, with no second window behind it.
TEST_F(Parameters, OneThatATransactionMissesIsReportedOnceAfterItsEnd) {
  offer_missing_parameters(application(), [](Context&, std::string_view) { return true; });
  start([](Context& own) {
    const db::Transaction undone(own.sql);
    own.param("No_Existe");
    own.param("No_Existe");
  });
  EXPECT_THAT(user.answer(), HasSubstr("El parametro NO_EXISTE no se ha podido encontrar"));
  EXPECT_FALSE(user.has_window());
}

}  // namespace
}  // namespace zelvor::testing
