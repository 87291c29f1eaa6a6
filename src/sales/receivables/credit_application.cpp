/*
 * Applies a credit with a negative balance to the customer's debits in the same currency. Entering
 * a customer opens a picker for the credit, and then the debits that it can settle are loaded as
 * pending. Applying a row gives it a rate and as much of the credit as is left; the clerk may then
 * lower the amount or change the rate. On accepting, the balance is read again and one transaction
 * links each debit to the credit, lowers the balances and writes the exchange differences, before
 * the result is compared with the balances expected.
 */
#include "sales/receivables/credit_application.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/receivables/application_window.h"
#include "suite/data/currencies.h"
#include "suite/data/instalment_balances.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/prompts.h"
#include "tables/cbtes.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"
#include "tables/clientes_ctacte.h"
#include "ui/queue_list.h"
#include "ui/screen.h"

namespace zelvor::sales {
namespace {

using RowColumn = ui::ListColumn<ApplicationRow>;

// The rows hold the instalments' date of issue, by which they are sorted; the credit shows the day it falls due.
std::vector<RowColumn> applied_columns() {
  // Unlike the pending columns, these show the rate at which the row is applied and the exchange
  // difference it leaves, both of which follow change_rate.
  return {{"Fecha", &ApplicationRow::fecha, "d6"},
          {"Descripción", &ApplicationRow::descripcion, "s35", 24},
          {"Cuota", &ApplicationRow::nro_cuota, "n-7B"},
          {"Mon.", &ApplicationRow::id_moneda, "s3"},
          {"Cotización", &ApplicationRow::cotizacion, "n-9.4"},
          {"Importe Mon. Corriente", &ApplicationRow::importe_mc, "n-17.2"},
          {"Importe Mon. Origen", &ApplicationRow::importe, "n-17.2"},
          {"Nueva Cotiz.", &ApplicationRow::cotizacion_nueva, "n-12.4"},
          {"Dif Cambio", &ApplicationRow::difcambio, "n-17.2"}};
}

// Options::totals keeps its default, so the total adds up the amounts in the instalments'
// currency. That is comparable with the credit's balance because load_pending admits only debits
// in the credit's own currency.
class CreditApplication : public ApplicationWindow {
 public:
  explicit CreditApplication(Context& ctx)
      : ApplicationWindow(ctx, "NC:Zelvor:Aplicar", "Zelvor: Aplicación de Notas de Crédito / Pagos a Cuenta",
                          pending_columns("n-17.2", "Fecha"), applied_columns(), {.reprices_taken_back = true}) {}

 private:
  // Both types are read before any voucher is chosen because write_difference passes on the two of
  // them.
  bool prime() override {
    tipo_dif_pos_ = context.param_text("Cbte_Dif_Cam_Pos_Zlv");
    tipo_dif_neg_ = context.param_text("Cbte_Dif_Cam_Neg_Zlv");
    return types_are_set(
        {{tipo_dif_pos_, "Debe configurar el tipo de comprobante para diferencias de cambio de zelvor (positivo)."},
         {tipo_dif_neg_, "Debe configurar el tipo de comprobante para diferencias de cambio de zelvor (negativo)."}});
  }

  // The displays are bound to members, so take_credit and sum_applied change what is shown by
  // assigning to them. The button for the amount only moves to the field; the change is made when
  // the field is accepted.
  ui::Layout layout() override {
    return Column{
        Form{customer_field(), date_field_of_generated("Fecha:")},
        Group{"Nota de Credito / Pago a Cuenta:",
              Row{Display{"?CLICTA:FECHA_VENCE_D", "Fecha Venc.:", chosen_.fecha_vence_d, "d6B"},
                  Display{"?CLICTA:DESCRIPCION", "", chosen_.descripcion}.width(30),
                  Display{"?CBT:COTIZACION", "Cotización:", credit_rate_, "n-12.4"},
                  Display{"?CLICTA:IMPORTE", "Importe:", chosen_.importe, "n-15.2"},
                  Display{"?CLICTA:SALDO", "Saldo:", chosen_.saldo, "n-15.2"}.emphasized()}},
        pending_control("Comprobantes Pendientes:"),
        Row{Button{"?APLICAR", "A&plicar", [this] { apply_selected(); }}.icon(Icon::next),
            Button{"?DESAPLICAR", "&Desaplic.", [this] { unapply_selected(); }}.icon(Icon::previous),
            Button{"?COTIZACION", "Co&tización", [this] { change_rate(); }},
            Button{"?CAMBIARIMPORTE", "Cambiar &Importe", [this] { window.select("?LOC:IMPORTE"); }},
            Entry{"?LOC:IMPORTE", "", importe_, "n-15.2"}.on_accepted([this] { change_amount(); }), Stretch{},
            Display{"?LOC:TOTAL", "Total Aplicado:", total_, "n-15.2"}.emphasized()},
        applied_control("Comprobantes a Aplicar:"),
        Check{"?LOC:GENERARDIF", "Generar Diferencias de Cambio cuando corresponda", generar_dif_},
        Buttons{ok_button("?OK", "&Aceptar"), cancel_button("?CANCEL", "&Cancelar")},
    };
  }

  // Cargar_Pendientes: the credit to apply, then the debits that it may settle.
  void customer_entered() override {
    // Without this check, each further validation of the same customer would open the picker
    // again.
    if (!customer_is_new()) return;
    if (id_cliente_ == 1) {
      context.screen.message("No se puede generar aplicaciones al Cliente 1", "Atencion");
      return;
    }
    // Credits are the instalments with a balance below zero; load_pending asks for the opposite
    // sign. The voucher type must also qualify by one of its two flags.
    const Condition credits = customers_of(context, "clientes_ctacte.id_cliente", id_cliente_) &&
                              suite::in_open_state(col(&ClientesCtacte::id_estado_cbte)) &&
                              col(&ClientesCtacte::saldo) < 0 &&
                              (col(&CbtesTipos::compromete_factura) == -1 || col(&CbtesTipos::compromete_recibos) == 1);
    ClientesCtacte chosen;
    if (!clientes_ctacte_elegirconfiltro(context, chosen, credits, "Elegir Comprobante a Aplicar")) {
      context.screen.message("Debe elegir una Nota de Crédito o Pago a Cuenta para poder realizar la aplicación",
                             "Atención");
      // The window has nothing to work on without a credit, so declining to choose one closes it.
      return close(RequestCancelled);
    }
    context.trace(concat("CLICTA:Id_Trans: ", chosen.id_trans, " CLICTA:Nro_Cuota: ", chosen.nro_cuota));
    // The credit must be taken first: load_pending filters by its currency, its unit and the
    // customer that take_credit sets.
    take_credit(chosen.id_trans, chosen.nro_cuota);
    load_pending();
  }

  // Reads the instalment and its voucher afresh by key; if either is gone, value() throws. A
  // missing voucher type is tolerated and leaves a blank one.
  void take_credit(int id_trans, int nro_cuota) {
    chosen_ = context.sql.find<ClientesCtacte>(id_trans, nro_cuota).value();
    credit_cbt_ = context.sql.find<Cbtes>(id_trans).value();
    credit_type_ = context.sql.find_or_blank<CbtesTipos>(credit_cbt_.id_tipo_cbte);
    credit_rate_ = credit_cbt_.cotizacion;
    // The customer becomes that of the credit's voucher and counts as loaded, so accepting the
    // field again does not start over.
    take_customer(credit_cbt_.id_cliente);
  }

  // Replaces both lists, so rows applied to an earlier credit are dropped. Debits qualify with an
  // open state on both the instalment and its voucher, and a type of the credit's unit; coalesce
  // lets a type with no unit match a blank one.
  void load_pending() {
    clear_lists();
    const Condition customers = customers_of(context, "clientes_ctacte.id_cliente", id_cliente_);
    pending_ = load_pending_rows(
        context,
        customers && col(&ClientesCtacte::id_moneda) == chosen_.id_moneda.str() &&
            suite::in_open_state(col(&ClientesCtacte::id_estado_cbte)) && col(&ClientesCtacte::saldo) > 0 &&
            Condition{"coalesce(cbtes_tipos.id_unid_negocio, '') = ?", {credit_type_.id_unid_negocio.str()}} &&
            suite::in_open_state(col(&Cbtes::id_estado_cbte)),
        {});
    // More than a reset of the total: it also turns the credit's balance positive. With -1000 left
    // as read, apply_selected would compute max(-1000 - 0, 0) and give every row nothing.
    sum_applied();
  }

  // With a credit of 1000 and debits of 600 and 700, the first pick takes min(600, 1000) = 600 and
  // the second min(700, 400) = 400. A third would be given 0; such rows stay in the list until
  // take_completed removes them.
  void apply_selected() override {
    const ApplicationRow* selected = pending_list_.selected();
    if (selected == nullptr) return;
    // Copied because move_to_applied erases the selected element.
    ApplicationRow row = *selected;
    // A credit in the national currency settles debits in it at their own rate, with no difference to ask about.
    const std::optional<Decimal> rate = suite::is_national_currency(context, chosen_.id_moneda.str())
                                            ? std::optional<Decimal>(row.cotizacion)
                                            : cotizacion_cargar(context, credit_rate_);
    // No rate given: the row stays pending, unchanged.
    if (!rate) return;
    row.cotizacion_nueva = *rate;
    // The earlier picks take their whole balance; the one that exhausts the credit takes what is left.
    row.importe = min(row.imp_original, max(chosen_.saldo - total_, 0));
    // Priced once both the rate and the amount are set, and before the row is moved, since the
    // sort in move_to_applied may place it anywhere.
    price_at_new_rate(row);
    move_to_applied(std::move(row));
    sum_applied();
  }

  // An amount can only be lowered; to raise it again the row is taken back and applied anew.
  void change_amount() {
    // Zero stands for an empty field, so accepting it untouched does nothing and needs no selected
    // row.
    if (importe_.is_zero()) return;
    ApplicationRow* row = applied_list_.selected();
    if (row == nullptr) {
      context.screen.message("Primero debe marcar un comprobante aplicado.", "Error");
      return;
    }
    if (importe_ < 0) {
      context.screen.beep();
      context.screen.message("El importe no puede ser inferior a 0 (cero).", "Error");
      return window.select("?LOC:IMPORTE");
    }
    // The limit is the amount the row has now, not its original one: a row lowered from 400 to 250
    // refuses 300 afterwards.
    if (importe_ > row->importe) {
      context.screen.message("No puede aplicar un importe mayor a: " + row->importe.to_string(), "Error");
      return window.select("?LOC:IMPORTE");
    }
    row->importe = importe_;
    // Taken: saving accepts the field again, which must not apply it a second time.
    importe_ = 0;
    price_at_new_rate(*row);
    sum_applied();
  }

  bool take_completed() override {
    // The constructor leaves the date blank unless the parameter is 0. With 1 the credit's own
    // date is used, though one typed by the clerk is kept.
    if (context.param_int("Apl_cbte_fec_Rec") == 1 && fecha_.empty()) fecha_ = credit_cbt_.fecha_d;
    if (applied_.empty()) {
      context.screen.message("Debe aplicar algún Comprobante.", "Error");
      return false;
    }
    // Read again because the balance may have changed since the credit was chosen. The stored
    // balance is negative, hence the absolute value.
    const std::optional<ClientesCtacte> credit = context.sql.find<ClientesCtacte>(chosen_.id_trans, chosen_.nro_cuota);
    if (!credit || total_ > credit->saldo.abs()) {
      context.screen.message("El Total Aplicado no debe superar el saldo del comprobante.", "Error");
      return false;
    }
    // Rows of zero apply nothing, and save would otherwise write links for them. Removing them
    // does not alter the total just checked.
    std::erase_if(applied_, [](const ApplicationRow& row) { return row.importe.is_zero(); });
    // The date is required only when a difference voucher will be written, which takes the option
    // checked and at least one row with a difference.
    if (fecha_.empty() && generar_dif_ &&
        std::ranges::any_of(applied_, [](const ApplicationRow& row) { return !row.difcambio.is_zero(); })) {
      context.screen.message("Debe ingresar la fecha de las diferencias de cambio.", "Error");
      window.select("?LOC:FECHA");
      return false;
    }
    return saved_by([this] { save(); });
  }

  void save() {
    db::Sql& sql = context.sql;
    db::Transaction transaction(sql);
    // The credit and all the debits are gathered and locked in a single call before anything is
    // written. Taking shared rows in one common order is what keeps two saves from each waiting
    // for the other.
    std::vector<std::pair<int, int>> instalments{{chosen_.id_trans, chosen_.nro_cuota}};
    for (const ApplicationRow& row : applied_) instalments.emplace_back(row.id_trans, row.nro_cuota);
    lock_in_order(sql, instalments);

    const suite::LockedInstalment credit = suite::lock_instalment(sql, chosen_.id_trans, chosen_.nro_cuota);
    // The customer was read when the credit was chosen. Throwing here leaves the save through
    // saved_by, which shows the text and keeps the window open.
    if (credit.instalment && credit.instalment->id_cliente != credit_cbt_.id_cliente) {
      throw Error("El comprobante a aplicar cambió de cliente desde otro puesto.");
    }
    Decimal total;
    std::vector<std::pair<ApplicationRow, Money>> expected;
    for (const ApplicationRow& row : applied_) {
      link_to_credit(row);
      const suite::LockedInstalment debit = suite::lock_instalment(sql, row.id_trans, row.nro_cuota);
      // The balance each debit is left with is kept beside its row, to be compared later in
      // balances_are.
      expected.emplace_back(row, suite::lower_instalment(sql, debit, row.importe, suite::OpenVoucherState::partly_paid,
                                                         {.leaves_difference = leaves_difference(row, generar_dif_)}));
      total += row.importe;
      if (generar_dif_ && !row.difcambio.is_zero()) write_difference(row);
    }
    // The credit is lowered once, by the sum of the rows as written, after all the debits. With
    // 600 and 400 applied, total is 1000.
    const Money rest = suite::lower_instalment(sql, credit, total, suite::OpenVoucherState::partly_paid);
    suite::keep_unapplied_rest(sql, chosen_.id_trans, chosen_.nro_cuota, rest);
    // The check is handed over as a function; it refers to rest and expected, which are locals of
    // this call.
    commit_application(context, transaction, [&] { return balances_are(rest, expected); });
  }

  // Whether the instalments stand as the save left them.
  bool balances_are(const Money& rest, const std::vector<std::pair<ApplicationRow, Money>>& expected) {
    // Reads the stored balance again, with a lock. A missing instalment counts as a balance of
    // zero, so it agrees only with an expected zero.
    const auto saldo = [this](int id_trans, int nro_cuota) {
      const std::optional<ClientesCtacte> row = context.sql.lock<ClientesCtacte>(id_trans, nro_cuota);
      return row ? Money(row->saldo) : Money();
    };
    // The credit is compared first, and one instalment that differs is enough to answer false.
    if (saldo(chosen_.id_trans, chosen_.nro_cuota) != rest) return false;
    return std::ranges::all_of(
        expected, [&](const auto& pair) { return saldo(pair.first.id_trans, pair.first.nro_cuota) == pair.second; });
  }

  // Grabar_Relacion_Aplicada: a second application of the same pair adds to the link.
  void link_to_credit(const ApplicationRow& row) {
    db::Sql& sql = context.sql;
    // The link's key is the debit's voucher and instalment followed by the credit's, the latter in
    // the columns ending in _d.
    if (const std::optional<CbtesAplica> link =
            sql.lock<CbtesAplica>(row.id_trans, row.nro_cuota, chosen_.id_trans, chosen_.nro_cuota)) {
      // The sum is done by the database on the stored amount: a link of 100 with 50 more becomes
      // 150. Its date stays that of the first application.
      sql.execute(
          "update cbtes_aplica set importe = importe + ? where id_trans = ? and item = ? and id_trans_d = ? and "
          "item_d = ?",
          row.importe, row.id_trans, row.nro_cuota, chosen_.id_trans, chosen_.nro_cuota);
      return;
    }
    sql.insert(CbtesAplica{.id_trans = row.id_trans,
                           .item = row.nro_cuota,
                           .id_trans_d = chosen_.id_trans,
                           .item_d = chosen_.nro_cuota,
                           .importe = row.importe,
                           .fecha = today()});
  }

  // The difference voucher copies the debit's header, as it stands now, and takes the credit's number.
  void write_difference(const ApplicationRow& row) {
    // If the debit's voucher is gone, value() throws and the save fails as a whole, before a
    // difference is written for it.
    const Cbtes debit = context.sql.find<Cbtes>(row.id_trans).value();
    const CbtesTipos type = context.sql.find_or_blank<CbtesTipos>(debit.id_tipo_cbte);
    // Both types are passed along with the amount as it is; the choice between them is not made
    // here.
    cbte_aplicar_difcambio(context,
                           {.id_trans = row.id_trans,
                            .nro_cuota = row.nro_cuota,
                            .tipo_cbte_pos = tipo_dif_pos_,
                            .tipo_cbte_neg = tipo_dif_neg_,
                            .fecha = fecha_,
                            .number = credit_cbt_.comprobante_nro,
                            .amount = row.difcambio,
                            .rate = Decimal(1)},
                           debit, type);
  }

  // The credit's voucher as it was when chosen. Saving relies on its customer, for the check
  // against changes, and on its number, for the differences.
  Cbtes credit_cbt_;
  CbtesTipos credit_type_;
  // Shown beside the credit and offered as the starting rate when one is asked for; the rate of
  // each row is kept in the row.
  Rate credit_rate_;
  Money importe_;
  std::string tipo_dif_pos_;
  std::string tipo_dif_neg_;
};

}  // namespace

void nc_zelvor_aplicar(suite::Context& context) { CreditApplication(context).run(); }

}  // namespace zelvor::sales
