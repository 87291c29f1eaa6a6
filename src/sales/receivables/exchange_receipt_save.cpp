/*
 * Completes, checks and stores receipts that collect instalments held in other currencies. A new
 * receipt is checked, copied and passed to save_voucher, whose callback has ExchangeReceiptWriter
 * write the copy: header, cash, collected instalments, amount on account and remaining grids.
 * Those steps share one header, and the ones after numbering use the transaction id that write()
 * puts in it. The save does not call complete_exchange_receipt, so a caller who wants the totals
 * and automatic rows runs it first. A stored receipt takes a shorter path that replaces only its
 * accounting entry.
 */
#include "sales/receivables/exchange_receipt_save.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/voucher_rules/accounting_entry.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "suite/data/currencies.h"
#include "suite/data/instalment_balances.h"
#include "suite/data/numbering.h"
#include "suite/data/security.h"
#include "suite/data/voucher_save.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_services/receipt_rows.h"
#include "suite/treasury/cash_periods.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"

namespace zelvor::sales {
namespace {

using suite::Est_Cbte_Cumplido;
using suite::Est_Cbte_Parcial;
using suite::Est_Cbte_Pendiente;

void require(bool condition, const std::string& refusal) {
  if (!condition) throw Error(refusal, "Atención");
}

// The rows of one new receipt, written inside its transaction.
class ExchangeReceiptWriter {
 public:
  // Type and customer are read once here; a missing one gives a blank row instead of an error,
  // since the checks before the save have already refused it. The description is still empty at
  // this point and is filled by write().
  ExchangeReceiptWriter(suite::Context& context, ExchangeReceipt& receipt)
      : context_(context),
        sql_(context.sql),
        receipt_(receipt),
        cbt_(receipt.cbt()),
        type_(sql_.find_or_blank<CbtesTipos>(cbt_.id_tipo_cbte)),
        customer_(sql_.find_or_blank<Clientes>(cbt_.id_cliente)),
        rows_(sql_, cbt_, description_) {}

  // The order matters: the transaction id must be in the header before any row that refers to it,
  // and collect_all must run before write_grids because it appends the lines that insert_rows then
  // receives with the voucher.
  int write() {
    description_ = suite::number_receipt(context_, cbt_, type_);
    cbt_.id_trans = save_step("Error al intentar insert una nueva transaccion",
                              [&] { return suite::new_transaction_id(context_, description_); });
    write_header();
    save_step("Error al intentar agregar en Cajas_Mov",
              [&] { rows_.add_cash_movement(receipt_.received(), receipt_.voucher.id_periodo_caja); });
    rows_.add_values(receipt_.voucher.values, receipt_.voucher.id_periodo_caja);
    collect_all();
    if (receipt_.leaves_payment_on_account()) {
      save_step(concat("error al gabar en cbtes_aplica la relacion del recibo ", cbt_.id_trans, " con el pago a cta."),
                [&] { rows_.add_payment_on_account(left_on_account(), currency()); });
    }
    write_grids();
    return cbt_.id_trans;
  }

 private:
  // A blank currency counts as the national one, so currency() never answers an empty code for it.
  bool in_national_currency() const {
    return cbt_.id_moneda.empty() || cbt_.id_moneda.str() == suite::national_currency(context_);
  }
  std::string currency() const {
    return in_national_currency() ? suite::national_currency(context_) : cbt_.id_moneda.str();
  }

  // The excess is left on account in the receipt's currency, as its total is. One in national currency keeps the
  // pesos paid: its rate is that of the instalments it collects, not its own.
  Money left_on_account() const {
    // With an excess of 50000 pesos at a rate of 1000, a receipt in foreign currency leaves 50 on
    // account and one in national currency leaves 50000.
    if (!receipt_.leaves_payment_on_account()) return {};
    return in_national_currency() ? receipt_.excess() : Money{receipt_.excess() / cbt_.cotizacion};
  }

  // What was paid and withheld decides the state; the totals are those of the instalments' currency at the
  // receipt's rate.
  void write_header() {
    // Both amounts are in pesos here, so they can be compared before the division by the rate.
    const Decimal paid = receipt_.received() + receipt_.withheld();
    const Decimal applied = receipt_.applied_total();
    take(transitions::exchange_receipt_born, cbt_, receipt_state(paid, applied));
    // The larger side gives the total: 1200000 paid against 1000000 applied at a rate of 1000
    // gives 1200. The rate cannot be zero, because check_exchange_receipt demands one above it.
    cbt_.imp_gravado = std::max(paid, applied) / cbt_.cotizacion;
    cbt_.imp_total = cbt_.imp_gravado;
    cbt_.imp_percep = receipt_.withheld();
    cbt_.saldo = left_on_account();
    cbt_.fecha_t = now().time;
    cbt_.periodo_d = cbt_.periodo_iva_d = cbt_.fecha_d;
    cbt_.destinatario = customer_.razon_social;
    cbt_.cuit = customer_.cuit;
    cbt_.id_iva = customer_.id_iva;
    // A negative user number is stored as 0.
    cbt_.id_usuario = std::max(context_.user(), 0);
    sql_.insert(cbt_, {col(&Cbtes::id_cond_pago), col(&Cbtes::id_usuario)});
  }

  // Every receipt locks the instalments in the same order, so that no two can wait for each other, and lowers each
  // as it locks it; the rows follow the order of the lines.
  void collect_all() {
    // Pointers are enough because the applied lines are neither added to nor removed while they
    // are in use; only the copy of pointers is sorted, so the lines keep their own order for
    // collect().
    std::vector<const AppliedInstalment*> in_lock_order;
    for (const AppliedInstalment& line : receipt_.applied) in_lock_order.push_back(&line);
    std::ranges::sort(in_lock_order, {}, [](const AppliedInstalment* line) {
      return std::tie(line->origin.id_trans, line->origin.nro_cuota);
    });
    // Gathers the header changes of all the instalments, which are written together once the last
    // balance is lowered. The state of a voucher is looked at only after that.
    suite::VoucherHeaders headers;
    for (const AppliedInstalment* line : in_lock_order) lower_balances(*line, headers);
    save_step("Error en el Sql de actualizar saldos", [&] { headers.write(sql_); });
    // A set, so that a voucher with several instalments collected here is examined once.
    std::set<int> vouchers;
    for (const AppliedInstalment* line : in_lock_order) vouchers.insert(line->origin.id_trans);
    // A voucher with an instalment left waiting for its exchange difference keeps its state, so that the currency
    // application finds it.
    for (const int id_trans : vouchers) suite::fulfil_if_settled(sql_, id_trans);
    for (const AppliedInstalment& line : receipt_.applied) collect(line);
  }

  // Carries the key, text and currency of the instalment but no amount; the amount collected is
  // handed to lock_collected separately.
  static ClientesCtacte instalment_of(const AppliedInstalment& line) {
    return {.id_trans = line.origin.id_trans,
            .nro_cuota = line.origin.nro_cuota,
            .descripcion = line.origin.descripcion,
            .id_moneda = line.origin.id_moneda};
  }

  // Leaves three traces of one collected instalment: the account row, a line of the receipt and
  // the link between them. The number answered by add_collected is used in all three, so the link
  // can be followed from either side.
  void collect(const AppliedInstalment& line) {
    const int row =
        rows_.add_collected(line.origin.id_trans, line.origin.nro_cuota, line.collected, line.origin.id_moneda);
    VoucherLine& item = receipt_.voucher.lines.emplace_back();
    item.item = row;
    // The state of the line comes from comparing what was collected with the instalment's full
    // amount, not with its remaining balance.
    take(transitions::exchange_line_born, item, applied_line_state(line.collected, line.origin.importe));
    item.imp_gravado = line.collected;
    item.observacion = line.origin.descripcion;
    save_step(concat("error al gabar en cbtes_aplica ", cbt_.id_trans), [&] {
      // The origin side names the voucher and instalment, the other side this receipt and its row:
      // instalment 2 of transaction 700 collected as row 1 of transaction 905 is stored as 700, 2,
      // 905, 1.
      sql_.insert(CbtesAplica{.id_trans = line.origin.id_trans,
                              .item = line.origin.nro_cuota,
                              .id_trans_d = cbt_.id_trans,
                              .item_d = row,
                              .importe = line.collected});
    });
  }

  // A balance collected whole at a rate other than its voucher's stays partly fulfilled: its exchange difference is
  // still to be settled. The voucher keeps its state until all of it is settled.
  void lower_balances(const AppliedInstalment& line, suite::VoucherHeaders& headers) {
    // The lock comes before the balance is touched, and its result is what lower_instalment works
    // on, so the amount is taken from the locked row and not from the one loaded on the form.
    const suite::LockedInstalment locked = suite::lock_collected(sql_, cbt_, instalment_of(line), line.collected);
    // An instalment born at 900 and collected at 1000 leaves a difference; one born at 1000 does
    // not.
    const suite::Closing closing{.leaves_difference = line.origin.cotizacion_ori != cbt_.cotizacion,
                                 .keeps_voucher_state = true};
    save_step("Error en el Sql de actualizar saldos", [&] {
      // The balance is lowered by a magnitude, whatever the sign of the collected amount.
      suite::lower_instalment(sql_, locked, line.collected.abs(), suite::OpenVoucherState::kept, closing, &headers);
    });
  }

  // A withholding without a type is an empty row. Concepts are entered as money received and stored as negative.
  void write_grids() {
    Voucher& voucher = receipt_.voucher;
    std::erase_if(voucher.perceptions, [](const Perception& row) { return row.id_tipo_reten.empty(); });
    for (Perception& row : voucher.perceptions) {
      // A withholding with no date of its own takes the receipt's date.
      if (row.fecha_d.empty()) row.fecha_d = cbt_.fecha_d;
    }
    insert_rows(sql_, voucher);
    // Concepts are numbered from 1 in the order of the grid and tied to the receipt's cash period.
    // One already negative keeps its sign, so 500 and -500 are both stored as -500.
    for (int item = 1; CashConcept & row : receipt_.concepts) {
      row.id_trans = cbt_.id_trans;
      row.item = item++;
      row.id_periodo_caja = voucher.id_periodo_caja;
      row.id_estado_concepto = suite::born_in(suite::transitions::receipt_concept_born, suite::cash_concept_of_receipt);
      if (row.importe > 0) row.importe = -row.importe;
      sql_.insert(static_cast<const CajasMovConceptos&>(row));
    }
  }

  suite::Context& context_;
  db::Sql& sql_;
  ExchangeReceipt& receipt_;
  Cbtes& cbt_;
  const CbtesTipos type_;
  const Clientes customer_;
  // Declared before rows_ because members are built in this order and rows_ is given it in the
  // constructor.
  std::string description_;
  suite::ReceiptRows rows_;
};

// Refuses the first line with a bad amount or a repeated instalment. Voucher and instalment number
// form the key: 501/1 and 501/2 may go together, a second 501/1 may not.
void check_lines(const ExchangeReceipt& receipt) {
  std::set<std::pair<int, int>> taken;
  for (const AppliedInstalment& line : receipt.applied) {
    if (const auto refusal = refusal_of_amount(line)) throw Error(*refusal, "Error");
    require(taken.insert({line.origin.id_trans, line.origin.nro_cuota}).second,
            concat("La cuota ", line.origin.nro_cuota, " de ", line.origin.descripcion, " está aplicada dos veces."));
  }
}

// An entry with both totals at zero passes, since a receipt may be saved without one. A debit of
// 100 with no credit is refused.
void check_entry(const ExchangeReceipt& receipt) {
  const EntryTotals totals = entry_totals(receipt.voucher.entry);
  if (totals.debe.is_zero() && totals.haber.is_zero()) return;
  require(totals.balanced(), "El total del asiento no balancea.");
}

}  // namespace

void complete_exchange_receipt(suite::Context& context, ExchangeReceipt& receipt) {
  Cbtes& cbt = receipt.cbt();
  cbt.periodo_d = cbt.periodo_iva_d = cbt.fecha_d;
  // Totals come first, because the concept below depends on the amount received.
  recalculate(receipt);
  const auto customer = context.sql.find_or_blank<Clientes>(cbt.id_cliente);
  // An entry is generated only for a customer with a sales account and only when none was typed,
  // so the user's own lines are never replaced.
  if (context.param_on("Cajas_Mov_Asientos") && customer.id_alias_cta_cont_venta != 0 &&
      receipt.voucher.entry.empty()) {
    generate_entry(context, receipt);
  }
  if (receipt.concepts.empty() && !receipt.received().is_zero()) generate_concept(context, receipt);
}

// The first failed rule throws and the later ones are not tried. The customer is found before its
// type is used for the permission.
void check_exchange_receipt(suite::Context& context, const ExchangeReceipt& receipt) {
  const Cbtes& cbt = receipt.cbt();
  require(cbt.id_cliente != suite::Cliente_Ocasional, "No se puede generar Recibos al Cliente 1");
  const auto customer = context.sql.find<Clientes>(cbt.id_cliente);
  require(customer.has_value() && cbt.id_cliente != 0, "Debe elegir el cliente.");
  if (suite::clientes_tipos_verificar_usu(context, customer->id_tipo_cli, suite::CustomerOperation::receipt) !=
      suite::Permission::granted) {
    throw Error("No tiene permisos para esta operación con este tipo de cliente / categoría.", "Error");
  }
  const auto type = context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte);
  require(suite::words_of(type).is_receipt, "Debe elegir un tipo de recibo.");
  require(!suite::words_of(type).numbering.is_by_hand() || cbt.comprobante_nro != 0,
          "Debe ingresar el número del recibo.");
  // The writer divides by this rate, so it must be above zero.
  require(cbt.cotizacion > 0, "Debe ingresar la cotización.");
  check_lines(receipt);

  const Date closed = context.param("Fecha_Cierre_Cont").date();
  // The date may be the closing date itself or today, but not earlier than the one or later than
  // the other.
  require(!cbt.fecha_d.empty() && cbt.fecha_d <= today() && !(cbt.fecha_d < closed),
          "La fecha del Recibo no es correcta. Verifíquela.");
  require(
      !context.param_on("OP_Pedir_Caja") || suite::is_cash_period_open(context.sql, receipt.voucher.id_periodo_caja),
      "Debe elegir una caja abierta.");

  // With rows of values, what was received must reach the amount to collect: 900 against 1000 is
  // refused. Without them, only a receipt that received nothing while something is to be collected
  // is refused.
  const Decimal to_collect = receipt.to_collect();
  const bool paid_enough = receipt.voucher.values.empty() ? !(receipt.received().is_zero() && to_collect > 0)
                                                          : receipt.received() >= to_collect;
  require(paid_enough, "El total en Forma de Pago debe ser mayor o igual a " + show(to_collect, "n-12.2"));
  require(!receipt.applied.empty() || !receipt.received().is_zero() || !receipt.withheld().is_zero(),
          "El recibo no tiene importe.");
  // Compared without sign, because concepts may be entered as positive or negative.
  require(receipt.concepts_total().abs() == receipt.received(),
          "El total en Forma de Pago debe ser igual a el total de los Conceptos");
  check_entry(receipt);
}

void check_exchange_receipt_entry(const ExchangeReceipt& receipt) { check_entry(receipt); }

// Answers false for an entry with no amounts, so the user is not asked about a receipt without
// one.
bool entry_disagrees(const ExchangeReceipt& receipt) {
  const EntryTotals totals = entry_totals(receipt.voucher.entry);
  if (totals.debe.is_zero() && totals.haber.is_zero()) return false;
  return Money(receipt.credited()) != totals.debe;
}

int save_exchange_receipt(suite::Context& context, const ExchangeReceipt& receipt) {
  check_exchange_receipt(context, receipt);
  // The writer drops empty withholdings, turns the sign of concepts and adds lines, so it works on
  // a copy and a failed save leaves the form's receipt intact.
  ExchangeReceipt saved = receipt;
  suite::save_voucher(context, saved, [&](ExchangeReceipt& copy) {
    return suite::SaveCommit{.new_id_trans = ExchangeReceiptWriter(context, copy).write()};
  });
  return saved.cbt().id_trans;
}

void save_exchange_receipt_entry(suite::Context& context, const ExchangeReceipt& receipt) {
  check_exchange_receipt_entry(receipt);
  ExchangeReceipt saved = receipt;
  suite::save_voucher(context, saved, [&](ExchangeReceipt& copy) {
    const int id_trans = copy.cbt().id_trans;
    // The header is locked first, so two corrections of the same receipt cannot mix their lines.
    lock_header(context.sql, id_trans);
    // The old lines go before the new ones are inserted, because these take the same item numbers
    // again from 1.
    context.sql.remove_where<CbtesCtasContables>(col(&CbtesCtasContables::id_trans) == id_trans);
    for (int item = 1; EntryLine & line : copy.voucher.entry) {
      line.id_trans = id_trans;
      line.item = item++;
      context.sql.insert(static_cast<const CbtesCtasContables&>(line));
    }
    return suite::SaveCommit{};
  });
}

}  // namespace zelvor::sales
