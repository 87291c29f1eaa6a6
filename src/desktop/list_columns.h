#pragma once

#include <vector>

#include "desktop/extent.h"
#include "ui/state.h"

namespace zelvor::desktop {

// Where the columns of a list lie, from its left edge, in the order shown.
class ListColumns {
 public:
  struct Place {
    int column;
    int left;
    int width;

    int right() const { return left + width; }
  };

  // Between a cell's edge and its text.
  static constexpr int padding = 5;

  ListColumns() = default;
  // Columns of long texts take up the spare room or give way, unless the user has set their width.
  ListColumns(const std::vector<ui::ColumnLook>& columns, std::vector<ui::ColumnFormat> format, int room);

  const std::vector<Place>& places() const { return places_; }
  const Extent& extent() const { return extent_; }
  int width() const { return places_.empty() ? 0 : places_.back().right(); }

  // These answer null where there is none.
  const Place* find(int column) const;
  const Place* at(int x) const;
  const Place* with_right_edge_near(int x) const;

  // The formats that result from what the user does. Setting one width holds the others as they are.
  std::vector<ui::ColumnFormat> resized(int column, int width) const;
  std::vector<ui::ColumnFormat> moved(int column, int onto_column) const;

 private:
  std::vector<ui::ColumnFormat> format_;
  std::vector<Place> places_;
  Extent extent_;
};

}  // namespace zelvor::desktop
