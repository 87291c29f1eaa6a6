// The invoice form, as it opens and with each of its tabs filled.

#include "sales/invoice_form/invoice_form.h"

#include "gallery/scene.h"
#include "suite/data/parameters.h"
#include "suite/data/tags.h"

namespace zelvor::gallery {
namespace {

using namespace suite;

// Returns the opening instead of running it. The customer is captured by value because the lambda
// is called after this function has returned.
Opening new_voucher_for(int id_cliente) {
  return [id_cliente](Context& context) {
    context.handover.id_cliente = id_cliente;
    sales::open_invoice(context, InsertRecord, 0, e_Fac_Cliente);
  };
}

// A cash debit note has all eleven tabs. It is dressed with what no voucher of the demonstration company has.
void complete_voucher(Context& context) {
  db::Sql& sql = context.sql;
  // Takes the latest type A invoice with perceptions and at least three lines. The id is read
  // before the update below changes the type, after which this query would no longer find the same
  // voucher.
  const int id = sql.value<int>(
      "select max(c.id_trans) from cbtes c where c.id_tipo_cbte = 'FAA' and c.imp_percep > 0 and "
      "(select count(*) from cbtes_items i where i.id_trans = c.id_trans) > 2");
  // The origin is the customer's oldest voucher, found by the subquery. The estimated date is
  // counted from the voucher's own date, two days later, while the authorisation expires ten days
  // from today.
  sql.execute(
      "update cbtes c set id_tipo_cbte = 'NDA', id_cond_pago = 1, flag_tipo_asoc = 'C', nro_djai = 'N', "
      "id_trans_origen = (select min(id_trans) from cbtes o where o.id_cliente = c.id_cliente), id_cond_zlv = 'NOR', "
      "id_cobrador = 'C1', email = 'compras@cliente.example', pedido_nro = '1042', remito_nro = '877', "
      "id_transportista = 1, id_puerto = 'BUE', fecha_estimada = fecha + 2, persona_recibe = 'Silvia Roldán', "
      "dir_entrega = 'Calle 9 lote 14, Rosario', observacion = 'Entregar de 8 a 12, por el portón lateral.', "
      "nota_part1 = 'Obra Costanera', nro_auto_trib = '76123456789012', cai_vence = current_date + 10 "
      "where id_trans = ?",
      id);
  sql.execute("insert into cajas_mov (id_trans, id_periodo_caja) values (?, 1)", id);
  // Works whether or not the voucher already has a salesman row, where a plain insert could fail
  // on a duplicate key.
  sql.execute("update or insert into cbtes_vend values (?, 'V2')", id);
  // The payment copies imp_total for both amounts at a rate of 1, so it covers the voucher
  // exactly. The fixed id 90000 must not be taken by another value.
  sql.execute(
      "insert into valores (id_valor, id_trans, id_tipo_val, descripcion, id_moneda, cotizacion, importe, importe_mn) "
      "select 90000, id_trans, 'EFE', 'Efectivo', 'PES', 1, imp_total, imp_total from cbtes where id_trans = ?",
      id);
  sql.execute("update xparametros set valor_integer = 1 where idparametro in ('Cen_Cos_Cbte', 'Cond_Pag_Debito')");
  // The parameters were changed by SQL, behind the application's back, so they are read again
  // before the form opens.
  reload_parameters(context.app);
  sales::open_invoice(context, ChangeRecord, id);
}

// Opened for viewing only, so the form shows the stored invoice as it is.
void last_invoice(Context& context) {
  sales::open_invoice(context, ViewRecord,
                      context.sql.value<int>("select max(id_trans) from cbtes where id_tipo_cbte = 'FAA'"));
}

void from_pending_order(Context& context) {
  // The oldest order in state 1 is tagged before the form opens, because no id is passed to it:
  // the event e_Ped_Facturar and the tag are what lead it to the order.
  tagged_vouchers(context).tag(
      context.sql.value<int>("select min(id_trans) from cbtes where id_tipo_cbte = 'PED' and id_estado_cbte = 1"));
  sales::open_invoice(context, InsertRecord, 0, e_Ped_Facturar);
}

const Scenes invoice_form{
    {"factura-nueva", new_voucher_for(9), {type("FAA\n")}},
    {"factura-de-pedido", from_pending_order, {type("\n"), choose("?SHEET", 1), press("?LOC:ITEMS_AVANZADO")}},
    {"factura-completa", complete_voucher, {}},
    {"factura-consulta", last_invoice, {}},
};

}  // namespace
}  // namespace zelvor::gallery
