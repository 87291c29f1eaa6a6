/*
 * Browses the invoices of one user on one day, and reprints, exports to PDF or voids the selected
 * one or prints its delivery note. The user and day fields feed of_user_and_day, whose condition
 * restrict_to applies on opening and again on Aplicar. The amount filter joins its own condition
 * to that one through a callback. Changing the user or the day, and voiding, are tied to the right
 * over other users' invoices.
 */
#include "sales/invoice_admin/invoices_by_user.h"

#include "sales/invoice_admin/invoice_class.h"
#include "sales/invoice_admin/invoice_corrections.h"
#include "sales/invoice_admin/invoice_printing.h"
#include "sales/voucher_browse/amount_filter.h"
#include "sales/voucher_browse/void_action.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "suite/data/security.h"
#include "suite/lookups/people.h"
#include "suite/sales_reports/delivery_note_print.h"

namespace zelvor::sales {
namespace {

Columns columns(ListedVoucher& row) {
  return side_by_side({usual_columns(row), {{"Usuario", row.trans.id_usuario, "n-7"}}});
}

class InvoicesByUser : public VoucherBrowse {
 public:
  explicit InvoicesByUser(Context& ctx)
      : VoucherBrowse(ctx, {"FacturasPorUsuario", "Facturas -  Consulta por Usuario", invoice_form, of_invoice_class(),
                            columns}) {}

 private:
  ui::Layout layout() override {
    return Column{
        user_and_day(),
        Sheet{"?CurrentTab", tabs.in_date_order("&1 - Por Fecha"), tabs.by_number("&2 - Por Número"),
              tabs.by_customer("&3 - Por Cliente"), tabs.by_state("&4 - Por Estado", "?BUTTON9"),
              tabs.by_transaction("&5 - Por Transacción"), tabs.by_type("&6 - Por Tipo", of_invoice_class()),
              tabs.by_customer_branch("&7 - Por Suc/Cliente"), tabs.by_amount("&8 - Por Importe", amounts_.controls()),
              tabs.by_first_note("&9 - Por DP. 1"), tabs.by_second_note("&V - Por DP. 2"),
              tabs.by_cost_centre("&X - Por Centro de Costos", "?BUTTON22"),
              tabs.pending_by_province("&Y - Por Provincia (Solo Pendientes)", amounts_.apply_button()),
              tabs.by_recipient("&Z - Por Destinatario")},
        list.control("?BROWSE:1").width(150).lines(16),
        Row{view_button(), restricted(Button{"?ANULAR", "An&ular", [this] { void_selected(); }}.icon(Icon::remove)),
            action("?IMPRIMIR", "Re-&Imprimir Factura", reprint).icon(Icon::print),
            action("?PDF", "Generar &PDF", make_plain_pdf).icon(Icon::document),
            action("?REMITOPROFORMA", "Imp. &Remito ", by_id(remitos_imprimir)), Stretch{}, close_button()}};
  }

  Row user_and_day() {
    // While the window is only viewing, && stops before the lookup, so the picker does not open
    // and the user stays as it was.
    const auto pick = [this](Context& ctx, SegUsuarios& user) { return !is_viewing() && usuarios_elegir(ctx, user); };
    return Row{
        lookup(restricted(Entry{"?LOC:ID_USUARIO", "Usuario:", id_usuario_, "n-7"}), "?CALLLOOKUP:USUARIO",
               from(user_, pick),
               Row{Display{"?SUSER_:LASTNAME", "", user_.lastname}, Display{"?SUSER_:FIRSTNAME", "", user_.firstname}}),
        restricted(date_field(Entry{"?LOC:FECHA_DESDE", "Fecha Desde:", day_}, "?CALENDARIO")),
        Button{"?APLICAR", "Aplicar", [this] { restrict_to(of_user_and_day()); }}.icon(Icon::filter)};
  }

  // Wraps a control so that it depends on the right over other users' invoices. The amount
  // filter's controls are not wrapped, which is why clear_filter tests the same right itself.
  ui::Control restricted(ui::Control control) { return needs_right(right_other_users_invoices, std::move(control)); }

  bool init() override {
    restrict_to(of_user_and_day());
    remember_tab("?CurrentTab");
    window.select("?BROWSE:1");
    return true;
  }

  // Built anew from the fields at each call, so a changed user or day counts from the next call of
  // restrict_to.
  Condition of_user_and_day() const {
    return of_business_unit(context) && col(&Cbtes::fecha_d) == day_ && col(&Transacciones::id_usuario) == id_usuario_;
  }

  // Without the right, clearing the amounts must fall back to the user and day. An empty condition
  // would list everybody's invoices to someone who may not see them.
  void clear_filter() {
    if (!context.has_right(right_other_users_invoices)) return restrict_to(of_user_and_day());
    restrict_to({}, "Todos los usuarios y todas las fechas.");
  }

  void void_selected() {
    // Copied before the dialogs, so that the question and the voiding act on the same voucher.
    const int id_trans = row.cbt.id_trans;
    if (!confirm_void(context, id_trans)) return;
    // When the voiding does not go through, the list is read again and neither the notice nor
    // complete() follows.
    if (!void_as_its_type_says(context, id_trans)) return list.reload();
    tell_voided(context);
    complete();
  }

  int id_usuario_ = context.user();
  SegUsuarios user_;
  Date day_ = today();
  // The first callback narrows the current user and day by the amounts, and the second runs when
  // the filter is cleared.
  AmountFilter amounts_{
      [this](const Condition& amounts, const std::string& words) { restrict_to(of_user_and_day() && amounts, words); },
      [this] { clear_filter(); }};
};

}  // namespace

void facturasporusuario(Context& context) { InvoicesByUser(context).run(); }

}  // namespace zelvor::sales
