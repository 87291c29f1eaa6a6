#pragma once

#include <string_view>

#include "db/sql.h"
#include "suite/data/constants.h"
#include "tables/prod_listas_precios.h"

namespace zelvor::suite {

// The list that holds the products' default price.
inline constexpr int reference_list = 1;
inline constexpr int highest_list_id = 32767;
inline bool is_list_id(int id) { return id >= 1 && id <= highest_list_id; }

// ORIGEN_CALCULO of a dependent list.
inline constexpr std::string_view from_parent_list = "P";
inline constexpr std::string_view from_cost = "C";

// FLAG_LOCALIDADES
enum ListKind { price_list = 0, event_list = 1, show_date_list = 2, voter_roll = 3 };

// The kind that the browse and the form deal with under that calling event.
ListKind list_kind(CallingEvent event);

// By a list of any kind other than this one.
bool is_name_taken(db::Sql& sql, const ProdListasPrecios& list);

}  // namespace zelvor::suite
