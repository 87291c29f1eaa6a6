#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "support/user/scripted_user.h"

namespace zelvor::testing {

// On the entry's first line, an alias that names an account takes it; one that names none opens the chart, whose
// pick the line takes. `account` names the list's columns of the alias, the account's number and its description.
inline void type_aliases_on_the_first_entry_line(ScriptedUser& user, std::string_view list, const Texts& account) {
  user.edit_cell(list, 0, "Alias", "1102");
  EXPECT_EQ(user.rows(list, account)[0], (Texts{"1102", "1.1.02", "Valores a depositar"}));
  user.edit_cell(list, 0, "Alias", "9999");
  EXPECT_EQ(user.title(), "Elegir Cuenta Contable");
  user.pick("Tarjetas a cobrar");
  EXPECT_EQ(user.rows(list, account)[0], (Texts{"1103", "1.1.03", "Tarjetas a cobrar"}));
}

}  // namespace zelvor::testing
