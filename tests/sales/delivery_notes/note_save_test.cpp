#include "sales/delivery_notes/note_save.h"

#include <gmock/gmock.h>

#include "notes_test.h"
#include "runtime/concat.h"
#include "sales/voucher_rules/line_amounts.h"
#include "suite/data/parameters.h"

namespace zelvor::testing {
namespace {

using sales::Voucher;
using sales::VoucherLine;

class SharedOrder : public NotesTest {
 protected:
  // A note of the order's first line as the form takes it, with what the line has open now.
  Voucher note_of(int order, int quantity) {
    Voucher note;
    EXPECT_TRUE(sales::set_voucher_type(db.sql, note, "REM"));
    Cbtes& cbt = note.cbt;
    cbt.id_sucursal = 1;
    cbt.fecha_d = today();
    cbt.id_cliente = 2;
    cbt.id_iva = "1";
    cbt.id_cond_pago = 2;
    cbt.id_lista = 1;
    cbt.id_moneda = "PES";
    cbt.cotizacion = 1;
    cbt.porc_iva = 21;
    cbt.id_dep_fisico = cbt.id_dep_logico = "CEN";
    VoucherLine line;
    line.item = 1;
    line.id_producto = "TOR-10";
    line.cantidad_saldo = line.cantidad = quantity;
    line.precio = 100;
    line.porc_iva = 21;
    line.origin = sales::hand_over(db.sql.find<CbtesItems>(order, 1).value());
    sales::calcular_item(db.sql, line, cbt);
    note.lines.push_back(line);
    return note;
  }
};

// Two workstations deliver the same order line of five, each having seen all five open. Delivering more than the order
// has is what "Super_Cant_Pedi" allows; taking what the other delivered meanwhile is refused either way.
TEST_F(SharedOrder, WhatAnotherNoteTookMeanwhileIsRefusedWhetherOrNotLinesMayExceedTheirOrder) {
  const struct {
    int may_exceed;
    int first;
    int second;
    bool refused;
    std::string open_after;
    // "Metodo_Act_Rem" 1: the units spread over the order's lines of the product.
    int by_units = 0;
    int ordered = 5;
  } cases[] = {
      {0, 5, 5, true, "0.0000"},       {0, 2, 3, false, "0.0000"},      {1, 5, 5, true, "0.0000"},
      {1, 7, 2, true, "0.0000"},       {1, 2, 3, false, "0.0000"},      {1, 2, 4, true, "3.0000"},
      {0, 6, 5, true, "2.0000", 1, 8}, {1, 6, 5, true, "2.0000", 1, 8}, {0, 6, 2, false, "0.0000", 1, 8},
  };
  for (const auto& [may_exceed, first, second, refused, open_after, by_units, ordered_quantity] : cases) {
    SCOPED_TRACE(concat(may_exceed, ", by units ", by_units, ": ", first, " and ", second, " of ", ordered_quantity));
    db.set_parameter("Metodo_Act_Rem", by_units);
    suite::reload_parameters(application());
    const int ordered = order({{"TOR-10", ordered_quantity, 100}});
    Voucher one = note_of(ordered, first);
    Voucher other = note_of(ordered, second);
    sales::save_delivery_note(context(), one, {.refuses_beyond_open = may_exceed == 0});
    if (refused) {
      EXPECT_THAT([&] { sales::save_delivery_note(context(), other, {.refuses_beyond_open = may_exceed == 0}); },
                  ::testing::ThrowsMessage<Error>(
                      ::testing::HasSubstr("Otro puesto tomó mientras tanto parte del item 1 (TOR-10)")));
    } else {
      sales::save_delivery_note(context(), other, {.refuses_beyond_open = may_exceed == 0});
    }
    EXPECT_EQ(open_of(ordered), open_after);
  }
}

}  // namespace
}  // namespace zelvor::testing
