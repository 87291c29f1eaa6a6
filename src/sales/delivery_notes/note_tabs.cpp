/*
 * Builds the tabs that lists of delivery notes share, and the condition that filters them by
 * estimated date. The two type tabs are limited to the note class and differ in the key they are
 * sorted by.
 */
#include "sales/delivery_notes/note_tabs.h"

#include "runtime/picture.h"
#include "sales/delivery_notes/note_class.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

std::vector<ui::Control> note_tabs(VoucherTabs& tabs, const ui::Control& estimated, std::string state_button) {
  return {tabs.by_date("&1) Por Fecha", estimated),
          tabs.by_number("&2) Por Número"),
          tabs.by_customer("&3) Por Cliente", Cbtes::por_cliente_id),
          tabs.by_state("&4) Por Estado", std::move(state_button)),
          tabs.by_transaction("&5) Por Transacción"),
          tabs.by_first_note("&6) Por DP. 1"),
          tabs.by_second_note("&7) Por DP. 2"),
          tabs.by_type("&8) Por Tipo / Nro.", of_note_class()),
          tabs.by_type("&9) Por Tipo / Fecha", of_note_class(), Cbtes::por_tipfec, ":2")};
}

// The bound is the day after, so that the day itself falls on the side of "up to".
EstimatedBound estimated_bound(Date day, EstimatedSide side) {
  // An empty day gives a blank bound, with no notice. For the 10th, "after" starts at the 11th and
  // "up to" ends before it, so no date falls on both sides.
  if (day.empty()) return {};
  const auto estimated = col(&Cbtes::fecha_estimada_d);
  if (side == EstimatedSide::after) {
    return {estimated >= day + 1, "Entrega estimada después del " + show(day, "d6") + "."};
  }
  return {estimated < day + 1, "Entrega estimada hasta el " + show(day, "d6") + "."};
}

}  // namespace zelvor::sales
