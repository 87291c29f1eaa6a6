/*
 * Shows the invoices, debit notes and credit notes in one browse, with sorting tabs and buttons to
 * print, correct, void and query them. Filters meet in filter_from_date(), which adds the starting
 * date to whatever condition it gets and passes both on to the base class. Buttons made with
 * action() receive the selected voucher; most of the work behind them is in the correction and
 * printing functions, while changing, voiding and adding a voided voucher are steered from here.
 */
#include "sales/invoice_admin/invoice_browse.h"

#include "sales/invoice_admin/invoice_class.h"
#include "sales/invoice_admin/invoice_corrections.h"
#include "sales/invoice_admin/invoice_printing.h"
#include "sales/invoice_admin/invoicing_query.h"
#include "sales/invoice_admin/voided_invoice_form.h"
#include "sales/voucher_browse/amount_filter.h"
#include "sales/voucher_browse/void_action.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_dialogs/delivery_forms.h"
#include "suite/data/security.h"
#include "suite/sales_reports/delivery_note_print.h"
#include "suite/sales_reports/invoice_prints.h"
#include "suite/sales_reports/invoicing_lists.h"
#include "suite/sales_services/voucher_applications.h"
#include "suite/sales_services/voucher_changes.h"

namespace zelvor::sales {
namespace {

// The columns refer to the fields of `row`, the buffer that the list fills, so it must live as
// long as they do. The order of the groups is the order on screen.
Columns columns(ListedVoucher& row) {
  const VoucherColumns common(row);
  return side_by_side({{{"VF", row.cbt.flag_fiscal_verif, "s1"}},
                       common.summary(),
                       common.breakdown(),
                       {{"Cbte Nro Externo", row.cbt.cbte_nro_externo, "s25", 16}},
                       common.notes(),
                       {common.authorisation(),
                        {"Cliente Ref", row.cbt.id_cliente_ref, "n-14", 9},
                        {"Nombre Referente", row.cli2.razon_social, "s100", 24}},
                       common.customer_codes(),
                       {common.transaction()}});
}

class InvoiceBrowse : public VoucherBrowse {
 public:
  explicit InvoiceBrowse(Context& ctx)
      : VoucherBrowse(ctx, {"Facturas", "Facturas -  Administrador", invoice_form, of_invoice_class(), columns}) {
    // The date is registered here, before init() filters by it.
    remember("Loc:Fecha_Desde", fecha_desde_);
  }

 private:
  // What a clerk does all day stands under the list, and the rest beside it.
  ui::Layout layout() override {
    return Column{Row{Column{sheet(), list.control("?BROWSE:1").width(140).lines(22)},
                      Column{print_buttons(), correction_buttons(), query_buttons(), Stretch{}}},
                  daily_buttons()};
  }

  Sheet sheet() {
    // Changing the date does not filter by itself here; the button does, through
    // apply_base_filter(). That also replaces a filter by amount.
    const Row start_date{date_field(Entry{"?LOC:FECHA_DESDE", "Fecha Desde:", fecha_desde_}, "?CALENDARIO"),
                         Button{"?BUTTON18", "Aplicar", [this] { apply_base_filter(); }}.icon(Icon::filter)};
    return Sheet{"?CurrentTab",
                 tabs.by_date("&1 - Por Fecha", start_date),
                 tabs.by_number("&2 - Por Número"),
                 tabs.by_customer("&3 - Por Cliente"),
                 tabs.by_state("&4 - Por Estado", "?BUTTON9"),
                 tabs.by_transaction("&5 - Por Transacción"),
                 tabs.by_type("&6 - Por Tipo", of_invoice_class()),
                 tabs.by_customer_branch("&7 - Por Suc/Cliente"),
                 tabs.by_amount("&8 - Por Importe", amounts_.controls()),
                 tabs.by_first_note("&9 - Por DP. 1"),
                 tabs.by_second_note("&V - Por DP. 2"),
                 tabs.by_cost_centre("&X - Por Centro de Costos", "?BUTTON22"),
                 tabs.pending_by_province("&Y - Por Provincia (Solo Pendientes)", amounts_.apply_button()),
                 tabs.by_recipient("&Z - Por Destinatario"),
                 tabs.by_reference_customer("&R - Por Referencia"),
                 tabs.by_external_number("Por Nro.Cbte.Externo")};
  }

  // Changing goes through change(), since it may be refused, and voiding needs its own right.
  // Reprinting and the PDF use the variants that check the electronic authorisation first.
  Row daily_buttons() {
    return Row{
        insert_button("?INSERT:2", e_Fac_Remitos_Form),
        action("?CAMBIAR", "&Cambiar", [this](Context&, const Cbtes& cbt) { change(cbt); }).icon(Icon::change),
        view_button(),
        needs_right(right_void_invoice, Button{"?ANULAR", "An&ular", [this] { void_selected(); }}.icon(Icon::remove)),
        action("?IMPRIMIR", "Re-&Imprimir Factura", reprint_if_authorised).icon(Icon::print),
        action("?PDF", "Generar &PDF / email", make_pdf).icon(Icon::document),
        Stretch{},
        close_button()};
  }

  // An action is called with the context and the selected voucher. by_id() adapts the procedures
  // that want only the voucher's transaction.
  Group print_buttons() {
    return Group{"Imprimir", Form{action("?PROFORMA", "Imp. Factura Pro-&Forma", by_id(facturapro_rpt)),
                                  action("?REMITOPROFORMA", "Imp. &Remito Pro-Forma", by_id(remitos_imprimir)),
                                  action("?FACTURACRENUEVO", "Impresión &Etiquetas", print_labels),
                                  action("?APLICACIONES:2", "Reimprimir Formularios", by_id(remito_formularios_rpt)),
                                  action("?IMP:CUPON", "Cupones", print_coupon)}};
  }

  // The last button is a plain one because it adds a voucher and needs no selected row.
  Group correction_buttons() {
    return Group{"Corregir", Form{action("?CAMBIARNRO", "Ca&mbiar Nro.Cbte", renumber),
                                  action("?CAMBIARCOBRADOR", "Cambiar Vend/Cobrador", change_seller),
                                  action("?REFACTURAR", "Re-&Facturar", reissue),
                                  action("?REGENERARENTREGA", "Regenerar Entrega", regenerate_delivery),
                                  Button{"?AGREGARANULADO", "Agregar C&bte. Anulado", [this] { add_voided(); }}}};
  }

  // Only the first button works on the selected voucher; the others are given just the context.
  Group query_buttons() {
    return Group{"Consultar",
                 Form{action("?APLICACIONES", "V&er Aplicaciones", by_id(cbte_aplicaciones)),
                      Button{"?DETALLE:FACT", "Detalle de Facturació&n", [this] { print_invoicing_detail(context); }},
                      Button{"?CONSULTA:ZELVOR", "C&onsulta de Zelvor", [this] { consulta_facturas(context); }},
                      Button{"?DUPLICDO", "Control Nros Duplicados", [this] { control_numeracion_rpt(context); }}}};
  }

  bool init() override {
    remember_tab("?CurrentTab");
    apply_base_filter();
    return true;
  }

  // The branch, where the company works by branches, stands in for the business unit.
  void apply_base_filter() {
    // With the parameter at 1 and branch 4, the list keeps the vouchers whose type belongs to
    // branch 4. With branch 0, or the parameter at another value, it goes by business unit.
    const int branch = context.glo.id_sucursal.get();
    const bool by_branch = context.param_int("Filtrar_Suc_Zlvs") == 1 && branch != 0;
    filter_from_date(by_branch ? col(&CbtesTipos::id_sucursal) == branch : of_business_unit(context), "");
  }

  // `words` describes `condition` to the user and is added to the notice about the date, so the
  // two must be changed together.
  void filter_from_date(const Condition& condition, const std::string& words) {
    restrict_to(condition && dated_from(fecha_desde_), dated_from_notice(fecha_desde_) + words);
  }

  void change(const Cbtes& cbt) {
    if (may_change(context, cbt)) open_form(ChangeRecord, cbt);
  }

  void void_selected() {
    // The transaction is copied first, so that the question and the voiding concern the same
    // voucher even if the row buffer changes meanwhile. After a confirmed attempt the list is
    // reloaded whether or not the voiding succeeded.
    const int id_trans = row.cbt.id_trans;
    if (!confirm_void(context, id_trans)) return;
    // The outcome comes first, or a failure to read the list would pass for a failure to void.
    if (void_as_its_type_says(context, id_trans, "Informe de Proceso")) tell_voided(context);
    list.reload();
  }

  void add_voided() {
    // The form takes its mode from the context, so the request is set before the call.
    context.request = InsertRecord;
    facturas_ficha_anulada(context);
    if (context.response != RequestCompleted) return;
    // The form leaves the new voucher in the context's record. Its transaction is taken before the
    // renumbering dialog runs, which gets it as an argument, and the reload at the end shows the
    // number given there.
    const int id_trans = context.record<Cbtes>().id_trans;
    list.select_key({id_trans});
    cbte_cambiarnro(context, id_trans);
    list.reload();
  }

  Date fecha_desde_;
  // The first function joins the amounts to the business unit and the starting date. The second
  // passes an empty condition, without unit or date.
  AmountFilter amounts_{[this](const Condition& amounts, const std::string& words) {
                          filter_from_date(of_business_unit(context) && amounts, words);
                        },
                        [this] { restrict_to({}); }};
};

}  // namespace

void facturas(Context& context) { InvoiceBrowse(context).run(); }

}  // namespace zelvor::sales
