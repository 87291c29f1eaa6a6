#pragma once

#include <optional>
#include <string_view>

#include "db/sql.h"
#include "tables/plan_ctas_cuentas_contables.h"

namespace zelvor::suite {

using Account = PlanCtasCuentasContables;

// CTACONT:BUSCARID: the account that has this alias. Alias 0 is no account. The chart is the same on every date.
std::optional<Account> ctacont_buscarid(db::Sql& sql, const Decimal& alias);
// The same for an alias as it was typed; a text that is no whole number names no account.
std::optional<Account> ctacont_buscarid(db::Sql& sql, std::string_view alias);

// Income ("+") and expense ("-") accounts, by their TIPO.
inline bool is_result_account(const Text<1>& tipo) { return tipo == "+" || tipo == "-"; }

}  // namespace zelvor::suite
