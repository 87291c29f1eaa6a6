/*
 * Shows the delivery-note browse, its form and the related item queries, all opened from the menu
 * and then driven by steps alone. No scene here prepares records or sets the context, so what
 * appears depends on the stored data and on the order of the steps. The codes typed, such as
 * customer 2 or product TOR-10, have to exist in that data.
 */
#include "gallery/scene.h"

namespace zelvor::gallery {
namespace {

// The form scenes share a beginning: ?INSERT, then ?CANCEL, then the customer. The customer is
// typed after ?CANCEL, so that press does not close the form itself. An item needs ?AGREGAR before
// its fields are typed and ?OK after them.
const Scenes scenes{
    {"remitos", from_menu("REMITOS"), {choose("?CurrentTab", 3), choose("?CurrentTab", 12)}},
    {"remitos-completar", from_menu("REMITOS"), {press("?COMPLETAR")}},
    {"remitos-anulado", from_menu("REMITOS"), {press("?AGREGARANULADO"), type("Remito\n")}},
    {"remitos-seguimiento", from_menu("REMITOS"), {press("?SEGUIMIENTO")}},
    {"remitos-reporte", from_menu("REMITOS"), {press("?REPORTE")}},
    {"remitos-pdf", from_menu("REMITOS"), {press("?PDF")}},
    {"remitos-ficha",
     from_menu("REMITOS"),
     {press("?INSERT"), press("?CANCEL"), type("?CBT:ID_CLIENTE", "2\t"), press("?AGREGAR"),
      type("?CBTI:ID_PRODUCTO", "TOR-10\t"), type("?CBTI:CANTIDAD", "3\t"), press("?OK")}},
    {"remitos-ficha-entrega",
     from_menu("REMITOS"),
     {press("?INSERT"), press("?CANCEL"), type("?CBT:ID_CLIENTE", "2\t"), choose("?SHEET", 1)}},
    {"remitos-ficha-deposito",
     from_menu("REMITOS"),
     {press("?INSERT"), press("?CANCEL"), type("?CBT:ID_CLIENTE", "2\t"), press("?SELECPRODUCTO")}},
    {"remitos-ficha-despachos",
     from_menu("REMITOS"),
     {press("?INSERT"), press("?CANCEL"), type("?CBT:ID_CLIENTE", "2\t"), press("?AGREGAR"),
      type("?CBTI:ID_PRODUCTO", "ADH-25\t"), type("?CBTI:CANTIDAD", "1500\t"), press("?OK"),
      press("?DETALLARDESPACHOS")}},
    {"remitos-seleccionar-items", from_menu("REMITOS:FACTURAR"), {press("?TAGALL"), press("?BUTTON9")}},
    {"remitos-impresion", from_menu("REMITOS:FACTURAR"), {press("?BUTTON10")}},
    {"consulta-items-remitidos", from_menu("CONSULTA:ITEMS:REMITIDOS"), {press("?GENERAR")}},
    {"consulta-items-remitidos-reporte",
     from_menu("CONSULTA:ITEMS:REMITIDOS"),
     {press("?LOC:EXPORTAR"), choose("?CURRENTTAB", 1), type("?LOC:ID_CLIENTE", "20\t"), press("?GENERAR"),
      press("?REPORTE"), answer("Si")}},
    {"consulta-items-pedidos", from_menu("CONSULTA:ITEMS:PEDIDOS"), {choose("?CURRENTTAB", 1)}},
};

}  // namespace
}  // namespace zelvor::gallery
