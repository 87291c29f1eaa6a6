/*
 * Does what follows the commit of a sale, and moves the stock of its components with a voucher of
 * its own. run() wraps each step in after_commit, so one that fails does not keep the next from
 * being tried. The order matters: the type's procedure and the printing come before the step that
 * fulfils a cash sale, and the collection tells whether the sale was voided before credits and
 * components follow. The steps share the sale's header by reference, so the caller sees what they
 * change in it.
 */
#include "sales/pos/after_sale.h"

#include "runtime/concat.h"
#include "sales/pos/pos_save.h"
#include "sales/voucher_dialogs/invoice_collection.h"
#include "sales/voucher_forms/after_commit.h"
#include "sales/voucher_rules/financing_credit.h"
#include "sales/voucher_rules/save_invoice.h"
#include "sales/voucher_rules/save_step.h"
#include "sales/voucher_rules/transitions.h"
#include "sales/voucher_rules/voucher_number.h"
#include "sales/voucher_rules/voucher_rows.h"
#include "suite/sales_reports/invoice_prints.h"
#include "tables/cbtes_aplica.h"
#include "tables/productos.h"

namespace zelvor::sales {
namespace {

class AfterSale {
 public:
  AfterSale(suite::Context& context, Voucher& sale, const AfterSaleOptions& options)
      : context_(context), sale_(sale), options_(options) {}

  void run() {
    attempt([this] {
      if (options_.is_new) ejecutar_sp_tipo(context_, sale_);
    });
    attempt([this] { print(); });
    attempt([this] { fulfil_cash_sale(); });
    // A changed sale stops here: its collection, credits and stock movement belong to the first
    // save and would otherwise be made twice.
    if (!options_.is_new) return;
    attempt([this] {
      // voided_ stays false for a cash sale, and also when the collection throws, so the later
      // steps still run then.
      if (!sale_.is_cash()) voided_ = collect_invoice(context_, cbt_);
    });
    // A sale that the clerk voided leaves nothing behind it.
    if (voided_) return;
    attempt([this] { grant_financing_credits(); });
    attempt([this] { move_components(context_, sale_); });
  }

 private:
  void attempt(const std::function<void()>& step) { after_commit(context_, cbt_.id_trans, step); }

  // One that waits for its electronic authorisation is printed once it has it.
  void print() {
    if (!options_.imprimir || cbt_.id_estado_cbte == suite::Est_Cbte_Pend_Autoriz) return;
    facturas_imprimir(context_, cbt_.id_trans, suite::Printing::on_save);
    context_.trace(concat("Vuelta de Facturas Imprimir, glo:evento: ", context_.handover.evento));
    // The printing got only the id, so what it stored is not in cbt_ yet. Reading the row again
    // brings it in for the next print and for fulfil_cash_sale; if no row is found, the header in
    // memory stays.
    cbt_ = context_.sql.find<Cbtes>(cbt_.id_trans).value_or(cbt_);
    fac_cred_imprimir_after(context_, cbt_, sale_.type.letra.str(), suite::CreditInvoiceLetters::all_but_export);
  }

  // The type's procedure and the printing may leave a cash sale as pending.
  void fulfil_cash_sale() {
    if (sale_.is_cash()) take_and_store(context_.sql, transitions::fulfil_cash_sale, cbt_, suite::Est_Cbte_Cumplido);
  }

  // The credit collects what the financing owes, so the sale's values stop counting as held.
  void grant_financing_credits() {
    for (const suite::PaymentValue& value : sale_.values) {
      if (needs_financing_credit(context_.sql, value)) {
        credito_automatico(context_, sale_, value, cbt_.id_trans, FinancingTerms::every_30_days);
      }
    }
  }

  suite::Context& context_;
  Voucher& sale_;
  Cbtes& cbt_ = sale_.cbt;
  const AfterSaleOptions& options_;
  bool voided_ = false;
};

// Each component, with those of its own formula after it, level by level.
std::vector<Component> expanded(db::Sql& sql, std::vector<Component> components) {
  constexpr std::size_t most_components = 10'000;
  // The size limit ends a formula that contains itself. It is tested before each expansion, so the
  // last one may carry the list past it.
  for (std::size_t at = 0; at < components.size() && components.size() < most_components; ++at) {
    Voucher part;
    part.lines.push_back({});
    part.lines.back().id_producto = components[at].id_producto;
    part.lines.back().cantidad = components[at].cantidad;
    // Appending may move the vector's storage, which is why the loop goes by index and copies the
    // component into `part` first. A component of quantity 2 is asked about as a sold line of 2.
    for (Component& inner : components_to_move(sql, part)) components.push_back(std::move(inner));
  }
  return components;
}

}  // namespace

void finish_saved_sale(suite::Context& context, Voucher& sale, const AfterSaleOptions& options) {
  AfterSale(context, sale, options).run();
}

int move_components(suite::Context& context, const Voucher& sale) {
  db::Sql& sql = context.sql;
  const std::vector<Component> components = expanded(sql, components_to_move(sql, sale));
  // Answered before the stock type is looked up, so a sale without components does not need that
  // type to exist.
  if (components.empty()) return 0;

  constexpr std::string_view failure = "Error al intentar agregar Cbte Financiera";
  Voucher movement{.cbt = sql.find<Cbtes>(sale.cbt.id_trans).value_or(sale.cbt)};
  const std::string type = context.param_text(sale.sign() == -1 ? "STOCK_Cbte_ING" : "STOCK_Cbte_EGR");
  if (!set_voucher_type(sql, movement, type)) {
    throw Error(concat(failure, "|No existe el tipo de comprobante \"", type, "\"."));
  }
  Cbtes& cbt = movement.cbt;
  // The header began as a copy of the sale's, so its amounts are cleared: this voucher moves goods
  // and must not count the sale's money again.
  for (Money* amount : {&cbt.imp_subtotal, &cbt.imp_bonificacion, &cbt.imp_descespecial, &cbt.imp_nogravado,
                        &cbt.imp_gravado, &cbt.imp_gravado2, &cbt.imp_gravado3, &cbt.imp_iva2, &cbt.imp_iva3,
                        &cbt.imp_exento, &cbt.imp_percep, &cbt.imp_total, &cbt.saldo}) {
    *amount = 0;
  }
  cbt.imp_iva = 0;
  cbt.fecha_venc_d = {};
  cbt.id_cond_pago = 0;
  cbt.observacion.clear();
  cbt.cantidad = 0;
  // A number of its own, and born pending, as every voucher derived from a sale; its lines are fulfilled.
  cbt.cbte_grupo = 1;
  transitions::born_pending(cbt);

  return save_step(failure, [&] {
    db::Transaction transaction(sql);
    // Until here cbt carries the sale's id_trans, copied with its header. The header, the lines
    // and the link below need the movement's own.
    start_transaction_row(context, cbt, concat("Credito Automatico ", sale.cbt.comprobante_nro));
    number_new_voucher(context, movement, true);
    insert_header(sql, cbt);
    int item = 0;
    for (const Component& component : components) {
      // Counted before the product is looked up, so a missing product leaves a gap: with the
      // second of three missing, the lines are 1 and 3.
      ++item;
      const auto product = sql.find<Productos>(component.id_producto);
      if (!product) continue;
      CbtesItems line{.id_trans = cbt.id_trans, .item = item, .id_producto = product->id_producto};
      transitions::born_fulfilled(line);
      line.descripcion_producto = product->descripcion_detallada;
      line.cantidad = line.cantidad_saldo = component.cantidad;
      line.flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_approved);
      line.fecha_qa_d = cbt.fecha_d;
      sql.insert(line);
    }
    // Within the same transaction, so that no movement is stored without its link to the sale.
    sql.insert(CbtesAplica{.id_trans = sale.cbt.id_trans, .item = 1, .id_trans_d = cbt.id_trans, .item_d = 1});
    transaction.commit();
    return cbt.id_trans;
  });
}

}  // namespace zelvor::sales
