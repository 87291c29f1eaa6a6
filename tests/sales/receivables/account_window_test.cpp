#include "accounts_test.h"
#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/voucher_dialogs/customer_statistics.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;

constexpr const char* pending = "?QPENDIENTES";

class AccountWindow : public AccountsTest {
 protected:
  void open_account(std::string_view customer = "2") {
    open("CLIENTES_CTACTE");
    user.type("?LOC:ID_CLIENTE", customer);
  }
};

TEST_F(AccountWindow, ListsEachOpenInstalmentWithWhatWasAppliedToIt) {
  const int invoice = add_invoice({1000});
  const int receipt = collect({400});
  open_account();
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Ferretería del Sur");
  EXPECT_EQ(
      user.rows(pending, {"Trans.", "Debe", "Haber", "Saldo"}),
      (Rows{{std::to_string(invoice), "1.000,00", "", "600,00"}, {std::to_string(receipt), "", "400,00", "0,00"}}));
  EXPECT_EQ(user.shown("?LOC:SALDO_P"), "600,00");

  user.tab("2) Canceladas");
  EXPECT_EQ(user.rows("?QCOMPLETAS").size(), 0);
  collect({600});
  user.press("?REFRESCAR");
  EXPECT_EQ(user.rows("?QCOMPLETAS", {"Debe", "Haber", "Saldo"}),
            (Rows{{"1.000,00", "", "1.000,00"}, {"", "400,00", "600,00"}, {"", "600,00", "0,00"}}));

  user.tab("3) Resumen de Cuenta");
  EXPECT_EQ(user.shown("?LOC:TOTAL_SALDO"), "0,00");
  EXPECT_EQ(user.column("?QSALDO", "Debe"), (Texts{"1.000,00", "", ""}));
}

// Each tab's running balance goes on through the rows that stand under an instalment: what was applied to an open
// instalment is already out of its balance, so the balance stays as it was; what settled one brings it down.
TEST_F(AccountWindow, TheRunningBalanceOfEachTabGoesThroughEveryRow) {
  const int settled = add_invoice({300}, "FAA", 20);
  const int part_paid = add_invoice({1000}, "FAA", 10);
  const int open = add_invoice({500}, "FAA", 2);
  const int receipt = collect({300, 400});
  open_account();
  struct Case {
    const char* tab;
    const char* list;
    const char* running;
    Rows rows;
  };
  for (const auto& [tab, list, running, rows] : {
           Case{"1) Pendientes",
                pending,
                "Acumulado",
                {{std::to_string(part_paid), "600,00"},
                 {std::to_string(receipt), "600,00"},
                 {std::to_string(open), "1.100,00"}}},
           Case{"2) Canceladas",
                "?QCOMPLETAS",
                "Saldo",
                {{std::to_string(settled), "300,00"}, {std::to_string(receipt), "0,00"}}},
           Case{"3) Resumen de Cuenta",
                "?QSALDO",
                "Saldo",
                {{std::to_string(settled), "300,00"},
                 {std::to_string(part_paid), "1.300,00"},
                 {std::to_string(open), "1.800,00"},
                 {std::to_string(receipt), "1.500,00"},
                 {std::to_string(receipt), "1.100,00"}}},
       }) {
    user.tab(tab);
    EXPECT_EQ(user.rows(list, {"Trans.", running}), rows) << tab;
  }
}

// The option orders the list by due date; a heading orders it by its column, and a click on a row only selects it.
TEST_F(AccountWindow, AHeadingOrdersThePendingListAndARowOnlyIsSelected) {
  const int earlier = add_invoice({1000}, "FAA", 2);
  const int due_first = add_invoice({500}, "FAA", 10);
  open_account();
  const Rows by_due_date{{std::to_string(due_first)}, {std::to_string(earlier)}};
  const Rows by_description{{std::to_string(earlier)}, {std::to_string(due_first)}};
  EXPECT_EQ(user.rows(pending, {"Trans."}), by_due_date);
  user.click(pending, 1, "Descripción");
  EXPECT_EQ(user.rows(pending, {"Trans."}), by_due_date);
  EXPECT_EQ(user.selected(pending, "Trans."), std::to_string(earlier));
  user.click_heading(pending, "Descripción");
  EXPECT_EQ(user.rows(pending, {"Trans."}), by_description);
  user.click_heading(pending, "Descripción");
  EXPECT_EQ(user.rows(pending, {"Trans."}), by_description);
  user.click_heading(pending, "Vencimiento");
  EXPECT_EQ(user.rows(pending, {"Trans."}), by_due_date);
}

// A right click or Enter on a row offers the voucher and its observation, in each list that has rows.
TEST_F(AccountWindow, ARowOffersItsVoucherAndItsObservation) {
  add_invoice({1000});
  collect({400});
  open_account();
  user.click(pending, 0);
  user.menu(pending, "&Cambiar Observación");
  user.type("?CLICTA:OBSERVACION", "Paga en julio");
  user.press("?OK");
  EXPECT_EQ(user.column(pending, "Observación").front(), "Paga en julio");
  // The invoice's form is another module's, which this company lacks.
  user.menu(pending, "&Ver Comprobante");
  EXPECT_THAT(user.answer(), HasSubstr("\"FACTURAS:FICHA\" pertenece al módulo"));

  // Enter offers the two alone.
  user.tab("3) Resumen de Cuenta");
  user.click("?QSALDO", 1);
  user.key(ui::keys::enter);
  const std::optional<ui::Output> popup = user.screen.question();
  ASSERT_TRUE(popup.has_value());
  Texts offered;
  for (const ui::MenuItem& item : std::get<ui::output::Popup>(*popup).items) offered.push_back(item.text);
  EXPECT_EQ(offered, (Texts{"&Ver Comprobante", "&Cambiar Observación"}));
  user.screen.reply({.number = 2});
  EXPECT_EQ(user.shown("?CLICTA:OBSERVACION"), "");
  user.press("?CANCEL");
}

// The access key of "Cli_ModifApli" opens the applications of the selected row's voucher.
TEST_F(AccountWindow, TheAccessKeyOpensTheApplicationsOfTheSelectedVoucher) {
  db.set_parameter("Cli_ModifApli", "Llave");
  add_invoice({1000});
  collect({400});
  open_account();
  user.click(pending, 0);
  user.key(ui::keys::ctrl(ui::keys::f(5)));
  EXPECT_EQ(user.control("?LOC:CLAVE").look.label, "Ingrese Clave de Acceso");
  user.type("?LOC:CLAVE", "Llave");
  user.press("?CLOSE");
  user.wait_until([&] { return user.title().starts_with("Aplicaciones de"); });
  EXPECT_EQ(user.rows("?DESTINOS", {"Concepto", "Importe"}), (Rows{{"Cuota 1", "400,00"}}));
}

// With grouped accounts, a customer that refers to another is asked of the other; one that refers to a customer that
// cannot be read shows that id alone.
TEST_F(AccountWindow, AReferencedCustomersAccountIsAskedOfTheOneItRefersTo) {
  db.set_parameter("Cli_Ref_CtaCte_Agrup", 1);
  add_invoice({1000});
  db.execute("update clientes set id_cliente_ref = 2 where id_cliente = 3");
  open_account("3");
  EXPECT_EQ(user.answer(), "La consulta se hará a Ferretería del Sur|por ser un cliente referenciado.");
  EXPECT_EQ(user.shown("?LOC:ID_CLIENTE"), "2");
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Ferretería del Sur");
  EXPECT_EQ(user.rows(pending, {"Debe"}), (Rows{{"1.000,00"}}));

  db.execute("update clientes set id_cliente_ref = 999 where id_cliente = 3");
  user.type("?LOC:ID_CLIENTE", "3");
  EXPECT_EQ(user.answer(), "Error al leer el cliente referenciado: 999");
  EXPECT_EQ(user.shown("?LOC:ID_CLIENTE"), "999");
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "");
  EXPECT_EQ(user.rows(pending).size(), 0);
}

TEST_F(AccountWindow, ARefusedCustomerGivesWayToTheOneShown) {
  add_invoice({1000});
  db.execute("update clientes set activo = 0 where id_cliente = 3");
  open_account();
  user.type("?LOC:ID_CLIENTE", "3");
  EXPECT_THAT(user.answer(), HasSubstr("inactivo"));
  EXPECT_EQ(user.shown("?LOC:ID_CLIENTE"), "2");
  EXPECT_EQ(user.shown("?CLI:RAZON_SOCIAL"), "Ferretería del Sur");
  EXPECT_EQ(user.rows(pending).size(), 1);
}

TEST_F(AccountWindow, AUnitListIsTakenAsIdsAndNeverAsSql) {
  add_invoice({1000});
  open_account();
  user.type("?LOC:ID_UNID_NEGOCIO", "('X') or 1=1 --");
  EXPECT_EQ(user.rows(pending).size(), 0);
  user.type("?LOC:ID_UNID_NEGOCIO", "");
  EXPECT_EQ(user.rows(pending).size(), 1);
}

TEST_F(AccountWindow, ShowsForeignAmountsInTheChosenCurrency) {
  add_invoice({10}, "FAA", 5, "DOL");
  open_account();
  EXPECT_EQ(user.rows(pending, {"Debe", "Debe M.O.", "Mon."}), (Rows{{"9.000,00", "10,00", "U$S"}}));
  user.check("?LOC:MOSTRAR_OTRA_MONEDA");
  user.type("?LOC:MONEDA_DESTINO", "DOL");
  user.press("?REFRESCAR");
  EXPECT_EQ(user.column(pending, "Debe M.O."), (Texts{"10,00"}));
  EXPECT_THAT(user.selected(pending, "Observación"), HasSubstr("Cotiz. DOL: "));
  EXPECT_EQ(user.shown("?LOC:TOTAL_DEBE_P"), "9.000,00");
}

// The card of the contract, else of the customer, pays a voucher of a contract; another voucher names its own. A batch
// shows only while it is recent.
TEST_F(AccountWindow, ShowsTheCardThatPaysEachVoucherAndItsLastRecentBatch) {
  const int own = add_invoice({1000}, "FAA", 5);
  const int by_contract = add_invoice({500}, "FAA", 4);
  const int by_customer = add_invoice({200}, "FAA", 3);
  db.execute("update valores_tarjetas_cred set flag_deb_auto = 1 where id_tarjeta = 'TCRED'");
  db.execute("update cbtes set id_tarjeta = 'TCRED' where id_trans = ?", own);
  db.execute("insert into contratos (id_contrato, id_cliente, id_tarjeta) values (71, 2, 'CREDI')");
  db.execute("insert into contratos (id_contrato, id_cliente, id_tarjeta) values (72, 2, '')");
  db.execute("update clientes set id_tarjeta = 'CUPON' where id_cliente = 2");
  db.execute("update cbtes set id_contrato = 71 where id_trans = ?", by_contract);
  db.execute("update cbtes set id_contrato = 72 where id_trans = ?", by_customer);
  db.execute("insert into val_tarjetas_lotes (id_tar_lote, fecha, id_tarjeta) values (1, ?, 'TCRED')", today() - 90);
  db.execute("insert into val_tarjetas_lotes (id_tar_lote, fecha, id_tarjeta) values (2, ?, 'TCRED')", today() - 2);
  db.execute("insert into val_tarjetas_lotes_items (id_tar_lote, id_trans) values (1, ?)", own);
  db.execute("insert into val_tarjetas_lotes_items (id_tar_lote, id_trans) values (2, ?)", own);
  db.execute("insert into val_tarjetas_lotes_items (id_tar_lote, id_trans) values (1, ?)", by_contract);
  open_account();
  EXPECT_EQ(user.rows(pending, {"Trans.", "Tarjeta", "Descripción Tarjeta", "Present. Tarj."}),
            (Rows{{std::to_string(own), "TCRED", "Tarjeta de crédito", show(today() - 2, "d6")},
                  {std::to_string(by_contract), "CREDI", "Crédito de la casa", ""},
                  {std::to_string(by_customer), "CUPON", "Cupón por importe", ""}}));
}

// The lines under the lists are those of the voucher of the selected row, each with the customer it names.
TEST_F(AccountWindow, TheLinesShownAreThoseOfTheSelectedRowsVoucher) {
  const int first = add_invoice({1000}, "FAA", 10);
  const int second = add_invoice({500}, "FAA", 5);
  db.execute("update cbtes_items set id_producto = 'MOT-05', id_cliente = 3 where id_trans = ?", second);
  db.execute(
      "insert into cbtes_items (id_trans, item, id_producto, cantidad, id_cliente, flag_qa)"
      " values (?, 2, 'MAN-01', 1, 3, 'A')",
      second);
  open_account();
  ASSERT_EQ(user.rows(pending, {"Trans."}), (Rows{{std::to_string(first)}, {std::to_string(second)}}));
  EXPECT_EQ(user.rows("?QI:ITEMS", {"Producto", "Cliente"}), (Rows{{"TOR-10", ""}}));
  user.click(pending, 1);
  EXPECT_EQ(user.rows("?QI:ITEMS", {"Producto", "Cliente"}),
            (Rows{{"MOT-05", "Corralón Norte"}, {"MAN-01", "Corralón Norte"}}));
  user.click(pending, 0);
  EXPECT_EQ(user.rows("?QI:ITEMS", {"Producto", "Cliente"}), (Rows{{"TOR-10", ""}}));
}

// The pending list and the statement read, for each row that their first page shows, that row and its voucher's
// header, in the statement that finds them, and what the row shows of its contract, customer and cards once for the
// page; the customer's settled history, older than the range, is not read at all.
TEST_F(AccountWindow, TheListsReadTheRowsTheyShowWithTheirVouchersWhateverTheHistory) {
  struct Case {
    std::string tab;
    std::string list;
  };
  const std::vector<Case> cases{{"", pending}, {"3) Resumen de Cuenta", "?QSALDO"}};
  db.set_parameter("Cant_Dias_CTACTE", 60);
  // The rows read opening the account, or showing the tab once it is open, and the rows that the list then shows.
  const auto reading = [&](const Case& list) {
    db.execute("execute procedure ctacte_sumas_plegar(2)");
    open("CLIENTES_CTACTE");
    std::int64_t before = db.rows_read_by_all();
    user.type("?LOC:ID_CLIENTE", "2");
    if (!list.tab.empty()) {
      before = db.rows_read_by_all();
      user.tab(list.tab);
    }
    const std::int64_t read = db.rows_read_by_all() - before;
    const auto shown = static_cast<std::int64_t>(user.rows(list.list).size());
    user.close();
    return std::pair(read, shown);
  };
  db.execute("insert into contratos (id_contrato, id_cliente, id_tarjeta) values (71, 2, '')");
  db.execute("update clientes set id_tarjeta = 'CUPON' where id_cliente = 2");
  const auto add_pending = [&](int count, int days_ago) {
    for (int i = 0; i < count; ++i) {
      const int id = add_invoice({100}, "FAA", days_ago + i);
      db.execute("update cbtes set id_contrato = 71 where id_trans = ?", id);
    }
  };
  add_pending(2, 10);
  std::vector<std::pair<std::int64_t, std::int64_t>> before;
  for (const Case& list : cases) {
    reading(list);  // Its statements prepared.
    before.push_back(reading(list));
  }
  for (int i = 0; i < 40; ++i) add_invoice({20}, "FAA", 100 + i, "PES", suite::Est_Cbte_Cumplido);
  add_pending(6, 20);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].list);
    const auto [read, shown] = reading(cases[i]);
    const auto [read_before, shown_before] = before[i];
    EXPECT_EQ(shown, shown_before + 6);
    EXPECT_GT(read_before, 20) << "The counters do not count";
    // And the kept sums of the settled state, which the totals and the check for a fold each read once.
    EXPECT_LE(read, read_before + 2 * 6 + 2) << read_before;
  }
}

// The settled tab reads as many rows for its first page and totals after a year of trade on every day, open, settled
// by a receipt or settled before the range, as before it: the sums that the database keeps of its range are read a row
// a month for what it lists, not a row for each day of the months that hold entries, and its first page reads the
// instalments that it shows, not a page of them beside each row.
TEST_F(AccountWindow, TheSettledTabReadsAsManyRowsWhateverTheCustomersHistory) {
  // A range of whole months, from the first day of the month a year back.
  const Date desde = today().first_of_month().plus_months(-12);
  const auto days_ago = [&](int day_of_range) { return today() - (desde + day_of_range); };
  db.set_parameter("Cant_Dias_CTACTE", today() - desde);
  // The first page: invoices of the range's first days, collected by one receipt.
  std::vector<Decimal> first_page;
  for (int day = 0; day < 21; ++day) {
    add_invoice({100}, "FAA", days_ago(day));
    first_page.push_back(100);
  }
  collect(first_page);
  // The rows read showing the tab once the account is open, what its list shows and its debit.
  const auto reading = [&] {
    db.execute("execute procedure ctacte_sumas_plegar(2)");
    open("CLIENTES_CTACTE");
    user.type("?LOC:ID_CLIENTE", "2");
    const std::int64_t before = db.rows_read_by_all();
    user.tab("2) Canceladas");
    const std::int64_t read = db.rows_read_by_all() - before;
    const Rows shown = user.rows("?QCOMPLETAS", {"Trans.", "Debe", "Haber", "Saldo"});
    const std::string debe = user.shown("?LOC:TOTAL_DEBE_C");
    user.close();
    return std::tuple(read, shown, debe);
  };
  reading();  // Its statements prepared.
  const auto [read_before, shown_before, debe_before] = reading();
  ASSERT_EQ(shown_before.size(), 20);

  // The trade after them: an open invoice on each day of the rest of the first two months and of the last two, and
  // between them one on every other day, collected; and older trade, settled.
  const int days = today() - desde;
  std::vector<Decimal> collected;
  for (int day = 21; day < days; ++day) {
    const bool open_part = day < 60 || day >= days - 60;
    if (!open_part && day % 2 == 1) continue;
    add_invoice({50}, "FAA", days_ago(day));
    if (!open_part) collected.push_back(50);
  }
  for (int day = 0; day < 30; ++day) add_invoice({20}, "FAA", days + 10 + 7 * day, "PES", suite::Est_Cbte_Cumplido);
  // The receipt collects the oldest open debts first: the open invoices of the first months, then those between.
  std::vector<Decimal> oldest_first(39, Decimal(50));
  oldest_first.insert(oldest_first.end(), collected.begin(), collected.end());
  collect(oldest_first);
  ASSERT_EQ(db.sql.value<int>("select count(*) from clientes_ctacte where id_cliente = 2 and id_estado_cbte = ?",
                              suite::Est_Cbte_Pendiente),
            60);

  const auto [read, shown, debe] = reading();
  EXPECT_EQ(shown, shown_before);
  EXPECT_NE(debe, debe_before);
  EXPECT_GT(read_before, 20) << "The counters do not count";
  // For each of the range's 13 months with entries, the rows' sums by the month they fall due in (the month or the
  // next) and the links' sums; and the two walks by due date.
  EXPECT_LE(read, read_before + 3 * 13 + 4) << read_before;
}

// What a page shows of its instalments' applications, contacts and card batches is read through their own rows: the
// links, contacts and batch items of the company's history cost the pending and the settled tab nothing, shown after
// a refresh as when first shown. The page: an invoice of 1,000.00 collected by two receipts, 600.00 and then 400.00
// with all of an invoice of 500.00, and 100.00 and 50.00 of two others, each of those contacted and in a batch of its
// card.
TEST_F(AccountWindow, WhatAPageShowsUnderItsRowsIsReadByTheirKeysWhateverTheHistory) {
  db.set_parameter("Cant_Dias_CTACTE", 60);
  // Another customer's invoices, each collected by a receipt of its own, contacted and in a batch of its card.
  const auto add_history = [&](int invoices) {
    const int from = db.sql.value<int>("select max(id_trans) from transacciones") + 1;
    db.execute(concat(R"(execute block as
  declare i integer = 0;
  declare invoice integer;
  declare dia date;
begin
  while (i < )",
                      invoices, R"() do
  begin
    invoice = )",
                      from, R"( + 2 * i;
    dia = dateadd(-400 - mod(i, 300) day to current_date);
    insert into transacciones (id_trans, fecha, descripcion) values (:invoice, :dia, 'Historia');
    insert into transacciones (id_trans, fecha, descripcion) values (:invoice + 1, :dia, 'Historia');
    insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, fecha_venc,
                       id_cliente, id_cond_pago, id_moneda, cotizacion, imp_exento, imp_total, saldo)
      values (:invoice, 'FAA', 90, :invoice, 2, :dia, :dia + 30, 3, 2, 'PES', 1, 100, 100, 0);
    insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, id_cliente,
                       id_cond_pago, id_moneda, cotizacion, imp_total, saldo)
      values (:invoice + 1, 'REC', 90, :invoice + 1, 2, :dia, 3, 1, 'PES', 1, 100, 0);
    insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,
                                 id_moneda, id_estado_cbte)
      values (:invoice, 1, 3, :dia, :dia + 30, 'FAC A ' || :invoice, 100, 0, 'PES', 2);
    insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, descripcion, importe, saldo, id_moneda,
                                 id_estado_cbte, id_trans_o, nro_cuota_o)
      values (:invoice + 1, 1, 3, :dia, 'REC X ' || :invoice, -100, 0, 'PES', 2, :invoice, 1);
    insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, cantidad, importe, fecha)
      values (:invoice, 1, :invoice + 1, 1, 0, 100, :dia);
    insert into crm_contactos (id_contacto, id_cliente, fecha, marca) values (:invoice, 3, :dia, 'N');
    insert into crm_contactos_cbtes (id_contacto, renglon, id_trans) values (:invoice, 1, :invoice);
    insert into val_tarjetas_lotes_items (id_tar_lote, id_trans) values (800000 + mod(:i, 20), :invoice);
    i = i + 1;
  end
end)"));
  };
  db.execute("update valores_tarjetas_cred set flag_deb_auto = 1 where id_tarjeta = 'TCRED'");
  for (int batch = 800000; batch < 800020; ++batch) {
    db.execute("insert into val_tarjetas_lotes (id_tar_lote, fecha, id_tarjeta) values (?, ?, 'TCRED')", batch,
               today() - 500);
  }
  // Some at first, so that every index is as deep as after the rest.
  add_history(4'000);
  // The engine weighs the indexes by what they held when last counted, as a company's are.
  for (const db::Row& index :
       db.sql.run("select trim(rdb$index_name) from rdb$indices where rdb$system_flag = 0", {}).rows) {
    db.execute(concat("set statistics index ", index[0].text()));
  }
  const int first = add_invoice({1000}, "FAA", 20);
  const int second = add_invoice({500}, "FAA", 10);
  const int third = add_invoice({300}, "FAA", 5);
  const int fourth = add_invoice({200}, "FAA", 4);
  const int partly = collect({600});
  const int rest = collect({400, 500, 100, 50});
  db.execute("insert into val_tarjetas_lotes (id_tar_lote, fecha, id_tarjeta) values (900000, ?, 'TCRED')",
             today() - 3);
  for (const int open : {third, fourth}) {
    db.execute("update cbtes set id_tarjeta = 'TCRED' where id_trans = ?", open);
    db.execute("insert into crm_contactos (id_contacto, id_cliente, fecha, marca) values (?, 2, ?, 'N')", open,
               today() - 1);
    db.execute("insert into crm_contactos_cbtes (id_contacto, renglon, id_trans) values (?, 1, ?)", open, open);
    db.execute("insert into val_tarjetas_lotes_items (id_tar_lote, id_trans) values (900000, ?)", open);
  }
  struct Case {
    std::string tab;
    std::string list;
    std::vector<std::string> columns;
    Rows rows;
  };
  const std::string contacted = show(today() - 1, "d6");
  const std::string presented = show(today() - 3, "d6");
  const std::vector<Case> cases{
      {"1) Pendientes",
       pending,
       {"Trans.", "Debe", "Haber", "Saldo", "Ult. Contacto", "Present. Tarj."},
       {{std::to_string(third), "300,00", "", "200,00", contacted, presented},
        {std::to_string(rest), "", "100,00", "0,00", "", ""},
        {std::to_string(fourth), "200,00", "", "150,00", contacted, presented},
        {std::to_string(rest), "", "50,00", "0,00", "", ""}}},
      {"2) Canceladas",
       "?QCOMPLETAS",
       {"Trans.", "Debe", "Haber", "Saldo"},
       {{std::to_string(first), "1.000,00", "", "1.000,00"},
        {std::to_string(partly), "", "600,00", "400,00"},
        {std::to_string(rest), "", "400,00", "0,00"},
        {std::to_string(second), "500,00", "", "500,00"},
        {std::to_string(rest), "", "500,00", "0,00"}}},
  };
  // The pages fetched showing the tab after a refresh, from another tab, and what its list shows.
  const auto reading = [&](const Case& list) {
    open_account();
    user.tab(list.list == pending ? "3) Resumen de Cuenta" : "1) Pendientes");
    user.press("?REFRESCAR");
    const std::int64_t before = db.page_fetches_by_all();
    user.tab(list.tab);
    const std::int64_t fetched = db.page_fetches_by_all() - before;
    const Rows shown = user.rows(list.list, list.columns);
    user.close();
    return std::pair(fetched, shown);
  };
  std::vector<std::int64_t> before;
  for (const Case& list : cases) {
    SCOPED_TRACE(list.tab);
    reading(list);  // Its statements prepared.
    const auto [fetched, shown] = reading(list);
    EXPECT_EQ(shown, list.rows);
    before.push_back(fetched);
  }

  add_history(7'000);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].tab);
    const auto [fetched, shown] = reading(cases[i]);
    EXPECT_EQ(shown, cases[i].rows);
    EXPECT_GT(before[i], 50) << "The counters do not count";
    EXPECT_LE(fetched, before[i] + 4) << before[i];
  }
}

// The windows that show a customer's values (the account's cheques in portfolio and to be credited, the statistics'
// cheques in portfolio) read as many rows after years of cheques deposited and credited, and of card slips presented,
// as before them, and show the same amounts.
TEST_F(AccountWindow, TheValuesShownReadAsManyRowsWhateverTheCustomersHistoryOfValues) {
  constexpr int deposited = 5;
  db.execute("insert into valores_estados values (?, 'Depositado')", deposited);
  const int voucher = add_invoice({100});
  int id_valor = 0;
  // A value received `days_ago`, and then moved to `state`, to be credited `credited_in` days from today.
  const auto value = [&](std::string_view kind, int state, int amount, int days_ago, std::optional<int> credited_in) {
    ++id_valor;
    db.execute(
        "insert into valores (id_valor, id_trans, id_cliente, id_tipo_val, id_estado_valor, importe, importe_mn, "
        "propio, fecha_acreditacion) values (?, ?, 2, ?, ?, ?, ?, 0, ?)",
        id_valor, voucher, kind, credited_in ? state : suite::value_in_portfolio, amount, amount, today() - days_ago);
    const char* move =
        "insert into valores_mov (id_valor, renglon_nro, id_trans, fecha_acreditacion, id_estado_valor) "
        "values (?, ?, ?, ?, ?)";
    db.execute(move, id_valor, 1, voucher, today() - days_ago, suite::value_in_portfolio);
    if (credited_in) db.execute(move, id_valor, 2, voucher, today() + *credited_in, state);
  };
  value("CH3", suite::value_in_portfolio, 100, 2, std::nullopt);
  value("CH3", suite::value_in_portfolio, 30, -20, std::nullopt);
  value("TAR", suite::value_in_portfolio, 7, 1, std::nullopt);
  value("CH3", deposited, 50, 3, 2);

  struct Case {
    std::string name;
    std::function<void()> show;
    std::vector<std::string> amounts;
  };
  const std::vector<Case> cases{
      {"the account", [&] { open_account(); }, {"?LOC:SALDOCHEQ", "?LOC:SALDOCHEQPENDACRED"}},
      {"the statistics",
       [&] {
         start([](suite::Context& context) {
           context.handover.id_cliente = 2;
           sales::clientes_estadistica(context);
         });
       },
       {"?LOC:SALDO_CHETER", "?LOC:SALDOCHEQPENDACRED"}},
  };
  // The rows read showing the window, and the amounts that it shows.
  const auto reading = [&](const Case& window) {
    const std::int64_t before = db.rows_read_by_all();
    window.show();
    const std::int64_t read = db.rows_read_by_all() - before;
    std::vector<std::string> shown;
    for (const std::string& amount : window.amounts) shown.push_back(user.shown(amount));
    user.close();
    return std::pair(read, shown);
  };
  std::vector<std::pair<std::int64_t, std::vector<std::string>>> before;
  for (const Case& window : cases) {
    reading(window);  // Its statements prepared.
    before.push_back(reading(window));
  }
  for (int day = 0; day < 60; ++day) {
    value("CH3", deposited, 10, 400 + 7 * day, -(400 + 7 * day) + 2);
    if (day % 3 == 0) value("TAR", deposited, 10, 400 + 7 * day, -(400 + 7 * day) + 10);
  }
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const auto [read, shown] = reading(cases[i]);
    EXPECT_EQ(shown, before[i].second);
    EXPECT_GT(before[i].first, 3) << "The counters do not count";
    EXPECT_LE(read, before[i].first) << before[i].first;
  }
  EXPECT_EQ(before[0].second, (std::vector<std::string>{"130,00", "50,00"}));
}

// The warning counts what is still to be invoiced of the customer's open delivery notes, or of the type named.
TEST_F(AccountWindow, WarnsOfWhatTheCustomersOpenDeliveryNotesStillHold) {
  audited = false;
  db.execute("insert into transacciones (id_trans, fecha, descripcion) values (9001, current_date, 'nota')");
  db.execute(
      "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, fecha, id_cliente)"
      " values (9001, 'REM', 1, 9001, 1, current_date, 2)");
  db.execute(
      "insert into cbtes_items (id_trans, item, id_producto, cantidad, cantidad_saldo) values (9001, 1, 'TOR-10',"
      " 5, 3)");
  db.set_parameter("REM_Pend_Ctacte", 1);
  open("CLIENTES_CTACTE");
  user.type("?LOC:ID_CLIENTE", "2");
  EXPECT_EQ(user.answer(), "ATENCION: Este Cliente tiene    3 items en remitos pendientes de facturar");
  // The query of the remitted items is not among the procedures of this test.
  EXPECT_THAT(user.answer(), HasSubstr("CONSULTA:ITEMS:REMITIDOS:POR_CLIENTE"));
}

TEST_F(AccountWindow, PrintsTheListOfTheTabAndTheNotice) {
  add_invoice({1000});
  open_account();
  user.press("?REPORTE");
  user.press("?EMITIRRESUMEN");
  ASSERT_EQ(user.screen.printed().size(), 2);
}

// A list that cannot be read says so and shows nothing of the customer before.
TEST_F(AccountWindow, AListThatFailsShowsNoRowNorTotalOfTheCustomerBefore) {
  add_invoice({1000});
  collect({400});
  open_account();
  EXPECT_EQ(user.shown("?LOC:SALDO_P"), "600,00");
  db.fail_when(
      [](std::string_view statement) { return statement.find("ctacte_sumas_aplica join") != std::string_view::npos; });
  user.type("?LOC:ID_CLIENTE", "3");
  EXPECT_FALSE(user.answer().empty());
  EXPECT_EQ(user.rows(pending).size(), 0);
  EXPECT_EQ(user.shown("?LOC:SALDO_P"), "0,00");
  EXPECT_TRUE(db.stop_failing());
  user.type("?LOC:ID_CLIENTE", "2");
  EXPECT_EQ(user.shown("?LOC:SALDO_P"), "600,00");
}

TEST_F(AccountWindow, TheUnapplicationWaitsAndTheListsFollowIt) {
  add_invoice({1000});
  collect({400});
  open_account();
  user.press("?DESAPLICAR");
  user.press("?DESAPLICAR");
  user.answer("Sí");
  user.close();
  // The receipt is a payment on account now.
  EXPECT_EQ(user.rows(pending, {"Saldo"}), (Rows{{"-400,00"}, {"1.000,00"}}));
}

}  // namespace
}  // namespace zelvor::testing

namespace zelvor::testing {
namespace {

class AccountClaims : public AccountWindow {
 protected:
  void mark_first() {
    user.click(pending, 0);
    user.press("?BMARCAR");
  }
  Rows contacts() {
    return db.rows(
        "select c.id_cliente, c.marca, c.descripcion, count(l.id_trans) from crm_contactos c left join "
        "crm_contactos_cbtes l on l.id_contacto = c.id_contacto group by 1, 2, 3");
  }
};

TEST_F(AccountClaims, AMarkedInstalmentIsClaimedOnceAndTheClaimIsACompletedContact) {
  add_invoice({1000});
  const Rows before = contacts();
  open_account();
  mark_first();
  mark_first();
  EXPECT_EQ(user.answer(), "Comprobante existente en la lista de reclamos.");
  user.tab("4) Reclamos de Cobranzas / Generación Links de Pagos");
  EXPECT_EQ(user.shown("?LOC:TOTAL_CRM"), "1.000,00");

  user.press("?ARECLAMO");
  user.press("?CANCEL");
  EXPECT_EQ(contacts(), before);
  EXPECT_EQ(user.rows("?QRECLAMOS").size(), 1);

  user.press("?ARECLAMO");
  user.type("?CRCT:DESCRIPCION", "Promete pagar el lunes");
  user.press("?OK");
  EXPECT_EQ(user.rows("?QRECLAMOS").size(), 0);
  EXPECT_EQ(user.shown("?LOC:TOTAL_CRM"), "0,00");
  const Rows after = contacts();
  EXPECT_EQ(after.size(), before.size() + 1);
  EXPECT_THAT(after, ::testing::Contains(Texts{"2", "S", "Promete pagar el lunes", "1"}));
  // The pending list tells the day of the voucher's last contact.
  user.press("?REFRESCAR");
  user.tab("1) Pendientes");
  EXPECT_EQ(user.column(pending, "Ult. Contacto"), (Texts{show(today(), "d6")}));
}

}  // namespace
}  // namespace zelvor::testing
