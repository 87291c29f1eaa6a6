#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sales/voucher_dialogs/selected_lines.h"
#include "suite/data/context.h"
#include "suite/data/pending_units.h"
#include "tables/productos.h"
#include "tables/tab_colores.h"
#include "ui/queue_list.h"

// The open lines of the vouchers that the user has tagged (orders, transfers), as a selection window checks them off.
namespace zelvor::sales {

struct OpenItem : SelectedLine {
  // Open on the voucher's line when it was loaded: scans and marks count from it and never beyond it.
  decltype(CbtesItems::cantidad_saldo) abierta;
  // Units scanned so far of a line that a scan does not mark at once.
  int scanned = 0;
  Text<20> ubicacion;
  decltype(TabColores::descripcion) lista;
  // The logical warehouse of its transfer, which is where it goes.
  decltype(Cbtes::id_dep_logico) id_dep_logico;
  // The product under which a preview groups it, and the product's kind.
  std::string id_producto_padre;
  decltype(Productos::tipo) tipo;

  bool is_marked() const { return tag == LineMark::marked; }
  // What scans may still count of it.
  Decimal room() const;
};

using OpenItems = std::vector<OpenItem>;

// How the loaded lines are listed: all of them by product, or voucher after voucher as they were given, each
// voucher's lines by product.
enum class ItemOrder { by_product, by_voucher };

// The open lines of those vouchers that are not void. With `customer_of_first`, only the lines of the customer of
// the first line loaded. `lines` may narrow the lines taken, such as by their approval mark.
OpenItems load_open_items(suite::Context& context, const std::vector<int>& vouchers, bool customer_of_first,
                          const Condition& lines = {}, ItemOrder order = ItemOrder::by_product);

// One pending row for each line, with what scans may still count of it.
suite::GqUbicacion pending_units(const OpenItems& items);

// What a window takes of an item: up to what it has open, and beyond only where "Super_Cant_Pedi" allows it; or all
// that it has open, as a dispatch moves whole lines.
enum class TakenQuantity { up_to_open, whole };

// A quantity beyond what the source has open is warned of; it stands only where lines may exceed their source,
// and is otherwise brought back to what is open.
void warn_if_beyond_open(suite::Context& context, const Decimal& quantity, const Decimal& open, ui::Icon icon);
Decimal quantity_within_open(suite::Context& context, const Decimal& quantity, const Decimal& open, ui::Icon icon);

// The quantity that the user takes of the item, which the dialog keeps above zero. A quantity that the window will not
// take is refused with the reason, or, above what is open, brought back to it. Nothing when the user gives up or is
// refused.
std::optional<Decimal> ask_quantity(suite::Context& context, const OpenItem& item,
                                    TakenQuantity taken = TakenQuantity::up_to_open);

// Marks every item of the colour list of the one chosen, whole, and sorts the items by list and product; tells the
// user when none is chosen.
void mark_list(suite::Context& context, OpenItems& items, const OpenItem* chosen);

// Unmarks a marked item, and marks another with the quantity that the user gives; false when the user gave up.
bool mark_or_unmark(suite::Context& context, OpenItem& item, TakenQuantity taken = TakenQuantity::up_to_open);

void mark(OpenItem& item, const Decimal& quantity);
void unmark(OpenItem& item);

// The marking verbs of a window that checks its open items off in a list: each acts on the highlighted item, and the
// verbs on one item move on to the next row once done.
class ItemMarks {
 public:
  ItemMarks(suite::Context& context, OpenItems& items, ui::QueueList<OpenItem>& list,
            TakenQuantity taken = TakenQuantity::up_to_open)
      : context_(context), items_(items), list_(list), taken_(taken) {}

  // Marks the highlighted item at the quantity that the user gives, or unmarks it when marked; with `whole`, an
  // unmarked item is marked at all it has open without asking. Stays on the row when the user gives up.
  void mark_item(bool whole = false);
  void unmark_item();
  void mark_all();
  // Every item of the colour list of the one highlighted, and back to the first row.
  void mark_colour();

 private:
  suite::Context& context_;
  OpenItems& items_;
  ui::QueueList<OpenItem>& list_;
  const TakenQuantity taken_;
};

// One scanned unit, on the first line of its product that has room for it; false when there is none. With
// `marks_at_first_unit` the line is marked at once and counts the units up; otherwise it counts down what is still to
// scan, and is marked when nothing is.
bool count_scan(OpenItems& items, const std::string& id_producto, bool marks_at_first_unit);

// The product under which previews group a line: the product's parent, else its external code, else itself.
std::string grouping_product(const Productos& pro, const std::string& id_producto);

// Adds a marked line to a preview, where the lines of one grouping product and price make one.
void add_to_preview(db::Sql& sql, SelectedLines& preview, const SelectedLine& line, const std::string& grouping);

// What a selection hands to the voucher form: the line at the chosen quantity, with its amounts worked out at it, and
// what its source line had open when it was listed, by which the save tells what another workstation took meanwhile.
SelectedLine handed_over(const SelectedLine& line, const Decimal& open_when_listed);

// The vouchers that the items come from, each once, in the order of the items.
std::vector<int> vouchers_of(const OpenItems& items);

// What a voucher made from the lines of that one takes of its header: customer, seller, terms, discount, price list,
// VAT category and tax id, and its number as the external one.
Cbtes invoice_header_from(const Cbtes& source);

}  // namespace zelvor::sales
