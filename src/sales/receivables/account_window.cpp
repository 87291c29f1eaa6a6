/*
 * Shows a customer's account in one window: pending, cancelled and statement lists, claims, and
 * the lines of the selected voucher. Choosing a customer, business unit or date range ends in
 * refresh, which copies the filters into scope_, marks the lists as unread and reads the one on
 * the current tab; the others wait until their tab is shown. A list is either read by pages or
 * held whole when its rows must be converted, merged or extended. The two functions at the end
 * give lists of account rows their menu and open a voucher in its form.
 */
#include "sales/receivables/account_window.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/frame/date_range.h"
#include "sales/frame/procedure_window.h"
#include "sales/receivables/account_claims.h"
#include "sales/receivables/account_control.h"
#include "sales/receivables/account_interest.h"
#include "sales/receivables/account_lists.h"
#include "sales/receivables/account_unapplication.h"
#include "sales/receivables/pending_notes_warning.h"
#include "suite/data/cheques.h"
#include "suite/data/currencies.h"
#include "suite/data/customer_account.h"
#include "suite/data/not_installed.h"
#include "suite/data/security.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/business_units.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/treasury.h"
#include "suite/sales_reports/customer_statement.h"
#include "suite/sales_reports/receipt_print.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"
#include "tables/clientes_ctacte.h"
#include "tables/empresas_unid_negocios.h"
#include "tables/valores_monedas.h"
#include "ui/queue_list.h"
#include "ui/screen.h"

namespace zelvor::sales {
namespace {

using RowColumn = ui::ListColumn<ListedRow>;
using AccountList = ui::PagedList<ListedRow>;

constexpr ui::Colour list_background{0xF0, 0xF0, 0xF0};

// A click on a heading, never on a row, orders the pending list by that column, always up: the heading keeps no
// mark, so that the next click orders it so again.
class PendingRowsList : public AccountList {
 public:
  using AccountList::AccountList;

  // Receives the position of the heading, counted from 0 in the order of pending_columns. While it
  // is unset a click on a heading does nothing.
  std::function<void(int column)> on_heading;

 protected:
  bool sort(std::optional<int> column, bool) override {
    if (column && on_heading) on_heading(*column);
    return false;
  }
};

// The lines of the voucher selected in a list.
struct ItemRow {
  Text<14> id_producto;
  Text<99> descripcion_producto;
  Fixed<15, 4> cantidad;
  Fixed<15, 5> precio_exen;
  Fixed<15, 5> precio_grav;
  Fixed<5, 2> porc_iva;
  Money imp_final;
  Text<20> analisis;
  Text<20> lote;
  Text<255> observacion;
  Date fecha_qa_d;
  Date fecha_venc;
  // 0 when the line names no customer; razon_social then stays blank. The list shows the name
  // alone, not this number.
  int id_cliente = 0;
  Text<100> razon_social;
};

// The order of the columns is part of the behaviour: sort_pending knows a heading by its position,
// so a column inserted near the front changes which order a click asks for.
std::vector<RowColumn> account_columns(bool with_running) {
  std::vector<RowColumn> columns{
      {"Vencimiento", &AccountRow::fecha_vence, "d6"},
      {"Fecha", &AccountRow::fecha, "d6"},
      {"Descripción", &AccountRow::descripcion, "s100", 30},
      {"Cuota", &AccountRow::nro_cuota, "n_4B"},
      {"Debe", &AccountRow::debe_mc, "n-15.2B"},
      {"Haber", &AccountRow::haber_mc, "n-15.2B"},
      {"Saldo", &AccountRow::saldo_mc, "n-15.2"},
  };
  // Present in the pending list only. It takes position 7 there, so the columns after it stand one
  // place further right than in the other two lists: "Mon." is 8 there and 7 in those.
  if (with_running) columns.push_back({"Acumulado", &AccountRow::acumulado_mc, "n-15.2"});
  columns.push_back({"Mon.", &AccountRow::signo, "s3"});
  columns.push_back({"Debe M.O.", &AccountRow::debe, "n-15.2B"});
  columns.push_back({"Haber M.O.", &AccountRow::haber, "n-15.2B"});
  columns.push_back({"Saldo M.O.", &AccountRow::saldo, "n-15.2B"});
  columns.push_back({"Cotiz.", &AccountRow::cotizacion, "n-9.4"});
  columns.push_back({"Observación", &AccountRow::observacion, "s200", 30});
  columns.push_back({"Trans.", &AccountRow::id_trans, "n_9"});
  return columns;
}

// The additions go after the shared columns, so that these keep the positions account_columns gave
// them.
std::vector<RowColumn> pending_columns() {
  std::vector<RowColumn> columns = account_columns(true);
  columns.push_back({"Ult. Contacto", &AccountRow::fecha_contacto, "d6B"});
  columns.push_back({"Present. Tarj.", &AccountRow::fechapresentarj, "d6B"});
  columns.push_back({"Tarjeta", &AccountRow::id_tarjeta, "s20"});
  columns.push_back({"Descripción Tarjeta", &AccountRow::descriptarjeta, "s50", 20});
  return columns;
}

std::vector<ui::ListColumn<ItemRow>> item_columns() {
  return {{"Producto", &ItemRow::id_producto, "s14"},
          {"Descripción", &ItemRow::descripcion_producto, "s99", 30},
          {"Cantidad", &ItemRow::cantidad, "n-13.4"},
          {"Precio Exento", &ItemRow::precio_exen, "n-15.5B"},
          {"Precio Gravado", &ItemRow::precio_grav, "n-15.5B"},
          {"% IVA", &ItemRow::porc_iva, "n-6.2"},
          {"Importe", &ItemRow::imp_final, "n-15.2"},
          {"Análisis", &ItemRow::analisis, "s20"},
          {"Lote", &ItemRow::lote, "s20"},
          {"Observación", &ItemRow::observacion, "s255", 20},
          {"Fecha QA", &ItemRow::fecha_qa_d, "d6B"},
          {"Vencimiento", &ItemRow::fecha_venc, "d6B"},
          {"Cliente", &ItemRow::razon_social, "s100", 20}};
}

// Counted from 1 in the order of the tabs in layout. claims_tab, 4, is also the size of loaded_,
// which gives it the indexes 0 to 3: slot 0 is not used and the claims have none.
enum ListTab { pending_tab = 1, cancelled_tab, statement_tab, claims_tab };

// Controls, lists and loaders meet in the members: a control changes one, and refresh or a load
// method carries the change into the lists. A method that changes a filter therefore has to end in
// one of those, or the rows shown still answer the old filter.
class AccountWindow : public ProcedureWindow {
 public:
  // The calling event is taken out of the handover and e_Ninguno left in its place, so that a
  // window opened later does not act on it again. init decides by the copy kept here.
  explicit AccountWindow(Context& ctx)
      : ProcedureWindow(ctx, "Clientes_CtaCte", "Cuenta Corriente de Clientes", {.keyboard_navigation = true}),
        evento_(std::exchange(ctx.handover.evento, e_Ninguno)),
        pending_list_(pending_columns()),
        cancelled_list_(account_columns(false)),
        statement_list_(account_columns(false)),
        claims_(ctx),
        items_list_(items_, item_columns()) {
    remember("Loc:Moneda_Destino", moneda_destino_);
    remember("Loc:Mostrar_otra_moneda", mostrar_otra_moneda_);
    for (AccountList* list : account_lists()) {
      // Another row of the voucher whose lines are shown, as the first row once a list is read, shows the same.
      list->on_new_selection = [this] {
        const AccountRow* row = selected_row();
        // With no row selected load_items still runs, as it is what clears the lines of the row
        // selected before.
        if (row == nullptr || row->id_trans != items_of_) load_items();
      };
      // The callbacks ask selected_row when they are used, not now: the lists are still empty
      // here, and the row changes with every selection.
      offer_account_row_menu(
          context, window, *list, [this] { return selected_row() != nullptr; }, [this] { change_observation(); });
      // What is dragged is the voucher's id as text, or an empty text when no row is selected.
      list->drag_as("ID_TRANS", [this] {
        const AccountRow* row = selected_row();
        return row != nullptr ? std::to_string(row->id_trans) : std::string();
      });
    }
    pending_list_.on_heading = [this](int column) { sort_pending(column); };
  }

 private:
  // The lists that show account rows and share selection, menu and dragging. The list of claims
  // belongs to claims_ and is not among them.
  std::vector<AccountList*> account_lists() { return {&pending_list_, &cancelled_list_, &statement_list_}; }

  // The tabs have to stand in the order of ListTab, since current_tab works from their position.
  // The boxes for another currency and for cash sales have no handler of their own: what they say
  // is taken up when a list is next read, for instance by "Actualizar".
  ui::Layout layout() override {
    return Column{
        Row{lookup(Entry{"?LOC:ID_CLIENTE", "Cliente:", id_cliente_, "n_10"}
                       .validated_by([this] { take_customer(); })
                       .on_selected([this] { typed_customer_ = id_cliente_; }),
                   "?CALLLOOKUP", from(cli_, clientes_elegir),
                   Display{"?CLI:RAZON_SOCIAL", "", cli_.razon_social}.width(40).emphasized()),
            Stretch{},
            Group{"Saldos de Cheques",
                  Row{Display{"?LOC:SALDOCHEQ", "En Cartera:", saldocheq_, "n-15.2"},
                      Button{"?BCHEQUE", "...", [this] { open_cheques(); }}.tip("Consulta de cheques en cartera"),
                      Display{"?LOC:SALDOCHEQPENDACRED", "Pendiente de Acreditar:", saldocheqpendacred_, "n-15.2"}}}},
        Row{Entry{"?LOC:ID_UNID_NEGOCIO", "Unid.Neg.:", id_unid_negocio_}.width(10).upper_case().on_accepted(
                [this] { take_unit(); }),
            Button{"?ELEGIRUNIDADNEG", "...", [this] { pick_units(); }}.tip("Elegir varias unidades de negocio"),
            Display{"?UN:DESCRIPCION", "", unit_description_}.width(30), Stretch{},
            Check{"?LOC:MOSTRAR_OTRA_MONEDA", "Mostrar M.O. en :", mostrar_otra_moneda_},
            lookup(Entry{"?LOC:MONEDA_DESTINO", "", moneda_destino_}.width(4).upper_case().enabled_when(
                       [this] { return mostrar_otra_moneda_; }),
                   "?CALLLOOKUP:MONEDA", from(moneda_, valores_monedas_elegir),
                   Display{"?LOC:DESCRI_MONEDA_DESTINO", "", moneda_.descripcion}.width(20))},
        Sheet{"?SHEET2",
              Tab{"&1) Pendientes",
                  Row{Options{
                          "?LOC:ORDEN", "Ordenado por Fecha de :", orden_, {{"Comprobante", "C"}, {"Vencimiento", "V"}}}
                          .on_accepted([this] { reorder_pending(); }),
                      Stretch{}},
                  pending_list_.control("?QPENDIENTES").lines(12).stretch(), totals("P", pending_totals_)}
                  .on_selected([this] { show_tab(pending_tab, "?QPENDIENTES"); }),
              Tab{"&2) Canceladas", range_row("?RANGODEFECHAS:2", "Rango de Fechas"),
                  cancelled_list_.control("?QCOMPLETAS").lines(12).stretch(), totals("C", cancelled_totals_)}
                  .on_selected([this] { show_tab(cancelled_tab, "?QCOMPLETAS"); }),
              Tab{"&3) Resumen de C&uenta",
                  Row{range_row("?RANGODEFECHAS", "Rango de &Fechas"),
                      Display{"?LOC:SALDO_ANTERIOR", "Saldo Anterior:", saldo_anterior_, "n-15.2"},
                      Check{"?LOC:INCLUIRZLVSCONTADO", "Incluir ventas de contado", incluir_contado_}},
                  statement_list_.control("?QSALDO").lines(12).stretch(),
                  Row{Stretch{}, Display{"?LOC:TOTAL_DEBE_S", "Debe:", statement_totals_.debe, "n-15.2"},
                      Display{"?LOC:TOTAL_HABER_S", "Haber:", statement_totals_.haber, "n-15.2"},
                      Display{"?LOC:TOTAL_SALDO", "Saldo:", statement_totals_.saldo, "n-15.2"}.emphasized()}}
                  .on_selected([this] { show_tab(statement_tab, "?QSALDO"); }),
              claims_.tab()},
        Row{Display{"?CLI:ULT_CUOTA_PAGA_D", "Ult. Cuota Paga:", cli_.ult_cuota_paga, "d6B"}.hide(
                context.param_int("Fam_CuotasSoc") == 0),
            Stretch{}},
        items_list_.control("?QI:ITEMS").lines(4),
        buttons(),
    };
  }

  // The suffix keeps the control names of the tabs apart: "P" gives "?LOC:TOTAL_DEBE_P" and
  // "?LOC:SALDO_P". The totals come by reference to a member, which the load methods fill long
  // after the layout is built.
  ui::Control totals(const std::string& suffix, ListTotals& list) {
    return Row{Stretch{}, Display{"?LOC:TOTAL_DEBE_" + suffix, "Debe:", list.debe, "n-15.2"},
               Display{"?LOC:TOTAL_HABER_" + suffix, "Haber:", list.haber, "n-15.2"},
               Display{"?LOC:SALDO_" + suffix, "Saldo:", list.saldo, "n-15.2"}.emphasized()};
  }

  // Both rows show the same desde_ and hasta_, so a range picked on one tab holds for the other.
  // The names of the displays end in the button's name from position 13 on, so "?RANGODEFECHAS:2"
  // gives "?LOC:FECHA_DESDES:2"; a name shorter than 13 characters would make substr throw. Braces
  // evaluate from left to right, so both displays have read the name before it is moved into the
  // button.
  ui::Control range_row(std::string button, std::string label) {
    return Row{Display{"?LOC:FECHA_DESDE" + button.substr(13), "Desde:", desde_, "d6"},
               Display{"?LOC:FECHA_HASTA" + button.substr(13), "Hasta:", hasta_, "d6"},
               Button{std::move(button), std::move(label), [this] { pick_range(); }}.icon(Icon::calendar), Stretch{}};
  }

  // "Marcar Comprobante" takes the row of the pending list itself, not that of the current tab,
  // and is therefore enabled on the pending tab alone. "Desaplicar" asks for the same right as the
  // button in the window that it opens.
  ui::Control buttons() {
    return Column{
        Row{Button{"?REFRESCAR", "Actuali&zar", [this] { refresh(); }}.icon(Icon::refresh),
            Button{"?FICHA", "Ver &Ficha", [this] { view_customer(); }},
            Button{"?CONT", "Ver C&ontratos", [this] { call_for_customer("CONTRATOS:CLI"); }},
            Button{"?TARJETAS", "Envios a Tarjetas",
                   [this] { not_installed(context, "Tarjetas", "Envíos a Tarjetas de Socios"); }},
            Button{"?REMITOS", "Remitos Pendientes", [this] { invoice_pending_notes(); }},
            Button{"?VER", "Ve&r Comprobante", [this] { view_voucher(); }}.icon(Icon::search),
            Button{"?CAMBIAROBS", "Observaciones", [this] { change_observation(); }},
            needs_right(right_total_unapplication, Button{"?DESAPLICAR", "Desaplicar Cta.Cte.", [this] { unapply(); }}),
            Stretch{}},
        Row{Button{"?BMARCAR", "Marcar Comprobante", [this] { claims_.mark(pending_list_.selected()); }}.enabled_when(
                [this] { return current_tab() == pending_tab; }),
            Button{"?WEB", "Actualizar Web", [this] { not_installed(context, "Club", "Portal Web del Club"); }},
            Button{"?INTERESES", "Calcular Intereses", [this] { compute_interest(); }},
            Button{"?RECIBOS:IMPRIMIR", "Reimprimir Recibo", [this] { reprint_receipt(); }}.icon(Icon::print),
            Button{"?EMITIRRESUMEN", "Emitir Resumen", [this] { print_notice(); }}.icon(Icon::print),
            Button{"?REPORTE", "Repor&te", [this] { print_list(); }}
                .icon(Icon::print)
                .enable(context.param_int("Deshabil_Impresion") == 0),
            Button{"?ANALIZAR", "Control de &Datos", [this] { check_account(); }}, Stretch{},
            close_button("?CLOSE", "&Salir").icon(Icon::close)}};
  }

  bool init() override {
    // The range reaches a year ahead so that instalments not yet due fall within it. With
    // Cant_Dias_CTACTE at 90 it runs from 90 days back to 365 days ahead; with 0 it starts today.
    desde_ = today() - context.param_int("Cant_Dias_CTACTE");
    hasta_ = today() + 365;
    scope_.national = trim(suite::national_currency(context));
    // The same parameter makes unapply_account take its second pass, so the account shown and the
    // account unapplied are grouped alike.
    scope_.grouped = context.param_int("Cli_Ref_CtaCte_Agrup") != 0;
    // Only the value 1 ticks the box; unlike the grouping parameter, any other number leaves it
    // off.
    incluir_contado_ = context.param_int("Incl_Zlv_Cont_Ctacte") == 1;
    // The currency's record is read here for its description, since the code may be filled before
    // the user has touched the field.
    if (!trim(moneda_destino_).empty()) moneda_ = context.sql.find_or_blank<ValoresMonedas>(moneda_destino_);
    id_unid_negocio_ = context.glo.id_unid_negocio.get();
    if (!trim(id_unid_negocio_).empty()) {
      unit_description_ = context.sql.find_or_blank<EmpresasUnidNegocios>(trim(id_unid_negocio_)).descripcion.str();
    }
    const int row_height = context.param_int("Browse_Alto_Fila");
    for (ui::List* list : std::initializer_list<ui::List*>{&pending_list_, &cancelled_list_, &statement_list_,
                                                           &claims_.list(), &items_list_}) {
      // A parameter of 0 leaves each list the row height it came with.
      if (row_height != 0) list->row_height = row_height;
      list->read_only = true;
    }
    for (const char* name : {"?QPENDIENTES", "?QCOMPLETAS", "?QSALDO", "?QRECLAMOS", "?QI:ITEMS"}) {
      window[name].background(list_background);
    }
    // The keys ask for the voucher when they are pressed; 0 stands for no row selected.
    open_applications_on_keys(context, window, [this] {
      const AccountRow* row = selected_row();
      return row != nullptr ? row->id_trans : 0;
    });
    // Opened for a given customer, the window loads the account through post, since take_customer
    // works on controls that init is still preparing. The focus goes to the pending list only if
    // the customer is accepted. Opened any other way, it waits for a customer to be entered.
    if (evento_ == e_CtaCte_Cliente && context.handover.id_cliente != 0) {
      id_cliente_ = context.handover.id_cliente;
      window.post([this] {
        if (take_customer()) window.select("?QPENDIENTES");
      });
    }
    return true;
  }

  // The sheet counts its tabs from 0 and ListTab from 1, so the first tab, 0, becomes pending_tab.
  int current_tab() { return window["?SHEET2"].current_tab() + 1; }

  // The row selected in the list of the current tab; none on the claims tab.
  ListedRow* selected_row() {
    // The answer points into the list's own rows: check it for null, and do not use it once that
    // list has been read again.
    switch (current_tab()) {
      case pending_tab:
        return pending_list_.selected();
      case cancelled_tab:
        return cancelled_list_.selected();
      case statement_tab:
        return statement_list_.selected();
      default:
        return nullptr;
    }
  }

  // A refused customer gives way to the one shown before, in the field and in the record.
  bool take_customer() {
    // An empty or negative number is no refusal: the account on show stays, and the caller learns
    // that no customer was taken.
    if (id_cliente_ <= 0) return false;
    if (suite::cliente_validarusuario(context, id_cliente_) != 0) {
      // shown_ is written by refresh alone, so it holds the last account really displayed; before
      // the first one its number is 0 and the field goes back to empty.
      id_cliente_ = shown_.id_cliente;
      cli_ = shown_;
      window.refuse();
      return false;
    }
    cli_ = context.sql.find_or_blank<Clientes>(id_cliente_);
    // The warning comes before refresh, which may replace id_cliente_ with the holder of a grouped
    // account: it is about the customer entered, not about the holder.
    warn_of_pending_notes(context, id_cliente_);
    refresh();
    return true;
  }

  void take_unit() {
    // A unit typed by hand ends the choice of several. Without clearing the flag, units() would go
    // on answering the old choice.
    varias_unidades_ = false;
    unidades_negocio_.clear();
    const std::string unit = trim(id_unid_negocio_);
    // An empty text, or one that opens with a parenthesis, is shown as it stands and not looked up
    // as the code of a unit.
    unit_description_ = unit.empty() || unit.front() == '('
                            ? unit
                            : context.sql.find_or_blank<EmpresasUnidNegocios>(unit).descripcion.str();
    refresh();
  }

  void pick_units() {
    std::string units;
    // Leaving the picker without an answer changes nothing. Accepting it with nothing chosen is
    // different: the flag goes off and the unit typed in the field filters again.
    if (!suite::emp_unid_negocios_elegircontag(context, units)) return;
    varias_unidades_ = !units.empty();
    unidades_negocio_ = units;
    // The cut at 65 characters is for the display alone; the filter keeps the full text in
    // unidades_negocio_.
    unit_description_ = units.substr(0, 65);
    refresh();
  }

  void pick_range() {
    if (!date_range(context, desde_, hasta_)) return;
    refresh();
  }

  // Several units win over the single one typed.
  std::string units() const { return varias_unidades_ ? unidades_negocio_ : trim(id_unid_negocio_); }

  void refresh() {
    // With the grouped account the holder may be another customer than the one asked for. Its
    // number has to replace id_cliente_ before scope_, the claims and the cheque balances are
    // filled, or they would answer for different accounts.
    const Clientes shown = account_holder(context, id_cliente_, scope_.grouped);
    id_cliente_ = shown.id_cliente;
    cli_ = shown;
    shown_ = shown;
    scope_.id_cliente = id_cliente_;
    claims_.set_customer(id_cliente_);
    scope_.units = units();
    // Puts back the order chosen in the options: one asked for by a click on a heading, such as
    // 'D', lasts until the next refresh.
    scope_.orden = orden_ == "C" ? 'C' : 'V';
    scope_.desde = desde_;
    scope_.hasta = hasta_;
    scope_.cash_sales = incluir_contado_;
    if (id_cliente_ != 0) {
      saldocheq_ = suite::cliente_saldocheq(context, id_cliente_, scope_.national, scope_.units);
      saldocheqpendacred_ = suite::cliente_saldocheq_pendacred(context, id_cliente_, scope_.national);
    }
    // Each list is read when its tab is shown, a page at a time.
    loaded_ = {};
    // On the first tab, for example, only the pending list is read now. Going to the third reads
    // the statement, and coming back to the first reads no list, just the voucher's lines.
    show_tab(current_tab());
  }

  // The list of the tab, read anew when a refresh has left it behind.
  void show_tab(int tab) {
    // The bounds keep the claims tab, 4, from indexing past the end of loaded_.
    if (tab >= pending_tab && tab <= statement_tab && !loaded_[tab]) {
      // Marked before it is read, so a list that fails to load is not tried again at each visit to
      // its tab; the next refresh clears the mark.
      loaded_[tab] = true;
      tab == pending_tab ? load_pending_list() : tab == cancelled_tab ? load_cancelled_list() : load_statement();
    }
    // Needed even when no list was read, because each tab has its own selected row. On the claims
    // tab there is none, which empties the lines.
    load_items();
  }

  // A tab of the account is chosen to read its list: Home, End and the arrows work on it at once.
  void show_tab(int tab, std::string_view list) {
    show_tab(tab);
    window.select(list);
  }

  // The box alone is not enough: without a currency code the lists stay as they are read, by pages
  // where they can be.
  bool converting() const { return mostrar_otra_moneda_ && !trim(moneda_destino_).empty(); }

  // Each list starts empty, so that one that cannot be read shows nothing of the customer before.

  // Held whole only when converted; otherwise read a page at a time.
  void load_pending_list() {
    // Dropping the whole list also drops the interest rows that compute_interest added to it.
    pending_whole_.reset();
    pending_totals_ = {};
    pending_list_.show(source_over({}));
    pending_pages_ = pending_pages(context, scope_);
    pending_totals_ = pending_pages_->totals();
    // The pages stay in pending_pages_ while the list shows them, and compute_interest and rows_of
    // read all their rows from there.
    if (!converting()) return pending_list_.show(pending_pages_->source());
    pending_whole_ = pending_pages_->all();
    convert_rows(context, *pending_whole_, trim(moneda_destino_), Running::by_balance);
    pending_list_.show(source_over(*pending_whole_));
  }

  // The cash sales come after the instalments: then the list is held whole.
  void load_cancelled_list() {
    // Both forms go before either is filled. rows_of prefers the whole list, so one left over from
    // an earlier load would be printed in place of the pages on show.
    cancelled_whole_.reset();
    cancelled_pages_.reset();
    cancelled_totals_ = {};
    cancelled_list_.show(source_over({}));
    // Pages serve only when neither cash sales nor conversion is asked for; either one is enough
    // to have the list held whole.
    if (!incluir_contado_ && !converting()) {
      cancelled_pages_ = cancelled_pages(context, scope_);
      cancelled_totals_ = cancelled_pages_->totals();
      return cancelled_list_.show(cancelled_pages_->source());
    }
    CancelledList list = load_cancelled(context, scope_);
    cancelled_totals_ = list.totals;
    cancelled_whole_ = std::move(list.rows);
    if (converting()) convert_rows(context, *cancelled_whole_, trim(moneda_destino_), Running::by_movement);
    cancelled_list_.show(source_over(*cancelled_whole_));
  }

  // The cash sales fall among the instalments by date: then the statement is held whole.
  void load_statement() {
    // As in the cancelled list, both forms are dropped first. The opening balance is cleared too,
    // so that a failed read does not leave the last customer's beside an empty list.
    statement_whole_.reset();
    statement_pages_.reset();
    statement_totals_ = {};
    saldo_anterior_ = {};
    statement_list_.show(source_over({}));
    if (!incluir_contado_ && !converting()) {
      StatementPages pages = statement_pages(context, scope_);
      statement_pages_ = std::move(pages.pages);
      // The opening balance comes with the pages, not among their rows, as it sums up what lies
      // before the range.
      saldo_anterior_ = pages.saldo_anterior;
      statement_totals_ = statement_pages_->totals();
      return statement_list_.show(statement_pages_->source());
    }
    const suite::Statement statement = suite::cargar_comp_saldo_cli(context, {.id_cliente = id_cliente_,
                                                                              .desde = desde_,
                                                                              .hasta = hasta_,
                                                                              .units = scope_.units,
                                                                              .cash_sales = incluir_contado_});
    saldo_anterior_ = statement.saldo_anterior;
    statement_totals_ = {statement.total_debe, statement.total_haber, statement.total_saldo};
    statement_whole_ = listed(statement.rows);
    if (converting()) {
      // Of the three conversions only this one is also given an opening balance and its date,
      // since only the statement starts from one.
      convert_rows(context, *statement_whole_, trim(moneda_destino_), Running::by_movement, saldo_anterior_, desde_);
    }
    statement_list_.show(source_over(*statement_whole_));
  }

  // Every row of the list of the tab, as printed.
  AccountRows rows_of(int tab) {
    // The whole list comes first because the pending list can have both forms at once, and only
    // the whole one has the converted amounts or the interest rows.
    const std::optional<ListedRows>& whole = tab == pending_tab     ? pending_whole_
                                             : tab == cancelled_tab ? cancelled_whole_
                                                                    : statement_whole_;
    AccountPages* pages = tab == pending_tab     ? pending_pages_.get()
                          : tab == cancelled_tab ? cancelled_pages_.get()
                                                 : statement_pages_.get();
    // A list not yet read has neither form and gives no rows. One read by pages is fetched to its
    // end here, not just as far as the user has scrolled.
    const ListedRows rows = whole ? *whole : pages != nullptr ? pages->all() : ListedRows{};
    return {rows.begin(), rows.end()};
  }

  void reorder_pending() {
    // Only the order changes; the customer, units and dates in scope_ stay those of the last
    // refresh.
    scope_.orden = orden_ == "C" ? 'C' : 'V';
    load_pending_list();
    window.select("?QPENDIENTES");
  }

  // A list held whole is sorted as it stands; one read by pages is read again in the new order.
  void sort_pending(int column) {
    // From the heading's position, counted from 0, to the letter that the pages are ordered by: a
    // click on "Descripción", 2, asks for 'D'. A position that is not here, such as "Debe" at 4,
    // leaves the list alone.
    static const std::map<int, char> orders{{0, 'V'}, {1, 'C'}, {2, 'D'}, {3, 'V'}, {16, 'T'}};
    const auto order = orders.find(column);
    if (order == orders.end()) return;
    if (!pending_whole_) {
      scope_.orden = order->second;
      return load_pending_list();
    }
    // The sort is stable, so rows with equal keys keep the order they had: two with the same date
    // and customer do not change places. Interest rows are part of the list by then and are sorted
    // with the rest.
    const auto by = [this](auto key) { std::ranges::stable_sort(*pending_whole_, {}, key); };
    switch (column) {
      case 0:
        by([](const ListedRow& r) { return std::pair(r.fecha_vence, r.id_cliente); });
        break;
      case 1:
        by([](const ListedRow& r) { return std::pair(r.fecha, r.id_cliente); });
        break;
      case 2:
        by([](const ListedRow& r) { return r.descripcion.str(); });
        break;
      case 3:
        by([](const ListedRow& r) { return std::pair(r.id_cliente, r.fecha_vence); });
        break;
      default:
        by([](const ListedRow& r) { return r.id_trans; });
    }
    pending_list_.show(source_over(*pending_whole_));
  }

  void load_items() {
    items_.clear();
    // 0 says that no voucher's lines are shown, so the next row with a voucher always loads its
    // own.
    items_of_ = 0;
    const AccountRow* row = selected_row();
    // A row without a voucher has no lines to look for, and the list stays empty.
    if (row == nullptr || row->id_trans == 0) return;
    items_of_ = row->id_trans;
    // The customers that the lines name, each read once.
    std::map<int, Text<100>> names;
    for (const CbtesItems& line : context.sql.select<CbtesItems>(col(&CbtesItems::id_trans) == row->id_trans)) {
      ItemRow item{.id_producto = line.id_producto,
                   .descripcion_producto = line.descripcion_producto.str(),
                   .cantidad = line.cantidad,
                   .precio_exen = line.precio_exen,
                   .precio_grav = line.precio_grav,
                   .porc_iva = line.porc_iva,
                   .imp_final = line.imp_final,
                   .analisis = line.analisis,
                   .lote = line.lote,
                   .observacion = line.observacion.str(),
                   .fecha_qa_d = line.fecha_qa_d,
                   .fecha_venc = line.fecha_venc_d,
                   .id_cliente = line.id_cliente};
      if (line.id_cliente != 0) {
        auto name = names.find(line.id_cliente);
        if (name == names.end()) {
          // A customer that is not found gives a blank name, which is kept too, so it is not
          // searched for again on the next line.
          name =
              names.emplace(line.id_cliente, context.sql.find_or_blank<Clientes>(line.id_cliente).razon_social).first;
        }
        item.razon_social = name->second;
      }
      items_.push_back(std::move(item));
    }
  }

  void view_voucher() {
    const AccountRow* row = selected_row();
    if (row == nullptr) return;
    view_account_voucher(context, row->id_trans);
  }

  // The observation form saves the account row's own text, which the row then shows.
  void change_observation() {
    AccountRow* row = selected_row();
    if (row == nullptr) return;
    // Set before the call, so that a form left without an answer counts as cancelled and not as
    // whatever the previous call answered.
    context.response = RequestCancelled;
    context.call("Clientes_CtaCte:CambiarObs", {row->id_trans, row->nro_cuota});
    if (context.response != RequestCompleted) return;
    // An instalment is known by voucher and number together. Only this row is read again, which
    // spares reading the list and keeps the user's place in it.
    const std::optional<ClientesCtacte> saved = context.sql.find<ClientesCtacte>(row->id_trans, row->nro_cuota);
    // If the row is gone the list no longer matches the data. refresh reads it anew, after which
    // the pointer must not be used.
    if (!saved) return refresh();
    row->observacion = saved->observacion;
  }

  void open_cheques() { call_for_customer("CHEQUES_CLI:CONSULTAR"); }

  void call_for_customer(std::string_view procedure) {
    if (id_cliente_ == 0) return;
    context.call(procedure, {id_cliente_});
  }

  void view_customer() {
    if (id_cliente_ == 0) return;
    // This form takes its customer and mode from the context instead of a parameter, so both have
    // to be set before the call.
    context.handover.id_cliente = id_cliente_;
    context.request = ViewRecord;
    context.call("CLIENTES:ESTADISTICA");
  }

  void invoice_pending_notes() {
    if (id_cliente_ == 0) return;
    context.call("REMITO:FACTURAR:CLIENTE", {id_cliente_});
    // Invoicing the notes can add vouchers to the account, so the lists on show may be out of
    // date.
    refresh();
  }

  void unapply() {
    if (id_cliente_ == 0) return;
    clientes_ctacte_desaplicar(context, std::to_string(id_cliente_));
    // The unapplication window answers nothing, so the account is read again whether or not the
    // user went through with it.
    refresh();
  }

  void check_account() {
    if (id_cliente_ == 0) return;
    // The number is copied because the started work may still be running when this window has
    // moved to another customer or closed. For the same reason it uses the context it is given and
    // not this window's.
    const int id = id_cliente_;
    context.start([id](Context& thread) { clientes_ctacte_analizar(thread, std::to_string(id)); });
  }

  // The interest rows follow the whole list, which is held as it is then.
  void compute_interest() {
    window.select("?SHEET2");
    // Reading the account again drops the interest rows of an earlier click; without it a second
    // click would work on rows that already hold interest and add it twice.
    refresh();
    // refresh has read only the current tab. If that is another one, the pending list is read now;
    // if it is the pending tab, it is not read a second time.
    show_tab(pending_tab);
    if (!pending_whole_) pending_whole_ = pending_pages_->all();
    // The balance starts as the list's own and goes back into the totals once interest_rows has
    // worked with it.
    Money saldo = pending_totals_.saldo;
    ListedRows charged = interest_rows(context, *pending_whole_, saldo);
    // Interest adds to the debit side only: a debit total of 1000 with charges of 30 and 20
    // becomes 1050. The sum is taken before the rows are moved away below.
    for (const ListedRow& row : charged) pending_totals_.debe = pending_totals_.debe + row.debe_mc;
    pending_totals_.saldo = saldo;
    std::ranges::move(charged, std::back_inserter(*pending_whole_));
    // The list was last shown without the added rows, so it is given the longer list anew.
    pending_list_.show(source_over(*pending_whole_));
  }

  void reprint_receipt() {
    const AccountRow* row = selected_row();
    if (row == nullptr) {
      return context.screen.message("Debe seleccionar un recibo.", "Error", Icon::information);
    }
    const std::optional<Cbtes> cbt = context.sql.find<Cbtes>(row->id_trans);
    // A voucher or type that cannot be read goes to the trace and nothing is printed; the messages
    // are kept for what the user can put right by selecting another row.
    if (!cbt) return context.trace(concat("Error al leer cbte. Loc:Id_Trans: ", row->id_trans));
    const std::optional<CbtesTipos> type = context.sql.find<CbtesTipos>(cbt->id_tipo_cbte);
    if (!type) return context.trace(concat("Error al leer cbte_tipo. CBT:Id_Tipo_Cbte ", cbt->id_tipo_cbte));
    if (!suite::words_of(*type).is_receipt) {
      context.screen.beep();
      return context.screen.message("El comprobante seleccionado no es del tipo recibo.", "Error", Icon::information);
    }
    // The printing takes its text from the handover. It is cleared afterwards so that the next
    // procedure to read this field does not find a reprint there.
    context.handover.motivoanulacion = "REIMPRESION";
    suite::recibo_imprimir(context, row->id_trans);
    context.handover.motivoanulacion.clear();
  }

  void print_notice() {
    if (id_cliente_ != 0) suite::rescta_cli_notif_rpt(context, id_cliente_);
  }

  void print_list() {
    // The number given to the report is that of the tab, 1 to 3. Only the statement passes its
    // range of dates, and the claims tab prints nothing.
    switch (current_tab()) {
      case pending_tab:
        return suite::ctacte_clientes_rpt(context, rows_of(pending_tab), id_cliente_, 1);
      case cancelled_tab:
        return suite::ctacte_clientes_rpt(context, rows_of(cancelled_tab), id_cliente_, 2);
      case statement_tab:
        return suite::ctacte_clientes_rpt(context, rows_of(statement_tab), id_cliente_, 3, desde_, hasta_);
      default:
        return;
    }
  }

  CallingEvent evento_;
  int id_cliente_ = 0;
  int typed_customer_ = 0;
  Clientes cli_;
  // The customer whose account is shown.
  Clientes shown_;
  std::string id_unid_negocio_;
  std::string unidades_negocio_;
  // Tells units() which of the two texts above is the filter.
  bool varias_unidades_ = false;
  std::string unit_description_;
  bool mostrar_otra_moneda_ = false;
  Text<3> moneda_destino_;
  ValoresMonedas moneda_;
  // The order chosen in the options, "C" or "V". scope_.orden can differ from it after a click on
  // a heading.
  std::string orden_ = "V";
  Date desde_;
  Date hasta_;
  bool incluir_contado_ = false;
  Money saldocheq_;
  Money saldocheqpendacred_;
  // The filters as the last refresh took them, by which the pages are read. A change to a member
  // above does not reach the lists until it is copied here.
  AccountScope scope_;
  // Which lists the last refresh has read, by tab.
  std::array<bool, claims_tab> loaded_{};
  // Set while a list is read by pages. The pending one also stays set when its rows are held
  // whole, as they are taken from it.
  std::unique_ptr<AccountPages> pending_pages_;
  std::unique_ptr<AccountPages> cancelled_pages_;
  std::unique_ptr<AccountPages> statement_pages_;
  // Has a value only while the list is held whole; sort_pending and rows_of choose their way by
  // that.
  std::optional<ListedRows> pending_whole_;
  std::optional<ListedRows> cancelled_whole_;
  std::optional<ListedRows> statement_whole_;
  ListTotals pending_totals_;
  ListTotals cancelled_totals_;
  ListTotals statement_totals_;
  Money saldo_anterior_;
  PendingRowsList pending_list_;
  AccountList cancelled_list_;
  AccountList statement_list_;
  AccountClaims claims_;
  std::vector<ItemRow> items_;
  // The voucher whose lines those are.
  int items_of_ = 0;
  // Built over items_ and declared after it, so that it is destroyed before the rows it shows.
  ui::QueueList<ItemRow> items_list_;
};

}  // namespace

void clientes_ctacte(Context& context) { AccountWindow(context).run(); }

// The list keeps callbacks that refer to the context and the window, so both must outlive it. The
// window also needs a "?VER" control, which the first action presses.
void offer_account_row_menu(Context& context, ui::Window& window, ui::List& list, std::function<bool()> has_row,
                            std::function<void()> change_observation) {
  // The actions are made anew each time they are asked for, so has_row speaks of the row selected
  // at that moment; without one there is no menu.
  auto actions = [&window, has_row, change_observation]() -> std::vector<ui::MenuAction> {
    if (!has_row()) return {};
    return {{"&Ver Comprobante", [&window] { window.post_accepted("?VER"); }},
            {"&Cambiar Observación", change_observation}};
  };
  list.on_chosen = [&context, actions] {
    const std::vector<ui::MenuAction> offered = actions();
    if (offered.empty()) return;
    std::vector<ui::MenuItem> items;
    for (const ui::MenuAction& action : offered) items.push_back({action.text});
    const int chosen = context.screen.popup(std::move(items));
    // The popup counts from 1: the second entry answers 2 and runs offered[1], the change of
    // observation. An answer outside the list, such as 0, runs nothing.
    if (chosen >= 1 && chosen <= std::ssize(offered)) offered[chosen - 1].run();
  };
  list.add_to_menu(actions);
}

void view_account_voucher(Context& context, int id_trans) {
  const std::optional<Cbtes> cbt = context.sql.find<Cbtes>(id_trans);
  // A voucher that is not found ends this quietly, which also covers a row whose id_trans is 0;
  // only a missing type is told to the user.
  if (!cbt) return;
  const std::optional<CbtesTipos> type = context.sql.find<CbtesTipos>(cbt->id_tipo_cbte);
  if (!type) {
    return context.screen.message(
        concat("No encuetro el tipo de cbte.(Suc.: ", cbt->id_sucursal, " Tipo: ", trim(cbt->id_tipo_cbte), ")"),
        "Error", Icon::information);
  }
  // The form finds the voucher in the context's record and opens it to be viewed, so both are set
  // before the call.
  context.record<Cbtes>() = *cbt;
  context.request = ViewRecord;
  // Whatever is not an invoice by its type's words opens in the receipts form.
  context.call(suite::words_of(*type).is_invoice ? "FACTURAS:FICHA" : "RECIBOS:FICHA");
}

}  // namespace zelvor::sales
