/*
 * Carries out what follows once an invoice has been saved: the type's procedure, the prints, the
 * electronic authorisation, coupons, financing credits and collection. The steps run in a fixed
 * order, each through after_commit, and share the voucher, which some of them change or read
 * again. A denied authorisation ends the run after the generated voucher is linked, so no
 * credential, coupon, credit or collection comes out of it.
 */
#include "sales/invoice_form/after_save.h"

#include "sales/voucher_forms/after_commit.h"

#include <algorithm>

#include "runtime/concat.h"
#include "sales/voucher_browse/electronic_authorisation.h"
#include "sales/voucher_dialogs/invoice_collection.h"
#include "sales/voucher_rules/financing_credit.h"
#include "sales/voucher_rules/save_invoice.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/application.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/invoice_prints.h"
#include "suite/sales_reports/slips.h"

namespace zelvor::sales {
namespace {

// PRO:FLAG_CREDENCIAL
enum Credential { horizontal = 11, vertical = 21, custom = 99 };

// These are printed once the tax agency has authorised them.
bool waits_for_tax_agency(int state) {
  constexpr int reported = 18;
  constexpr int being_authorised = 20;
  return state == Est_Cbte_Pend_Autoriz || state == reported || state == being_authorised;
}

// Lives only for one call of run. It holds references to the caller's state, so changes to the
// voucher are seen there as well.
class AfterSave {
 public:
  AfterSave(InvoiceState& state, const LineProducts& products) : state_(state), products_(products) {}

  void run() {
    attempt(&AfterSave::run_procedure_of_type);
    attempt(&AfterSave::print_quote_copies);
    attempt(&AfterSave::print);
    attempt(&AfterSave::authorise);
    attempt(&AfterSave::link_generated_voucher);
    // Tested after the link, because the type's procedure may already have made its voucher before
    // the denial and that one still needs its origin.
    if (denied_) return;
    context_.trace("Antes de Impresion de cbte");
    attempt(&AfterSave::print_credentials);
    context_.trace("Antes de Impresion de cbte");
    attempt(&AfterSave::issue_coupon);
    context_.trace("Antes de Genero Credito Financiera");
    attempt(&AfterSave::grant_financing_credits);
    context_.trace("Antes de Pregunto si desea abrir el recibo para concelarlo");
    attempt(&AfterSave::collect);
  }

 private:
  void attempt(void (AfterSave::*step)()) {
    after_commit(context_, cbt_.id_trans, [this, step] { (this->*step)(); });
  }

  void run_procedure_of_type() {
    // Only for a new invoice, so saving it again does not generate a second voucher. The cash sale
    // is settled on every save.
    if (state_.is_inserting()) generated_ = ejecutar_sp_tipo(context_, state_.voucher);
    fulfil_cash_sale();
  }

  // The type's procedure and the tax agency's client may leave a cash sale as pending.
  void fulfil_cash_sale() {
    if (state_.voucher.is_cash()) take_and_store(context_.sql, transitions::fulfil_cash_sale, cbt_, Est_Cbte_Cumplido);
  }

  void print_quote_copies() {
    const int copies = context_.param_int("IMPR_PRES_FACT");
    // With the parameter at 0 the loop does not run. At 2 it prints copies 1 and 2, and each is
    // also told the total.
    for (int copy = 1; copy <= copies; ++copy) presup_rpt(context_, cbt_.id_trans, copy, type_.impresion_texto, copies);
  }

  void print() {
    // A voucher that still awaits the tax agency is not printed here. authorise makes its PDF once
    // the authorisation is granted.
    if (!state_.imprimir || waits_for_tax_agency(cbt_.id_estado_cbte)) return;
    facturas_imprimir(context_, cbt_.id_trans, Printing::on_save);
    context_.trace(concat("Vuelta de Facturas Imprimir, glo:evento: ", context_.handover.evento));
    // Printing may have changed the stored voucher, and the steps after this one need its current
    // state. If it cannot be found, the copy in memory stays.
    cbt_ = context_.sql.find<Cbtes>(cbt_.id_trans).value_or(cbt_);
    fac_cred_imprimir_after(context_, cbt_, type_.letra.str(), suite::CreditInvoiceLetters::export_only);
  }

  // Three ways out: denied is noted for run, granted goes on to the PDF, and any other outcome
  // does nothing more.
  void authorise() {
    const Authorisation outcome = aprobador_electronico(context_, cbt_);
    denied_ = outcome == Authorisation::denied;
    if (outcome != Authorisation::granted) return;
    // Before the state is tested, since the authorisation may have left a cash sale pending. The
    // PDF is made for either state, pending or fulfilled.
    fulfil_cash_sale();
    if (cbt_.id_estado_cbte == Est_Cbte_Pendiente || cbt_.id_estado_cbte == Est_Cbte_Cumplido) {
      facturas_imprimir_pdf(context_, cbt_.id_trans);
    }
  }

  void link_generated_voucher() {
    // Zero when the invoice was not new or its type's procedure made no voucher.
    if (generated_ == 0) return;
    context_.sql.execute("update cbtes set cbte_nro_externo = ?, id_trans_origen = ? where id_trans = ?",
                         concat(cbt_.comprobante_nro), cbt_.id_trans, generated_);
  }

  void print_credentials() {
    if (!suite::words_of(type_).is_invoice_or_debit_note || !sells_credentials()) return;
    // Takes the lines whose product carries one of the three credential kinds and that have no
    // ticket recorded under their item number. A line with its ticket already recorded is
    // therefore not printed again when the invoice is saved once more.
    const db::Rows lines = context_.sql.rows(
        "select i.item, p.flag_credencial from cbtes_items i join productos p on p.id_producto = i.id_producto "
        "where i.id_trans = ? and p.flag_credencial in (?, ?, ?) and not exists "
        "(select 1 from cbtes_tickets t where t.id_trans = i.id_trans and t.ticket_nro = i.item) order by i.item",
        cbt_.id_trans, horizontal, vertical, custom);
    for (const db::Row& line : lines) {
      const int item = line[0].integer();
      const auto kind = line[1].as<Credential>();
      if (kind == horizontal) credencial_rpt(context_, cbt_.id_trans, item);
      if (kind == vertical) credencial_vertical_rpt(context_, cbt_.id_trans, item);
      if (kind == custom) print_custom_credential(item);
    }
  }

  // Only a voucher that sells a credential's product has lines to look for.
  bool sells_credentials() const {
    return std::ranges::any_of(products_.all(), [](const auto& entry) {
      const int kind = entry.second.flag_credencial;
      return kind == horizontal || kind == vertical || kind == custom;
    });
  }

  // A company that designs its own credential installs it as a procedure of this name.
  void print_custom_credential(int item) {
    const std::string procedure = "CREDENCIAL_PERSONAL";
    if (!context_.app.catalogue.find(procedure)) {
      return context_.screen.message("No se econtró el procedimiento " + procedure +
                                         " en los reportes personalizados"
                                         "|Procedure name cannot be resolved in a specified .DLL",
                                     "Error");
    }
    // The procedure is called by name and without arguments, so it finds its voucher and line in
    // the handover. Voucher 500 with item 2 gives "A.Id_Trans = 500 AND A.Item = 2". The id is set
    // back to 0 afterwards, so that it does not linger for a later procedure.
    context_.handover.id_trans = cbt_.id_trans;
    context_.handover.filtro = concat("A.Id_Trans = ", cbt_.id_trans, " AND A.Item = ", item);
    context_.trace(concat("GLO:ID_TRANS: ", cbt_.id_trans));
    context_.call(procedure);
    context_.handover.id_trans = 0;
  }

  void issue_coupon() {
    if (!state_.is_inserting() || context_.param_int("Generar_Cupon_Desc") != 1) return;
    const db::Rows answer = context_.sql.call("QP_CBTES_VOUCHER_GENERAR", {cbt_.id_trans});
    // The id is the first column of the first row. No rows, or a 0, means that there is no coupon
    // to print.
    const int coupon = answer.empty() ? 0 : answer.front().front().integer();
    // Generating and printing have separate parameters, so a coupon can exist without being
    // printed.
    if (coupon != 0 && context_.param_int("Imprimir_Cupon_Desc") == 1) cupon_descuento_rpt(context_, coupon);
  }

  void grant_financing_credits() {
    // Only on insertion, or each later save would grant the credits again.
    if (!state_.is_inserting()) return;
    for (const PaymentValue& value : state_.voucher.values) {
      if (needs_financing_credit(context_.sql, value)) {
        credito_automatico(context_, state_.voucher, value, state_.id_trans_orig_valor);
      }
    }
  }

  void collect() { collect_invoice(context_, cbt_); }

  // Must stay first, because the references below are initialised from it in order of declaration.
  InvoiceState& state_;
  const LineProducts& products_;
  Context& context_ = state_.context;
  Cbtes& cbt_ = state_.cbt;
  const CbtesTipos& type_ = state_.voucher.type;
  // The voucher that the type's procedure made from this one.
  int generated_ = 0;
  // Stays false unless authorise gets as far as an outcome, so the later steps run by default.
  bool denied_ = false;
};

}  // namespace

void finish_saved_invoice(InvoiceState& state, const LineProducts& products) { AfterSave(state, products).run(); }

}  // namespace zelvor::sales
