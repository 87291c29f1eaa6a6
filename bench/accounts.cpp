#include <map>

#include "engine_counts.h"
#include "figures.h"
#include "runtime/concat.h"
#include "sales/receivables/account_unapplication.h"
#include "sales/receivables/account_window.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

constexpr int large_customer = 990001;
constexpr int small_customer = 990002;
// Half way between the two, for the un-application.
constexpr int middle_customer = 990003;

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

// A small company with the large and the small account, and with `middle` the one half way, made anew for each
// figure.
Company with_accounts(const Companies& companies, bool middle = false) {
  const Company company = companies.small();
  db::Sql sql = company.connect();
  std::vector<std::pair<int, int>> accounts{{large_customer, 5'000}, {small_customer, 50}};
  if (middle) accounts.emplace_back(middle_customer, 2'525);
  for (const auto& [id_cliente, invoices] : accounts) add_account(sql, id_cliente, invoices);
  // The load wrote a delta of the kept sums for every row, as saves do; folded, as the account window would fold them.
  for (const auto& [id_cliente, invoices] : accounts) {
    sql.execute("execute procedure ctacte_sumas_plegar(?)", id_cliente);
  }
  return company;
}

// In ms: steps quicker than this with the small account are left out of the growth.
constexpr double shortest_step = 2;

// Adds the times of opening the account, changing tabs and moving through the lists.
void take_steps(const Company& company, int id_cliente, Steps& steps) {
  Workstation workstation(company);
  testing::ScriptedUser& user = workstation.user;
  workstation.start(sales::clientes_ctacte);
  // Each step is told with what it cost the engine, so that one that grows shows what it read and wrote.
  const auto step = [&](const std::string& what, const std::function<void()>& action) {
    steps[what].push_back(counted(concat(what, " of the account of ", id_cliente), action).milliseconds);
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
}

// Adds what the total un-application of an account cost to its sample.
void unapply(const Company& company, int id_cliente, Sample& sample) {
  Workstation workstation(company);
  workstation.start([&](suite::Context& context) {
    sample.rows = context.sql.value<int>("select count(*) from clientes_ctacte where id_cliente = ?", id_cliente);
    sample.runs.push_back(counted(concat("un-applying the ", sample.rows, " rows of ", id_cliente),
                                  [&] { sales::unapply_account(context, id_cliente); }));
  });
}

}  // namespace

Ratio account_growth(const Companies& companies) {
  const Company company = with_accounts(companies);
  Steps large;
  Steps small;
  for (int i = 0; i < 5; ++i) {
    take_steps(company, large_customer, large);
    take_steps(company, small_customer, small);
  }
  Ratio ratio = grown_most(large, small, shortest_step);
  ratio.measured.what += " with 10,000 instalments";
  ratio.reference.what = "with 100";
  return ratio;
}

Ratio unapplication_growth(const Companies& companies) {
  Sample large;
  Sample middle;
  Sample small;
  for (int i = 0; i < 5; ++i) {
    const Company company = with_accounts(companies, true);
    unapply(company, large_customer, large);
    unapply(company, small_customer, small);
    unapply(company, middle_customer, middle);
    company.audit();
  }
  return slopes(small, middle, large, "an account row un-applied");
}

}  // namespace zelvor::bench
