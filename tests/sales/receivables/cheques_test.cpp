/*
 * Drives a customer's cheque list through its window against a small seeded database, and compares
 * the cheque numbers, totals and printed text with what the seed implies. The fixture writes
 * vouchers first and cheques second, and each window test opens the list on customer 2. Expected
 * lists run from the earliest accreditation date to the latest unless a heading was clicked. One
 * test counts database rows read before and after the history grows, and the last one sorts a
 * plain vector with no window at all.
 */
#include <gmock/gmock.h>

#include "runtime/picture.h"
#include "sales/receivables/cheques_query.h"
#include "sales/receivables/exports.h"
#include "support/program/program_test.h"
#include "support/reports/report_text.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* cheques = "?QC:CHEQUES";

// Customer 2 brought four cheques in with receipt 900, and one went out with deposit 901 from cash period 40000;
// customer 3 brought one with receipt 902.
class Cheques : public ProgramTest {
 protected:
  // The vouchers go in before the cheques, because add_cheque() looks up a cheque's customer in
  // its income voucher. Type APP is the one put in unit MIN here, which lets the unit filter tell
  // cheque 222, deposited with voucher 901, from the others.
  Cheques() {
    sales::export_receivables(catalogue);
    db.execute("insert into cajas_periodos (id_periodo_caja, id_caja, id_estado_caja) values (40000, 1, 1)");
    db.execute("insert into valores_estados values (5, 'Depositado')");
    db.execute("insert into empresas_unid_negocios (id_unid_negocio, descripcion) values ('MIN', 'Minorista')");
    db.execute("update cbtes_tipos set id_unid_negocio = 'MIN' where id_tipo_cbte = 'APP'");
    // The id doubles as the voucher number. The date, ten days back, keeps these vouchers out of
    // the income range starting today that the filter test types.
    for (const auto& [id, type, customer, recipient] : {std::tuple{900, "REC", 2, "Ferretería del Sur"},
                                                        {901, "APP", 0, "Banco del Litoral Unido"},
                                                        {902, "REC", 3, "Corralón Norte"}}) {
      db.execute("insert into transacciones (id_trans) values (?)", id);
      db.execute(
          "insert into cbtes (id_trans, id_tipo_cbte, id_sucursal, comprobante_nro, id_estado_cbte, id_cliente,"
          " destinatario, fecha) values (?, ?, 1, ?, 2, ?, ?, ?)",
          id, type, id, customer, recipient, today() - 10);
    }
    // Cheque 111 is listed at the start for its state 3, and 222, though deposited, because its
    // credit is five days off. Neither 333, credited five days ago, nor 444, in state 1 with a
    // future date, belongs there. 555 would appear only if another customer's cheques got in.
    add_cheque(1, 111, 3, today() + 20, 900);
    add_cheque(2, 222, 5, today() + 5, 900, 901);
    add_cheque(3, 333, 5, today() - 5, 900);
    add_cheque(4, 444, 1, today() + 5, 900);
    add_cheque(5, 555, 3, today() + 5, 902);
  }

  // The amount follows from the id, so expected totals can be worked out: cheques 1 and 2 give
  // 3.000,00.
  void add_cheque(int id, int number, int state, Date credited, int income, int egress = 0) {
    db.execute(
        "insert into valores (id_valor, id_trans, id_cliente, id_tipo_val, id_estado_valor, importe, valor_nro,"
        " id_banco, cuit) values (?, ?, (select id_cliente from cbtes where id_trans = ?), 'CH3', ?, ?, ?, 1,"
        " '30712345674')",
        id, income, income, state, 1000 * id, number);
    int line = 1;
    for (const int voucher : {income, egress}) {
      if (voucher == 0) continue;
      db.execute(
          "insert into valores_mov (id_valor, renglon_nro, id_trans, fecha_acreditacion, id_estado_valor,"
          " id_periodo_caja) values (?, ?, ?, ?, ?, ?)",
          id, line++, voucher, credited, state, voucher == income ? 1 : 40000);
    }
  }

  Texts numbers() { return user.column(cheques, "Nro"); }
};

TEST_F(Cheques, TheStartListsThoseInPortfolioAndThoseStillToBeCredited) {
  open("CHEQUES_CLI:CONSULTAR", {2});
  EXPECT_EQ(user.shown("?SHEET2"), "2 - Resultado");
  EXPECT_EQ(numbers(), (Texts{"222", "111"}));
  EXPECT_EQ(user.shown("?LOC:IMPTOTAL"), "3.000,00");
  // The period is that of the latest movement: 40000 for 222, which went out, and 1 for 111, which
  // did not and so has no destination.
  EXPECT_EQ(
      user.rows(cheques, {"Estado", "Origen", "Destino", "Período", "Caja", "Cuit Emisor"}),
      (Rows{{"Depositado", "Ferretería del Sur", "Banco del Litoral Unido", "40000", "Caja Central", "30-71234567-4"},
            {"En cartera", "Ferretería del Sur", "", "1", "Caja Central", "30-71234567-4"}}));
}

TEST_F(Cheques, AChequeThatBothPartsFindIsListedAndCountedOnce) {
  open("CHEQUES_CLI:CONSULTAR", {2});
  user.tab("&1- Filtro");
  user.type("?LOC:ESTADO", "5");
  EXPECT_EQ(user.shown("?VEST:DESCRIPCION"), "Depositado");
  user.press("?APLICARFILTROFECHAS");
  // 222 has the state asked for and is also still to be credited. Counted twice, it would make the
  // total 7.000,00 instead of 3.000 + 2.000.
  EXPECT_EQ(numbers(), (Texts{"333", "222"}));
  EXPECT_EQ(user.shown("?LOC:IMPTOTAL"), "5.000,00");
}

TEST_F(Cheques, TheFiltersNarrowTheList) {
  const std::string next_week = show(today() + 7, "d6");
  // `typed` alternates control and text, so its size must be even. In the first case 222 stays
  // listed although its date lies outside the range typed.
  const struct {
    const char* check;
    Texts typed;
    Texts listed;
  } cases[] = {
      {"?LOC:FILTARACRED",
       {"?LOC:FECHA_DESDE", show(today() + 20, "d6"), "?LOC:FECHA_HASTA", show(today() + 20, "d6")},
       {"222", "111"}},
      {"?LOC:FILTRARING", {"?LOC:FECHAINGDESDE", show(today(), "d6"), "?LOC:FECHAINGHASTA", next_week}, {}},
      // The unit typed, not the working one.
      {"?LOC:FILTRAR_UN", {"?LOC:ID_UNID_NEGOCIO", "MIN"}, {"222"}},
  };
  for (const auto& c : cases) {
    open("CHEQUES_CLI:CONSULTAR", {2});
    user.tab("&1- Filtro");
    user.check(c.check);
    for (std::size_t i = 0; i < c.typed.size(); i += 2) user.type(c.typed[i], c.typed[i + 1]);
    user.press("?APLICARFILTROFECHAS");
    EXPECT_EQ(numbers(), c.listed) << c.check;
    user.press("?CLOSE");
  }
}

TEST_F(Cheques, SortsSearchesAndPrints) {
  open("CHEQUES_CLI:CONSULTAR", {2});
  user.click_heading(cheques, "Nro");
  EXPECT_EQ(numbers(), (Texts{"111", "222"}));
  user.type("?LOC:NROCHEQUE:2", "222");
  user.press("?BUSCACHEQUET");
  EXPECT_EQ(user.selected(cheques, "Nro"), "222");
  // A search moves the selection without narrowing the list, so a number not found must leave 222
  // selected.
  user.type("?LOC:NROCHEQUE:2", "999");
  user.press("?BUSCACHEQUET");
  EXPECT_EQ(user.answer(), "ATENCION: No se ha podido encontrar el Nro. de Cheque : 999");
  EXPECT_EQ(user.selected(cheques, "Nro"), "222");

  user.press("?REPORTE");
  ASSERT_EQ(user.screen.printed().size(), 1U);
  const std::string text = text_of(user.screen.printed().back().report);
  EXPECT_THAT(text, HasSubstr("111 | Banco del Litoral Unido"));
  EXPECT_THAT(text, HasSubstr("Banco del Litoral Unido | 30-71234567-4 | 2.000,00"));
  EXPECT_THAT(text, HasSubstr("TOTAL (2 cheques): | 3.000,00"));
  // No range chose these cheques, so none heads the report.
  EXPECT_THAT(text, Not(HasSubstr("Acreditación desde")));
}

// Opening the list, and asking it for another state, read as many rows after years of cheques deposited and credited
// as before them.
TEST_F(Cheques, TheListReadsAsManyRowsWhateverTheCustomersHistoryOfCheques) {
  const std::vector<std::pair<std::string, std::function<void()>>> cases{
      {"opening", [&] { open("CHEQUES_CLI:CONSULTAR", {2}); }},
      {"a state asked",
       [&] {
         open("CHEQUES_CLI:CONSULTAR", {2});
         user.tab("&1- Filtro");
         user.type("?LOC:ESTADO", "1");
         user.press("?APLICARFILTROFECHAS");
       }},
  };
  // The count is taken before numbers() and close() run, so that what they read stays out of it.
  const auto reading = [&](const std::function<void()>& show) {
    const std::int64_t before = db.rows_read_by_all();
    show();
    const std::int64_t read = db.rows_read_by_all() - before;
    const Texts shown = numbers();
    user.close();
    return std::pair(read, shown);
  };
  std::vector<std::pair<std::int64_t, Texts>> before;
  for (const auto& [name, show] : cases) {
    reading(show);  // Its statements prepared.
    before.push_back(reading(show));
  }
  // Sixty deposited cheques, credited 400 to 813 days ago, belong in neither list; a query that
  // walked through them would read more rows than before.
  for (int i = 0; i < 60; ++i) add_cheque(100 + i, 1000 + i, 5, today() - 400 - 7 * i, 900, 901);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    const auto [read, shown] = reading(cases[i].second);
    EXPECT_EQ(shown, before[i].second);
    // With counters stuck at zero the next comparison would pass whatever the list read.
    EXPECT_GT(before[i].first, 3) << "The counters do not count";
    EXPECT_LE(read, before[i].first) << before[i].first;
  }
}

// Sorting by bank alone, keeping ties in place, would give 2, 1, 3. The date puts cheque 3, of 1
// January, ahead of cheque 1, of 2 January.
TEST(SortCheques, TheBankGoesWithTheAccreditationDate) {
  std::vector<sales::ChequeInPortfolio> list{{.nro = 1, .banco = "B", .fecha_acred = Date(2026, 1, 2)},
                                             {.nro = 2, .banco = "A", .fecha_acred = Date(2026, 1, 3)},
                                             {.nro = 3, .banco = "B", .fecha_acred = Date(2026, 1, 1)}};
  sales::sort_cheques(list, 1);
  EXPECT_EQ(list[0].nro, 2);
  EXPECT_EQ(list[1].nro, 3);
  EXPECT_EQ(list[2].nro, 1);
}

}  // namespace
}  // namespace zelvor::testing
