#pragma once

#include <string>
#include <utility>

#include "ui/list_column.h"

namespace zelvor::ui {

// A column that shows only an icon, which `icon_of(row)` chooses.
template <class... Row, class IconOf>
ListColumn<Row...> mark_column(std::string heading, IconOf icon_of) {
  ListColumn<Row...> column{std::move(heading), [](Row&...) { return ""; }, "s3"};
  return column.styled([icon_of](Cell& cell, Row&... row) { cell.icon = icon_of(row...); });
}

}  // namespace zelvor::ui
