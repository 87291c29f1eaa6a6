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
};

}  // namespace
}  // namespace zelvor::gallery
