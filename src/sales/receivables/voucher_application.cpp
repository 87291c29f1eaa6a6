/*
 * Writes an application voucher, or an exchange difference voucher, with its rows. Both kinds go
 * through write_application, which settles the number, lowers the applied instalment unless it
 * writes a difference, copies the applied header, and inserts the voucher, its line, its account
 * row and its link. A difference leaves the balances alone and adds an accounting entry instead.
 * The rows share the new transaction id, so it is taken before they are inserted.
 */
#include "sales/receivables/voucher_application.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/errors.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/accounting/accounts.h"
#include "suite/data/currencies.h"
#include "suite/data/instalment_balances.h"
#include "suite/data/numbering.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_ctas_contables.h"
#include "tables/cbtes_items.h"
#include "tables/clientes.h"

namespace zelvor::sales {
namespace {

// Invoices and debit notes are debits; credit notes, receipts and the types of neither kind are credits.
bool is_debit_side(const CbtesTipos& type) { return suite::words_of(type).is_debit(); }

// The applied voucher's kind chooses the application's type; a difference's sign chooses the difference's.
std::string application_type(const Application& application, const CbtesTipos& applied, bool difference) {
  // Stays empty when the applied type is neither is_invoice nor is_receipt, which ends in the
  // error below. A blank type given by the caller ends there too.
  std::string chosen;
  const suite::TypeWords words = suite::words_of(applied);
  if (difference) {
    if (words.is_invoice || words.is_receipt) {
      // A difference of 80 takes the positive type and one of -80 the negative; zero would fall to
      // the negative one.
      chosen = application.amount > 0 ? application.tipo_cbte_pos : application.tipo_cbte_neg;
    }
  } else if (words.is_invoice) {
    // is_invoice alone does not tell the side, so the second flag does: an invoice or debit note
    // takes the negative type, a credit note the positive one.
    chosen = words.is_invoice_or_debit_note ? application.tipo_cbte_neg : application.tipo_cbte_pos;
  } else if (words.is_receipt) {
    chosen = words.is_credit() ? application.tipo_cbte_pos : application.tipo_cbte_neg;
  }
  chosen = trim(chosen);
  if (chosen.empty()) {
    throw Error(concat("No se puede aplicar el comprobante ", application.id_trans,
                       ": no se sabe qué tipo de comprobante de aplicación generar para su tipo ",
                       trim(applied.id_tipo_cbte.str()), "."));
  }
  return chosen;
}

// A copy of the model's header, with nothing of its own but the amount.
Cbtes application_header(const Cbtes& model, const Application& application, const std::string& type) {
  // Fields not reset below stay the model's, such as the customer. That includes id_trans, the
  // number and the currency, which write_application has to replace before it inserts.
  Cbtes cbt = model;
  cbt.id_tipo_cbte = type;
  // The whole amount goes in as exempt and without its sign, which is kept in the account row.
  cbt.imp_exento = cbt.imp_total = application.amount.abs();
  cbt.imp_subtotal = cbt.imp_bonificacion = cbt.imp_descespecial = cbt.imp_nogravado = 0;
  cbt.imp_gravado = cbt.imp_gravado2 = cbt.imp_gravado3 = cbt.imp_iva = cbt.imp_iva2 = cbt.imp_iva3 = 0;
  cbt.imp_adicional1 = cbt.imp_adicional2 = cbt.imp_percep = cbt.saldo = 0;
  cbt.porc_bonificacion = cbt.porc_descespecial = 0;
  cbt.cantidad = 0;
  cbt.fecha_d = cbt.fecha_venc_d = cbt.periodo_iva_d = cbt.periodo_d = application.fecha;
  cbt.fecha_t = cbt.fecha_venc_t = cbt.periodo_iva_t = cbt.periodo_t = Time{};
  cbt.cotizacion = application.rate;
  transitions::born_fulfilled(cbt);
  cbt.flag_anulado = 0;
  return cbt;
}

// The customer against the difference account. A positive difference is credited to the customer here while its
// account row debits it, as the books have always kept it; an account that is not on file leaves its line out.
void write_difference_entry(suite::Context& context, const Cbtes& cbt, const Decimal& amount) {
  db::Sql& sql = context.sql;
  context.trace("Entro a Rutina: GENERAR_ASIENTO_DIFCAM");
  const auto post = [&](int item, int alias, bool debit) {
    const std::optional<suite::Account> account = suite::ctacont_buscarid(sql, Decimal(alias));
    // Returns from this lambda alone, so the other line is still posted.
    if (!account) return;
    sql.insert(CbtesCtasContables{.id_trans = cbt.id_trans,
                                  .item = item,
                                  .fecha_d = cbt.fecha_d,
                                  .id_cta_contable = account->id_cta_contable,
                                  .alias = concat(account->alias),
                                  .debe = debit ? amount.abs() : Decimal(0),
                                  .haber = debit ? Decimal(0) : amount.abs()});
  };
  const Clientes customer = sql.find_or_blank<Clientes>(cbt.id_cliente);
  // An amount of 150 gives the customer 150 in haber and CUENTA_DIF_CAMBIO 150 in debe; -150 gives
  // the customer 150 in debe and CTA_DIF_CAMBIO_NEG 150 in haber.
  post(1, customer.id_alias_cta_cont_venta, amount < 0);
  const int difference_account =
      amount > 0 ? context.param_int("CUENTA_DIF_CAMBIO") : context.param_int("CTA_DIF_CAMBIO_NEG");
  post(2, difference_account, amount > 0);
  context.trace("Salio de Ruitna: GENERAR_ASIENTO_DIFCAM");
}

// Holds references, so both objects must outlive the call that receives it.
struct Model {
  const Cbtes& cbt;
  const CbtesTipos& type;
};

// A null difference_of means an ordinary application. Otherwise the header comes from the given
// model, no instalment is locked or lowered, and written.left keeps its default.
// links_from_applied makes the link start at the applied voucher whichever side the new type is
// on.
ApplicationVoucher write_application(suite::Context& context, const Application& application,
                                     const Model* difference_of, bool links_from_applied) {
  db::Sql& sql = context.sql;
  const bool difference = difference_of != nullptr;
  if (application.rate <= 0) throw Error("La cotización de la aplicación debe ser mayor que cero.");

  // Every application numbers before it locks what it applies to, as every save takes its counter first.
  const int number = application.number != 0
                         ? application.number
                         : next_application_number(context, application.tipo_cbte_pos, application.tipo_cbte_neg);

  Cbtes applied;
  CbtesTipos applied_type;
  std::string currency;
  Money left;
  if (difference) {
    applied = difference_of->cbt;
    applied_type = difference_of->type;
    currency = suite::national_currency(context);
  } else {
    const suite::LockedInstalment locked = suite::lock_instalment(sql, application.id_trans, application.nro_cuota);
    if (!locked.instalment) throw Error("Error al leer de nuevo la cta.cte. La cuota ya no existe.");
    if (!locked.voucher) throw Error("Error al leer el cbte. El comprobante ya no existe.");
    applied_type = sql.find_or_blank<CbtesTipos>(locked.voucher->id_tipo_cbte);
    // A voucher whose other instalment still awaits its exchange difference is not fulfilled yet.
    left = suite::lower_instalment(sql, locked, application.amount, suite::OpenVoucherState::kept,
                                   {.leaves_difference = application.leaves_difference, .keeps_voucher_state = true});
    // lower_instalment was told to keep the voucher's state, so it is this call that decides
    // whether the voucher is now fulfilled.
    suite::fulfil_if_settled(sql, application.id_trans);
    // Read again after both updates, so the header is copied from the row as it now stands.
    applied = sql.find<Cbtes>(application.id_trans).value();
    currency = locked.instalment->id_moneda.str();
  }

  ApplicationVoucher written;
  written.left = left;
  Cbtes& cbt = written.cbt;
  // application_type can throw here, after the instalment was lowered; the caller's rollback
  // restores it.
  cbt = application_header(applied, application, application_type(application, applied_type, difference));
  cbt.id_moneda = currency;
  cbt.comprobante_nro = number;
  written.type = sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte);
  // Needs the number and type set above; the same text goes to the transaction and to the account
  // row.
  const std::string description = suite::cbtes_descrip(cbt, written.type);
  // Dated the application's day, at midnight, as the voucher is.
  cbt.id_trans = suite::new_transaction_id(context, description, Timestamp{application.fecha, Time::midnight()});
  sql.insert(cbt, {col(&Cbtes::id_usuario)});
  sql.insert(CbtesItems{.id_trans = cbt.id_trans,
                        .item = 1,
                        .id_estado_cbte = transitions::fulfilled_row,
                        .precio_grav = application.amount.abs(),
                        .imp_gravado = application.amount.abs()});

  const bool debit = is_debit_side(written.type);
  ClientesCtacte& row = written.instalment;
  row.id_trans = cbt.id_trans;
  row.nro_cuota = 1;
  row.id_cliente = cbt.id_cliente;
  row.fecha_d = row.fecha_vence_d = application.fecha;
  row.descripcion = description;
  row.id_moneda = cbt.id_moneda;
  // Applying 300 with a credit type writes -300, and with a debit type 300. A difference keeps its
  // own sign, whatever its type.
  row.importe = difference ? application.amount : application.amount.abs() * (debit ? 1 : -1);
  row.saldo = 0;
  transitions::born_fulfilled(row);
  sql.insert(row);

  if (difference) write_difference_entry(context, cbt, application.amount);

  // The applied side names its own instalment, so that undoing the application gives back to the right one.
  CbtesAplica link{.id_trans = application.id_trans,
                   .item = application.nro_cuota,
                   .id_trans_d = cbt.id_trans,
                   .item_d = 1,
                   .importe = application.amount.abs(),
                   .fecha = application.fecha};
  // Unless told otherwise, the debit side comes first in the link. Applying to instalment 2 of
  // invoice 10 with credit voucher 55 links 10/2 to 55/1; applying to instalment 1 of receipt 20
  // with debit voucher 56 links 56/1 to 20/1.
  if (!links_from_applied && debit) {
    link = {.id_trans = cbt.id_trans,
            .item = 1,
            .id_trans_d = application.id_trans,
            .item_d = application.nro_cuota,
            .importe = application.amount.abs(),
            .fecha = application.fecha};
  }
  sql.insert(link);
  return written;
}

}  // namespace

int next_application_number(suite::Context& context, std::string_view positive, std::string_view negative) {
  std::vector<std::string> types{trim(positive), trim(negative)};
  // Sorted so that the two types are locked in the same order however the caller passes them; two
  // saves with the pair swapped could otherwise block each other.
  std::ranges::sort(types);
  for (const std::string& type : types) {
    if (!context.sql.lock<CbtesTipos>(type)) {
      throw Error(concat("No existe el tipo de comprobante de aplicación ", type, "."));
    }
  }
  // Has to follow the locks, or two saves could read the same maximum. Highest numbers of 41 and
  // 57 give 58, and two types without vouchers give 1.
  return context.sql.value<int>("select coalesce(max(comprobante_nro), 0) from cbtes where id_tipo_cbte in (?, ?)",
                                types[0], types[1]) +
         1;
}

ApplicationVoucher cbte_aplicar(suite::Context& context, const Application& application) {
  return write_application(context, application, nullptr, false);
}

ApplicationVoucher cbte_aplicar_difcambio(suite::Context& context, const Application& application, const Cbtes& model,
                                          const CbtesTipos& model_type) {
  const Model given{model, model_type};
  return write_application(context, application, &given, true);
}

namespace {

Application exported(int id_trans, int nro_cuota, std::string pos, std::string neg, Date fecha, int number,
                     const Decimal& amount, const Decimal& rate) {
  // leaves_difference is not set and stays false, so the exported routines cannot ask for a
  // difference to be left waiting.
  return {.id_trans = id_trans,
          .nro_cuota = nro_cuota,
          .tipo_cbte_pos = std::move(pos),
          .tipo_cbte_neg = std::move(neg),
          .fecha = fecha,
          .number = number,
          .amount = amount,
          .rate = rate};
}

void run_exported(suite::Context& context, const Application& application, bool difference, bool links_from_applied) {
  if (!difference) {
    write_application(context, application, nullptr, links_from_applied);
    return;
  }
  // The applied voucher itself serves as the model, so it has to exist. The Model below refers to
  // these two locals, which live until the call returns.
  const std::optional<Cbtes> model = context.sql.find<Cbtes>(application.id_trans);
  if (!model) throw Error(concat("Error al leer el cbte. ", application.id_trans, ": no existe."));
  const CbtesTipos type = context.sql.find_or_blank<CbtesTipos>(model->id_tipo_cbte);
  const Model given{*model, type};
  write_application(context, application, &given, links_from_applied);
}

}  // namespace

// The link has its debit side first, for a difference as well.
void cbte_aplicar_export(suite::Context& context, int id_trans, int nro_cuota, std::string tipo_cbte_pos,
                         std::string tipo_cbte_neg, Date fecha, int number, Decimal amount, Decimal rate,
                         int es_dif_cambio) {
  run_exported(
      context,
      exported(id_trans, nro_cuota, std::move(tipo_cbte_pos), std::move(tipo_cbte_neg), fecha, number, amount, rate),
      es_dif_cambio != 0, false);
}

// Differs from the routine above in the link alone, which runs from the applied voucher even when
// the new type is a debit. es_dif_cambio still decides the kind: 0 makes an ordinary application
// that lowers the instalment.
void cbte_aplicar_difcambio_export(suite::Context& context, int id_trans, int nro_cuota, std::string tipo_cbte_pos,
                                   std::string tipo_cbte_neg, Date fecha, int number, Decimal amount, Decimal rate,
                                   int es_dif_cambio) {
  run_exported(
      context,
      exported(id_trans, nro_cuota, std::move(tipo_cbte_pos), std::move(tipo_cbte_neg), fecha, number, amount, rate),
      es_dif_cambio != 0, true);
}

}  // namespace zelvor::sales
