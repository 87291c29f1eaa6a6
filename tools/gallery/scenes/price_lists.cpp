/*
 * Shows the price lists, events and rolls, each reached from its browse by pressing the button
 * that opens the window wanted.
 */
#include "gallery/scene.h"

namespace zelvor::gallery {
namespace {

// Shared by several scenes. These two stand above the table because objects in a file are
// initialised from top to bottom, and the table copies them when it is built.
const Opening lists = from_menu("PROD_LISTAS_PRECIOS");
const Opening rolls = from_menu("PADRONESVOT");

const Scenes scenes{
    {"listas-ficha", lists, {press("?CHANGE"), press("?PRECIOSNUEVOS")}},
    {"listas-ficha-evento", from_menu("EVENTOS"), {press("?INSERT")}},
    {"listas-ficha-padron", rolls, {press("?CHANGE")}},
    {"listas-asociadas", lists, {click_row("?BROWSE:1", 1), press("?LISTASAOSC"), press("?CHANGE:2")}},
    {"listas-sector",
     from_menu("EVENTOS"),
     {choose("?SFUNCIONES", 1), press("?BUTTON12:8"), type("?LOC:ID_SECTOR", "91\t")}},
    {"listas-emision", lists, {press("?BUTTON17"), press("?OK")}},
    {"listas-emision-actualizados", lists, {press("?BUTTON17:2")}},
    {"listas-consulta", lists, {press("?BUTTON16")}},
    {"listas-padron-consulta", rolls, {press("?PADRON:CONSULTA")}},
    {"listas-padron-reporte", rolls, {press("?PADRON:RPT")}},
};

}  // namespace
}  // namespace zelvor::gallery
