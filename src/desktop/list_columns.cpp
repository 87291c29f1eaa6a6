/*
 * Works out which columns of a list show, in what order and how wide, and turns resizing or moving
 * into a new format. The constructor drops entries without a column, gives each visible column a
 * range of widths and lets distribute divide the room, so that places_ run from left to right
 * without gaps. Resizing and moving leave the object as it is and return a format, from which the
 * caller builds the next ListColumns.
 */
#include "desktop/list_columns.h"

#include <QFontMetrics>
#include <algorithm>

#include "desktop/conversions.h"
#include "desktop/theme.h"

namespace zelvor::desktop {
namespace {

constexpr int narrowest = 16;

Extent own_width(const ui::ColumnLook& column) {
  constexpr int long_text = 20;
  constexpr int most_wanted = 36;
  constexpr int sort_mark = 6;
  // No column is planned narrower than an icon.
  const auto room = [](int characters) { return std::max(theme::characters_width(characters), theme::icon_size); };

  // Left alignment is what marks a column as text. A text of width 5 gets room for 6 characters, a
  // right-aligned column of 5 just 5.
  const bool is_text = qt(column.align) == Qt::AlignLeft;
  // Short texts are mostly codes in capitals, which are wider than digits.
  Extent width = Extent::fixed(room(is_text && column.width <= 6 ? column.width + 1 : column.width));
  // A text of width 50 may shrink to 20 characters, wants 36 and takes a share of spare room.
  if (is_text && column.width >= long_text) width = {room(long_text), room(std::min(column.width, most_wanted)), 1};
  // Pictures allow for amounts that are seldom seen.
  if (!is_text) width.least = std::min(width.least, room(13));
  width.include(
      Extent::fixed(QFontMetrics(theme::bold_font()).size(0, qt(column.heading).trimmed()).width() + sort_mark));
  return width.plus(2 * ListColumns::padding);
}

// The pointer leads into the given vector, so it is good only until the ListColumns that holds it
// is replaced.
const ListColumns::Place* first(const std::vector<ListColumns::Place>& places, auto condition) {
  const auto found = std::ranges::find_if(places, condition);
  return found == places.end() ? nullptr : &*found;
}

}  // namespace

ListColumns::ListColumns(const std::vector<ui::ColumnLook>& columns, std::vector<ui::ColumnFormat> format, int room)
    : format_(std::move(format)) {
  const int count = static_cast<int>(columns.size());
  // A stored format may be older than the list.
  std::erase_if(format_, [&](const ui::ColumnFormat& entry) { return entry.column < 0 || entry.column >= count; });
  // Only an empty format is filled in. A column missing from a format that has other entries is
  // not shown.
  if (format_.empty()) {
    for (int column = 0; column < count; ++column) format_.push_back({column});
  }

  std::vector<Extent> widths;
  for (const ui::ColumnFormat& entry : format_) {
    // Hidden columns are left out of widths and places_ alike, which keeps the two in step for the
    // loop below.
    if (entry.hidden) continue;
    widths.push_back(entry.width > 0 ? Extent::fixed(entry.width) : own_width(columns[entry.column]));
    places_.push_back({entry.column, 0, 0});
  }
  // Taken before the widening below, so extent() does not depend on the room.
  extent_ = in_sequence(widths, 0);
  // A list that scrolls anyway gains nothing by cutting the text that says what its rows are.
  const auto description = std::ranges::find_if(widths, [](const Extent& width) { return width.share > 0; });
  if (extent_.least > room && description != widths.end()) description->least = description->wanted;
  int left = 0;
  // Each column starts where the last one ended: widths 40 and 60 give lefts 0 and 40.
  for (auto place = places_.begin(); const int width : distribute(widths, 0, room)) {
    *place = {place->column, left, width};
    left = place++->right();
  }
}

const ListColumns::Place* ListColumns::find(int column) const {
  return first(places_, [&](const Place& place) { return place.column == column; });
}

const ListColumns::Place* ListColumns::at(int x) const {
  return first(places_, [&](const Place& place) { return x >= place.left && x < place.right(); });
}

const ListColumns::Place* ListColumns::with_right_edge_near(int x) const {
  return first(places_, [&](const Place& place) { return std::abs(place.right() - x) <= 4; });
}

std::vector<ui::ColumnFormat> ListColumns::resized(int column, int width) const {
  std::vector<ui::ColumnFormat> format = format_;
  for (ui::ColumnFormat& entry : format) {
    const Place* place = find(entry.column);
    // Every visible column gets a set width, so none stretches afterwards. With widths 40, 60 and
    // 100, dragging the second to 10 stores 40, 16 and 100.
    if (place) entry.width = entry.column == column ? std::max(width, narrowest) : place->width;
  }
  return format;
}

std::vector<ui::ColumnFormat> ListColumns::moved(int column, int onto_column) const {
  std::vector<ui::ColumnFormat> format = format_;
  const auto from = std::ranges::find(format, column, &ui::ColumnFormat::column);
  const auto to = std::ranges::find(format, onto_column, &ui::ColumnFormat::column);
  // Also the way out when the pointer was over no column and onto_column is -1.
  if (from == format.end() || to == format.end()) return format;
  // A column moved right lands after its target, one moved left before it. In the order 0 1 2 3,
  // moving 0 onto 2 gives 1 2 0 3, and moving 3 onto 1 gives 0 3 1 2.
  from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
  return format;
}

}  // namespace zelvor::desktop
