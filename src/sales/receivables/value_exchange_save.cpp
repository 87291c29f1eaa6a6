/*
 * Checks and stores a receipt that exchanges values and has no customer. Totals have to be up to
 * date before the check, and the check has to come before the save, which repeats none of it. One
 * writer does the saving inside the transaction: a new receipt gets its number, id, header, cash
 * movement, values, entry and concepts in that order, while a changed one has its header updated
 * and its entry replaced.
 */
#include "sales/receivables/value_exchange_save.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_save.h"
#include "suite/sales_services/receipt_rows.h"
#include "suite/treasury/cash_periods.h"
#include "tables/cbtes_ctas_contables.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::sales {
namespace {

void require(bool condition, const std::string& refusal) {
  if (!condition) throw Error(refusal, "Atención");
}

// The receipt's own rows, inside its transaction.
class ValueExchangeWriter {
 public:
  ValueExchangeWriter(suite::Context& context, ValueExchange& receipt, const ValueExchangeSave& how)
      : context_(context), sql_(context.sql), receipt_(receipt), cbt_(receipt.cbt), how_(how) {}

  suite::SaveCommit insert() {
    const auto type = sql_.find_or_blank<CbtesTipos>(cbt_.id_tipo_cbte);
    // The number comes first, since the description is made from the header and the transaction is
    // created with the description.
    number();
    const std::string description = suite::cbtes_descrip(cbt_, type);
    cbt_.id_trans = save_step("Error al intentar insert una nueva transaccion",
                              [&] { return suite::new_transaction_id(context_, description); });
    cbt_.fecha_t = now().time;
    // Sets imp_total, which the cash movement below takes, so it has to run before that step.
    write_header();
    save_step("Error al intentar agregar en Cajas_Mov", [&] {
      suite::ReceiptRows(sql_, cbt_, description).add_cash_movement(cbt_.imp_total, receipt_.id_periodo_caja);
    });
    suite::PaymentValues values = receipt_.values;
    suite::hold_card_values(values, cbt_.fecha_d);
    // What the storing routine returns replaces the receipt's values, so the caller's result
    // carries them as stored.
    receipt_.values = suite::valores_guardar(sql_, std::move(values), {cbt_.id_trans, 0, receipt_.id_periodo_caja});
    write_entry();
    write_concepts();
    return {.new_id_trans = cbt_.id_trans};
  }

  // Only the entry can have changed; the header takes its totals and state as a new receipt would.
  suite::SaveCommit change() {
    write_header();
    // write_entry just inserts, numbering from 1 again, so the old lines have to go first.
    sql_.remove_where<CbtesCtasContables>(col(&CbtesCtasContables::id_trans) == cbt_.id_trans);
    write_entry();
    return {};
  }

 private:
  // The counter advances with every new receipt, whatever the kind of numbering of its type.
  void number() {
    // The lock comes before the number is tested or taken; otherwise two saves could both find the
    // same number free.
    suite::lock_counter(context_, cbt_.id_tipo_cbte);
    // If 120 was proposed and is still there, it may be replaced by another free number. If the
    // clerk typed 500 over it, 500 is kept, or refused when it is taken.
    if (cbt_.comprobante_nro == how_.proposed_number) {
      cbt_.comprobante_nro = suite::take_free_number(context_, cbt_);
      return;
    }
    require(!suite::is_number_taken(context_, cbt_, cbt_.comprobante_nro), "Comprobante Duplicado");
    suite::cbtes_tipos_numerar(context_, cbt_.id_tipo_cbte);
  }

  // The values cover the concepts exactly, whatever the concepts' sign.
  void write_header() {
    cbt_.periodo_d = cbt_.periodo_iva_d = cbt_.fecha_d;
    cbt_.id_cliente = 0;
    cbt_.id_cond_pago = 0;
    // Replaces the signed total left by calcular_totales: concepts of -150 covered by values of
    // 150 give a header of 150.
    cbt_.imp_gravado = cbt_.imp_total = receipt_.total_forma_pago();
    transitions::born_fulfilled(cbt_);
    const db::NullWhenEmpty nulls{col(&Cbtes::id_cliente), col(&Cbtes::id_cond_pago)};
    how_.request == suite::InsertRecord ? sql_.insert(cbt_, nulls) : sql_.update(cbt_, nulls);
  }

  void write_entry() {
    int item = 0;
    for (EntryLine& line : receipt_.entry) {
      line.id_trans = cbt_.id_trans;
      line.item = ++item;
      sql_.insert<CbtesCtasContables>(line);
    }
  }

  // Money that enters the register is stored negative.
  void write_concepts() {
    int item = 0;
    for (const ConceptLine& line : receipt_.concepts) {
      // The sign is turned on a copy, so the receipt keeps its amounts as typed: 250 is stored as
      // -250, and -40 as 40.
      CajasMovConceptos stored = line;
      stored.id_trans = cbt_.id_trans;
      stored.item = ++item;
      stored.id_periodo_caja = receipt_.id_periodo_caja;
      stored.id_estado_concepto =
          suite::born_in(suite::transitions::receipt_concept_born, suite::cash_concept_of_receipt);
      stored.importe = -line.importe;
      sql_.insert(stored);
    }
  }

  suite::Context& context_;
  db::Sql& sql_;
  ValueExchange& receipt_;
  Cbtes& cbt_;
  const ValueExchangeSave& how_;
};

}  // namespace

void calcular_totales(ValueExchange& receipt) {
  receipt.cbt.imp_gravado = receipt.cbt.imp_total = receipt.total_conceptos();
}

void check_value_exchange(suite::Context& context, const ValueExchange& receipt, suite::Request request) {
  const Cbtes& cbt = receipt.cbt;
  // Both ends are included: today and the closing date itself are accepted.
  require(!cbt.fecha_d.empty() && cbt.fecha_d <= today() && cbt.fecha_d >= context.param("Fecha_Cierre_Cont").date(),
          "La fecha del Recibo no es correcta. Verifíquela.");
  // The values of a stored receipt are in its register already, however that stands now.
  require(request != suite::InsertRecord || !context.param_on("OP_Pedir_Caja") ||
              suite::is_cash_period_open(context.sql, receipt.id_periodo_caja),
          "Debe elegir una caja abierta.");
  // Concepts of -150 match values of 150, but a negative total of values matches nothing.
  require(receipt.total_conceptos().abs() == receipt.total_forma_pago(),
          "El total en Forma de Pago debe ser igual a el total de los Conceptos");
  const EntryTotals entry = entry_totals(receipt.entry);
  require(entry.balanced(), "El total del asiento no balancea.");
}

// Values given out in exchange lower the values' total, but not what the entry debits: that is what came in.
bool entry_differs_from_values(const ValueExchange& receipt) {
  // Values of 500 and -200 total 300, but 500 came in: a debit of 500 agrees, and one of 300 is
  // reported. An entry whose debits total zero is not reported.
  const Decimal debe = entry_totals(receipt.entry).debe;
  Decimal received;
  for (const suite::PaymentValue& value : receipt.values) received += max(value.importe_mn, 0);
  return !debe.is_zero() && debe != max(max(receipt.total_forma_pago(), receipt.cbt.imp_gravado), received);
}

ValueExchange save_value_exchange(suite::Context& context, const ValueExchange& receipt, const ValueExchangeSave& how) {
  ValueExchange saved = receipt;
  suite::save_voucher(context, saved, [&](ValueExchange& copy) {
    // The writer holds references to the copy and to how, so it is made for this one call and not
    // kept.
    ValueExchangeWriter writer(context, copy, how);
    return how.request == suite::InsertRecord ? writer.insert() : writer.change();
  });
  return saved;
}

}  // namespace zelvor::sales
