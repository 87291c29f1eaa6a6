#pragma once

#include <string>
#include <vector>

#include "sales/voucher_dialogs/selected_lines.h"
#include "suite/data/context.h"
#include "suite/data/pending_units.h"
#include "tables/tab_colores.h"

// The open lines of the transfers that the user has tagged, as the selection window checks them off.
namespace zelvor::sales {

struct TransferItem : SelectedLine {
  // Open on the transfer's line when it was loaded: scans and marks count from it and never beyond it.
  decltype(CbtesItems::cantidad_saldo) abierta;
  // Units scanned so far of a line that a scan does not mark at once.
  int scanned = 0;
  Text<20> ubicacion;
  decltype(TabColores::descripcion) lista;
  // The logical warehouse of its transfer, which is where it goes.
  decltype(Cbtes::id_dep_logico) id_dep_logico;

  bool is_marked() const { return tag == LineMark::marked; }
  // What scans may still count of it.
  Decimal room() const;
};

using TransferItems = std::vector<TransferItem>;

// The open lines of those transfers that are not void, in product order. With `customer_of_first`, only the lines
// of the customer of the first line loaded.
TransferItems load_transfer_items(suite::Context& context, const std::vector<int>& transfers, bool customer_of_first);

// One pending row for each line, with what scans may still count of it.
suite::GqUbicacion pending_units(const TransferItems& items);

void mark(TransferItem& item, const Decimal& quantity);
void unmark(TransferItem& item);

// One scanned unit, on the first line of its product that has room for it; false when there is none. With
// `marks_at_first_unit` the line is marked at once and counts the units up; otherwise it counts down what is still to
// scan, and is marked when nothing is.
bool count_scan(TransferItems& items, const std::string& id_producto, bool marks_at_first_unit);

// The transfers that the items come from, each once.
std::vector<int> transfers_of(const TransferItems& items);

}  // namespace zelvor::sales
