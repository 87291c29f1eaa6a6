#include "gallery/scene.h"

namespace zelvor::gallery {
namespace {

const Scenes scenes{
    {"clientes-ctacte", from_menu("CLIENTES_CTACTE"), {type("?LOC:ID_CLIENTE", "2\t")}},
    {"clientes-ctacte-canceladas",
     from_menu("CLIENTES_CTACTE"),
     {type("?LOC:ID_CLIENTE", "2\t"), choose("?SHEET2", 1)}},
    {"clientes-ctacte-resumen", from_menu("CLIENTES_CTACTE"), {type("?LOC:ID_CLIENTE", "2\t"), choose("?SHEET2", 2)}},
    {"clientes-ctacte-reclamos", from_menu("CLIENTES_CTACTE"), {type("?LOC:ID_CLIENTE", "2\t"), choose("?SHEET2", 3)}},
    {"clientes-ctacte-analizar", from_menu("CLIENTES_CTACTE"), {type("?LOC:ID_CLIENTE", "2\t"), press("?ANALIZAR")}},
    {"clientes-ctacte-desaplicar",
     from_menu("CLIENTES_CTACTE"),
     {type("?LOC:ID_CLIENTE", "2\t"), press("?DESAPLICAR"), press("?DESAPLICAR")}},
};

}  // namespace
}  // namespace zelvor::gallery
