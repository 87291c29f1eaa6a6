/*
 * Reads from the database what the settlement works on, so that `settle` itself runs on plain
 * data. The active contract comes first, and without one nothing more is read; then come its
 * product, the adjustment vouchers, the index and the customer's account rows. `planned_notes`
 * stands apart and reads the plan's delivery notes whether or not there is a contract.
 */
#include "runtime/concat.h"
#include "sales/contracts/settlement.h"
#include "suite/data/constants.h"
#include "suite/data/context.h"

namespace zelvor::sales {
namespace {

// Oldest first, which is what makes `first_of` pick the earliest voucher. A type whose parameter
// is blank gives an empty list without a query.
std::vector<AdjustmentVoucher> adjustments(suite::Context& context, const std::string& type, int id_cliente) {
  std::vector<AdjustmentVoucher> found;
  if (type.empty()) return found;
  for (const db::Row& row :
       context.sql.rows("select imp_total, fecha, id_trans from cbtes"
                        " where id_tipo_cbte = ? and id_cliente = ? and id_estado_cbte <> ? order by fecha, id_trans",
                        type, id_cliente, suite::Est_Cbte_Anulado)) {
    found.push_back({.id_trans = row[2].integer(), .imp_total = row[0].decimal(), .fecha = row[1].date()});
  }
  return found;
}

std::optional<AdjustmentVoucher> first_of(std::vector<AdjustmentVoucher> vouchers) {
  if (vouchers.empty()) return std::nullopt;
  return vouchers.front();
}

}  // namespace

SettlementInput load_settlement_input(suite::Context& context, int id_cliente, const std::string& id_unid_negocio) {
  db::Sql& sql = context.sql;
  SettlementInput in;
  in.id_cliente = id_cliente;
  in.id_unid_negocio = trim(id_unid_negocio);
  // With several active contracts the one with the lowest id counts.
  const std::optional<db::Row> contract = sql.row(
      "select id_contrato, fecha_alta, fecha_desde from contratos where activo = 1 and id_cliente = ?"
      " order by id_contrato",
      id_cliente);
  // Only the customer and the business unit are filled by now; `settle` answers such an input with
  // a blank settlement.
  if (!contract) return in;
  in.contract = ContractRow{(*contract)[0].integer(), (*contract)[1].date(), (*contract)[2].date()};

  // Only item 1 sets the price, which stays 0 without it. The left join keeps the price even when
  // the product has no record of its own.
  if (const std::optional<db::Row> product =
          sql.row("select c.id_producto, c.precio, p.descripcion_detallada from contratos_prod c"
                  " left join productos p on p.id_producto = c.id_producto where c.id_contrato = ? and c.item = 1",
                  in.contract->id_contrato)) {
    in.id_producto = trim((*product)[0].text());
    in.precio = (*product)[1].decimal();
    in.descripcion_producto = trim((*product)[2].text());
  }

  const std::string mejoras = context.param_text("CBTE_AJU_MEJORAS");
  const std::string bonif = context.param_text("CBTE_AJU_BONIF");
  const std::string reduc = context.param_text("CBTE_AJU_REDUC");
  for (const std::string& type : {mejoras, bonif, reduc}) {
    if (!type.empty()) in.adjustment_types.push_back(type);
  }
  in.mejora = first_of(adjustments(context, mejoras, id_cliente));
  in.bonificaciones = adjustments(context, bonif, id_cliente);
  in.reduccion = first_of(adjustments(context, reduc, id_cliente));
  if (in.reduccion) {
    // Of the adjustments only the reduction has its text read; when that is blank, `settle` puts a
    // fixed one in its place.
    in.reduccion->descripcion = trim(sql.value<std::string>(
        "select descripcion_producto from cbtes_items where id_trans = ? and item = 1", in.reduccion->id_trans));
  }

  for (const db::Row& row :
       sql.rows("select fecha, cotizacion_cpra from valores_monedas_coti where id_moneda = ? order by fecha",
                context.param_text("Id_Mon_Aju_Cred"))) {
    // `emplace` does not overwrite, so of two quotations on one date the first one read stays.
    in.indices.emplace(row[0].date(), row[1].decimal());
  }
  in.index_lag = context.param_int("Plazo_util_indice");

  // The left joins keep account rows that lack a voucher or a type, and `settle` drops them by
  // their flags. The order matters: payments are numbered in it, by the account row's date, while
  // the lines are later sorted by the voucher's.
  for (const db::Row& row :
       sql.rows("select a.id_trans, a.nro_cuota, a.id_cliente, a.fecha_vence, a.descripcion, a.importe, a.saldo, "
                "a.id_estado_cbte,"
                " a.observacion, c.id_trans, c.id_tipo_cbte, c.id_estado_cbte, c.fecha, c.cotizacion, t.id_tipo_cbte,"
                " t.letra, t.compromete_factura, t.compromete_recibos, t.id_unid_negocio"
                " from clientes_ctacte a left join cbtes c on c.id_trans = a.id_trans"
                " left join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
                " where a.id_cliente = ? and a.id_estado_cbte <> ? order by a.fecha, a.id_trans, a.nro_cuota",
                id_cliente, suite::Est_Cbte_Anulado)) {
    // The positions follow the select list, 0 to 18, so a column added in its middle shifts all
    // those after it. Positions 9 and 14 are the keys of the joined tables, null when the join
    // found nothing. Position 7 is the state of the account row, 11 that of the voucher.
    in.entries.push_back({.id_trans = row[0].integer(),
                          .nro_cuota = row[1].integer(),
                          .id_cliente = row[2].integer(),
                          .fecha_vence = row[3].date(),
                          .descripcion = trim(row[4].text()),
                          .importe = row[5].decimal(),
                          .saldo = row[6].decimal(),
                          .id_estado = row[7].integer(),
                          .observacion = trim(row[8].text()),
                          .has_voucher = !row[9].is_null(),
                          .id_tipo_cbte = trim(row[10].text()),
                          .id_estado_cbte = row[11].integer(),
                          .fecha_d = row[12].date(),
                          .cotizacion = row[13].decimal(),
                          .has_type = !row[14].is_null(),
                          .letra = trim(row[15].text()),
                          .compromete_factura = row[16].integer(),
                          .compromete_recibos = row[17].integer(),
                          .id_unid_negocio = trim(row[18].text())});
  }
  return in;
}

// Gives a line for each item of a note, not for each note: a note of two items takes two numbers,
// and one without items is absent.
std::vector<PlannedNote> planned_notes(suite::Context& context, int id_cliente) {
  std::vector<PlannedNote> notes;
  for (const db::Row& row : context.sql.rows(
           "select c.fecha, i.cantidad, e.descripcion from cbtes c join cbtes_items i on i.id_trans = c.id_trans"
           " left join cbtes_estados e on e.id_estado_cbte = c.id_estado_cbte"
           " where c.id_cliente = ? and c.id_estado_cbte <> ? and c.id_tipo_cbte = ? order by c.fecha, c.id_trans, "
           "i.item",
           id_cliente, suite::Est_Cbte_Anulado, context.param_text("Cbte_Remito"))) {
    // The size is read before the insertion, so the first line is number 1. A quantity of 0.05
    // becomes a share of 5 %.
    notes.push_back({.nro_cuota = static_cast<int>(notes.size()) + 1,
                     .fecha = row[0].date(),
                     .porcentaje = row[1].decimal() * 100,
                     .estado = row[2].text()});
  }
  return notes;
}

}  // namespace zelvor::sales
