#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "db/sql.h"
#include "tables/xventanas_items_users.h"

// The stored changes of a window's controls, in one shape whichever of the two tables keeps them.
namespace zelvor::sales {

using ControlChange = XventanasItemsUsers;

// Whom a change is for: a group's or a user's number, or everybody.
using Audience = std::optional<int>;
inline constexpr Audience everybody = std::nullopt;

inline bool is_active(const ControlChange& change) { return change.flag_modif == 1 || change.flag_modif_pos == 1; }

// Everybody has a row for each captured control, in the window's order; groups and users only for what they change.
std::vector<ControlChange> load_changes(db::Sql& sql, std::string_view window, Audience audience);
void store_change(db::Sql& sql, Audience audience, const ControlChange& change);

}  // namespace zelvor::sales
