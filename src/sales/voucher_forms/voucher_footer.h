#pragma once

#include <functional>

#include "sales/frame/procedure_window.h"
#include "tables/cbtes.h"

namespace zelvor::sales {

// What the buttons under a sale's tabs do.
struct FooterActions {
  ui::Handler recalculate;
  ui::Handler accept_in_cash;
  ui::Handler accept_with_card;
  // "Generar Remito", at the counter.
  ui::Handler make_delivery_note = {};
};

struct FooterOptions {
  // The counter's: "Aceptar en Efectivo [F8]" and "Aceptar [F10]" pressed by their keys (the cash one with its tip),
  // "Aceptar con Tarjeta" ("?TARJETA") offered for every sale being typed and not only for a cash one, and "Generar
  // Remito" before "Aceptar". Otherwise the invoice's: "Aceptar en &Efectivo" and "Aceptar con &Tarjeta" ("?ACEPTAR")
  // for a cash voucher only, and the form's "Aceptar" on Ctrl+Enter.
  bool counter = false;
};

// The row under a sale's tabs: its total "Total:" and currency, "Recalcular Totales", "I&mprimir Cbte.", the buttons
// that accept it in cash and with a card, "Aceptar" and "Cancelar" ("Cerrar" while it is only viewed). `takes_cash`
// answers whether the voucher being typed is paid in cash.
ui::Layout voucher_footer(ProcedureWindow& form, Cbtes& cbt, Variable imprimir, std::function<bool()> takes_cash,
                          FooterActions actions, FooterOptions options = {});

}  // namespace zelvor::sales
