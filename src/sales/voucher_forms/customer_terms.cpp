/*
 * Fills a voucher with the defaults that its customer, its sale condition and the user bring, and
 * tells the clerk what has to be known about the customer. The functions that fill write into the
 * `Cbtes` they are given and store nothing themselves. Those that warn read sums from the database
 * or take a text, and touch no voucher. The debt check is the one whose answer can stop the
 * caller.
 */
#include "sales/voucher_forms/customer_terms.h"

#include <algorithm>

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "tables/cbtes_cond_zlvs.h"
#include "tables/empresas_suc.h"

namespace zelvor::sales {
namespace {

using suite::Context;
using ui::Icon;

// Imported customers carry the word in place of a missing address.
std::string address(std::string_view stored) { return trim(stored) == "NULL" ? "" : trim(stored); }

// The address kept for vouchers wins over the general one. A blank or "NULL" in either counts as
// none, so the result may be empty.
std::string address_for_vouchers(const Clientes& cli) {
  const std::string own = address(cli.email_cbtes);
  return own.empty() ? address(cli.email) : own;
}

}  // namespace

// A `cuit` of nothing but zeros, spaces and hyphens, such as "00-00000000-0", counts as missing.
// With a zero document number as well, the result is empty.
std::string tax_id_of(const Clientes& cli) {
  if (cli.cuit.str().find_first_not_of("0 -") != std::string::npos) return cli.cuit;
  return cli.nro_documento.is_zero() ? "" : cli.nro_documento.to_string();
}

void take_customer_emails(db::Sql& sql, Cbtes& cbt, const Clientes& cli) {
  const std::string typed = address(cbt.email);
  std::vector<std::string> addresses = split(typed.empty() ? address_for_vouchers(cli) : typed, ';');
  if (cli.id_cliente_ref != 0) {
    const std::string head = address_for_vouchers(sql.find_or_blank<Clientes>(cli.id_cliente_ref));
    // Compared whole against each address: "a;b" with head "b" stays as it is, with head "c" it
    // becomes "a;b;c".
    if (!head.empty() && std::ranges::count(addresses, head) == 0) addresses.push_back(head);
  }
  cbt.email = join(addresses, ";");
}

void offer_customer_email(Context& context, Cbtes& cbt, const Clientes& cli) {
  const std::string typed = address(cbt.email);
  const std::string own = address_for_vouchers(cli);
  // The whole text is compared, so "a;b" differs from "a" and brings up the question.
  if (typed.empty() || own.empty() || own == typed) return;
  if (context.screen.ask("El Email del cbte difiere del Email de Cliente. Desea actualizarlo?", "ATENCIÓN",
                         Icon::question, {"Si", "No"}) == 1) {
    cbt.email = own;
  }
}

void take_customer_warehouses(Context& context, Cbtes& cbt, const Clientes& cli) {
  // The physical warehouse decides for both, so that the pair comes from one source: a customer
  // with only a logical one gets the branch's two.
  if (!cli.id_dep_fisico.empty()) {
    cbt.id_dep_fisico = cli.id_dep_fisico;
    cbt.id_dep_logico = cli.id_dep_logico;
    return;
  }
  const auto branch = context.sql.find_or_blank<EmpresasSuc>(context.glo.id_sucursal.get());
  cbt.id_dep_fisico = branch.id_deposito_fisico;
  cbt.id_dep_logico = branch.id_deposito_log;
}

void take_sale_condition_discount(db::Sql& sql, Cbtes& cbt) {
  if (cbt.id_cond_zlv.empty()) return;
  const auto condition = sql.find_or_blank<CbtesCondZlvs>(cbt.id_cond_zlv);
  // A voucher at 5 keeps its 5 under a condition of 0, unless `flag_bonif_fija` is 1, which brings
  // it down to 0.
  if (condition.porc_bonificacion.is_zero() && condition.flag_bonif_fija != 1) return;
  cbt.porc_bonificacion = condition.porc_bonificacion;
}

void take_seller_of_user(Context& context, Cbtes& cbt) {
  if (context.param_int("Asig_Vend_Usuario") != 1) return;
  const auto seller = context.sql.value<std::string>(
      "select min(v.id_vendedor) from vendedores v join vendedores_usuarios u on u.id_vendedor = v.id_vendedor "
      "where u.id_usuario = ? and v.activo = 1 and v.flag_vendedor = 1",
      context.user());
  // A user linked to several active sellers gets the lowest id; one linked to none leaves the
  // voucher's seller alone.
  if (!trim(seller).empty()) cbt.id_vendedor = seller;
}

void agregar_obs_cliente(Cbtes& cbt, const Clientes& cli) {
  const std::string text = clip(cli.observacion_factura);
  if (text.empty()) return;
  // Each call appends, so a second call for the same customer repeats the text.
  cbt.observacion += cbt.observacion.empty() ? text : "\r\n" + text;
}

bool refuse_for_overdue_debt(Context& context, int id_cliente) {
  const int days = context.param_int("Val_Fact_Venc");
  if (days == 0) return false;
  // With 30 days, a balance due 31 days ago counts and one due exactly 30 days ago does not. The
  // balances are summed, so a negative one offsets the others.
  const auto debt = context.sql.value<Decimal>(
      "select sum(saldo) from clientes_ctacte where id_cliente = ? and id_estado_cbte not in (?, ?) "
      "and fecha_vence < ?",
      id_cliente, suite::Est_Cbte_Nuevo, suite::Est_Cbte_Anulado, today() - days);
  if (debt <= 0) return false;
  context.screen.message(concat("ATENCION: Este Cliente tiene deuda anterior a ", days, " dias."),
                         "CLIENTE CON DEUDA VENCIDA", Icon::stop);
  return true;
}

void warn_of_pending_deliveries(Context& context, int id_cliente) {
  const std::string type = context.param_text("Rem_A_Validar_FC");
  if (type.empty()) return;
  const auto pending = context.sql.value<Decimal>(
      "select sum(i.cantidad_saldo) from cbtes c join cbtes_items i on i.id_trans = c.id_trans "
      "where c.id_cliente = ? and c.id_tipo_cbte = ? and c.id_estado_cbte not in (?, ?) and i.cantidad_saldo > 0",
      id_cliente, type, suite::Est_Cbte_Cumplido, suite::Est_Cbte_Anulado);
  if (pending <= 0) return;
  context.screen.message("ATENCION: Este Cliente tiene " + show(pending, "n_4") + " productos pendientes",
                         "REMITOS PENDIENTES", Icon::stop);
}

void show_customer_observation(Context& context, const std::string& observation) {
  // The values are the buttons' positions, counted from 1, and must follow their order below.
  enum { go_on = 1, read_again };
  if (trim(observation).empty()) return;
  while (context.screen.ask(observation, "Observaciones del Cliente", Icon::warning, {"&Continuar", "&Releer"},
                            read_again) == read_again) {
  }
}

}  // namespace zelvor::sales
