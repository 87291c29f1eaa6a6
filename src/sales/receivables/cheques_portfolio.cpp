/*
 * Shows a customer's cheques on two tabs, one for the filter and one for the result. The filter's
 * fields write straight into filter_, and apply hands it to load_cheques, takes over the cheques
 * found, restores the order last asked for and adds up the total. The list, the search and the
 * report all work on the same vector, so they agree on its contents and order. A first load is
 * posted when the window starts, with the filter that the constructor prepared.
 */
#include "sales/receivables/cheques_portfolio.h"

#include <algorithm>

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/receivables/cheques_query.h"
#include "suite/lookups/places.h"
#include "tables/valores_estados.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

using ChequeColumn = ui::ListColumn<ChequeInPortfolio>;

// A click on a heading sorts the list up by that column, and a load keeps the last order asked for.
class ChequeRows : public ui::QueueList<ChequeInPortfolio> {
 public:
  using QueueList::QueueList;

  // Sorts the vector that the list shows, in place; load calls it after replacing the contents.
  void sort_again() { sort_cheques(rows(), sorted_by_); }

 protected:
  // Without a column the previous one is used again. The direction passed in is ignored, so a
  // second click on the same heading does not reverse the list.
  bool sort(std::optional<int> column, bool) override {
    if (column) sorted_by_ = *column;
    sort_again();
    return true;
  }

 private:
  // The accreditation date.
  int sorted_by_ = 2;
};

class ChequesPortfolio : public ProcedureWindow {
 public:
  // Both ranges start as the current month: on 14 March they run from 1 to 31 March. They are only
  // proposals, as the filter's two date flags start unchecked. The unit differs: its flag is
  // checked from the start when the session has a unit, so the first load is already limited to
  // it.
  ChequesPortfolio(Context& ctx, int id_cliente)
      : ProcedureWindow(ctx, "Cheques_Cli:Consultar", "Consulta de Cheques en Cartera por Cliente",
                        {.keyboard_navigation = true}) {
    filter_.id_cliente = id_cliente;
    const Date first = today().first_of_month();
    filter_.fecha_desde = filter_.ingreso_desde = first;
    filter_.fecha_hasta = filter_.ingreso_hasta = first.last_of_month();
    filter_.id_unid_negocio = trim(ctx.glo.id_unid_negocio.get());
    filter_.by_unit = !filter_.id_unid_negocio.empty();
    // Looked up here so that the description of the default state is shown before the clerk
    // touches the field.
    state_ = ctx.sql.find_or_blank<ValoresEstados>(filter_.estado);
    list_.sortable = true;
  }

 private:
  ui::Layout layout() override {
    return Column{
        Sheet{"?SHEET2", Tab{"&1- Filtro", filters()}.named("?TAB4"), Tab{"&2 - Resultado", result()}.named("?TABRE")},
        Row{Label{"(ordenamiento dinámico de columnas habilitado)"}, Stretch{},
            Button{"?REPORTE", "&Reporte", [this] { print(); }}.icon(Icon::print),
            Button{"?APLICARFILTROFECHAS", "&Aplicar Filtro", [this] { apply(); }}.icon(Icon::filter),
            close_button("?CLOSE", "Salir")}};
  }

  // Each range is asked only while its box is checked.
  ui::Layout filters() {
    // Builds a condition that reads the flag each time it is asked. The flag is captured by
    // reference, into filter_, which lives as long as the window; a copy would freeze the fields
    // in the state they had when the layout was built.
    const auto when = [](const bool& flag) { return [&flag] { return flag; }; };
    return Column{
        Group{
            "Acreditación", Check{"?LOC:FILTARACRED", "Filtrar F. Acreditación", filter_.by_accreditation},
            Form{date_field(Entry{"?LOC:FECHA_DESDE", "Fecha Acredit. Desde:", filter_.fecha_desde}, "?RANGODEFECHAS"),
                 Entry{"?LOC:FECHA_HASTA", "Hasta:", filter_.fecha_hasta}}
                .named("?GACRED")
                .enabled_when(when(filter_.by_accreditation))},
        Group{"Ingreso", Check{"?LOC:FILTRARING", "Filtrar F. Ingrego", filter_.by_income},
              Form{date_field(Entry{"?LOC:FECHAINGDESDE", "Fecha Ingreso Desde:", filter_.ingreso_desde},
                              "?RANGODEFECHAS:2"),
                   Entry{"?LOC:FECHAINGHASTA", "Hasta", filter_.ingreso_hasta}}
                  .named("?GING")
                  .enabled_when(when(filter_.by_income))},
        Group{"Estado y Unidad de Negocio",
              Form{Row{Entry{"?LOC:ESTADO", "Estado:", filter_.estado, "n7"}.on_accepted([this] { show_state(); }),
                       Display{"?VEST:DESCRIPCION", "", state_.descripcion}.width(30), Stretch{}},
                   Check{"?LOC:FILTRAR_UN", "Filtrar por Unid.Negocio", filter_.by_unit},
                   lookup(Entry{"?LOC:ID_UNID_NEGOCIO", "Unidad Negocio:", filter_.id_unid_negocio}.width(10),
                          "?CALLLOOKUP:UN", from(unit_, emp_unid_negocios_elegir),
                          Display{"?UN:DESCRIPCION", "", unit_.descripcion}.width(30))
                       .enabled_when(when(filter_.by_unit))}},
        Stretch{}};
  }

  ui::Layout result() {
    return Column{
        Row{Display{"?LOC:IMPTOTAL", "Importe Total Cheques:", total_, "n-17.2"}, Stretch{}},
        Sheet{"?CURRENTTAB", Tab{"&3 - Cheques de Terceros",
                                 Group{"Busqueda por Número",
                                       Row{Entry{"?LOC:NROCHEQUE:2", "Nro.Cheque:", nro_cheque_, "n_10B"},
                                           Button{"?BUSCACHEQUET", "Buscar Cheque     (Ordenar primero por Nro.Cheque)",
                                                  [this] { find_cheque(); }}
                                               .icon(Icon::search),
                                           Stretch{}}},
                                 list_.control("?QC:CHEQUES").width(150).lines(16)}}};
  }

  bool init() override {
    // Posted to the window instead of being called directly, so init itself returns without having
    // queried anything.
    window.post([this] { apply(); });
    return true;
  }

  // Refreshes only the description beside the field. The list keeps its cheques until the filter
  // is applied.
  void show_state() { state_ = context.sql.find_or_blank<ValoresEstados>(filter_.estado); }

  void apply() {
    load();
    window.select("?TABRE");
  }

  // A failed part does not empty the list: what the other part found is shown and added up, and
  // then each failure gets its own message. The total is therefore that of the cheques listed, not
  // of all that were asked for.
  void load() {
    ChequeList found = load_cheques(context.sql, filter_, today());
    cheques_ = std::move(found.cheques);
    // load_cheques returns the cheques by accreditation date, so a different order chosen by the
    // clerk has to be put back.
    list_.sort_again();
    total_ = 0;
    for (const ChequeInPortfolio& cheque : cheques_) total_ = total_ + cheque.importe;
    for (const std::string& failure : found.failures) {
      context.screen.message(concat("Error en el exec.|", failure), "Error", Icon::stop);
    }
  }

  // The range heads the report only when it chose the cheques.
  void print() {
    // Only the accreditation range is passed on; without it both dates go blank. An income range
    // that limited the cheques is not shown in the heading. The rows are printed in the order they
    // have on screen.
    const bool ranged = filter_.by_accreditation;
    cheques_rpt(context, cheques_, ranged ? filter_.fecha_desde : Date{}, ranged ? filter_.fecha_hasta : Date{});
  }

  void find_cheque() {
    // Searches from the top on every call, in the current order. When several cheques share a
    // number, as those of different banks may, the first one listed is selected.
    const auto found = std::ranges::find(cheques_, nro_cheque_, &ChequeInPortfolio::nro);
    if (found == cheques_.end()) {
      context.screen.message(concat("ATENCION: No se ha podido encontrar el Nro. de Cheque : ", nro_cheque_),
                             "Atención", Icon::warning);
      return;
    }
    // The position in the vector is the row of the list, because the list shows cheques_ itself.
    list_.select(static_cast<int>(found - cheques_.begin()));
  }

  ChequeFilter filter_;
  ValoresEstados state_;
  EmpresasUnidNegocios unit_;
  Money total_;
  int nro_cheque_ = 0;
  // Declared before list_, which is built on it.
  std::vector<ChequeInPortfolio> cheques_;
  // The position of each column is the number that sort_cheques switches on, so moving or
  // inserting a column means changing its cases too. Número is 0, the accreditation date 2 and the
  // cash period 15; the three columns after that have no case of their own.
  ChequeRows list_{
      cheques_,
      {{"Nro", &ChequeInPortfolio::nro, "n_10"},
       {"Banco", &ChequeInPortfolio::banco, "s100", 22},
       {"Acreditación", &ChequeInPortfolio::fecha_acred, "d6"},
       {"Importe", &ChequeInPortfolio::importe, "n-15.2"},
       {"Estado", &ChequeInPortfolio::estado, "s100", 14},
       {"Valor Código", &ChequeInPortfolio::id_valor, "n_10"},
       ChequeColumn{"Fecha", &ChequeInPortfolio::ingreso, "d6"}.group("Ingreso"),
       ChequeColumn{"Transacción", &ChequeInPortfolio::id_trans_ing, "n_10B"}.group("Ingreso"),
       ChequeColumn{"Cbte.", &ChequeInPortfolio::cbte_descrip_ing, "s24", 22}.group("Ingreso"),
       ChequeColumn{"Origen", &ChequeInPortfolio::origen, "s35", 18}.group("Ingreso"),
       ChequeColumn{"Fecha", &ChequeInPortfolio::egreso, "d6"}.group("Egreso"),
       ChequeColumn{"Transacción", &ChequeInPortfolio::id_trans_egr, "n_10B"}.group("Egreso"),
       ChequeColumn{"Cbte.", &ChequeInPortfolio::cbte_descrip_egr, "s24", 22}.group("Egreso"),
       ChequeColumn{"Destino", &ChequeInPortfolio::destino, "s35", 18}.group("Egreso"),
       {"Cuit Emisor", &ChequeInPortfolio::cuit, "P##-########-#P"},
       ChequeColumn{"Período", &ChequeInPortfolio::id_periodo_caja, "n_8B"}.group("Caja"),
       ChequeColumn{"Caja", &ChequeInPortfolio::caja_descrip, "s100", 14}.group("Caja"),
       ChequeColumn{"UN", &ChequeInPortfolio::id_unid_negocio, "s10"}.group("Unidad de Negocio"),
       ChequeColumn{"Descripción", &ChequeInPortfolio::unid_descrip, "s100", 14}.group("Unidad de Negocio")}};
};

}  // namespace

void cheques_cli_consultar(Context& context, int id_cliente) { ChequesPortfolio(context, id_cliente).run(); }

}  // namespace zelvor::sales
