/*
 * Shows three partial amounts and their total in a dialog, and hands them back only once they are
 * confirmed. The dialog works on a copy, so cancelling needs no undoing. One entry point returns
 * the result in the caller's variables, the other puts it in the shared row buffer.
 */
#include "sales/invoice_admin/amounts_dialog.h"

#include "sales/frame/procedure_window.h"
#include "sales/voucher_dialogs/selected_lines.h"

namespace zelvor::sales {
namespace {

class AmountsDialog : public ProcedureWindow {
 public:
  AmountsDialog(Context& ctx, InvoicedAmounts& amounts)
      : ProcedureWindow(ctx, "Consulta:Facturas:Actual:Importes", "Actualización Importes",
                        {.keyboard_navigation = true}),
        amounts_(amounts) {}

 private:
  ui::Layout layout() override {
    return Column{
        Form{part("?LOC:EXENTO", "Importe Exento:", amounts_.exento),
             part("?LOC:GRAVADO", "Importe Gravado:", amounts_.gravado), part("?LOC:IVA", "Importe Iva:", amounts_.iva),
             Entry{"?LOC:TOTAL", "Importe Total:", amounts_.total, "n-14.2"}},
        // Without the accept-all pass, which would replace a typed total by the sum.
        Buttons{Button{"?CLOSE", "Confirmar", [this] { complete(); }}.icon(Icon::accept), cancel_button()}};
  }

  // `amount` must be one of the three parts summed here, or accepting it would not move the total.
  // With 100.00, 200.00 and 42.00 the total becomes 342.00; a total typed afterwards stays until a
  // part is accepted again.
  ui::Control part(std::string name, std::string label, Money& amount) {
    return Entry{std::move(name), std::move(label), amount, "n-14.2"}.on_accepted(
        [this] { amounts_.total = amounts_.exento + amounts_.gravado + amounts_.iva; });
  }

  InvoicedAmounts& amounts_;
};

}  // namespace

bool edit_amounts(Context& context, InvoicedAmounts& amounts) {
  InvoicedAmounts edited = amounts;
  if (AmountsDialog(context, edited).run() != RequestCompleted) return false;
  amounts = edited;
  return true;
}

void consulta_facturas_actual_importes(Context& context, const Decimal& exento, const Decimal& gravado,
                                       const Decimal& iva, const Decimal& total) {
  InvoicedAmounts amounts{exento, gravado, iva, total};
  edit_amounts(context, amounts);
  // The buffer is written after a cancel too, then with the amounts that came in.
  SelectedLine& gqd = context.state<GqDetalle>().buffer;
  gqd.precio = amounts.exento;
  gqd.imp_gravado = amounts.gravado;
  gqd.imp_iva = amounts.iva;
  gqd.imp_final = amounts.total;
}

}  // namespace zelvor::sales
