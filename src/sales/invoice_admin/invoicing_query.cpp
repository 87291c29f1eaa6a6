/*
 * Shows the invoicing of a period as a list with totals that can be corrected, trimmed, printed
 * and exported. Each search button builds a condition, load adds the dates and reads the rows, and
 * show_rows puts them in rows_, which the table shares. Every change to the rows ends in
 * recompute, which converts them and renews the totals. The report and the export file are made
 * from the same rows, so they carry the user's corrections and removals. Nothing is written back
 * to the vouchers.
 */
#include "sales/invoice_admin/invoicing_query.h"

#include <algorithm>

#include "sales/invoice_admin/amounts_dialog.h"
#include "sales/invoice_admin/invoice_class.h"
#include "sales/invoice_admin/invoicing_report.h"
#include "sales/invoice_admin/invoicing_table.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "suite/data/tags.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/people.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/vouchers.h"

namespace zelvor::sales {
namespace {

// Left out of by_state, where the chosen state may itself be a void one.
Condition not_voided() { return suite::not_in_void_state(col(&Cbtes::id_estado_cbte)); }

bool pick_invoice_type(Context& context, CbtesTipos& type) {
  return cbtes_tipos_elegirconfiltro(context, type, of_invoice_class());
}

class InvoicingQuery : public ProcedureWindow {
 public:
  explicit InvoicingQuery(Context& ctx)
      : ProcedureWindow(ctx, "Consulta:Facturas", "Consulta de Facturación", {.keyboard_navigation = true}) {
    remember("Loc:Id_Moneda", id_moneda_);
    remember("Loc:Convertir", convertir_);
  }

 private:
  ui::Layout layout() override {
    return Column{
        filters(),
        Row{Check{"?LOC:SOLOIMPUESTOS", "Incluir Solo Cbtes. para IVA Zelvor", solo_impuestos_},
            Check{"?LOC:INCLUIR_AJUSTES", "Incluir Ajustes", incluir_ajustes_},
            Check{"?LOC:PESIFICADO", "Pesificar Importes", pesificado_}, Stretch{},
            Check{"?LOC:CONVERTIR", "Convertir Importes a...", convertir_},
            lookup(Entry{"?LOC:ID_MONEDA", "Moneda:", id_moneda_}.upper_case(), "?CALLLOOKUP",
                   from(vmon_, valores_monedas_elegir), Display{"?VMON:DESCRIPCION", "", vmon_.descripcion}.width(20))
                .named("?GMONEDA")
                .enabled_when([this] { return convertir_; })},
        table_.control("?DETALLE").lines(14), Row{Stretch{}, totals()},
        Row{row_button("?CAMBIAR", "Cambiar", &InvoicingQuery::change_row).icon(Icon::change),
            row_button("?BORRAR", "Borrar Item", &InvoicingQuery::remove_row).icon(Icon::remove), Stretch{},
            Check{"?LOC:EXPORT", "Generar Facturas.Csv al Imprimir Reporte", export_},
            Button{"?REPORTE", "Reporte", [this] { print(); }}.icon(Icon::print), close_button("?CLOSE", "&Salir")}};
  }

  // Each tab has its own search, run by its own button. The dates stand on the first tab but limit
  // the searches of all the others too, through load.
  Sheet filters() {
    const auto apply = [this](std::string name, void (InvoicingQuery::*search)()) {
      return Button{std::move(name), "Aplicar Filtro", [this, search] { (this->*search)(); }}.icon(Icon::filter);
    };
    const auto pick = [](std::string name, std::string label, ui::Handler handler) {
      return Button{std::move(name), std::move(label), std::move(handler)}.icon(Icon::search);
    };
    return Sheet{
        "?CURRENTTAB",
        Tab{"&1) Por Fecha", Row{date_field(Entry{"?LOC:FECHA_DESDE", "Ingrese Fecha Desde:", desde_}, "?CALENDARIO"),
                                 date_field(Entry{"?LOC:FECHA_HASTA", "Hasta:", hasta_}, "?CALENDARIO:2"),
                                 apply("?GENERAR:FECHA", &InvoicingQuery::by_date), Stretch{}}},
        Tab{"&2) Por Cliente",
            Row{pick("?BUTTON5", "Selección de Clientes", [this] { clientes_elegircontag(context); }),
                apply("?GENERAR:CLI", &InvoicingQuery::by_customer)}},
        Tab{"&3) Por Tipo Cbte",
            Row{lookup(Entry{"?LOC:ID_TIPO_CBTE", "Ingrese Tipo Cbte.:", id_tipo_cbte_}.upper_case(), "?CALLLOOKUP:3",
                       from(cbtt_, pick_invoice_type), Display{"?CBTT:DESCRIPCION", "", cbtt_.descripcion}.width(40)),
                apply("?GENERAR:TIPO", &InvoicingQuery::by_type), Stretch{}.stretch(100)}},
        Tab{"&4) Por Vendedor",
            Row{pick("?BUTTON6", "Selección de Vendedor", [this] { vendedores_elegir(context, ven_); }),
                Display{"?VEN:DESCRIPCION", "", ven_.descripcion}.width(40),
                apply("?GENERAR:VEND", &InvoicingQuery::by_seller)}},
        Tab{"&5) Por Estado Cbte",
            Row{pick("?BUTTON12", "Selección Estado Cbte.", [this] { cbtes_estados_elegir(context, cbtest_); }),
                Display{"?CBTEST:DESCRIPCION", "", cbtest_.descripcion}.width(40),
                apply("?GENERARESTADO", &InvoicingQuery::by_state)}}};
  }

  // A grid of six columns: the label and five amounts. The stretch fills the corner above the
  // labels, and the amounts in add_line must keep the order of the headings.
  Form totals() {
    constexpr int width = 17;
    Form form{Stretch{}};
    for (const char* heading : {"Total Exento", "Total Gravado", "Total IVA", "Total Percep.", "Imp.Total"}) {
      form.add(Label{heading}.align(ui::Align::right));
    }
    const auto add_line = [&form](std::string label, const std::string& suffix, InvoicedTotal& total) {
      form.add(Label{std::move(label)});
      for (const auto& [name, amount] : {std::pair{"?LOC:TOT_EXE", &total.exento},
                                         {"?LOC:TOT_GRAV", &total.gravado},
                                         {"?LOC:TOT_IVA", &total.iva},
                                         {"?LOC:TOT_PERC", &total.percepciones},
                                         {"?LOC:TOTAL_GRAL", &total.total}}) {
        // The suffix keeps the control names of the three lines apart: "?LOC:TOT_EXE" for pesos,
        // "?LOC:TOT_EXE_DOL" for dollars.
        form.add(Display{name + suffix, "", *amount, "n-17.2"}.width(width));
      }
    };
    add_line("Pesos", "", totals_.pesos);
    add_line("U$S", "_DOL", totals_.dollars);
    add_line("Otros", "_OTROS", totals_.others);
    form.columns(6);
    return form;
  }

  // Enabled only while a row is selected, which change_row and remove_row rely on, since they use
  // the selection without checking it.
  ui::Control row_button(std::string name, std::string label, void (InvoicingQuery::*action)()) {
    return Button{std::move(name), std::move(label), [this, action] { (this->*action)(); }}.enabled_when(
        [this] { return table_.has_selection(); });
  }

  bool init() override {
    file_.start();
    // Each pair joins a tab's search button to the first control of the next tab, and the last one
    // to the close button. The names must match those in the layout.
    add_tab_stop("?GENERAR:FECHA", "?BUTTON5");
    add_tab_stop("?GENERAR:CLI", "?LOC:ID_TIPO_CBTE");
    add_tab_stop("?GENERAR:TIPO", "?BUTTON6");
    add_tab_stop("?GENERAR:VEND", "?BUTTON12");
    add_tab_stop("?GENERARESTADO", "?CLOSE");
    return true;
  }

  void kill() override {
    // The tick as it stands on closing decides whether the file is offered.
    if (export_) file_.offer_to_open();
  }

  // Searches

  Condition invoices() const {
    // With the tax tick, only types whose compromete_impuestos is 1 or -1 remain, so a type with 0
    // drops out.
    return of_invoice_class() && unit_ && only_if(solo_impuestos_, col(&CbtesTipos::compromete_impuestos).in({1, -1}));
  }

  // Without the tick, a type has to pass both tests: one with uso "A" is dropped, and so is one
  // whose flag_items_req is not 1.
  Condition adjustments_as_chosen() const {
    return only_if(!incluir_ajustes_, col(&CbtesTipos::uso) != "A" && col(&CbtesTipos::flag_items_req) == 1);
  }

  // Common end of all the searches. It adds the period and passes on the peso choice, which is
  // applied while reading, so ticking it later does not alter amounts already loaded.
  InvoicedRows load(const Condition& vouchers, bool signed_by_type = true) {
    return cargar_facturacion(context,
                              {vouchers && col(&Cbtes::fecha_d).between(desde_, hasta_), signed_by_type, pesificado_});
  }

  void by_date() { show_rows(load(invoices() && not_voided() && adjustments_as_chosen())); }

  // Runs one search per tagged customer and joins the results. A tagged key that no longer has a
  // customer record is skipped, and with nothing tagged the list comes out empty.
  void by_customer() {
    InvoicedRows rows;
    for (const int id_cliente : tagged_customers(context).keys()) {
      if (!context.sql.find<Clientes>(id_cliente)) continue;
      const InvoicedRows own = load(invoices() && not_voided() && col(&Cbtes::id_cliente) == id_cliente);
      rows.insert(rows.end(), own.begin(), own.end());
    }
    // Each customer's rows are in date order but the joined list is not. Rows of 1 and 5 March for
    // one customer and 3 and 5 March for the next become 1, 3, 5, 5, and the stable sort keeps the
    // first customer's 5 March ahead.
    std::ranges::stable_sort(rows, {}, &InvoicedRow::fecha);
    show_rows(std::move(rows));
  }

  // Any type at all, with its amounts as they are stored.
  void by_type() {
    // The false turns off the sign by type, so a credit note is not made negative here as it is in
    // the other searches. The invoice class and the business unit are not asked for either.
    show_rows(load(not_voided() && adjustments_as_chosen() && col(&Cbtes::id_tipo_cbte) == id_tipo_cbte_, false));
  }

  void by_seller() {
    show_rows(
        load(invoices() && not_voided() && adjustments_as_chosen() && col(&Cbtes::id_vendedor) == ven_.id_vendedor));
  }

  void by_state() {
    show_rows(load(invoices() && adjustments_as_chosen() && col(&Cbtes::id_estado_cbte) == cbtest_.id_estado_cbte));
  }

  // The list

  void show_rows(InvoicedRows rows) {
    // Assigned into the same vector, because the table was built on a reference to it. restart
    // follows, so that the old sorting and position do not carry over to the new rows.
    rows_ = std::move(rows);
    table_.restart();
    recompute();
  }

  // Run after each search, correction and removal. A blank currency takes converted rows back to
  // their kept amounts, and rows already in the wanted currency return at once, so repeating it is
  // cheap and does not convert twice. The totals come last because they add the converted amounts.
  void recompute() {
    const std::string currency = convertir_ ? id_moneda_.str() : "";
    for (InvoicedRow& row : rows_) convertir_importes(context, row, currency);
    totals_ = totalizar(rows_, pesificado_);
  }

  void change_row() {
    InvoicedRow& row = *table_.selected();
    // The dialog edits a copy, so leaving it without accepting keeps the row as it was.
    InvoicedAmounts amounts = row.amounts;
    if (edit_amounts(context, amounts)) row.correct(amounts);
    recompute();
  }

  void remove_row() {
    // The table's index serves for rows_ because sorting reorders this very vector and not a view
    // of it.
    rows_.erase(rows_.begin() + table_.index());
    recompute();
  }

  void print() {
    // The answer is the button's position, so 1 is "&Si", and anything else leaves without
    // printing.
    if (context.screen.ask("Está seguro que desea imprimir el Reporte", "Confirmación Reporte ", Icon::question,
                           {"&Si", "&No"}) != 1) {
      return;
    }
    context.screen.print({invoicing_report(context, rows_, totals_, desde_, hasta_)});
    std::string done = "Reporte finalizado con éxito";
    // The file gets its lines only after the report has gone to print, and the final message then
    // names its path.
    if (export_) {
      file_.write(exported(rows_));
      done += "||Archivo Generado: " + file_.path();
    }
    context.screen.message(done, "Fin Proceso", Icon::finished);
  }

  // Worked out once for the whole life of the window.
  const Condition unit_ = of_business_unit(context);
  Date desde_ = today().first_of_month();
  Date hasta_ = today();
  Text<5> id_tipo_cbte_;
  CbtesTipos cbtt_;
  Vendedores ven_;
  CbtesEstados cbtest_;

  bool solo_impuestos_ = false;
  bool incluir_ajustes_ = false;
  bool pesificado_ = false;
  bool convertir_ = false;
  Text<3> id_moneda_;
  ValoresMonedas vmon_;

  InvoicedRows rows_;
  // Must stay after rows_, which it refers to from its construction on.
  InvoicingTable table_{rows_};
  InvoicingTotals totals_;

  bool export_ = false;
  DelimitedExport file_ = invoicing_export(context);
};

}  // namespace

void consulta_facturas(Context& context) { InvoicingQuery(context).run(); }

}  // namespace zelvor::sales
