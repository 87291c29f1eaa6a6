#pragma once

#include <optional>
#include <string_view>

#include "db/sql.h"
#include "tables/cbtes.h"

namespace zelvor::suite {

// The coupon voucher that has this code, in whatever state.
std::optional<Cbtes> find_coupon(db::Sql& sql, std::string_view code);

// The same, if it can be used that day. Otherwise it throws Error with the reason.
Cbtes usable_coupon(db::Sql& sql, std::string_view code, Date date);

}  // namespace zelvor::suite
