#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "sales/frame/tagging.h"
#include "suite/data/context.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

// After a voucher that may have drawn on them, each of those orders takes the state that its lines give and loses its
// tag; one none of whose lines was ever drawn on keeps its state. With `may_suspend`, and "Elegir_Est_Ped_Pend" 1,
// the user says whether an order left with open lines is partly fulfilled or suspended. A failure is told, as coming
// after the voucher was stored, and leaves that order as it was.
void set_fulfilled_states(suite::Context& context, const std::vector<int>& orders, bool may_suspend);

// What a voucher made of tagged orders takes of the last of them: customer, seller, terms, discount, price list, VAT
// category and tax id. The rest it works out itself.
Cbtes header_from_last(const Cbtes& order);

// The vouchers of tag set 300, or none after telling the user that there are none.
std::optional<std::vector<int>> tagged_or_told(suite::Context& context);

// Runs what follows a stored voucher; a failure is told as coming after the voucher was stored, so that the clerk does
// not enter it again.
void once_stored(suite::Context& context, const std::function<void()>& steps);

// A form that the tagged vouchers are handed to, and the calling event that says so.
struct TaggedHandOver {
  const char* form;
  suite::CallingEvent evento;
  // With "Elegir_Est_Ped_Pend" 1, the user says whether an order left with open lines is partly fulfilled or
  // suspended.
  bool may_suspend = false;
};

// Opens the form on the tagged vouchers, with the calling event set just before and cleared after however it ends.
// When it stored a voucher, each of `tagged` takes the state of its lines and the tags are cleared; otherwise the user
// says whether to clear them. The lists are read again with `reload` in either case.
void open_on_tagged(suite::Context& context, const TaggedHandOver& hand_over, const std::vector<int>& tagged,
                    Tagging& tagging, const std::function<void()>& reload);

// PEDIDOS:FACTURAR: the open orders, to tag and turn into a delivery note or an invoice, whole or by chosen lines.
void pedidos_facturar(suite::Context& context);

// PEDIDOS:SELECCIONAR:ITEMS. After a voucher is saved from the lines it answers RequestCompleted, and GQ:DETALLE
// holds one row for each voucher drawn on, with only its transaction.
void pedidos_seleccionar_items(suite::Context& context);

}  // namespace zelvor::sales
