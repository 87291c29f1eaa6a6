#include "gallery/scene.h"

namespace zelvor::gallery {
namespace {

const Scenes scenes{
    {"remitos", from_menu("REMITOS"), {choose("?CurrentTab", 3), choose("?CurrentTab", 12)}},
    {"remitos-completar", from_menu("REMITOS"), {press("?COMPLETAR")}},
    {"remitos-anulado", from_menu("REMITOS"), {press("?AGREGARANULADO"), type("Remito\n")}},
    {"remitos-seguimiento", from_menu("REMITOS"), {press("?SEGUIMIENTO")}},
    {"remitos-reporte", from_menu("REMITOS"), {press("?REPORTE")}},
    {"remitos-pdf", from_menu("REMITOS"), {press("?PDF")}},
    {"remitos-ficha",
     from_menu("REMITOS"),
     {press("?INSERT"), type("?CBT:ID_CLIENTE", "2\t"), press("?AGREGAR"), type("?CBTI:ID_PRODUCTO", "TOR-10\t"),
      type("?CBTI:CANTIDAD", "3\t"), press("?OK")}},
    {"remitos-ficha-entrega",
     from_menu("REMITOS"),
     {press("?INSERT"), type("?CBT:ID_CLIENTE", "2\t"), choose("?SHEET", 1)}},
};

}  // namespace
}  // namespace zelvor::gallery
