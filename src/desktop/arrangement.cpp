/*
 * Lays the controls of a window out in nested grids, in two passes. The constructor measures from
 * the innermost controls outwards and leaves in nodes_ what takes part, on which line, and how
 * wide the columns want to be; after that nodes_ does not change. Heights depend on the width at
 * hand and are worked out anew when asked for. place_in then goes inwards from the outermost box,
 * splits the room of a box among its columns and lines, and last places the controls that have a
 * position of their own.
 */
#include "desktop/arrangement.h"

#include <QFontMetrics>
#include <algorithm>

#include "desktop/control_view.h"
#include "desktop/conversions.h"
#include "desktop/theme.h"

namespace zelvor::desktop {
namespace {

using ui::Kind;

constexpr int prompt_gap = 6;
constexpr int row_gap = 6;
constexpr int form_gap = 18;
// What `stretch = 1` is worth: as much as a list.
constexpr int share_unit = 4;

bool is_one_of(Kind kind, std::initializer_list<Kind> kinds) { return std::ranges::find(kinds, kind) != kinds.end(); }
bool is_line(Kind kind) { return kind == Kind::row || kind == Kind::buttons; }
bool is_block(Kind kind) { return is_one_of(kind, {Kind::column, Kind::form, Kind::group, Kind::sheet, Kind::tab}); }
bool is_box(Kind kind) { return is_line(kind) || is_block(kind); }

bool is_amount(const ui::ControlState& control) {
  return is_one_of(control.kind, {Kind::entry, Kind::output}) && qt(control.look.align) == Qt::AlignRight &&
         control.look.width >= 12;
}
int prompt_height() { return QFontMetrics(QFont()).height() + 3; }

}  // namespace

// Ids serve as indexes into the controls, views_ and nodes_ alike, with the outermost box at 0.
// Children keep the order in which the window lists them.
Arrangement::Arrangement(const ui::WindowState& window, const std::vector<ControlView*>& views)
    : window_(window), views_(views), nodes_(window.controls.size()) {
  for (const ui::ControlState& child : window.controls) {
    if (child.parent != none) nodes_[child.parent].children.push_back(child.id);
  }
  // Children stand after their parents.
  for (int id = static_cast<int>(nodes_.size()) - 1; id >= 0; --id) measure(id);
}

bool Arrangement::has_prompt(const ui::ControlState& control) {
  return !control.look.label.empty() && is_one_of(control.kind, {Kind::output, Kind::entry, Kind::memo, Kind::options,
                                                                 Kind::drop_down, Kind::list, Kind::progress});
}

// Stretches may stand among the buttons, but an empty box does not count. Hidden children are
// counted too.
bool Arrangement::holds_only_buttons(int id) const {
  const auto is = [&](Kind wanted) { return [this, wanted](int child) { return kind(child) == wanted; }; };
  const auto buttons = std::ranges::count_if(children(id), is(Kind::button));
  return buttons > 0 && buttons + std::ranges::count_if(children(id), is(Kind::stretch)) == std::ssize(children(id));
}

// A list has its prompt above it everywhere, a memo or a stack of options only outside a form.
// Three choices in one column are a stack; three choices in three columns are not.
bool Arrangement::has_prompt_above(int id) const {
  if (!has_prompt(control(id))) return false;
  const bool in_form = control(id).parent != none && kind(control(id).parent) == Kind::form;
  const bool is_stack = kind(id) == Kind::options && control(id).look.columns < std::ssize(control(id).look.choices);
  return kind(id) == Kind::list || (!in_form && (kind(id) == Kind::memo || is_stack));
}

// A row goes by its first child, which may be a row again. fill_grid puts no empty cells in a row,
// so lines[0][0] is a child.
bool Arrangement::lines_up_with_fields(int id) const {
  if (kind(id) == Kind::row) return !nodes_[id].lines.empty() && lines_up_with_fields(nodes_[id].lines[0][0]);
  return !is_box(kind(id)) && !is_one_of(kind(id), {Kind::list, Kind::label, Kind::progress});
}

bool Arrangement::fills_width(int id) const {
  const int box = control(id).parent;
  if (kind(id) == Kind::button && holds_only_buttons(box)) {
    // A grid of buttons, or a stack of them beside something else.
    const int outer = control(box).parent;
    if (kind(box) == Kind::form || (!is_line(kind(box)) && outer != none && is_line(kind(outer)))) return true;
  }
  return is_box(kind(id)) || kind(id) == Kind::label || nodes_[id].width.share > 0;
}

int Arrangement::line_gap(int id) const {
  if (window_.is_message) return 14;
  return kind(id) == Kind::form ? 4 : 6;
}

// Includes the gap to the field, so callers add none. The & that marks a mnemonic takes no width.
int Arrangement::prompt_width(int id) const {
  const QFont font = control(id).look.emphasized ? theme::bold_font() : QFont();
  return QFontMetrics(font).size(Qt::TextShowMnemonic, qt(control(id).look.label).trimmed()).width() + prompt_gap;
}

int Arrangement::prompt_room(int box, int child) const {
  const int prompted = nodes_[child].prompted;
  // A row that has handed its first child's prompt on keeps no room for it; the grid around the
  // row does, and the space would otherwise be left twice.
  if (prompted == none || prompted == nodes_[box].prompted) return 0;
  // In a row, a prompt keeps away from the field before it.
  const bool follows = is_line(kind(box)) && nodes_[box].lines[0][0] != child;
  return prompt_width(prompted) + (follows ? row_gap : 0);
}

// In a form, a field without a prompt is still moved in by the widest prompt of its column, so
// that it starts where the others do.
int Arrangement::indent(int box, const Column& column, int child) const {
  const bool indented = prompt_room(box, child) > 0 || (kind(box) == Kind::form && lines_up_with_fields(child));
  return indented ? column.prompt : 0;
}

int Arrangement::width_in_cell(int child, int room) const {
  return fills_width(child) ? room : std::min(room, nodes_[child].width.wanted);
}

void Arrangement::measure(int id) {
  Node& node = nodes_[id];
  const ui::Look& look = control(id).look;
  // A box with nothing but stretches to show counts as empty too; a tab is kept even then.
  const bool emptied = is_box(kind(id)) && kind(id) != Kind::tab && std::ranges::none_of(node.children, [&](int child) {
                         return nodes_[child].shown && kind(child) != Kind::stretch;
                       });
  node.shown = !look.hidden && !emptied;
  if (has_prompt(control(id)) && !has_prompt_above(id)) node.prompted = id;

  if (kind(id) == Kind::sheet) {
    for (const int tab : node.children) {
      if (is_laid_out(tab)) node.width.include(nodes_[tab].width);
    }
  } else if (is_box(kind(id))) {
    fill_grid(id);
    measure_columns(id);
  }
  if (const ControlView* view = views_[id]) {
    const QMargins frame = view->frame(node.width.wanted);
    node.width = node.width.plus(frame.left() + frame.right());
    node.width.include(view->across());
  }
  if (has_prompt_above(id)) node.width.include(Extent::fixed(prompt_width(id)));
  if (is_box(kind(id))) node.width.wanted = std::max(node.width.wanted, theme::characters_width(look.width));
  // Replaces the share that came from the contents: a stretch of 2 gives 8.
  if (look.stretch > 0) node.width.share = look.stretch * share_unit;
}

void Arrangement::fill_grid(int id) {
  Node& node = nodes_[id];
  const bool is_form = kind(id) == Kind::form;
  const std::size_t columns = is_line(kind(id)) ? node.children.size()
                              : is_form         ? std::max(control(id).look.columns, 1)
                                                : 1;
  // A hidden field leaves its cell empty, so that the others stay in their columns.
  const bool keeps_cells = is_form && !holds_only_buttons(id);
  for (const int child : node.children) {
    if (!is_laid_out(child) && !keeps_cells) continue;
    if (node.lines.empty() || node.lines.back().size() == columns) node.lines.emplace_back();
    // With two columns and the children a, hidden b and c, a form gets the lines (a, none) and
    // (c). A stretch in a form is an empty cell as well. The last line may be shorter than the
    // others.
    node.lines.back().push_back(is_laid_out(child) && !(is_form && kind(child) == Kind::stretch) ? child : none);
  }
  std::erase_if(node.lines, [](const auto& line) { return std::ranges::count(line, none) == std::ssize(line); });
  // Forms side by side have no frames to keep them apart.
  const bool holds_forms = std::ranges::any_of(
      node.children, [&](int child) { return kind(child) == Kind::form && !holds_only_buttons(child); });
  node.gap = keeps_cells || holds_forms ? form_gap : row_gap;

  const int box = control(id).parent;
  const bool hands_on = kind(id) == Kind::row && box != none && !control(id).look.placement;
  // The first child may be a row that was itself handed a prompt, so a prompt can pass up through
  // several rows. A row with a position of its own keeps it, as no grid makes room for that row.
  if (hands_on && !node.lines.empty()) node.prompted = nodes_[node.lines[0][0]].prompted;
}

void Arrangement::measure_columns(int id) {
  Node& node = nodes_[id];
  const auto each_cell = [&](auto visit) {
    for (const std::vector<int>& line : node.lines) {
      if (node.columns.size() < line.size()) node.columns.resize(line.size());
      for (std::size_t index = 0; index < line.size(); ++index) {
        if (line[index] != none) visit(node.columns[index], line[index]);
      }
    }
  };
  // The three passes build on each other: the first finds the widest prompt and amount of a
  // column, the second levels the amounts, and the third adds the indents. Amounts of 80 and 110
  // both become 110.
  each_cell([&](Column& column, int child) {
    column.prompt = std::max(column.prompt, prompt_room(id, child));
    if (is_amount(control(child))) column.amounts = std::max(column.amounts, nodes_[child].width.wanted);
  });
  // Amounts one under another end at the same place.
  each_cell([&](Column& column, int child) {
    if (is_amount(control(child))) nodes_[child].width.wanted = column.amounts;
  });
  each_cell(
      [&](Column& column, int child) { column.width.include(nodes_[child].width.plus(indent(id, column, child))); });

  if (kind(id) == Kind::form && holds_only_buttons(id)) {
    Extent widest;
    for (const Column& column : node.columns) widest.include(column.width);
    for (Column& column : node.columns) column.width = widest;
  }
  std::vector<Extent> widths;
  for (const Column& column : node.columns) widths.push_back(column.width);
  node.width = in_sequence(widths, node.gap);

  // The shares given from here on say who takes the room that the box gets, and ask for none.
  if (is_line(kind(id))) return share_out_row(id);
  if (node.columns.size() == 1 || holds_only_buttons(id)) {
    // Equal shares, so that no column is favoured when there is room to spare.
    for (Column& column : node.columns) column.width.share = 1;
  }
}

// Tries the takers in turn: stretches, then blocks, then a label or row at the end. give_to also
// returns true when a column already had a share, so a child with a stretch of its own ends the
// search.
void Arrangement::share_out_row(int id) {
  Node& node = nodes_[id];
  const auto give_to = [&](auto takes) {
    bool given = false;
    for (std::size_t index = 0; index < node.columns.size(); ++index) {
      Extent& width = node.columns[index].width;
      if (takes(node.lines[0][index])) width.share = std::max(width.share, share_unit);
      given |= width.share > 0;
    }
    return given;
  };
  // A line of closing buttons gives room to stretches alone; without one, place_grid moves the
  // buttons to the right.
  if (give_to([&](int child) { return kind(child) == Kind::stretch; }) || kind(id) == Kind::buttons) return;
  if (give_to([&](int child) { return (is_block(kind(child)) && !holds_only_buttons(child)); })) return;
  give_to(
      [&](int child) { return child == node.lines[0].back() && (kind(child) == Kind::label || is_line(kind(child))); });
}

std::vector<int> Arrangement::column_widths(int id, int width) const {
  std::vector<Extent> widths;
  for (const Column& column : nodes_[id].columns) widths.push_back(column.width);
  return distribute(widths, nodes_[id].gap, width);
}

std::vector<Extent> Arrangement::line_heights(int id, const std::vector<int>& widths) const {
  const Node& node = nodes_[id];
  std::vector<Extent> heights;
  for (const std::vector<int>& line : node.lines) {
    Extent& tallest = heights.emplace_back();
    for (std::size_t index = 0; index < line.size(); ++index) {
      const int child = line[index];
      if (child == none) continue;
      // The child is measured at the width that place_cell will give it, since its height can
      // depend on that. Both have to work the width out alike.
      const int width = width_in_cell(child, widths[index] - indent(id, node.columns[index], child));
      tallest.include(height(child, width).plus(has_prompt_above(child) ? prompt_height() : 0));
    }
  }
  return heights;
}

Extent Arrangement::height(int id, int width) const {
  const ControlView* view = views_[id];
  Extent height;
  if (is_box(kind(id))) {
    const QMargins frame = view ? view->frame(width) : QMargins();
    const int inside = width - frame.left() - frame.right();
    if (kind(id) == Kind::sheet) {
      // All tabs get the same room, so the sheet takes in the heights of those that are not
      // current too.
      for (const int tab : children(id)) {
        if (is_laid_out(tab)) height.include(this->height(tab, inside));
      }
    } else {
      height = in_sequence(line_heights(id, column_widths(id, inside)), line_gap(id));
    }
    height = height.plus(frame.top() + frame.bottom());
  } else if (view) {
    height = view->down(width);
  }
  // A field or row that stretches only gets wider, and so does a block among others side by side.
  const int box = control(id).parent;
  const bool can_grow =
      height.share > 0 || ((is_block(kind(id)) || kind(id) == Kind::picture) && box != none && !is_line(kind(box)));
  if (can_grow && control(id).look.stretch > 0) height.share = control(id).look.stretch * share_unit;
  return height;
}

Extent Arrangement::across() const { return nodes_[0].width; }

Extent Arrangement::down(int width) const { return height(0, width); }

std::vector<Arrangement::Place> Arrangement::place_in(const QRect& room) const {
  std::vector<Place> places(nodes_.size());
  place(0, room, places);
  for (const ui::ControlState& placed : window_.controls) {
    // Grids pass these controls over, so they are placed here. Their x and y are taken as given,
    // not relative to the parent box.
    if (!placed.look.placement || placed.id == 0) continue;
    const auto [x, y, width, height] = *placed.look.placement;
    // A width or height of 0 means the size that the control wants; the height is worked out at
    // the width chosen here.
    const int across = width > 0 ? width : nodes_[placed.id].width.wanted;
    place(placed.id, QRect(x, y, across, height > 0 ? height : this->height(placed.id, across).wanted), places);
    const int prompt = prompt_width(placed.id);
    places[placed.id].prompt = has_prompt_above(placed.id) ? QRect(x, y - prompt_height(), prompt, prompt_height())
                                                           : QRect(x - prompt, y, prompt, theme::field_height());
  }
  return places;
}

void Arrangement::place(int id, const QRect& room, std::vector<Place>& places) const {
  places[id].control = room;
  // The frame is asked for at the outer width, as in height(), so that the inside is as wide as
  // when it was measured.
  const QRect inside = views_[id] ? room - views_[id]->frame(room.width()) : room;
  if (kind(id) != Kind::sheet) return place_grid(id, inside, places);
  for (const int tab : children(id)) {
    if (is_laid_out(tab)) place(tab, inside, places);
  }
}

void Arrangement::place_grid(int id, const QRect& room, std::vector<Place>& places) const {
  const Node& node = nodes_[id];
  if (node.lines.empty()) return;
  const std::vector<int> widths = column_widths(id, room.width());
  std::vector<Extent> lines = line_heights(id, widths);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const int first = node.lines[line][0];
    // The one line of a row takes its whole height. In a column, a line that starts with a stretch
    // takes what the others leave.
    if (is_line(kind(id)) || (first != none && kind(first) == Kind::stretch)) lines[line].share = share_unit;
  }
  const std::vector<int> heights = distribute(lines, line_gap(id), room.height());

  // Starts one gap below zero, as n columns have n - 1 gaps: two widths of 80 with a gap of 6 use
  // 166. In a room of 200 the closing buttons then start 34 from the left; those that do not fit
  // start at the left edge.
  int used = -node.gap;
  for (const int width : widths) used += width + node.gap;
  const int left = room.left() + (kind(id) == Kind::buttons ? std::max(room.width() - used, 0) : 0);
  int top = room.top();
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const std::vector<int>& cells = node.lines[line];
    // The closing buttons keep to the bottom.
    if (line + 1 == lines.size() && line > 0 && cells[0] != none && kind(cells[0]) == Kind::buttons) {
      // QRect::bottom() is one less than top plus height, hence the 1. In a room with top 0 and
      // height 300, a line of 30 starts at 270, or further down if the lines above reach past
      // that.
      top = std::max(top, room.bottom() + 1 - heights[line]);
    }
    int x = left;
    for (std::size_t index = 0; index < cells.size(); ++index) {
      const QRect cell(x, top, widths[index], heights[line]);
      if (cells[index] != none) place_cell(id, node.columns[index], cells[index], cell, places);
      x += widths[index] + node.gap;
    }
    top += heights[line] + line_gap(id);
  }
}

void Arrangement::place_cell(int box, const Column& column, int child, const QRect& cell,
                             std::vector<Place>& places) const {
  QRect room = cell.adjusted(indent(box, column, child), 0, 0, 0);
  room.setWidth(width_in_cell(child, room.width()));
  if (has_prompt_above(child)) {
    places[child].prompt = QRect(cell.left(), cell.top(), cell.width(), prompt_height());
    // Setting the top leaves the bottom where it is, so the control loses the prompt's height.
    room.setTop(room.top() + prompt_height());
  }

  // Fields and buttons of one line are centred on each other; beside something tall they keep to the top.
  const Extent needed = height(child, room.width());
  // With fields 26 high, a line under 48 is low. A control 20 high moves down 3 in a line of 26,
  // and also 3 in one of 200, where the band is 26.
  const bool is_low_line = cell.height() < 2 * theme::field_height() - 4;
  const int band = is_low_line ? cell.height() : theme::field_height();
  if (!is_box(kind(child)) && needed.share == 0 && needed.wanted < room.height()) {
    const bool is_text = kind(child) == Kind::label && window_.is_message;
    room.translate(0, std::max((is_text ? room.height() : band) - needed.wanted, 0) / 2);
    room.setHeight(needed.wanted);
  }
  // Comes before the prompt, as the prompted control may stand inside a row whose children get
  // their places only in this call.
  place(child, room, places);

  if (const int prompt = prompt_room(box, child)) {
    const int prompted = nodes_[child].prompted;
    const QRect& field = places[prompted].control;
    const int height = field.height() < 2 * theme::field_height() - 8 ? field.height() : theme::field_height();
    const int width = prompt_width(prompted);
    // In a form, prompt and width are equal, so prompts start at the left of the cell. After
    // another field in a row, a prompt 60 wide has a room of 66 and starts 6 further in.
    places[prompted].prompt = QRect(cell.left() + prompt - width, field.top(), width, height);
  }
}

}  // namespace zelvor::desktop
