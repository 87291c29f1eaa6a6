/*
 * Looks an account up by alias, turning a typed text into a number first and turning away values
 * that no alias can have before the database is asked.
 */
#include "suite/accounting/accounts.h"

namespace zelvor::suite {

std::optional<Account> ctacont_buscarid(db::Sql& sql, const Decimal& alias) {
  static const Decimal largest_alias = 9'999'999'999'999;
  if (alias.is_zero() || alias != alias.truncated() || alias.abs() > largest_alias) return std::nullopt;
  return sql.first<Account>(col(&Account::alias) == alias, Account::por_alias);
}

std::optional<Account> ctacont_buscarid(db::Sql& sql, std::string_view alias) {
  // A text that does not parse becomes 0, which the other overload answers without a query.
  return ctacont_buscarid(sql, Decimal::parse(alias).value_or(0));
}

}  // namespace zelvor::suite
