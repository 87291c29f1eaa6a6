#pragma once

#include <string>

#include "db/sql.h"

namespace zelvor::afip {

// Gives a waiting voucher an invented code and its final states, and answers the code. A voucher that has one keeps
// it. A refusal throws Error with the reason, and changes nothing.
std::string authorise(db::Sql& sql, int id_trans);

}  // namespace zelvor::afip
