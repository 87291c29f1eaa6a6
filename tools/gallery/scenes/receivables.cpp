#include "gallery/scene.h"

namespace zelvor::gallery {
namespace {

using namespace suite;

constexpr int customer = 2;

// A customer who paid with a cheque lately.
void cheques(Context& context) {
  const int paid_by_cheque = context.sql.value<int>(
      "select max(c.id_cliente) from valores v join cbtes c on c.id_trans = v.id_trans where v.id_tipo_val = 'CH3'");
  context.call("CHEQUES_CLI:CONSULTAR", {paid_by_cheque});
}

void observation(Context& context) {
  const int id_trans =
      context.sql.value<int>("select max(id_trans) from clientes_ctacte where id_cliente = ?", customer);
  const int nro_cuota =
      context.sql.value<int>("select min(nro_cuota) from clientes_ctacte where id_trans = ?", id_trans);
  context.call("Clientes_CtaCte:CambiarObs", {id_trans, nro_cuota});
}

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
    {"recibos-anular", from_menu("RECIBOS"), {press("?BANULAR")}},
    // The register, the customer who buys in dollars and the type, then two of the customer's instalments at a typed
    // rate, a withholding and the cash.
    {"recibos-ficha-difcambio-cobro",
     from_menu("RECIBOS:FICHA:DIFCAMBIO"),
     {key(ui::keys::enter), type("importadora\n"), type("REC\n"), type("?CBT:COTIZACION", "1050\t"),
      key(ui::keys::f(5)), press("?AGREGAR"), press("?AGREGAR"), choose("?SHEET", 2), press("?INSERTCHILDBUTTON:2"),
      type("RGAN\n4711\n1500\n"), press("?VALORES:AGREGAR"), key(ui::keys::enter), choose("?SHEET", 3),
      key(ui::keys::f(6)), choose("?SHEET", 4), press("?GENCONCEPTOS")}},
    {"cheques-cli-consultar", cheques, {}},
    {"cheques-cli-consultar-filtro", cheques, {choose("?SHEET2", 0)}},
    {"clientes-ctacte-cambiarobs", observation, {}},
    // A cheque exchanged for cash, with its entry.
    {"recibos-valores-canje-cheque",
     from_menu("RECIBOS:VALORES:CANJE"),
     {type("\n"), type("\n"), choose("?SHEET", 1), press("?AGREGARVALORES"), choose("?VAL:ID_TIPO_VAL", 0),
      type("?VAL:IMPORTE", "1000\t"), type("?VAL:ID_BANCO", "1\t"), type("?VAL:VALOR_NRO", "4512\t"), press("?OK"),
      press("?AGREGARVALORES"), type("?VAL:IMPORTE", "-1000\t"), press("?OK"), choose("?SHEET", 2), press("?GENAUTO")}},
};

}  // namespace
}  // namespace zelvor::gallery
