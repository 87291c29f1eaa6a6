#include "sales/receivables/account_unapplication.h"

#include <map>

#include "db/statement_text.h"
#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/receivables/account_log_window.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/instalment_balances.h"
#include "suite/data/security.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"

namespace zelvor::sales {
namespace {

// Vouchers that carry an account: invoices, debit and credit notes on credit, and receipts; the voucher as `c`, its
// type as `t`.
db::Condition account_voucher_as(std::string_view c, std::string_view t) {
  return suite::not_in_void_state(concat(c, ".id_estado_cbte")) &&
         ((suite::takes_the_invoice_side(t) && suite::not_paid_in_cash(c)) || suite::of_receipt_class(t));
}

// The vouchers of one pass (aliases c and t), as a join reached from its customers, and the condition with one bound
// id that picks those customers.
struct Pass {
  std::string vouchers;
  std::string customers;
  // The same condition of the voucher `d` at the other end of a link.
  std::string other_end;
  // In the group's pass a voucher of no amount keeps its balance and state.
  bool resets_empty_vouchers;
};

const Pass own_pass{"cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte", "c.id_cliente = ?",
                    "d.id_cliente = ?", true};
// The group's customers are read first, and each one's vouchers by its index; its id as a value, which the key of the
// customers does not find, keeps the database from walking every voucher to look up its customer.
const Pass group_pass{concat("clientes g join cbtes c on c.id_cliente = ", db::off_its_indexes("g.id_cliente"),
                             " join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"),
                      "g.id_cliente_ref = ?",
                      "exists (select 1 from clientes dg where dg.id_cliente = d.id_cliente and dg.id_cliente_ref = ?)",
                      false};

// Whether the pass rebuilds the voucher `c` of type `t` whole: its rows are deleted, its header is open again for its
// whole amount, and its one instalment is written anew. What an application gave back to its rows and header is then
// overwritten, and need not be written first.
db::Condition rebuilt_as(const Pass& pass, std::string_view c, std::string_view t) {
  const db::Condition rebuilt =
      account_voucher_as(c, t) && leaves_from(transitions::balance_follows, concat(c, ".id_estado_cbte"));
  return pass.resets_empty_vouchers ? rebuilt : rebuilt && db::Condition{concat(c, ".imp_total <> 0"), {}};
}

// Only the links between instalments of vouchers of the invoice and receipt classes: what items or orders draw on
// each other stays linked. Each link comes with whether the pass rebuilds the voucher at either end (1 or 0), as
// "origen" and "destino".
db::Condition links_of(const Pass& pass, int id_cliente) {
  const db::Condition origin = rebuilt_as(pass, "c", "t");
  const db::Condition other_end = rebuilt_as(pass, "d", "dt") && db::Condition{pass.other_end, {id_cliente}};
  const db::Condition both_take_the_account = suite::takes_the_account("t") && suite::takes_the_account("dt");
  Values values = origin.values;
  values.insert(values.end(), other_end.values.begin(), other_end.values.end());
  values.emplace_back(id_cliente);
  values.insert(values.end(), both_take_the_account.values.begin(), both_take_the_account.values.end());
  return {concat("select l.id_trans, l.item, l.id_trans_d, l.item_d, l.importe, iif(", origin.sql,
                 ", 1, 0) origen, iif(", other_end.sql,
                 ", 1, 0) destino from cbtes_aplica l"
                 " join ",
                 pass.vouchers,
                 " on c.id_trans = l.id_trans"
                 " join cbtes d on d.id_trans = l.id_trans_d join cbtes_tipos dt on dt.id_tipo_cbte = d.id_tipo_cbte"
                 " where l.id_trans <> 0 and ",
                 pass.customers, " and coalesce(l.cantidad, 0) = 0 and ", both_take_the_account.sql),
          std::move(values)};
}

// A link to a voucher that the pass leaves standing goes back through the step that receipts and voids undo their
// applications with, which gives its amount back to both ends.
void undo_links_to_vouchers_kept(db::Sql& sql, const Pass& pass, int id_cliente) {
  const db::Condition links = links_of(pass, id_cliente);
  const db::Rows found =
      sql.run(concat("select id_trans, item, id_trans_d, item_d, importe from (", links.sql,
                     ") where origen = 0 or destino = 0 order by id_trans, item, id_trans_d, item_d"),
              links.values)
          .rows;
  for (const db::Row& row : found) {
    CbtesAplica link;
    link.id_trans = row[0].integer();
    link.item = row[1].integer();
    link.id_trans_d = row[2].integer();
    link.item_d = row[3].integer();
    link.importe = row[4].as<Decimal>();
    suite::unapply(sql, link);
  }
}

// The links between vouchers that the pass rebuilds at both ends, in one statement, once their rows are gone: what
// they gave back would be overwritten, and the kept sums took them away with the rows.
void remove_links_between_rebuilt_vouchers(db::Sql& sql, const Pass& pass, int id_cliente) {
  const db::Condition links = links_of(pass, id_cliente);
  sql.run(concat("merge into cbtes_aplica a using (select id_trans, item, id_trans_d, item_d from (", links.sql,
                 ") where origen = 1 and destino = 1) v on a.id_trans = v.id_trans and a.item = v.item"
                 " and a.id_trans_d = v.id_trans_d and a.item_d = v.item_d when matched then delete"),
          links.values);
}

ClientesCtacte rebuilt_instalment(const Cbtes& cbt, const CbtesTipos& type) {
  const int sign = suite::words_of(type).account_sign();
  ClientesCtacte row;
  row.id_trans = cbt.id_trans;
  row.nro_cuota = 1;
  row.id_cliente = cbt.id_cliente;
  row.fecha_d = cbt.fecha_d;
  row.fecha_t = cbt.fecha_t;
  row.fecha_vence_d = cbt.fecha_venc_d;
  row.fecha_vence_t = cbt.fecha_venc_t;
  row.descripcion = suite::cbtes_descrip(cbt, type);
  row.importe = cbt.imp_total * sign;
  row.saldo = cbt.saldo * sign;
  take(transitions::row_as_its_voucher, row, Target{cbt.id_estado_cbte, suite::chosen::its_voucher});
  row.observacion = cbt.observacion.str();
  row.id_moneda = cbt.id_moneda;
  return row;
}

// The rows and vouchers that a pass changes are reached from the customer's vouchers, each by its key, so that the
// pass reads the customer's history alone, not every row of the company's: a condition "in (select ...)" would be
// asked of each row of the whole table. The vouchers' ids are given as values (+ 0), which no index finds, so that
// the database walks the customer's vouchers and looks up the rows of each rather than the other way round.
int unapply_pass(db::Sql& sql, const Pass& pass, int id_cliente) {
  undo_links_to_vouchers_kept(sql, pass, id_cliente);
  const db::Condition of_the_pass = db::Condition{pass.customers, {id_cliente}} && account_voucher_as("c", "t");
  // What a receipt left on account is its rebuilt instalment's open balance now.
  sql.run("merge into cbtes_aplica a using (select " + db::off_its_indexes("c.id_trans") + " id_trans from " +
              pass.vouchers + " where " + of_the_pass.sql +
              ") v on a.id_trans = 0 and a.id_trans_d = v.id_trans when matched then delete",
          of_the_pass.values);
  // An invoice awaiting its approval or authorisation stays so. The headers are written before their rows are
  // deleted, as every application locks the voucher first, then its instalments.
  reopen_unapplied(sql, pass.vouchers,
                   pass.resets_empty_vouchers ? of_the_pass : of_the_pass && db::Condition{"c.imp_total <> 0", {}});
  const db::Condition live_on_the_account =
      suite::not_in_void_state("c.id_estado_cbte") && suite::takes_the_account("t");
  Values values{id_cliente};
  values.insert(values.end(), live_on_the_account.values.begin(), live_on_the_account.values.end());
  sql.run(concat("merge into clientes_ctacte a using (select ", db::off_its_indexes("c.id_trans"), " id_trans from ",
                 pass.vouchers, " where ", pass.customers, " and ", live_on_the_account.sql,
                 ") v on a.id_trans = v.id_trans when matched then delete"),
          values);
  remove_links_between_rebuilt_vouchers(sql, pass, id_cliente);

  int rebuilt = 0;
  std::map<std::string, std::optional<CbtesTipos>> types;
  const db::Condition with_amount = of_the_pass && db::Condition{"c.imp_total <> 0", {}};
  const db::Rows selected =
      sql.run("select c.id_trans from " + pass.vouchers + " where " + with_amount.sql + " order by c.id_trans",
              with_amount.values)
          .rows;
  for (const db::Row& row : selected) {
    const std::optional<Cbtes> cbt = sql.find<Cbtes>(row[0].integer());
    if (!cbt) continue;
    auto [type, unread] = types.try_emplace(cbt->id_tipo_cbte.str());
    if (unread) type->second = sql.find<CbtesTipos>(cbt->id_tipo_cbte);
    if (!type->second) continue;
    sql.insert(rebuilt_instalment(*cbt, *type->second));
    ++rebuilt;
  }
  return rebuilt;
}

std::string log_line(const Clientes& cli, std::string_view what) {
  const Timestamp moment = now();
  return concat(Picture("d6").format(moment.date), " ", Picture("t4").format(moment.time), " ", what,
                " de Cuenta Corriente de Cliente (", cli.id_cliente, ") ", trim(cli.razon_social));
}

class AccountUnapplication : public AccountLogWindow {
 public:
  AccountUnapplication(Context& ctx, int id_cliente)
      : AccountLogWindow(ctx, "Clientes_CtaCte:DesAplicar", "Desaplicación Total de Cuenta Corriente de Cliente",
                         id_cliente) {}

 private:
  ui::Layout layout() override {
    return Column{
        customer_and_log(),
        Buttons{copy_button(),
                needs_right(right_total_unapplication,
                            Button{"?DESAPLICAR", "&Desaplicar", [this] { unapply(); }}.icon(Icon::accept)),
                close_button("?CANCELAR", "&Salir").icon(Icon::close)},
    };
  }

  void unapply() {
    if (id_cliente_ == 0) return window.select("?LOC:ID_CLIENTE");
    if (context.screen.ask("ATENCIÓN: Este proceso no se puede deshacer y cambia la información histórica de cobros "
                           "por producto servicio.|¿Esta seguro que desea desaplicar toda al cuenta corriente del "
                           "cliente seleccionado?",
                           "Confirmación de Operación", Icon::question, {"&Sí", "&No"}, 2) != 1) {
      return;
    }
    resultado_ = log_line(cli_, "Inicio de DesAplicación") + " \r\n---";
    window.display();
    try {
      unapply_account(context, id_cliente_);
    } catch (const std::exception& error) {
      resultado_ =
          concat(trim(resultado_), "\r\nError: ", error.what(), "\r\nNo se desaplicó la cuenta: quedó como estaba.");
      context.screen.message(concat("No se pudo desaplicar la cuenta corriente:|", error.what()), "Error", Icon::stop);
      return;
    }
    resultado_ = concat(trim(resultado_), "\r\n", log_line(cli_, "Fin de DesAplicación"));
  }
};

}  // namespace

int unapply_account(suite::Context& context, int id_cliente) {
  db::Sql& sql = context.sql;
  db::Transaction transaction(sql);
  int rebuilt = unapply_pass(sql, own_pass, id_cliente);
  if (context.param_int("Cli_Ref_CtaCte_Agrup") != 0) rebuilt += unapply_pass(sql, group_pass, id_cliente);
  transaction.commit();
  return rebuilt;
}

void clientes_ctacte_desaplicar(suite::Context& context, std::string id_cliente) {
  AccountUnapplication(context, Value(trim(id_cliente)).integer()).run();
}

}  // namespace zelvor::sales
