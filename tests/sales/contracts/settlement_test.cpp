/*
 * Runs settle() on one small contract and checks the lines, shares and totals it returns, both as
 * a statement and as a regeneration. The tests start from the input built by contract(), alter a
 * few fields and compare the outcome with fixed text: lines_of() flattens the lines and
 * with_head() puts the three opening ones before those a case expects. The expected amounts are
 * worked out from that one contract, so a change to its price, indices or receipt shifts figures
 * all through the tests. From January the indices rise by a tenth a month, so an adjustment can be
 * checked by eye as a tenth of the running balance.
 */
#include "sales/contracts/settlement.h"

#include <functional>

#include <gtest/gtest.h>

#include "runtime/concat.h"

namespace zelvor::testing {
namespace {

using sales::Settlement;
using sales::SettlementEntry;
using sales::SettlementInput;
using sales::SettlementUse;

// A house of 100 000.00 before taxes, 114 920.00 with them, contracted on 10 January at the index of 1 January, and
// one receipt in February of a tenth of that.
SettlementInput contract() {
  SettlementInput in;
  in.id_cliente = 12;
  in.contract = sales::ContractRow{1, Date(2025, 1, 10), Date(2025, 1, 1)};
  in.id_producto = "CASA-1";
  in.precio = 100000;
  // The balance grows by the ratio of one index to the one before: 1100/1000 in February and
  // 1210/1100 in March both add 10%. December does not move the balance; it is there for the
  // receipt's cac_mes_pago.
  in.indices = {{Date(2024, 12, 1), 950}, {Date(2025, 1, 1), 1000}, {Date(2025, 2, 1), 1100}, {Date(2025, 3, 1), 1210}};
  in.adjustment_types = {"AJM", "AJB", "AJR"};
  // A payment carries a negative importe and comes out as a positive haber. No saldo is set here,
  // and the statement then counts the importe in full.
  in.entries.push_back(SettlementEntry{.id_trans = 50,
                                       .id_cliente = 12,
                                       .descripcion = "Recibo 1",
                                       .importe = -11492,
                                       .id_estado = 2,
                                       .has_voucher = true,
                                       .id_tipo_cbte = "REC",
                                       .id_estado_cbte = 2,
                                       .fecha_d = Date(2025, 2, 15),
                                       .has_type = true,
                                       .letra = "X",
                                       .compromete_recibos = 1});
  return in;
}

// The amount is fixed at 1000, so a case varies only the letter, the date and the two compromete
// flags. The descripcion given here does not reach the settlement, whose line reads COMPENSACION
// POR ANULACION C.A.C. instead.
SettlementEntry credit_note(int id_trans, const std::string& letra, int factura, int recibos, Date fecha) {
  return {.id_trans = id_trans,
          .id_cliente = 12,
          .descripcion = "Nota de crédito",
          .importe = -1000,
          .has_voucher = true,
          .id_tipo_cbte = "NCX",
          .id_estado_cbte = 2,
          .fecha_d = fecha,
          .has_type = true,
          .letra = letra,
          .compromete_factura = factura,
          .compromete_recibos = recibos};
}

// The key to the expected strings: date or "-", description, instalment number, debe_mc, haber_mc,
// running balance acumulado_mc, and last debe, the updated value of the house. The last column
// moves apart from the balance: a receipt lowers acumulado_mc and leaves debe as it was.
std::vector<std::string> lines_of(const Settlement& settlement) {
  std::vector<std::string> lines;
  for (const sales::SettlementLine& l : settlement.lines) {
    lines.push_back(concat(l.fecha.empty() ? std::string("-") : l.fecha.to_string(), " ", trim(l.descripcion.str()),
                           " #", l.nro_cuota, " ", l.debe_mc.to_string(), " ", l.haber_mc.to_string(), " ",
                           l.acumulado_mc.to_string(), " ", l.debe.to_string()));
  }
  return lines;
}

// 4000 is 4% of 100000, and 10920 is 10.5% of the 104000 reached by then. The house value stays at
// 0 until the tax line, where the price is complete.
const std::vector<std::string> head = {
    "- PRECIO CONTRATO #0 100000.00 0.00 100000.00 0.00",
    "- IMPORTE IIBB #0 4000.00 0.00 104000.00 0.00",
    "- IMPORTE IVA #0 10920.00 0.00 114920.00 114920.00",
};

std::vector<std::string> with_head(std::vector<std::string> tail, SettlementUse use = SettlementUse::statement) {
  // A copy, so that the change for the regeneration does not leak into the head shared by the
  // other cases.
  std::vector<std::string> lines = head;
  // The regeneration puts no value of the house on the tax line.
  if (use == SettlementUse::regeneration) lines[2] = "- IMPORTE IVA #0 10920.00 0.00 114920.00 0.00";
  lines.insert(lines.end(), tail.begin(), tail.end());
  return lines;
}

TEST(Settlement, UpdatesTheBalanceAndTheHouseByTheIndex) {
  const Settlement s = settle(contract(), SettlementUse::statement);
  ASSERT_TRUE(s.has_contract);
  EXPECT_EQ(s.cac_inicial.to_string(), "1000.0000");
  EXPECT_EQ(lines_of(s), with_head({
                             "2025-02-01 AJUSTE INICIAL POR CAC #0 11492.00 0.00 126412.00 126412.00",
                             "2025-02-15 Recibo 1 #1 0.00 11492.00 114920.00 126412.00",
                             "2025-03-01 AJUSTE POR CAC (03/2025) #0 11492.00 0.00 126412.00 139053.20",
                         }));
  // Index 4 is the receipt: three head lines and the initial adjustment come before it. Its share
  // is measured against the balance just before it, 11492 / 126412 = 9.09091%, which leaves
  // 90.90909% owed.
  const sales::SettlementLine& receipt = s.lines[4];
  EXPECT_EQ(receipt.porc_cancelado_valor_actual.to_string(), "9.09091");
  EXPECT_EQ(receipt.porcacumulado.to_string(), "90.90909");
  EXPECT_EQ(receipt.porccancelado.to_string(), "9.09091");
  // The index of December, two months before the receipt's month.
  EXPECT_EQ(receipt.cac_mes_pago.to_string(), "950.00000");
  // The totals add up the debe_mc and haber_mc columns, not debe: 114920 + 11492 + 11492 = 137904,
  // less the receipt of 11492, gives 126412.
  EXPECT_EQ(concat(s.total_debe.to_string(), " ", s.total_haber.to_string(), " ", s.saldo.to_string()),
            "137904.00 11492.00 126412.00");
  EXPECT_EQ(s.payments_without_index, 0);
}

TEST(Settlement, DiffersBetweenTheStatementAndTheRegeneration) {
  // One change to the base contract, the use it is settled for, and the lines expected after the
  // head.
  struct Case {
    std::string name;
    std::function<void(SettlementInput&)> change;
    SettlementUse use;
    std::vector<std::string> tail;
  };
  // Two of the cases need tracing. Without the January index the initial adjustment is 0 and the
  // house stays at 114920, yet March still adds 10% to the balance, as its ratio to February is
  // known: 103428 gives 10342.80. With a lag of 31 days the February index falls on 4 March and
  // the March one on 1 April, so the receipt comes before any adjustment and the April line still
  // says 03/2025.
  const Case cases[] = {
      {"a receipt in dollars, with an open balance, at its open balance",
       [](SettlementInput& in) {
         in.entries[0].importe = -5746;
         // The open balance wins over the importe: 1000 at a rate of 2 gives 2000, not 11492.
         in.entries[0].saldo = -1000;
         in.entries[0].cotizacion = 2;
       },
       SettlementUse::statement,
       {"2025-02-01 AJUSTE INICIAL POR CAC #0 11492.00 0.00 126412.00 126412.00",
        "2025-02-15 Recibo 1 #1 0.00 2000.00 124412.00 126412.00",
        "2025-03-01 AJUSTE POR CAC (03/2025) #0 12441.20 0.00 136853.20 139053.20"}},
      {"the regeneration takes the whole amount, at its rate",
       [](SettlementInput& in) {
         // The same input as the case before, so only the use explains the difference: 5746 at a
         // rate of 2 is 11492, and saldo is ignored.
         in.entries[0].importe = -5746;
         in.entries[0].saldo = -1000;
         in.entries[0].cotizacion = 2;
       },
       SettlementUse::regeneration,
       {"2025-02-01 AJUSTE INICIAL POR CAC #0 11492.00 0.00 126412.00 126412.00",
        "2025-02-15 Recibo 1 #1 0.00 11492.00 114920.00 126412.00",
        "2025-03-01 AJUSTE POR CAC (03/2025) #0 11492.00 0.00 126412.00 139053.20"}},
      {"a credit note of letter L compensates in the statement; of other letters it is left out",
       [](SettlementInput& in) {
         // The two notes differ in letter and day alone. Only the L one takes its 1000 off, so
         // March adjusts 113920.
         in.entries.push_back(credit_note(51, "L", -1, 0, Date(2025, 2, 20)));
         in.entries.push_back(credit_note(52, "A", -1, 0, Date(2025, 2, 21)));
       },
       SettlementUse::statement,
       {"2025-02-01 AJUSTE INICIAL POR CAC #0 11492.00 0.00 126412.00 126412.00",
        "2025-02-15 Recibo 1 #1 0.00 11492.00 114920.00 126412.00",
        "2025-02-20 COMPENSACION POR ANULACION C.A.C. #0 0.00 1000.00 113920.00 126412.00",
        "2025-03-01 AJUSTE POR CAC (03/2025) #0 11392.00 0.00 125312.00 139053.20"}},
      {"the regeneration lists only vouchers that are receipts",
       [](SettlementInput& in) { in.entries.push_back(credit_note(51, "L", -1, 0, Date(2025, 2, 20))); },
       SettlementUse::regeneration,
       {"2025-02-01 AJUSTE INICIAL POR CAC #0 11492.00 0.00 126412.00 126412.00",
        "2025-02-15 Recibo 1 #1 0.00 11492.00 114920.00 126412.00",
        "2025-03-01 AJUSTE POR CAC (03/2025) #0 11492.00 0.00 126412.00 139053.20"}},
      {"settlements, adjustments, voided vouchers and other units are left out",
       [](SettlementInput& in) {
         in.id_unid_negocio = "OBRA";
         // Set before the copies below are taken, so that each differs from the accepted receipt
         // in a single field and is left out for that reason alone.
         in.entries[0].id_unid_negocio = "OBRA";
         for (const std::string type : {"LIQ", "AJM"}) {
           // A copy, not a reference: push_back may reallocate entries and leave a reference into
           // it dangling.
           SettlementEntry entry = in.entries[0];
           entry.id_tipo_cbte = type;
           in.entries.push_back(entry);
         }
         SettlementEntry voided = in.entries[0];
         voided.id_estado_cbte = 3;
         in.entries.push_back(voided);
         SettlementEntry other = in.entries[0];
         other.id_unid_negocio = "LOTEO";
         in.entries.push_back(other);
       },
       SettlementUse::statement,
       {"2025-02-01 AJUSTE INICIAL POR CAC #0 11492.00 0.00 126412.00 126412.00",
        "2025-02-15 Recibo 1 #1 0.00 11492.00 114920.00 126412.00",
        "2025-03-01 AJUSTE POR CAC (03/2025) #0 11492.00 0.00 126412.00 139053.20"}},
      {"an improvement raises the house, and is updated from the month after it at its own month's index",
       [](SettlementInput& in) {
         // The balance takes the 10000 ahead of February's adjustment, but the house column
         // updates it apart, from the February index: in March 139053.20 + 10000 * 1210/1100 =
         // 150053.20.
         in.mejora = sales::AdjustmentVoucher{.id_trans = 60, .imp_total = 10000, .fecha = Date(2025, 2, 20)};
       },
       SettlementUse::statement,
       {"2025-02-01 AJUSTE POR MEJORAS/AMPLIACIONES #0 10000.00 0.00 124920.00 124920.00",
        "2025-02-01 AJUSTE INICIAL POR CAC #0 12492.00 0.00 137412.00 126412.00",
        "2025-02-15 Recibo 1 #1 0.00 11492.00 125920.00 126412.00",
        "2025-03-01 AJUSTE POR CAC (03/2025) #0 12592.00 0.00 138512.00 150053.20"}},
      {"a bonus, whose day 2 no index month equals, is measured against the index of its month",
       [](SettlementInput& in) {
         // An index after the bonus is needed to see it updated. In April the house is 114920 *
         // 1.331 less 5000 * 1331/1210, that is 152958.52 - 5500 = 147458.52.
         in.indices.emplace(Date(2025, 4, 1), 1331);
         in.bonificaciones.push_back({.id_trans = 61, .imp_total = 5000, .fecha = Date(2025, 3, 15)});
       },
       SettlementUse::statement,
       {"2025-02-01 AJUSTE INICIAL POR CAC #0 11492.00 0.00 126412.00 126412.00",
        "2025-02-15 Recibo 1 #1 0.00 11492.00 114920.00 126412.00",
        "2025-03-01 AJUSTE POR CAC (03/2025) #0 11492.00 0.00 126412.00 139053.20",
        "2025-03-02 BONIFICACION POR ENTREGA ANTICIPADA #0 -5000.00 0.00 121412.00 134053.20",
        "2025-04-01 AJUSTE POR CAC (04/2025) #0 12141.20 0.00 133553.20 147458.52"}},
      {"the regeneration lists no bonus",
       [](SettlementInput& in) {
         in.bonificaciones.push_back({.id_trans = 61, .imp_total = 5000, .fecha = Date(2025, 3, 15)});
       },
       SettlementUse::regeneration,
       {"2025-02-01 AJUSTE INICIAL POR CAC #0 11492.00 0.00 126412.00 126412.00",
        "2025-02-15 Recibo 1 #1 0.00 11492.00 114920.00 126412.00",
        "2025-03-01 AJUSTE POR CAC (03/2025) #0 11492.00 0.00 126412.00 139053.20"}},
      {"without a starting index nothing is updated",
       [](SettlementInput& in) { in.indices.erase(Date(2025, 1, 1)); },
       SettlementUse::statement,
       {"2025-02-01 AJUSTE INICIAL POR CAC #0 0.00 0.00 114920.00 114920.00",
        "2025-02-15 Recibo 1 #1 0.00 11492.00 103428.00 114920.00",
        "2025-03-01 AJUSTE POR CAC (03/2025) #0 10342.80 0.00 113770.80 114920.00"}},
      {"with a lag, an index falls into a later month but still names its own",
       [](SettlementInput& in) { in.index_lag = 31; },
       SettlementUse::statement,
       {"2025-02-15 Recibo 1 #1 0.00 11492.00 103428.00 114920.00",
        "2025-03-01 AJUSTE INICIAL POR CAC #0 10342.80 0.00 113770.80 126412.00",
        "2025-04-01 AJUSTE POR CAC (03/2025) #0 11377.08 0.00 125147.88 139053.20"}},
      {"once all is paid, nothing more is owed",
       [](SettlementInput& in) { in.entries[0].importe = -126412; },
       SettlementUse::statement,
       {"2025-02-01 AJUSTE INICIAL POR CAC #0 11492.00 0.00 126412.00 126412.00",
        "2025-02-15 Recibo 1 #1 0.00 126412.00 0.00 126412.00",
        "2025-03-01 AJUSTE POR CAC (03/2025) #0 0.00 0.00 0.00 0.00"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so no change carries over to the next.
    SettlementInput in = contract();
    c.change(in);
    EXPECT_EQ(lines_of(settle(in, c.use)), with_head(c.tail, c.use));
  }
}

TEST(Settlement, GivesTheSharesPaidAndOwed) {
  SettlementInput in = contract();
  const Settlement regeneration = settle(in, SettlementUse::regeneration);
  EXPECT_EQ(regeneration.porc_cancelado.to_string(), "9.09091");
  EXPECT_EQ(regeneration.porc_acumulado.to_string(), "90.90909");

  // 114920 plus February's 11492, the whole balance on the receipt's day, so the share paid is
  // 100% and nothing is left for March to adjust.
  in.entries[0].importe = -126412;
  const Settlement paid = settle(in, SettlementUse::statement);
  EXPECT_EQ(paid.lines[4].porccancelado.to_string(), "100.00000");
  EXPECT_EQ(paid.lines[4].porcacumulado.to_string(), "0.00000");

  // The changes to the input add up from here on: the receipt keeps its full amount and moves to
  // January. Two months before that is November, and the table starts in December.
  in.entries[0].fecha_d = Date(2025, 1, 20);
  EXPECT_EQ(settle(in, SettlementUse::statement).payments_without_index, 1);

  // With no contract the result is empty, without even the head lines, although price, indices and
  // receipt are still in the input.
  in.contract.reset();
  const Settlement none = settle(in, SettlementUse::statement);
  EXPECT_FALSE(none.has_contract);
  EXPECT_TRUE(none.lines.empty());
}

}  // namespace
}  // namespace zelvor::testing
