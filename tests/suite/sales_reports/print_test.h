/*
 * Gives print tests a voucher in memory, cbt, with its lines, and the means to write it to the
 * database and read the outcome back. A test adjusts cbt, adds lines if it needs them, then calls
 * store() and, where instalments and cash matter, store_rows_on_hold(). Both write under the
 * current cbt.id_trans, and states() reads by it, so the id must change between vouchers but not
 * between storing and checking.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "runtime/concat.h"
#include "support/program/program_test.h"
#include "support/reports/report_text.h"
#include "tables/cajas_mov.h"
#include "tables/cajas_mov_conceptos.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::testing {

using namespace suite;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class PrintTest : public ProgramTest {
 protected:
  static constexpr int id = 100;
  static constexpr int cash = 1;

  // A fixed clock makes dates taken from today predictable, such as the expiry that the tax agency
  // test expects.
  PrintTest() { set_clock(Timestamp{{2026, 3, 20}, {10, 0}}); }

  // Adds a line to `cbt`, and its amounts to the header's.
  CbtesItems& add_line(const std::string& product, const Decimal& quantity, const Decimal& price,
                       const Decimal& vat_rate) {
    CbtesItems& line = lines.emplace_back();
    // The size is read after the line was added, so items count from 1.
    line.item = static_cast<int>(lines.size());
    line.id_producto = product;
    line.descripcion_producto = "Artículo " + product;
    line.cantidad = quantity;
    line.precio = line.precio_grav = price;
    line.porc_iva = vat_rate;
    line.imp_gravado = quantity * price;
    line.imp_iva = line.imp_gravado * vat_rate / 100;
    line.imp_final = line.imp_gravado + line.imp_iva;
    (vat_rate == 21 ? cbt.imp_gravado : vat_rate == 0 ? cbt.imp_exento : cbt.imp_gravado2) += line.imp_gravado;
    // VAT is worked out again from the whole net sum, so an amount set by hand is lost at the next
    // add_line. One unit at 100 and 21 % gives a net of 100 and VAT of 21. A rate other than 21 or
    // 0 goes to the second net sum, taxed here at 10.5 %.
    cbt.imp_iva = cbt.imp_gravado * 0.21_d;
    cbt.imp_iva2 = cbt.imp_gravado2 * 0.105_d;
    return line;
  }

  // Stores `cbt` and its lines; without a total of its own, with the sum of its parts.
  void store() {
    // The total is filled in on a copy. Left in cbt, it would count as a total of its own at the
    // next store() and no longer follow changed amounts.
    Cbtes header = cbt;
    if (header.imp_total.is_zero()) {
      header.imp_total =
          cbt.imp_gravado + cbt.imp_gravado2 + cbt.imp_exento + cbt.imp_iva + cbt.imp_iva2 + cbt.imp_percep;
    }
    db.execute("insert into transacciones (id_trans) values (?)", cbt.id_trans);
    db.sql.insert(header);
    // Lines are copied too, so the same ones can be stored again under another id.
    for (CbtesItems line : lines) {
      line.id_trans = cbt.id_trans;
      db.sql.insert(line);
    }
  }

  // An instalment and a cash movement as a save leaves them for a voucher that is numbered by printing.
  void store_rows_on_hold() {
    // These are states 3, 1 and 1, the last three figures of states(); the numbering tests expect
    // them to become 1, 2 and 2 when an invoice is printed.
    db.sql.insert(ClientesCtacte{.id_trans = cbt.id_trans, .nro_cuota = 1, .id_estado_cbte = Est_Cbte_Anulado});
    db.sql.insert(CajasMov{.id_trans = cbt.id_trans, .id_estado_mov_caja = 1});
    db.sql.insert(CajasMovConceptos{.id_trans = cbt.id_trans, .item = 1, .id_estado_concepto = 1});
  }

  // The number, and the states of the header, the instalment, the cash movement and its concept.
  std::string states() {
    // The joins are inner, so a voucher that lacks an instalment, a cash movement or a concept
    // gives no row, and store() alone is not enough.
    return join(db.rows("select c.comprobante_nro, c.id_estado_cbte, i.id_estado_cbte, m.id_estado_mov_caja,"
                        " o.id_estado_concepto from cbtes c join clientes_ctacte i using (id_trans)"
                        " join cajas_mov m using (id_trans) join cajas_mov_conceptos o using (id_trans)"
                        " where id_trans = ?",
                        cbt.id_trans)
                    .at(0),
                " ");
  }

  ui::Report printed() const { return user.screen.printed().at(user.screen.printed().size() - 1).report; }

  // The test framework builds a new fixture for each test, so changes to cbt do not carry over.
  Cbtes cbt = [] {
    Cbtes invoice;
    invoice.id_trans = id;
    invoice.id_tipo_cbte = "FAA";
    invoice.id_sucursal = 1;
    invoice.comprobante_nro = 7;
    invoice.id_estado_cbte = Est_Cbte_Pendiente;
    invoice.fecha_d = {2026, 3, 10};
    invoice.id_cliente = 2;
    invoice.destinatario = "Ferretería del Sur";
    invoice.id_cond_pago = 2;
    invoice.id_moneda = "PES";
    invoice.cotizacion = 1;
    invoice.porc_iva = 21;
    invoice.porc_iva2 = 10.5_d;
    return invoice;
  }();
  std::vector<CbtesItems> lines;
};

}  // namespace zelvor::testing
