/*
 * Turns a financed payment value into a second voucher that the customer owes in instalments. The
 * credit starts as a copy of the invoice's stored header and lines, then gets its own type,
 * amounts, state and due date. Header, rows, instalments and the withdrawal of the original values
 * are written in one transaction, so a failure on the way leaves none of them. The instalments are
 * built after the credit has been started and numbered, since they copy data from its header.
 */
#include "sales/voucher_rules/financing_credit.h"

#include "runtime/concat.h"
#include "sales/voucher_rules/instalments.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_number.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "suite/data/voucher_description.h"
#include "tables/valores_tarjetas_cred.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view failure = "Error al intentar agregar Cbte Financiera";

// The whole of the credit is exempt: the invoice has already charged the taxes.
void set_amounts(Cbtes& cbt, const Decimal& total) {
  cbt.imp_subtotal = cbt.imp_exento = cbt.imp_total = cbt.saldo = total;
  // The header is a copy of the invoice's, so any amount not cleared here would carry the
  // invoice's discounts and taxes into the credit.
  for (Money* amount :
       {&cbt.imp_descespecial, &cbt.imp_bonificacion, &cbt.imp_nogravado, &cbt.imp_gravado, &cbt.imp_gravado2,
        &cbt.imp_gravado3, &cbt.imp_iva2, &cbt.imp_iva3, &cbt.imp_adicional1, &cbt.imp_adicional2, &cbt.imp_percep}) {
    *amount = 0;
  }
  cbt.imp_iva = 0;
  cbt.cantidad = 0;
}

// A plan is agreed in national currency, and the credit is in the invoice's.
Money monthly_amount(const Voucher& voucher, const suite::PaymentValue& value) {
  // With an exchange rate of 1000, a monthly 50000 in national currency becomes 50 on an invoice
  // in another currency.
  return value.id_moneda == voucher.cbt.id_moneda ? value.imp_cuota.value() : value.imp_cuota / voucher.exchange_rate();
}

Voucher credit_for(suite::Context& context, const Voucher& invoice, const suite::PaymentValue& value) {
  // The stored header, since the printing may have numbered it.
  Voucher credit{.cbt = context.sql.find<Cbtes>(invoice.cbt.id_trans).value_or(invoice.cbt), .lines = invoice.lines};
  // An invoice whose sign is -1 takes the type meant for returns.
  const std::string type = context.param_text(invoice.sign() == -1 ? "CREDI_Tipo_DEV" : "CREDI_Tipo_Cbte");
  if (!set_voucher_type(context.sql, credit, type)) {
    throw Error(concat(failure, "|No existe el tipo de comprobante \"", type, "\"."));
  }
  Cbtes& cbt = credit.cbt;
  // The total comes from the plan and not from the invoice, so that it agrees with the
  // instalments: 6 of 1500 give 9000, whatever the invoice added up to.
  set_amounts(cbt, monthly_amount(credit, value) * value.cant_cuotas);
  cbt.cbte_grupo = 1;
  transitions::born_pending(cbt);
  cbt.fecha_venc_d = value.fecha_primer_vto;
  cbt.id_cond_pago = context.param_int("CREDI_COND_PAGO");
  cbt.observacion = value.descripcion;
  return credit;
}

// A day that the month lacks carries over into the next.
Date due_date(const suite::PaymentValue& value, int nro_cuota, FinancingTerms terms) {
  // From 10 March, the third instalment falls due 60 days later, on 9 May.
  if (terms == FinancingTerms::every_30_days) return value.fecha_primer_vto + 30 * (nro_cuota - 1);
  const Date month = value.fecha_primer_vto.plus_months(nro_cuota - 1);
  // From 10 March with dia_vto 15, the third falls due on 15 May. The value's day also moves the
  // first instalment, to 15 March.
  return month.empty() || value.dia_vto == 0 ? month : Date(month.year(), month.month(), value.dia_vto);
}

void add_instalments(Voucher& credit, const suite::PaymentValue& value, FinancingTerms terms) {
  const Money amount = monthly_amount(credit, value);
  // A zero amount gives no instalments, but the credit itself is still stored.
  if (amount.is_zero()) return;
  for (int number = 1; number <= value.cant_cuotas; ++number) {
    // The instalments carry the credit's sign, while the header's amounts are stored without it.
    Instalment row = new_instalment(credit.cbt, number, due_date(value, number, terms), amount * credit.sign());
    row.descripcion = suite::cbtes_descrip(credit.cbt, credit.type);
    credit.instalments.push_back(row);
  }
}

}  // namespace

bool needs_financing_credit(db::Sql& sql, const suite::PaymentValue& value) {
  // The type is tested first, so other kinds of value cost no read of the card.
  if (value.id_tipo_val != suite::Tipo_Val_Financiacion) return false;
  const auto card = sql.find_or_blank<ValoresTarjetasCred>(value.id_tarjeta);
  return card.flag_credito_auto == 1 && card.tipo_cupon == "F";
}

int credito_automatico(suite::Context& context, const Voucher& invoice, const suite::PaymentValue& value,
                       int id_trans_orig_valor, FinancingTerms terms) {
  return save_step(failure, [&] {
    db::Sql& sql = context.sql;
    // Built before the transaction opens, so a missing voucher type stops the save before anything
    // is written.
    Voucher credit = credit_for(context, invoice, value);

    db::Transaction transaction(sql);
    start_transaction_row(context, credit.cbt, concat("Credito Automatico ", credit.cbt.comprobante_nro));
    number_new_voucher(context, credit, true);
    add_instalments(credit, value, terms);
    insert_header(sql, credit.cbt);
    insert_rows(sql, credit);
    if (id_trans_orig_valor != 0) {
      suite::store_voucher_values_state(sql, suite::transitions::withdraw_value, id_trans_orig_valor,
                                        suite::value_withdrawn);
    }
    transaction.commit();
    return credit.cbt.id_trans;
  });
}

}  // namespace zelvor::sales
