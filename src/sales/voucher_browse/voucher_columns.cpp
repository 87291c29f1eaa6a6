/*
 * Describes the columns that voucher browses share, in runs that a window can put together with
 * side_by_side(). Each column is bound to a field of the listed row or computes its text from it,
 * so the same columns show whichever voucher is in the row. Columns passed through red_when_void()
 * also look at the voucher's state when a cell is styled. usual_columns() gives the complete set
 * in its customary order.
 */
#include "sales/voucher_browse/voucher_columns.h"

#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {
namespace {

constexpr ui::Colour red{255, 0, 0};
constexpr ui::Colour light_red{255, 128, 128};

// Takes the field by reference, as the column must show the row's present value and not the one it
// had when the column was built.
VoucherColumns::Column amount(std::string heading, auto& field) { return {std::move(heading), field, "n-16.2", 13}; }

}  // namespace

// Keeps the order of the runs, which is the order of the columns on the screen; an empty run adds
// nothing.
Columns side_by_side(std::initializer_list<Columns> runs) {
  Columns all;
  for (const Columns& run : runs) all.insert(all.end(), run.begin(), run.end());
  return all;
}

// Captures the listed row and not this object: in usual_columns() the VoucherColumns is a local
// that is gone before the first cell is drawn. Anything else captured here must outlive the list
// too.
VoucherColumns::Column VoucherColumns::description() const {
  return {"Comprobante", [&row = row_] { return suite::cbtes_descrip(row.cbt, row.cbtt); }, "s30", 20};
}

// Adds the style to a finished column, and captures the voucher by reference for the same reason
// as description(). The state is tested for each cell, since one column serves all rows.
VoucherColumns::Column VoucherColumns::red_when_void(Column column) const {
  return column.styled([&cbt = row_.cbt](ui::Cell& cell) {
    // Returning early leaves the cell with its usual colours.
    if (!suite::in_void_state(cbt.id_estado_cbte)) return;
    cell.colour = red;
    cell.selected_background = light_red;
  });
}

Columns VoucherColumns::voucher() const {
  return {red_when_void({"Fecha", row_.cbt.fecha_d, "d6"}), red_when_void(description()),
          red_when_void({"UN", row_.cbtt.id_unid_negocio, "s10", 5})};
}

// "Cliente" shows the name written on the voucher, not the one in the customer's record, so it is
// there for a voucher without a customer as well. "Tipo" is the one column here that is not marked
// on a void.
Columns VoucherColumns::summary() const {
  Cbtes& cbt = row_.cbt;
  return {red_when_void({"Fecha", cbt.fecha_d, "d6"}),
          red_when_void(description()),
          {"Tipo", cbt.id_tipo_cbte, "s4"},
          red_when_void({"UN", row_.cbtt.id_unid_negocio, "s10", 5}),
          red_when_void({"Cliente", cbt.destinatario, "s100", 28}),
          red_when_void({"Estado", row_.cbtest.descripcion, "s35", 20}),
          red_when_void({"Mon.", row_.vmon.signo, "s3"}),
          red_when_void(amount("Total", cbt.imp_total))};
}

// These are not marked on a void: a window that shows them relies on the columns of summary() or
// voucher() for that.
Columns VoucherColumns::breakdown() const {
  Cbtes& cbt = row_.cbt;
  return {amount("Exento", cbt.imp_exento),       amount("No Gravado", cbt.imp_nogravado),
          amount("Gravado", cbt.imp_gravado),     amount("Gravado2", cbt.imp_gravado2),
          amount("Gravado3", cbt.imp_gravado3),   amount("IVA", cbt.imp_iva),
          amount("IVA 2", cbt.imp_iva2),          amount("IVA 3", cbt.imp_iva3),
          amount("Percepciones", cbt.imp_percep), amount("Saldo", cbt.saldo),
          {"% Iva", cbt.porc_iva, "n6.2"},        {"% Iva2", cbt.porc_iva2, "n6.2"},
          {"%Iva 3", cbt.porc_iva3, "n-6.2"},     {"Periodo Iva", cbt.periodo_iva_d, "d14"},
          {"Periodo", cbt.periodo_d, "d14"},      {"Sucursal", row_.suc.descripcion, "s50", 20}};
}

Columns VoucherColumns::notes() const {
  return {{"Datos Part. 1", row_.cbt.nota_part1, "s30", 20}, {"Datos Part. 2", row_.cbt.nota_part2, "s30", 20}};
}

VoucherColumns::Column VoucherColumns::authorisation() const {
  return {"Nro Auto Trib", row_.cbt.nro_auto_trib, "s14"};
}

// Read from the joined customer, and so blank when the voucher refers to none.
Columns VoucherColumns::customer_codes() const {
  return {{"Id Provincia", row_.cli.id_provincia, "s3"}, {"Cod.Cliente", row_.cli.id_cliente, "n9"}};
}

VoucherColumns::Column VoucherColumns::transaction() const {
  return red_when_void({"Trans", row_.cbt.id_trans, "n_14", 9});
}

// The inner braces make a run of two single columns, as side_by_side() takes runs only. The row
// must outlive the result, while `common` need not.
Columns usual_columns(ListedVoucher& row) {
  const VoucherColumns common(row);
  return side_by_side({common.summary(),
                       common.breakdown(),
                       common.notes(),
                       {common.authorisation(), common.transaction()},
                       common.customer_codes()});
}

}  // namespace zelvor::sales
