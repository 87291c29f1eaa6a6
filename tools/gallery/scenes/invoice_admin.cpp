/*
 * Drives the invoice browse through annulling, adding an annulled voucher and exporting a query,
 * where each answer replies to the question raised by the step before it.
 */
#include "gallery/scene.h"

namespace zelvor::gallery {
namespace {

const Scenes scenes{
    {"facturas-anular", from_menu("FACTURAS"), {press("?ANULAR"), answer("Aceptar"), answer("Aceptar")}},
    {"facturas-anulado", from_menu("FACTURAS"), {press("?AGREGARANULADO"), type("Factura A manual\n")}},
    {"tickets-de-cambio", from_menu("TICKETDECAMBIO"), {press("?SELECT")}},
    {"consulta-facturas",
     from_menu("CONSULTA:FACTURAS"),
     {press("?GENERAR:FECHA"), press("?CAMBIAR"), press("?CANCEL"), press("?LOC:EXPORT"), press("?REPORTE"),
      answer("Si")}},
};

}  // namespace
}  // namespace zelvor::gallery
