/*
 * Builds the gallery scenes for dispatching and receiving transfers. Two of them tag an existing
 * transfer in the state that their window works on, and the barcode scene fills the list of
 * pending units by hand. Either way the context is prepared first and the window called last.
 */
#include "gallery/scene.h"
#include "sales/transfers/item_selection.h"
#include "sales/voucher_dialogs/barcode_entry.h"
#include "suite/data/pending_units.h"
#include "suite/data/tags.h"

namespace zelvor::gallery {
namespace {

// Opens the window on the demonstration's transfer in that state, tagged as its browse would leave it.
Opening on_transfer(int state, void (*window)(Context&)) {
  // Captures by copy, because the returned opening runs after on_transfer and its parameters are
  // gone.
  return [=](Context& context) {
    suite::tagged_vouchers(context).tag(context.sql.value<int>(
        "select max(id_trans) from cbtes where id_tipo_cbte = 'TRA' and id_estado_cbte = ?", state));
    window(context);
  };
}

const Scenes scenes{
    {"TRANSF_DESPACHO:SELECCIONAR:ITEMS",
     on_transfer(suite::Est_Cbte_A_Despachar, sales::transf_despacho_seleccionar_items),
     {click_row("?DETALLE", 1), press("?BUTTON3"), type("\n"), type("?LOC:ID_USUARIO_TRANSPORTA", "2\t")}},
    {"TRANSFERENCIAS:SELECCIONAR:ITEMS",
     on_transfer(suite::Est_Cbte_Despachado, sales::transferencias_seleccionar_items),
     {press("?BUTTON5")}},
    {"DESP:INGRESO_COD_BARRAS",
     [](Context& context) {
       // LAT-20 stands in two rows, of 12 and 8 units, and the steps enter its code twice.
       context.state<suite::GqUbicacion>() = {{{"LAT-20", 12, "Látex interior blanco 20 l", 12},
                                               {"LAT-20", 8, "Látex interior blanco 20 l", 8},
                                               {"TOR-10", 50, "Tornillo", 50}}};
       sales::desp_ingreso_cod_barras(context);
     },
     {type("LAT-20\nLAT-20\n2000000000015\n")}},
};

}  // namespace
}  // namespace zelvor::gallery
