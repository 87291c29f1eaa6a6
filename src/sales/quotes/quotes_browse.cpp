/*
 * Shows the quotes of the business unit in a browse window, with tabs for the different orders and
 * searches, and buttons to add, change, view, void, print and report. VoucherBrowse holds the list
 * and the common actions; the class here gives it the form to open, the condition on the rows, the
 * columns and the layout. Voiding is the one action written out here: it asks, voids, reloads the
 * list and then reports.
 */
#include "sales/quotes/quotes_browse.h"

#include "runtime/concat.h"
#include "sales/quotes/quote_class.h"
#include "sales/voucher_browse/void_action.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "sales/voucher_rules/voucher_state.h"
#include "suite/data/extra_fields_dialog.h"
#include "suite/sales_reports/pending_notes_report.h"
#include "suite/sales_reports/quote_prints.h"

namespace zelvor::sales {
namespace {

class QuotesBrowse : public VoucherBrowse {
 public:
  // The condition joins the quote class with the business unit of the context, so both must hold
  // for a voucher to be listed.
  explicit QuotesBrowse(Context& ctx)
      : VoucherBrowse(ctx, {"Presupuestos", "Presupuestos / Cotizaciones  -  Administrador", quote_form,
                            of_quote_class() && of_business_unit(ctx),
                            [this](ListedVoucher& listed) { return columns(listed); }}) {}

 private:
  // The first five columns go through red_when_void, so a voided quote shows red there and plain
  // in the rest. cbt is a reference into listed, not a local copy, so the columns are built on the
  // list's own record.
  Columns columns(ListedVoucher& listed) {
    const VoucherColumns common(listed);
    Cbtes& cbt = listed.cbt;
    return {common.red_when_void(common.description()),
            common.red_when_void({"Fecha", cbt.fecha_d, "d6"}),
            common.red_when_void({"Cliente", cbt.destinatario, "s100", 36}),
            common.red_when_void({"Estado", listed.cbtest.descripcion, "s35", 16}),
            common.red_when_void({"Importe", cbt.imp_total, "n-16.2", 13}),
            {"DP. 1", cbt.nota_part1, "s30", 14},
            {"DP. 2", cbt.nota_part2, "s30", 14},
            {"Cliente Ref Cbte", cbt.id_cliente_ref, "n_9B"},
            {"Nombre Referente", listed.cli2.razon_social, "s100", 20},
            {"Trans", cbt.id_trans, "n_14", 9}};
  }

  // The change and void buttons receive the chosen quote as cbt, while the report receives
  // conditions: the window's own joined with what the list was queried by. Adding is disabled
  // while the window is only viewing.
  ui::Layout layout() override {
    return Column{
        Sheet{"?CURRENTTAB", tabs.by_number("Por Número"), tabs.by_customer("Por Cliente", Cbtes::por_cliente_id),
              tabs.by_state("Por Estado", "?CBTES_ESTADOS:ELEGIR"), tabs.by_date("Por Fecha"),
              tabs.by_transaction("Por Transacción"), tabs.by_first_note("Por DP.1"), tabs.by_second_note("Por DP. 2"),
              tabs.by_cost_centre("Por Centro Costos", "?BUTTON9", "Elegir Centro Costos"),
              tabs.by_reference_customer("Por Cliente Ref.Cbte.", "Elegir Cliente de Referencia del Cbte.")},
        list.control("?BROWSE:1").width(150).lines(18),
        Row{list.insert_button("?INSERT:2", "&Agregar").icon(Icon::add).enabled_when([this] { return !is_viewing(); }),
            action("?UPDATE", "&Cambiar", [this](Context&, const Cbtes& cbt) { open_form(ChangeRecord, cbt); })
                .icon(Icon::change),
            view_button(),
            action("?BANULAR", "Anular", [this](Context&, const Cbtes& cbt) { void_quote(cbt); }).icon(Icon::remove),
            extra_fields_button(),
            action("?IMP", "&Imprimir Presupuesto",
                   [](Context& ctx, const Cbtes& cbt) { suite::presup_imprimir(ctx, cbt.id_trans); })
                .icon(Icon::print),
            Button{"?REPORTE", "Reporte", [this] { suite::presupuestos_pen_rpt(context, listed() && list.queried()); }},
            Stretch{}, close_button("?CLOSE", "Salir")}};
  }

  bool init() override {
    // The name must match the one given to the Sheet in layout().
    remember_tab("?CURRENTTAB");
    return true;
  }

  // A quote is voided whatever its state; it stays listed, in red.
  void void_quote(const Cbtes& cbt) {
    // The confirmation is asked without a key. A refusal ends here, before anything is written.
    VoidQuestion question = VoidQuestion::of_selected_voucher();
    question.asks_key = false;
    if (!confirm_void(context, cbt.id_trans, question)) return;
    try {
      void_voucher(context, cbt.id_trans);
    } catch (const Error& failure) {
      // A failed void leaves the list as it was, without a reload, and shows the reason inside the
      // message.
      context.screen.message(concat("Ocurrio un error al anular!|", failure.what()), "Error", Icon::warning);
      return;
    }
    // The reload comes before the message, so the quote's new state is fetched before success is
    // announced.
    list.reload();
    context.screen.message("Anulación Satisfactoria", "Resultado", Icon::finished);
  }
};

}  // namespace

void presupuestos(Context& context) { QuotesBrowse(context).run(); }

}  // namespace zelvor::sales
