/*
 * Applies one national-currency voucher to a customer's instalments in other currencies, and books
 * the exchange differences that result. Choosing a voucher loads the pending rows; applying a row
 * asks for a new rate, prices it and moves it to the applied list, where its amounts can still be
 * changed. On acceptance the total is checked against the voucher's balance, and then all the
 * vouchers are written in one transaction that ends with a check of the stored balances and
 * states. Rows with nothing left open but their exchange difference follow their own path and need
 * no chosen voucher.
 */
#include "sales/receivables/currency_application.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/receivables/application_window.h"
#include "suite/data/currencies.h"
#include "suite/data/instalment_balances.h"
#include "suite/data/voucher_words.h"
#include "suite/lookups/prompts.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes_ctacte.h"
#include "ui/screen.h"

namespace zelvor::sales {
namespace {

using RowColumn = ui::ListColumn<ApplicationRow>;

// Here importe is in the instalment's own currency and importe_mc is its worth in national
// currency at cotizacion_nueva. The two must change together, as the amount and rate handlers
// below do.
std::vector<RowColumn> applied_columns() {
  return {{"Fecha Venc.", &ApplicationRow::fecha, "d6"},
          {"Descripción", &ApplicationRow::descripcion, "s35", 24},
          {"Cuota", &ApplicationRow::nro_cuota, "n-7B"},
          {"Mon.", &ApplicationRow::id_moneda, "s3"},
          {"Nueva Cotizacion", &ApplicationRow::cotizacion_nueva, "n-12.4"},
          {"Importe Mon. Corriente", &ApplicationRow::importe_mc, "n-17.2"},
          {"Importe Mon. Origen", &ApplicationRow::importe, "n-13.2"},
          {"Cotización Original", &ApplicationRow::cotizacion, "n-12.4"},
          {"Dif. de Cambio", &ApplicationRow::difcambio, "n-17.2"}};
}

std::string amount_text(const Decimal& amount) { return trim(Picture("n-12.2").format(amount)); }

// The total is summed over importe_mc because the chosen voucher is in national currency: only
// that column can be compared with its balance when rows of several currencies are applied.
class CurrencyApplication : public ApplicationWindow {
 public:
  explicit CurrencyApplication(Context& ctx)
      : ApplicationWindow(ctx, "NC:Zelvor:Aplicar:DifCambio", "Aplicación de Comprobantes de Diferentes Monedas",
                          pending_columns("n-13.2", "Fecha Venc."), applied_columns(),
                          {.totals = &ApplicationRow::importe_mc}) {}

 private:
  // The four types start from the parameters, each paired with the message that says which one to
  // configure. The settings tab edits these same members and save reads them, so a type typed
  // there is used for this application without touching the parameter here.
  bool prime() override {
    tipo_p_ = context.param_text("Apli_Zlvs_Pos");
    tipo_n_ = context.param_text("Apli_Zlvs_Neg");
    tipo_dif_pos_ = context.param_text("Cbte_Dif_Cam_Pos_Zlv");
    tipo_dif_neg_ = context.param_text("Cbte_Dif_Cam_Neg_Zlv");
    return types_are_set({
        {tipo_p_.str(), "Debe configurar el tipo de comprobante para aplicaciones de zelvor (positivo)."},
        {tipo_n_.str(), "Debe configurar el tipo de comprobante para aplicaciones de zelvor (negativo)."},
        {tipo_dif_pos_.str(),
         "Debe configurar el tipo de comprobante para diferencias de cambio de zelvor (positivo)."},
        {tipo_dif_neg_.str(),
         "Debe configurar el tipo de comprobante para diferencias de cambio de zelvor (negativo)."},
    });
  }

  ui::Layout layout() override {
    return Column{
        Form{customer_field(), date_field_of_generated("&Fecha:")},
        Sheet{"?SHEET1", general_tab(), settings_tab()},
        Buttons{ok_button("?OK", "&Aceptar"), cancel_button("?CANCEL", "Cancelar")},
    };
  }

  Tab general_tab() {
    return Tab{
        "&1) General",
        Group{"Nota de Credito / Pago a Cuenta:",
              Row{Button{"?ELEGIR", "&Elegir Comprobante a Aplicar", [this] { choose(); }}.icon(Icon::search),
                  Button{"?CARGAR", "Cargar Comprobantes Pendientes", [this] { load_pending(); }}.icon(Icon::refresh),
                  Display{"?LOC:ID_TRANS", "Transacción:", id_trans_, "n_10B"}, Stretch{}},
              Row{Display{"?CLICTA:FECHA_VENCE_D", "Vence:", chosen_.fecha_vence_d, "d6B"},
                  Display{"?CLICTA:DESCRIPCION", "", chosen_.descripcion}.width(30),
                  Display{"?CLICTA:ID_MONEDA", "Mon.:", chosen_.id_moneda},
                  Display{"?CLICTA:IMPORTE", "Importe:", chosen_.importe, "n-15.2"},
                  Display{"?CLICTA:SALDO", "Saldo:", chosen_.saldo, "n-15.2"}.emphasized()}},
        pending_control("Comprobantes &Pendientes:"),
        Row{Button{"?APLICAR", "A&plicar", [this] { apply_selected(); }}.icon(Icon::next),
            Button{"?DESAPLICAR", "&DesAplicar", [this] { unapply_selected(); }}.icon(Icon::previous),
            Button{"?COTIZACION", "&Cotización", [this] { change_rate(); }},
            Button{"?IMPORTE_MC", "Cambiar I&mporte de Moneda Corriente", [this] { change_national_amount(); }},
            Button{"?IMPORTE_MO", "Cambiar &Importe de Moneda de Origen", [this] { change_foreign_amount(); }},
            Stretch{}, Display{"?LOC:TOTAL", "Total Aplicado:", total_, "n-15.2"}.emphasized()},
        applied_control("Comprobantes a &Aplicar:")};
  }

  Tab settings_tab() {
    return Tab{"&2) Seteos",
               Group{"Tipos de Comprobantes de Aplicación a Generar:",
                     Row{Entry{"?LOC:ID_TIPO_CBTE_P", "Positivo:", tipo_p_}.upper_case(),
                         Entry{"?LOC:ID_TIPO_CBTE_N", "Negativo:", tipo_n_}.upper_case(), Stretch{}}},
               Group{"Tipo de Comprobantes de Diferencia de Cambio a Generar:",
                     Row{Entry{"?LOC:ID_TIPO_CBTE_DIF_POS", "Positivo:", tipo_dif_pos_}.upper_case(),
                         Entry{"?LOC:ID_TIPO_CBTE_DIF_NEG", "Negativo:", tipo_dif_neg_}.upper_case(), Stretch{}}},
               Check{"?LOC:GENERARDIF", "Generar Diferencias de Cambio cuando corresponda", generar_dif_}, Stretch{}};
  }

  // chosen_customer_ is the customer of the last voucher chosen, so entering that customer again
  // does not open the selection a second time.
  void customer_entered() override {
    if (customer_is_new() && id_cliente_ != chosen_customer_) choose();
  }

  // The national-currency instalment to apply.
  void choose() {
    if (id_cliente_ == 0) return;
    if (id_cliente_ == 1) {
      context.screen.message("No se puede generar aplicaciones para el Cliente 1", "Atencion");
      return;
    }
    const std::string unit = trim(context.glo.id_unid_negocio.get());
    // A balance of either sign qualifies, as it only has to differ from zero: the chosen voucher
    // may be a debit or a credit, and load_pending looks for the opposite sign. An empty business
    // unit lifts the filter on it.
    const Condition choosable = col(&ClientesCtacte::id_cliente) == id_cliente_ &&
                                col(&ClientesCtacte::id_moneda) == suite::national_currency(context) &&
                                (suite::of_invoice_side() || suite::of_crediting_receipts()) &&
                                suite::not_in_void_state(col(&ClientesCtacte::id_estado_cbte)) &&
                                col(&ClientesCtacte::saldo) != 0 &&
                                only_if(!unit.empty(), col(&CbtesTipos::id_unid_negocio) == unit);
    ClientesCtacte picked;
    if (!clientes_ctacte_elegirconfiltro(context, picked, choosable, "Elegir Comprobante a Aplicar")) {
      context.screen.message("Debe elegir una Nota de Crédito/Débito o Pago a Cuenta para poder realizar la aplicación",
                             "Atención");
      clear_lists();
      // Without a voucher to apply, what is left is the exchange differences that need none.
      chosen_ = {};
      chosen_cbt_ = {};
      chosen_type_ = {};
      // Zero is what sends load_pending down its branch without a voucher, so it has to be set
      // before the call.
      id_trans_ = 0;
      load_pending();
      return;
    }
    // The instalment and its voucher are kept separately: chosen_ gives the balance and instalment
    // number, chosen_cbt_ the customer and the rate at which save applies the total.
    chosen_ = picked;
    chosen_cbt_ = context.sql.find<Cbtes>(picked.id_trans).value();
    chosen_customer_ = chosen_cbt_.id_cliente;
    take_customer(chosen_customer_);
    id_trans_ = chosen_cbt_.id_trans;
    load_pending();
  }

  // The other currencies' instalments of the opposite sign, and those that their collection at another rate left
  // waiting for their exchange difference, which take nothing from the chosen voucher and so are offered whatever its
  // sign, or without one.
  void load_pending() {
    if (id_cliente_ == 0) return;
    // A zero balance in a state that is still partial marks such an instalment. It stops matching
    // once save has settled its difference, because the state is then Est_Cbte_Cumplido.
    const Condition awaits_difference =
        col(&ClientesCtacte::saldo) == 0 && col(&ClientesCtacte::id_estado_cbte) == Est_Cbte_Parcial;
    Condition condition;
    if (id_trans_ != 0) {
      chosen_cbt_ = context.sql.find<Cbtes>(id_trans_).value();
      // chosen_type_ is filled here and not in choose. Besides deciding the sign to look for, it
      // tells save whether the chosen voucher is a credit, so this must have run before saving.
      chosen_type_ = context.sql.find_or_blank<CbtesTipos>(chosen_cbt_.id_tipo_cbte);
      // With a debit chosen, the rows offered have an importe below zero; otherwise they have one
      // above zero. Rows that only await their difference pass with either sign.
      const bool looks_for_credits = suite::words_of(chosen_type_).is_debit();
      condition = col(&ClientesCtacte::id_cliente) == chosen_cbt_.id_cliente &&
                  col(&ClientesCtacte::id_moneda) != chosen_.id_moneda.str() &&
                  suite::in_open_state(col(&ClientesCtacte::id_estado_cbte)) &&
                  !(col(&ClientesCtacte::id_trans) == chosen_.id_trans &&
                    col(&ClientesCtacte::nro_cuota) == chosen_.nro_cuota) &&
                  ((looks_for_credits ? col(&ClientesCtacte::importe) < 0 : col(&ClientesCtacte::importe) > 0) ||
                   awaits_difference) &&
                  suite::in_open_state(col(&Cbtes::id_estado_cbte)) &&
                  Condition{"coalesce(cbtes_tipos.id_unid_negocio, '') = ?", {chosen_type_.id_unid_negocio.str()}};
    } else {
      // There is no voucher type to take the business unit from, so the session's unit is used. An
      // empty one means no filter here, whereas in the branch above an empty unit matches only
      // types without a unit.
      const std::string unit = trim(context.glo.id_unid_negocio.get());
      condition = col(&ClientesCtacte::id_cliente) == id_cliente_ &&
                  col(&ClientesCtacte::id_moneda) != suite::national_currency(context) && awaits_difference &&
                  suite::in_open_state(col(&Cbtes::id_estado_cbte)) &&
                  only_if(!unit.empty(), col(&CbtesTipos::id_unid_negocio) == unit);
    }
    context.trace(condition.sql);
    clear_lists();
    pending_ = load_pending_rows(context, condition, {.due_date = true, .keeps_its_rate = true});
    // The applied rows were cleared with the reload, so the total has to be summed again or it
    // would still show the earlier application.
    sum_applied();
  }

  // Works on a copy of the pending row, so cancelling the rate leaves the row where it was. Once
  // the rate is accepted the row is moved, and cancelling the amount that is asked next leaves it
  // applied at its full national amount.
  void apply_selected() override {
    const ApplicationRow* selected = pending_list_.selected();
    if (selected == nullptr) return;
    ApplicationRow row = *selected;
    // Of one that has nothing left open there is no rate nor amount to ask: only its difference is applied.
    if (awaits_difference_only(row)) {
      price_at_new_rate(row);
      move_to_applied(std::move(row));
      sum_applied();
      return;
    }
    const std::optional<Decimal> rate = cotizacion_cargar(context, row.cotizacion_nueva);
    if (!rate) return;
    row.cotizacion_nueva = *rate;
    // An instalment with 100 open, worth 1000 at its original rate, becomes 1200 at a new rate of
    // 12, and its exchange difference is 200.
    row.importe_mc = row.imp_original * row.cotizacion_nueva;
    row.difcambio = row.importe_mc - row.imp_original_mc;
    // The key is saved because row is moved from on the next step. It then finds the row in the
    // applied list, which must be selected before change_national_amount, since that works on the
    // selection.
    const int id_trans = row.id_trans;
    const int nro_cuota = row.nro_cuota;
    move_to_applied(std::move(row));
    sum_applied();
    const auto moved = std::ranges::find_if(applied_, [&](const ApplicationRow& applied) {
      return applied.id_trans == id_trans && applied.nro_cuota == nro_cuota;
    });
    applied_list_.select(static_cast<int>(moved - applied_.begin()));
    change_national_amount();
  }

  // Refuses an amount in the instalment's currency that is more than it has open, or less than nothing.
  bool refuses(const Money& importe, const ApplicationRow& row, const std::string& above) {
    std::string refusal;
    if (importe > row.imp_original) refusal = above;
    // Zero and exactly the open amount are both accepted. This test comes second, so its message
    // replaces the other if both apply.
    if (importe < 0) refusal = "El importe no puede ser inferior a 0 (cero).";
    if (refusal.empty()) return false;
    context.screen.beep();
    context.screen.message(refusal, "Error");
    return true;
  }

  // Keeps the new rate and derives the foreign amount from the national one. With a rate of 12,
  // entering 600 gives 50 in the instalment's currency; if those 50 were worth 500 at the original
  // rate, the difference is 100. The row is changed only after refuses has let the amount through,
  // so a refused entry leaves it intact.
  void change_national_amount() {
    ApplicationRow* row = applied_list_.selected();
    if (row == nullptr) return;
    const std::optional<Decimal> entered = importe_cargar(context, row->importe_mc);
    if (!entered) return;
    const Money importe_mc = *entered;
    const Money importe = importe_mc / row->cotizacion_nueva;
    if (refuses(importe, *row,
                concat("El importe resultante (", amount_text(importe), ") es superior al importe original (",
                       amount_text(row->imp_original), ")."))) {
      return;
    }
    row->importe_mc = importe_mc;
    row->importe = importe;
    row->difcambio = row->importe_mc - national_at_its_rate(*row);
    sum_applied();
  }

  // The reverse of change_national_amount: the foreign amount is what the user enters, and
  // price_at_new_rate works out the rest of the row from it. The entry is checked before the row
  // is touched.
  void change_foreign_amount() {
    ApplicationRow* row = applied_list_.selected();
    if (row == nullptr) return;
    const std::optional<Decimal> entered = importe_cargar(context, row->importe);
    if (!entered) return;
    const Money importe = *entered;
    if (refuses(importe, *row, "El importe no puede superar " + amount_text(row->imp_original))) return;
    row->importe = importe;
    price_at_new_rate(*row);
    sum_applied();
  }

  bool take_completed() override {
    // Has to come before the check for an empty date below, which would otherwise reject a date
    // that this parameter allows to be taken from the chosen voucher.
    if (context.param_int("Apl_cbte_fec_Rec") == 1 && fecha_.empty()) fecha_ = chosen_.fecha_d;
    // A total of zero is acceptable only when at least one applied row awaits just its difference
    // and the generation of differences is switched on; otherwise nothing would be written.
    const bool settles_differences = generar_dif_ && std::ranges::any_of(applied_, [](const ApplicationRow& row) {
                                       return awaits_difference_only(row);
                                     });
    if (total_.is_zero() && !settles_differences) {
      context.screen.message("Atención: debe ingresar el importe a Reaplicar", "Error de Aplicación");
      return false;
    }
    if (applied_.empty()) {
      context.screen.message("Debe aplicar algún Comprobante.", "Error");
      return false;
    }
    // The instalment is read again because its balance may have changed since it was chosen. The
    // comparison uses the absolute value, so a balance of -500 allows a total of up to 500. With a
    // zero total the voucher gives nothing, and neither its existence nor its balance matters.
    const std::optional<ClientesCtacte> chosen = context.sql.find<ClientesCtacte>(chosen_.id_trans, chosen_.nro_cuota);
    if (!total_.is_zero() && (!chosen || total_ > chosen->saldo.abs())) {
      context.screen.message("El Total Aplicado no debe superar el saldo del comprobante.", "Error");
      return false;
    }
    if (fecha_.empty()) {
      context.screen.message("Debe ingresar la fecha de los comprobantes a generar.", "Error");
      window.select("?LOC:FECHA");
      return false;
    }
    return saved_by([this] { save(); });
  }

  // Copies number_ and fecha_ into the application, so save must have drawn the number before the
  // first call.
  Application application_of(int id_trans, int nro_cuota, const Decimal& amount, const Decimal& rate) const {
    return {.id_trans = id_trans,
            .nro_cuota = nro_cuota,
            .tipo_cbte_pos = tipo_p_.str(),
            .tipo_cbte_neg = tipo_n_.str(),
            .fecha = fecha_,
            .number = number_,
            .amount = amount,
            .rate = rate};
  }

  // All under one number, in one transaction. The chosen voucher gives what its rows take, and nothing when they only
  // settle differences.
  void save() {
    db::Sql& sql = context.sql;
    db::Transaction transaction(sql);
    number_ = next_application_number(context, tipo_p_.str(), tipo_n_.str());
    // The chosen instalment is included only if it gives something. All the instalments are locked
    // together before the first voucher is written, rather than one by one as the loop reaches
    // them.
    std::vector<std::pair<int, int>> instalments;
    if (!total_.is_zero()) instalments.emplace_back(chosen_.id_trans, chosen_.nro_cuota);
    for (const ApplicationRow& row : applied_) instalments.emplace_back(row.id_trans, row.nro_cuota);
    lock_in_order(sql, instalments);

    // What the final check compares: expected pairs each applied instalment with the balance its
    // voucher reported, and settled lists those whose state must have become fulfilled.
    std::vector<std::pair<std::pair<int, int>, Money>> expected;
    std::vector<std::pair<int, int>> settled;
    // What is left of a credit stays on account.
    const auto keep_rest = [&](int id_trans, int nro_cuota, const ApplicationVoucher& written, bool is_credit) {
      expected.push_back({{id_trans, nro_cuota}, written.left});
      if (is_credit) suite::keep_unapplied_rest(sql, id_trans, nro_cuota, written.left);
    };
    // A foreign debit that is worth more now is owed the more; a foreign credit that is worth more settles the more,
    // which is owed the less.
    const auto book_difference = [&](const ApplicationRow& row, const Cbtes& model, const CbtesTipos& model_type) {
      // The difference is already in national currency, hence the rate of 1. A difcambio of 200 is
      // booked as 200 for a debit and as -200 for a credit. The difference types then replace the
      // application types that application_of fills in.
      Application difference =
          application_of(row.id_trans, row.nro_cuota, row.difcambio * (row.is_debit ? 1 : -1), Decimal(1));
      difference.tipo_cbte_pos = tipo_dif_pos_.str();
      difference.tipo_cbte_neg = tipo_dif_neg_.str();
      cbte_aplicar_difcambio(context, difference, model, model_type);
    };
    if (!total_.is_zero()) {
      const bool chosen_is_credit = suite::words_of(chosen_type_).is_credit();
      // The chosen voucher is applied once for the whole total, at its own rate, and not once for
      // each row.
      keep_rest(
          chosen_.id_trans, chosen_.nro_cuota,
          cbte_aplicar(context, application_of(chosen_.id_trans, chosen_.nro_cuota, total_, chosen_cbt_.cotizacion)),
          chosen_is_credit);
    }
    for (const ApplicationRow& row : applied_) {
      if (awaits_difference_only(row)) {
        // Nothing of it is applied: its own voucher is the difference's model, and the difference fulfils it.
        if (!generar_dif_) continue;
        // With no difference there is no voucher to write, but the instalment is still settled
        // below, or it would go on being offered as pending. With generation switched off, the row
        // is skipped above and stays waiting.
        if (!row.difcambio.is_zero()) {
          const Cbtes model = sql.find<Cbtes>(row.id_trans).value();
          book_difference(row, model, sql.find_or_blank<CbtesTipos>(model.id_tipo_cbte));
        }
        suite::settle_difference(sql, row.id_trans, row.nro_cuota);
        settled.emplace_back(row.id_trans, row.nro_cuota);
        continue;
      }
      // The amount goes in the instalment's own currency at the new rate, unlike the chosen
      // voucher's total, which is national.
      Application application = application_of(row.id_trans, row.nro_cuota, row.importe, row.cotizacion_nueva);
      // Must be set before cbte_aplicar, which receives the application with it.
      application.leaves_difference = leaves_difference(row, generar_dif_);
      const ApplicationVoucher written = cbte_aplicar(context, application);
      keep_rest(row.id_trans, row.nro_cuota, written, !row.is_debit);
      // Here the model for the difference is the application voucher just written, not the
      // instalment's own voucher as in the branch above.
      if (generar_dif_ && !row.difcambio.is_zero()) book_difference(row, written.cbt, written.type);
    }
    // The check handed over reads every instalment back and passes only if each balance and state
    // is the one recorded above. The expected balances were noted before the differences were
    // booked, so booking one must leave the instalment's balance alone. An instalment that is no
    // longer found is compared as a blank record.
    commit_application(context, transaction, [&] {
      const auto row = [&](const std::pair<int, int>& instalment) {
        return sql.lock<ClientesCtacte>(instalment.first, instalment.second).value_or(ClientesCtacte{});
      };
      return std::ranges::all_of(expected, [&](const auto& pair) { return row(pair.first).saldo == pair.second; }) &&
             std::ranges::all_of(
                 settled, [&](const auto& instalment) { return row(instalment).id_estado_cbte == Est_Cbte_Cumplido; });
    });
  }

  Text<4> tipo_p_;
  Text<4> tipo_n_;
  Text<4> tipo_dif_pos_;
  Text<4> tipo_dif_neg_;
  // Zero while no voucher is chosen; load_pending decides by it, not by chosen_.
  int id_trans_ = 0;
  int chosen_customer_ = 0;
  int number_ = 0;
  Cbtes chosen_cbt_;
  CbtesTipos chosen_type_;
};

}  // namespace

void nc_zelvor_aplicar_difcambio(suite::Context& context) { CurrencyApplication(context).run(); }

}  // namespace zelvor::sales
