/*
 * Builds the gallery scenes for customer accounts, credit applications, receipts and cheques. Some
 * openings go straight to a window from the menu, others look up a suitable row first, and the
 * credit ones insert the vouchers that their steps then apply. Those inserts are committed before
 * the window is called. The steps work by typed text, row positions and choice positions, so they
 * depend on the order in which the windows list things.
 */
#include "gallery/scene.h"
#include "runtime/concat.h"

namespace zelvor::gallery {
namespace {

using namespace suite;

// The steps below type this number as the text "2\t", so a change here has to be made there too.
constexpr int customer = 2;

// A customer who paid with a cheque lately.
void cheques(Context& context) {
  // The customer is on the voucher, not on the cheque, hence the join. max() takes the highest
  // customer number among the matches, whatever the dates.
  const int paid_by_cheque = context.sql.value<int>(
      "select max(c.id_cliente) from valores v join cbtes c on c.id_trans = v.id_trans where v.id_tipo_val = 'CH3'");
  context.call("CHEQUES_CLI:CONSULTAR", {paid_by_cheque});
}

void observation(Context& context) {
  const int id_trans =
      context.sql.value<int>("select max(id_trans) from clientes_ctacte where id_cliente = ?", customer);
  // An account row is addressed by transaction and instalment together, so the lowest instalment
  // is looked up within the transaction just found.
  const int nro_cuota =
      context.sql.value<int>("select min(nro_cuota) from clientes_ctacte where id_trans = ?", id_trans);
  context.call("Clientes_CtaCte:CambiarObs", {id_trans, nro_cuota});
}

// A voucher of customer 2 open on the account in one instalment; a credit's is negative.
void add_open_voucher(Context& context, std::string_view type, std::string_view currency, int amount) {
  // Holds the three inserts together, so that the voucher, its transaction and its account row are
  // committed as one.
  db::Transaction transaction(context.sql);
  // Read inside the transaction and after any earlier voucher was committed, so two calls in a row
  // get different ids. The id also serves as the voucher number and ends the description: id 501
  // of type NCA gives "NCA 501".
  const int id = context.sql.value<int>("select max(id_trans) from transacciones") + 1;
  const int sign = amount < 0 ? -1 : 1;
  const std::string description = concat(type, " ", id);
  context.sql.execute("insert into transacciones (id_trans, descripcion) values (?, ?)", id, description);
  // The voucher holds the amount without its sign: for -500, sign is -1 and all three amounts
  // become 500. The rate is 1 for PES and 900 for any other currency.
  context.sql.execute(
      "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, id_cliente,"
      " destinatario, id_cond_pago, id_moneda, cotizacion, imp_exento, imp_total, saldo, fecha)"
      " values (?, ?, 1, ?, 1, ?, 'Ferretería del Sur', 2, ?, ?, ?, ?, ?, current_date)",
      id, type, id, customer, currency, currency == "PES" ? 1 : 900, amount * sign, amount * sign, amount * sign);
  // The account row keeps the sign, so a credit of 500 stands here as -500. Amount and balance are
  // equal, which leaves the whole instalment open, and it falls due in 30 days.
  context.sql.execute(
      "insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,"
      " id_moneda, id_estado_cbte) values (?, 1, ?, current_date, current_date + 30, ?, ?, ?, ?, 1)",
      id, customer, description, amount, amount, currency);
  transaction.commit();
}

void credit_application(Context& context) {
  // The credit has to exist before the window opens, since the steps select it there. Each run of
  // this opening inserts another one.
  add_open_voucher(context, "NCA", "PES", -500);
  context.call("NC:ZELVOR:APLICAR", {});
}

void currency_application(Context& context) {
  // An invoice in one currency and a credit in another give the window an exchange difference to
  // work on. At the stored rate of 900 the invoice's 100 DOL come to 90000 PES, less than the
  // credit's 100000.
  add_open_voucher(context, "FAA", "DOL", 100);
  add_open_voucher(context, "NCA", "PES", -100000);
  context.call("NC:ZELVOR:APLICAR:DIFCAMBIO", {});
}

const Scenes scenes{
    {"nc-zelvor-aplicar-elegir", credit_application, {type("?CBT:ID_CLIENTE", "2\t")}},
    {"nc-zelvor-aplicar-aplicado",
     credit_application,
     {type("?CBT:ID_CLIENTE", "2\t"), type("NCA"), key(ui::keys::enter), click_row("?QP:PROV_CTACTE", 0),
      key(ui::keys::enter), type("1\n")}},
    {"nc-zelvor-aplicar-difcambio-aplicado",
     currency_application,
     {type("?CBT:ID_CLIENTE", "2\t"), type("NCA"), key(ui::keys::enter), click_row("?QP:PROV_CTACTE", 0),
      key(ui::keys::enter), type("1000\n"), type("\n")}},
    {"nc-zelvor-aplicar-difcambio-seteos", from_menu("NC:ZELVOR:APLICAR:DIFCAMBIO"), {choose("?SHEET1", 1)}},
    {"cbtes-aplicar-pedido",
     from_menu("CBTES:APLICAR"),
     {choose("?LOC:TIPO_CBTE_ORI", 1), choose("?LOC:TIPO_CBTE_DEST", 2), press("?ELEGIRCBTE"), key(ui::keys::enter)}},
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
