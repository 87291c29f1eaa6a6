/*
 * Checks a receipt and stores it as one voucher: header, a row, line and link for each debt
 * collected, any payment on account, the cash movement, the values and, where required, the
 * accounting entry. save_receipt runs the checks first and then hands save_voucher a function that
 * builds a ReceiptWriter on a copy of the receipt. The writer's steps share one header and one
 * description, so their order matters. Balances are not taken from the receipt as read, but from
 * the instalments once they are locked.
 */
#include "suite/sales_services/save_receipt.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "suite/accounting/accounts.h"
#include "suite/data/context.h"
#include "suite/data/currencies.h"
#include "suite/data/instalment_balances.h"
#include "suite/data/numbering.h"
#include "suite/data/periods.h"
#include "suite/data/security.h"
#include "suite/data/transitions.h"
#include "suite/data/voucher_save.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_services/receipt_rows.h"
#include "suite/treasury/cash_concept.h"
#include "suite/treasury/cash_periods.h"
#include "tables/cajas_mov_conceptos.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_ctas_contables.h"
#include "tables/cbtes_items.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"

namespace zelvor::suite {
namespace {

// An ordinary function, so both arguments are evaluated before it can throw. A condition that
// dereferences something needs an earlier call of its own to prove that it exists.
void require(bool condition, const std::string& refusal) {
  if (!condition) throw Error(refusal, "Atención");
}

// The rows of one receipt, written inside its transaction.
class ReceiptWriter {
 public:
  ReceiptWriter(Context& context, const Receipt& receipt)
      : context_(context),
        sql_(context.sql),
        receipt_(receipt),
        cbt_(receipt.cbt),
        type_(sql_.find_or_blank<CbtesTipos>(cbt_.id_tipo_cbte)),
        customer_(sql_.find_or_blank<Clientes>(cbt_.id_cliente)),
        rows_(sql_, cbt_, description_) {}

  // The number comes first because the description contains it and the transaction is inserted
  // with that description. The transaction id must follow number_receipt, which resets it to 0,
  // and precede every row that carries it. The voucher headers wait until all debts are collected,
  // since several instalments may belong to one voucher.
  int write() {
    description_ = number_receipt(context_, cbt_, type_);
    cbt_.id_trans = new_transaction_id(context_, description_);
    write_header();
    for (const Debt* debt : debts_in_lock_order()) collect(*debt);
    headers_.write(sql_);
    rows_.add_payment_on_account(cbt_.saldo);
    write_cash_movement();
    rows_.add_values(receipt_.values, receipt_.id_periodo_caja);
    if (needs_entry()) write_entry();
    return cbt_.id_trans;
  }

 private:
  void write_header() {
    cbt_.fecha_t = now().time;
    cbt_.periodo_d = cbt_.periodo_iva_d = cbt_.fecha_d;
    cbt_.destinatario = customer_.razon_social;
    cbt_.cuit = customer_.cuit;
    cbt_.id_iva = customer_.id_iva;
    cbt_.id_vendedor = customer_.id_vendedor;
    cbt_.id_cliente_ref = customer_.id_cliente_ref;
    cbt_.id_usuario = std::max(context_.user(), 0);
    // What was not used on debts is the receipt's own balance. With 900 collected and 100 on
    // account, the balance is 100 and the total 1000; write() later turns that balance into the
    // open credit row.
    cbt_.saldo = receipt_.on_account();
    cbt_.imp_total = cbt_.imp_gravado = receipt_.collected() + cbt_.saldo;
    take(transitions::receipt_by_balance, cbt_, state_of_balance(cbt_.saldo));
    sql_.insert(cbt_, {col(&Cbtes::id_cond_pago), col(&Cbtes::id_usuario)});
  }

  // Every receipt locks in the same order, so no two can wait for each other.
  std::vector<const Debt*> debts_in_lock_order() const {
    std::vector<const Debt*> debts;
    for (const Debt& debt : receipt_.debts) {
      // Debts shown in the receipt but not collected hold zero; they are neither locked nor given
      // a row.
      if (!debt.collected.is_zero()) debts.push_back(&debt);
    }
    std::ranges::sort(debts, {}, [](const Debt* debt) { return std::tie(debt->id_trans, debt->nro_cuota); });
    return debts;
  }

  void collect(const Debt& debt) {
    // Must come first: it throws when the debt has changed, and the line's state depends on what
    // is left of the instalment.
    const Money left = lower_balances(debt);
    // The same number identifies the account row, the receipt's line and the destination of the
    // link, so the three can be matched later.
    const int row = rows_.add_collected(debt.id_trans, debt.nro_cuota, debt.collected, cbt_.id_moneda);
    CbtesItems line{
        .id_trans = cbt_.id_trans, .item = row, .imp_gravado = debt.collected, .observacion = debt.descripcion};
    take(transitions::receipt_by_balance, line, state_of_balance(left));
    sql_.insert(line);
    sql_.insert(CbtesAplica{.id_trans = debt.id_trans,
                            .item = debt.nro_cuota,
                            .id_trans_d = cbt_.id_trans,
                            .item_d = row,
                            .importe = debt.collected});
  }

  // Of the instalment and of its voucher, as they stand under their locks. Answers what is left of the instalment.
  Money lower_balances(const Debt& debt) {
    // The locked records go straight into the subtraction, so no balance read earlier is written
    // back. The changed voucher header is gathered in headers_ rather than saved here.
    return lower_instalment(sql_, lock_collected(sql_, cbt_, debt, debt.collected), debt.collected.abs(),
                            OpenVoucherState::partly_paid, {}, &headers_);
  }

  void write_cash_movement() {
    const Money received = valores_totalizar(receipt_.values);
    rows_.add_cash_movement(received, receipt_.id_periodo_caja);
    sql_.insert(CajasMovConceptos{.id_trans = cbt_.id_trans,
                                  .item = 1,
                                  .id_concepto = cash_concept_of(context_, customer_),
                                  .importe = -received,
                                  .id_periodo_caja = receipt_.id_periodo_caja});
  }

  bool needs_entry() {
    // The type alone is enough. Otherwise both the parameter and an account alias on the customer
    // are needed.
    return type_.genera_asiento != 0 ||
           (context_.param_on("Cajas_Mov_Asientos") && customer_.id_alias_cta_cont_venta != 0);
  }

  // The values' accounts against the customer's, for what was received. Exchange differences have vouchers of their
  // own.
  void write_entry() {
    std::map<int, Money> received;
    // Values that share an account are merged into one line: 60 and 40 on the same alias give a
    // single debit of 100.
    for (const PaymentValue& value : receipt_.values) received[value.id_alias_cta_cont] += value.importe_mn;
    for (const auto& [alias, amount] : received) post(alias, amount, "una de las formas de pago");

    const bool foreign = cbt_.id_moneda != national_currency(context_) && customer_.id_alias_cta_cont_venta_ext != 0;
    post(foreign ? customer_.id_alias_cta_cont_venta_ext : customer_.id_alias_cta_cont_venta,
         -valores_totalizar(receipt_.values), "el cliente");
  }

  // A negative amount is a credit.
  void post(int alias, const Decimal& amount, std::string_view owner) {
    // Zero amounts leave before the account is looked up, so they neither need an account nor use
    // up a line number.
    if (amount.is_zero()) return;
    const std::optional<Account> account = ctacont_buscarid(sql_, alias);
    require(account.has_value(), concat("No se puede generar el asiento: ", owner, " no tiene cuenta contable."));
    sql_.insert(CbtesCtasContables{.id_trans = cbt_.id_trans,
                                   .item = ++entry_lines_,
                                   .fecha_d = cbt_.fecha_d,
                                   .id_cta_contable = account->id_cta_contable,
                                   .alias = concat(alias),
                                   .debe = max(amount, 0),
                                   .haber = max(-amount, 0)});
  }

  Context& context_;
  db::Sql& sql_;
  const Receipt& receipt_;
  // The writer's own copy, which receives number, id and totals. It stands before type_ and
  // customer_ because their initialisers read it.
  Cbtes cbt_;
  const CbtesTipos type_;
  const Clientes customer_;
  std::string description_;
  // Refers to cbt_ and description_ above, and so sees what write() puts into them after
  // construction.
  ReceiptRows rows_;
  // The collected vouchers, written once each after all their instalments.
  VoucherHeaders headers_;
  int entry_lines_ = 0;
};

void check_header(Context& context, const Receipt& receipt) {
  const Cbtes& cbt = receipt.cbt;
  // Uses find, not find_or_blank, so that an unknown customer is refused before its type is read
  // for the permission.
  const auto customer = context.sql.find<Clientes>(cbt.id_cliente);
  require(customer.has_value(), "Debe elegir el cliente.");
  require(
      clientes_tipos_verificar_usu(context, customer->id_tipo_cli, CustomerOperation::receipt) == Permission::granted,
      "No tiene permisos para esta operación con este tipo de cliente / categoría.");

  const auto type = context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte);
  require(words_of(type).is_receipt, "Debe elegir un tipo de recibo.");
  require(!words_of(type).numbering.is_by_hand() || cbt.comprobante_nro != 0, "Debe ingresar el número del recibo.");
  // An empty date or one in the future is refused without asking for the period.
  require(!cbt.fecha_d.empty() && cbt.fecha_d <= today() &&
              verif_cierre(context, cbt.fecha_d, cbt.fecha_d, 0, cbt.id_tipo_cbte) == Period::open,
          "La fecha del Recibo no es correcta. Verifíquela.");
  require(cbt.cotizacion > 0, "Debe ingresar la cotización.");
  require(is_cash_period_open(context.sql, receipt.id_periodo_caja), "Debe elegir una caja abierta.");
}

}  // namespace

void check_receipt(Context& context, const Receipt& receipt) {
  check_header(context, receipt);
  for (const Debt& debt : receipt.debts) {
    require(debt.collected >= 0, "El importe a cobrar no puede ser negativo.");
    // Uncollected debts may be in another currency, since the writer passes over them.
    require(debt.collected.is_zero() || debt.id_moneda == receipt.cbt.id_moneda,
            "Un recibo cancela cuotas de una sola moneda.");
  }
  // The total that the values would have to reach: with 80 in values and a shortfall of 20, the
  // message asks for 100.
  const Decimal needed = valores_totalizar(receipt.values) + receipt.shortfall();
  require(receipt.shortfall() <= 0, "El total en Forma de Pago debe ser mayor o igual a " + show(needed, "n-12.2"));
  // A receipt without debts is accepted if it leaves something on account.
  require(receipt.collected() + receipt.on_account() > 0, "El recibo no tiene importe.");
}

int save_receipt(Context& context, const Receipt& receipt) {
  check_receipt(context, receipt);
  Receipt saved = receipt;
  save_voucher(context, saved, [&](Receipt& copy) {
    // A new writer for each call, so row and entry numbers start again from 1.
    copy.cbt.id_trans = ReceiptWriter(context, copy).write();
    return SaveCommit{.new_id_trans = copy.cbt.id_trans};
  });
  return saved.cbt.id_trans;
}

}  // namespace zelvor::suite
