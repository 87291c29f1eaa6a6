#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "runtime/concat.h"
#include "sales/delivery_notes/exports.h"
#include "sales/orders/exports.h"
#include "sales/quotes/exports.h"
#include "sales/voucher_dialogs/exports.h"
#include "support/invoicing/invoicing_test.h"
#include "tables/cbtes.h"

namespace zelvor::testing {

using ::testing::HasSubstr;

// A clerk at the quotes' windows, whose quotes wait for approval as they are stored.
class QuotesTest : public InvoicingTest {
 protected:
  QuotesTest() {
    sales::export_quotes(catalogue);
    sales::export_orders(catalogue);
    sales::export_voucher_dialogs(catalogue);
    sales::export_delivery_notes(catalogue);
    db.execute("update cbtes_tipos set id_estado_cbte = 0, proximo_nro = 7 where id_tipo_cbte = 'PRE'");
  }

  // A new quote of that customer, in its form.
  void begin(std::string_view customer = "Ferretería del Sur") {
    open("PRESUPUESTO:NUEVO");
    user.pick(customer);
  }

  // A quote of Ferretería del Sur in that state, its lines with that mark, at 21 %.
  int quote(const std::vector<Goods>& goods, int state = suite::Est_Cbte_Pend_Aprob, std::string_view mark = "P") {
    Cbtes cbt{.id_tipo_cbte = "PRE", .id_moneda = "PES", .cotizacion = 1, .porc_iva = 21};
    cbt.porc_iva2 = *Decimal::parse("10.5");
    const int id = store(cbt, goods);
    db.execute("update cbtes set id_estado_cbte = ?, comprobante_nro = ? where id_trans = ?", state, id, id);
    db.execute("update cbtes_items set flag_qa = ?, id_estado_cbte = ? where id_trans = ?", std::string(mark), state,
               id);
    return id;
  }

  // The form on a stored quote, as the browse opens it.
  void open_quote(int id_trans, suite::Request request = suite::ChangeRecord) {
    start([=](suite::Context& context) {
      context.record<Cbtes>() = {.id_trans = id_trans};
      context.request = request;
      context.call("PRESUPUESTOS:FICHA");
    });
  }

  int state_of(int id_trans) { return db.sql.find<Cbtes>(id_trans)->id_estado_cbte; }
  std::string marks_of(int id_trans) {
    std::string marks;
    for (const auto& row : db.rows("select flag_qa from cbtes_items where id_trans = ? order by item", id_trans)) {
      marks += row.front();
    }
    return marks;
  }
  // Clicks the row of that voucher.
  void highlight(std::string_view list, int id_trans, std::string_view heading = "Transacción") {
    const Texts listed = user.column(list, heading);
    const auto row = std::ranges::find(listed, std::to_string(id_trans));
    ASSERT_NE(row, listed.end()) << id_trans;
    user.click(list, static_cast<int>(row - listed.begin()), heading);
  }
  std::string listed(std::string_view list, std::string_view heading = "Transacción") {
    return join(user.column(list, heading), " ");
  }
};

}  // namespace zelvor::testing
