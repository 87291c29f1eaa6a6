/*
 * Builds the buttons and tabs from which the price-list browse starts its processes, reports and
 * imports. Every press goes through the handler made in button(), which stores the highlighted
 * list in the context, runs the function and then calls the owner's handler. list_button() adds
 * the condition that a list is highlighted, and foreign_button() puts a call of not_installed in
 * the place of a function. The handlers capture this object, and it keeps references to the browse
 * and its row, so all of them must live as long as the controls do.
 */
#include "sales/price_lists/function_buttons.h"

#include <utility>

#include "sales/price_lists/associations.h"
#include "sales/price_lists/default_prices.h"
#include "sales/price_lists/list_actions.h"
#include "sales/price_lists/list_copy.h"
#include "sales/price_lists/list_generation.h"
#include "sales/price_lists/list_recalculation.h"
#include "sales/price_lists/sector_prices.h"
#include "sales/price_lists/supplier_prices.h"
#include "suite/data/not_installed.h"
#include "suite/stock/price_reports.h"
#include "suite/stock/voter_roll.h"

namespace zelvor::sales {

using namespace suite;

// The function is moved into the handler, which keeps it alive until the button is pressed. An
// exception from it leaves the handler before after_ is reached.
ui::Control FunctionButtons::button(std::string name, std::string label, Function function) {
  return Button{std::move(name), std::move(label),
                [this, function = std::move(function)] {
                  // Done at each press, so that the buffer holds the row highlighted now and not
                  // the one from when the window was built. Functions that take the Context alone
                  // get no other word of the highlighted list.
                  context_.record<ProdListasPrecios>() = list_;
                  function(context_);
                  after_();
                }}
      .stretch();
}

ui::Control FunctionButtons::list_button(std::string name, std::string label, Function function) {
  // Every function below that is passed list_ or its id is started from such a button, since
  // without a highlighted row there is no list to name.
  return button(std::move(name), std::move(label), std::move(function)).enabled_when([this] {
    return lists_.has_selection();
  });
}

ui::Control FunctionButtons::foreign_button(std::string name, std::string label, std::string module) {
  // The label is copied, not moved, because it is needed twice: as it stands on the button and
  // trimmed for not_installed. "   Actualizar Web" is thus passed on as "Actualizar Web".
  return button(std::move(name), label,
                [label, module = std::move(module)](Context& context) { not_installed(context, module, trim(label)); });
}

ui::Control FunctionButtons::associations() {
  // button() stretches what it makes; the later stretch(0) takes that back for a button that
  // shares a row with other fields.
  return list_button("?LISTASAOSC", "Listas Asociadas y Dependientes",
                     [this](Context& context) { prod_listas_precios_asoc(context, list_.id_lista_precio); })
      .stretch(0);
}

ui::Control FunctionButtons::logo() {
  return Row{list_button("?LOGO", "Asignar Logo Visitante (125px X 125px)",
                         [this](Context& context) { store_visitor_logo(context, list_.id_lista_precio); })
                 .stretch(0),
             list_button("?LOGO:VER", "Ver Logo Visitante", [this](Context& context) {
               show_visitor_logo(context, list_.id_lista_precio);
             }).stretch(0)};
}

ui::Control FunctionButtons::generations() {
  // update_referenced_prices also wants the question to ask, so the lambda brings it to the
  // one-argument shape of Function.
  const auto referenced_prices = [](Context& context) {
    update_referenced_prices(context, "Está seguro que desea actualizar los Precios referenciados?");
  };
  return Tab{"&6) Generaciones",
             Form{button("?BUTTON6", "Generar Listas  a partir del Precio Default del Producto", precios_calcular),
                  button("?BUTTON8", "Copiar Lista de Precios", precios_copiar),
                  button("?BUTTON16", "Consulta  Precios Actualizados", precios_consulta_actualizacion),
                  button("?BUTTON8:2", "Generar L. de Precios a partir de otra L. de Precio", precios_generar),
                  button("?BUTTON12:3", "Recalcular Listas Precios", precios_recalcular_listas),
                  button("?BUTTON17", "Emision Listas de Precios", listaprecios_rpt),
                  button("?BUTTON6:2", "Generar Lista  de Ofertas", generar_lista_ofertas),
                  button("?BUTTON12:7", "Recalcular Precios según Prod.Padre y Presentación", referenced_prices),
                  button("?BUTTON17:2", "Emision de Pcios por Fecha  Actualizacion", listapreciosactualizados_rpt)}
                 .columns(3)}
      .named("?TABGEN");
}

// Only the update by sector demands a highlighted list here. The three foreign buttons name no
// module and so fall back on "Stock".
ui::Control FunctionButtons::updates() {
  return Tab{"&7) Actualizaciones",
             Form{button("?BUTTON7", "Actualizar Precio Referencia", precios_cargar_default),
                  button("?BUTTON9", "Actualizar Ofertas / Bonificaciones", precios_bonifica_actualizar),
                  button("?BUTTON12:4", "Actualización Precios según Color", precios_actualizar_por_letra),
                  foreign_button("?BUTTON12", "Actualización Precios"),
                  button("?BUTTON10", "Actualizar Precios según Producto Padre", precios_actual_refe),
                  button("?BUTTON12:2", "Actualización Utilidad", precios_actualizar_utilidad),
                  list_button("?BUTTON12:8", "Actualización Precios según Sector", precios_actualizar_por_sector),
                  foreign_button("?BUTTON12:6", "Actualizar una Lista"),
                  button("?BUTTON12:5", "Redondear Listas Precios", precios_redondear),
                  foreign_button("?BUTTON11", "Actualizar Costos  / Precios  x Proveedor")}
                 .columns(4)}
      .named("?TABACT");
}

// Generating and reporting are given the list or its id; padron_consulta takes the Context alone
// and can be started with no row highlighted.
ui::Control FunctionButtons::voter_roll() {
  return Tab{"&8) Funciones de Padrón de Votantes",
             Form{list_button("?GENERARPADRON", "Generar &Padrón",
                              [this](Context& context) { generate_voter_roll(context, list_); }),
                  list_button("?PADRON:RPT", "Reporte",
                              [this](Context& context) { padron_rpt(context, list_.id_lista_precio); }),
                  button("?PADRON:CONSULTA", "Consulta", padron_consulta)}
                 .columns(3)}
      .named("?TABPAD");
}

// The update job is the one function of this module here; the other four entries end in
// not_installed.
ui::Control FunctionButtons::imports() {
  return Tab{
      "&9) Importar desde Archivo",
      Form{foreign_button("?BTNIMPORTARPRECIOSARCH", "Importar Precios desde Archivo"),
           foreign_button("?BTNIMPORTARPRECIOSARCH:2", "Importar Archivo Precios Multiples"),
           foreign_button("?BUTTON15", "Importar Costos Proveedor"), foreign_button("?WEB", "   Actualizar Web", "CRM"),
           list_button("?EJECUTARJOB", "  Ejecutar Programa de Actualización Manualmente",
                       [this](Context& context) { run_update_job(context, list_); })}
          .columns(3)}
      .named("?TAB_IMPORT");
}

}  // namespace zelvor::sales
