#include <fmt/core.h>

#include <map>

#include "figures.h"
#include "runtime/concat.h"
#include "sales/receivables/account_unapplication.h"
#include "sales/receivables/account_window.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

constexpr int large_customer = 990001;
constexpr int small_customer = 990002;

// A customer whose invoices are due in two instalments, the first of them collected by a receipt of its own: twice as
// many instalments as receipts.
void add_account(db::Sql& sql, int id_cliente, int invoices) {
  sql.execute(concat("insert into clientes (id_cliente, razon_social, id_iva, activo) values (", id_cliente,
                     ", 'Cuenta de ", invoices * 2, " cuotas', 'RI', 1)"));
  sql.execute(concat(R"(execute block as
  declare i integer = 0;
  declare invoice integer;
  declare receipt integer;
  declare dia timestamp;
begin
  while (i < )",
                     invoices, R"() do
  begin
    i = i + 1;
    invoice = (select coalesce(max(id_trans), 0) from transacciones) + 1;
    receipt = invoice + 1;
    dia = dateadd(-mod(i, 700) day to current_date);
    insert into transacciones (id_trans, fecha, descripcion) values (:invoice, :dia, 'bench');
    insert into transacciones (id_trans, fecha, descripcion) values (:receipt, :dia, 'bench');
    insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, fecha_venc,
                       id_cliente, id_cond_pago, id_moneda, cotizacion, imp_exento, imp_total, saldo)
      values (:invoice, 'FAA', 90, :invoice, 4, :dia, :dia + 30, )",
                     id_cliente, R"(, 2, 'PES', 1, 200, 200, 100);
    insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, id_cliente,
                       id_cond_pago, id_moneda, cotizacion, imp_total, saldo)
      values (:receipt, 'REC', 90, :receipt, 2, :dia, )",
                     id_cliente, R"(, 1, 'PES', 1, 100, 0);
    insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,
                                 id_moneda, id_estado_cbte)
      values (:invoice, 1, )",
                     id_cliente, R"(, :dia, :dia + 30, 'FAC A ' || :invoice || ' 1', 100, 0, 'PES', 2);
    insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,
                                 id_moneda, id_estado_cbte)
      values (:invoice, 2, )",
                     id_cliente, R"(, :dia, :dia + 60, 'FAC A ' || :invoice || ' 2', 100, 100, 'PES', 1);
    insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, descripcion, importe, saldo, id_moneda,
                                 id_estado_cbte, id_trans_o, nro_cuota_o)
      values (:receipt, 1, )",
                     id_cliente, R"(, :dia, 'REC X ' || :receipt, -100, 0, 'PES', 2, :invoice, 1);
    insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad, importe, fecha)
      values (:invoice, 1, :receipt, 1, 0, 100, :dia);
  end
end)"));
}

// A small company with the two accounts, made anew for each figure.
Company with_accounts(const Companies& companies) {
  const Company company = companies.small();
  db::Sql sql = company.connect();
  add_account(sql, large_customer, 5'000);
  add_account(sql, small_customer, 50);
  // The load wrote a delta of the kept sums for every row, as saves do; folded, as the account window would fold them.
  for (const int id_cliente : {large_customer, small_customer}) {
    sql.execute("execute procedure ctacte_sumas_plegar(?)", id_cliente);
  }
  return company;
}

// The slowest of opening the account, changing tabs and moving through the lists, and which step it was.
Measure slowest_step(const Company& company, int id_cliente) {
  Workstation workstation(company);
  testing::ScriptedUser& user = workstation.user;
  workstation.start(sales::clientes_ctacte);
  Measure slowest{"open"};
  const auto step = [&](const std::string& what, const std::function<void()>& action) {
    const double time = milliseconds(action);
    if (time > slowest.amount) slowest = {what, time};
  };
  step("open", [&] { user.type("?LOC:ID_CLIENTE", std::to_string(id_cliente)); });
  if (user.rows("?QPENDIENTES").empty()) throw Error("The account shows nothing");
  for (const char* tab : {"2) Canceladas", "3) Resumen de Cuenta", "1) Pendientes"}) {
    step(tab, [&] { user.tab(tab); });
  }
  user.focus("?QPENDIENTES");
  for (const auto& [name, key] :
       {std::pair{"end", ui::keys::end}, std::pair{"page up", ui::keys::page_up}, std::pair{"home", ui::keys::home}}) {
    step(name, [&] { user.key(key); });
  }
  user.close();
  workstation.expect_no_window();
  return slowest;
}

double unapplication_per_row(const Company& company, int id_cliente) {
  Workstation workstation(company);
  double per_row = 0;
  workstation.start([&](suite::Context& context) {
    const int rows = context.sql.value<int>("select count(*) from clientes_ctacte where id_cliente = ?", id_cliente);
    per_row = milliseconds([&] { sales::unapply_account(context, id_cliente); }) / rows;
  });
  return per_row;
}

}  // namespace

Ratio account_growth(const Companies& companies) {
  const Company company = with_accounts(companies);
  std::map<std::string, int> slowest_steps;
  const auto trial = [&](int id_cliente) {
    const Measure slowest = slowest_step(company, id_cliente);
    ++slowest_steps[concat(id_cliente == large_customer ? "large: " : "small: ", slowest.what)];
    return slowest.amount;
  };
  const Ratio ratio = compare(5, {"the slowest step with 10,000 instalments", [&] { return trial(large_customer); }},
                              {"with 100", [&] { return trial(small_customer); }});
  for (const auto& [what, times] : slowest_steps) progress(fmt::format("slowest {} times: {}", times, what));
  return ratio;
}

Ratio unapplication_growth(const Companies& companies) {
  std::vector<double> large;
  std::vector<double> small;
  for (int i = 0; i < 3; ++i) {
    const Company company = with_accounts(companies);
    large.push_back(unapplication_per_row(company, large_customer));
    small.push_back(unapplication_per_row(company, small_customer));
    company.audit();
  }
  return {{"per row un-applying 15,000 rows", median(large)}, {"per row un-applying 150", median(small)}};
}

}  // namespace zelvor::bench
