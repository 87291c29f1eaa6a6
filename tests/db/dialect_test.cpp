/*
 * Checks the SQL text that a Dialect, chosen by its engine's name, builds for row limits, locks,
 * routines, dates and savepoints, and that a routine name which is no plain identifier is refused.
 */
#include "db/dialect.h"

#include <gtest/gtest.h>

#include "runtime/errors.h"

namespace zelvor::db {
namespace {

TEST(Dialect, WritesTheFormsOfSqlServer) {
  const Dialect dialect = Dialect::named("MSSQL");
  EXPECT_EQ(dialect.first(1, "SELECT a from t"), "select top 1 a from t");
  // SQL Server wants "top" after "distinct", so the limit cannot simply follow the first word.
  EXPECT_EQ(dialect.first(5, "select distinct a from t"), "select distinct top 5 a from t");
  EXPECT_EQ(dialect.select_locked("a", "t", "b = ?"), "select a from t with (updlock, rowlock) where b = ?");
  EXPECT_EQ(dialect.select_procedure("QP_Saldo", 2), "exec dbo.QP_Saldo ?, ?");
  // A "dbo." already in the name is not doubled; Firebird, below, drops it.
  EXPECT_EQ(dialect.execute_procedure("dbo.QP_Cierre", 0), "exec dbo.QP_Cierre");
  EXPECT_EQ(dialect.select_function("QFU_Validar", 1), "select dbo.QFU_Validar(?)");
  EXPECT_EQ(dialect.select_expression(dialect.add_months(dialect.now(), "?")), "select dateadd(mm, ?, getdate())");
  EXPECT_EQ(dialect.months_between("a", "b"), "datediff(mm, a, b)");
  EXPECT_EQ(dialect.set_savepoint("s"), "save transaction s");
  EXPECT_EQ(dialect.rollback_to_savepoint("s"), "rollback transaction s");
}

TEST(Dialect, RefusesARoutineNameThatIsNoIdentifier) {
  const Dialect dialect = Dialect::named(" firebird ");
  EXPECT_EQ(dialect.execute_procedure("dbo.QP_Cierre", 1), "execute procedure QP_Cierre(?)");
  // Even a well-formed name is refused under a schema other than dbo.
  for (const char* name : {"", "p; drop table cbtes", "p(1) --", "\"p\"", "1p", "otra.p"}) {
    EXPECT_THROW(dialect.execute_procedure(name, 0), Error) << name;
  }
}

}  // namespace
}  // namespace zelvor::db
