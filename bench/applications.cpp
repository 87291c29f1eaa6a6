/*
 * Measures how the cost of confirming a credit application grows with the number of instalments it
 * settles. For each size a small company is loaded with a new customer, its debts and one credit,
 * and a scripted user then picks the credit and applies it debt by debt. Only the final
 * confirmation is counted, so loading and picking stay out of the figure. The credit has to equal
 * the sum of the debts, as the run fails if a debt is still listed.
 */
#include "engine_counts.h"
#include "figures.h"
#include "runtime/concat.h"
#include "sales/receivables/credit_application.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

// A customer with that many invoices open in one instalment of 100 each, and a credit note that covers them all.
int add_debts_and_credit(db::Sql& sql, int invoices) {
  // One above the highest number in use, so the account holds nothing but the rows loaded here.
  const int id_cliente = sql.value<int>("select max(id_cliente) from clientes") + 1;
  sql.execute(concat("insert into clientes (id_cliente, razon_social, id_iva, activo) values (", id_cliente,
                     ", 'Cliente de ", invoices, " cuotas', 'RI', 1)"));
  // The loop runs to `invoices` inclusive, and its last pass writes the credit note: with 7,
  // passes 0 to 6 write invoices of 100 and pass 7 a credit of 700, held as -700 in
  // clientes_ctacte.
  sql.execute(concat(R"(execute block as
  declare i integer = 0;
  declare id integer;
  declare dia timestamp;
begin
  while (i <= )",
                     invoices, R"() do
  begin
    id = (select coalesce(max(id_trans), 0) from transacciones) + 1;
    dia = dateadd(-mod(i, 700) day to current_date);
    insert into transacciones (id_trans, fecha, descripcion) values (:id, :dia, 'bench');
    if (i < )",
                     invoices, R"() then
    begin
      insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, fecha_venc,
                         id_cliente, id_cond_pago, id_moneda, cotizacion, imp_exento, imp_total, saldo)
        values (:id, 'FAA', 91, :id, 1, :dia, :dia + 30, )",
                     id_cliente, R"(, 2, 'PES', 1, 100, 100, 100);
      insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,
                                   id_moneda, id_estado_cbte)
        values (:id, 1, )",
                     id_cliente, R"(, :dia, :dia + 30, 'FAC A ' || :id, 100, 100, 'PES', 1);
    end
    else
    begin
      insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, id_cliente,
                         id_cond_pago, id_moneda, cotizacion, imp_exento, imp_total, saldo)
        values (:id, 'NCA', 91, :id, 1, current_date, )",
                     id_cliente, ", 2, 'PES', 1, ", invoices * 100, ", ", invoices * 100, ", ", invoices * 100,
                     R"();
      insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,
                                   id_moneda, id_estado_cbte)
        values (:id, 1, )",
                     id_cliente, ", current_date, current_date, 'NC A del banco de pruebas', ", -invoices * 100, ", ",
                     -invoices * 100, R"(, 'PES', 1);
    end
    i = i + 1;
  end
end)"));
  return id_cliente;
}

// What "Aceptar" costs in the application window, once every debt is applied.
Counts application_time(const Companies& companies, int invoices) {
  const Company company = companies.small();
  // The loading connection lives only inside the lambda, so it is gone before the workstation
  // opens.
  const int id_cliente = [&] {
    db::Sql sql = company.connect();
    return add_debts_and_credit(sql, invoices);
  }();
  Workstation workstation(company);
  testing::ScriptedUser& user = workstation.user;
  workstation.start(sales::nc_zelvor_aplicar);
  user.type("?CBT:ID_CLIENTE", std::to_string(id_cliente));
  // Must match the description that the load gives the credit's row in clientes_ctacte.
  user.pick("NC A del banco de pruebas");
  // A credit in pesos applies each debit in pesos as it is, asking for no rate.
  for (int i = 0; i < invoices; ++i) user.double_click("?QP:PROV_CTACTE", 0);
  // The loop always takes row 0, counting on each applied debt to leave the list.
  if (!user.rows("?QP:PROV_CTACTE").empty()) throw Error("Some debts were left unapplied");
  const Counts counts = counted(concat("applying ", invoices, " instalments"), [&] { user.press("?OK"); });
  workstation.expect_no_window();
  // After the counting, so that the audit's own work is not in the figure.
  company.audit();
  return counts;
}

}  // namespace

Ratio application_growth(const Companies& companies) {
  return slopes(
      7, 10, companies.scaled(1'000), [&](int instalments) { return application_time(companies, instalments); },
      "an instalment applied");
}

}  // namespace zelvor::bench
