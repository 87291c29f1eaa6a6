#include "quotes_test.h"
#include "suite/data/pending_units.h"

namespace zelvor::testing {
namespace {

using QuoteApproval = QuotesTest;
using suite::Est_Cbte_Anulado;
using suite::Est_Cbte_Parcial;
using suite::Est_Cbte_Pend_Aprob;
using suite::Est_Cbte_Pendiente;

constexpr const char* pending = "?LIST";
constexpr const char* items = "?DETALLE";

TEST_F(QuoteApproval, AnApprovedQuoteIsPendingWithEveryLineApprovedAndLeavesTheList) {
  const int whole = quote({{"TOR-10", 2, 100}, {"ADH-25", 1, 200}});
  db.execute("update cbtes_items set flag_qa = 'R' where id_trans = ? and item = 2", whole);
  const int partly = quote({{"TOR-10", 1, 100}}, Est_Cbte_Parcial);
  quote({{"TOR-10", 1, 100}}, Est_Cbte_Pendiente);
  open("PRESUPUESTOS:CONFIRMAR");
  EXPECT_EQ(user.title(), "Presupuestos/Cotizaciones Pendientes de Aprobación");
  EXPECT_EQ(listed(pending), concat(whole, " ", partly));
  highlight(pending, whole);
  user.key(ui::keys::f(10));
  EXPECT_EQ(user.answer("&Si"), "Esta seguro que desea aprobar el Presupuesto seleccionado?");
  EXPECT_EQ(state_of(whole), Est_Cbte_Pendiente);
  EXPECT_EQ(marks_of(whole), "AA");
  EXPECT_EQ(listed(pending), concat(partly));
}

// The database's rule answers why not; then nothing is written.
TEST_F(QuoteApproval, TheRuleRefusesAVoidedOrExpiredQuote) {
  const int voided = quote({{"TOR-10", 2, 100}}, Est_Cbte_Anulado);
  const int expired = quote({{"TOR-10", 2, 100}});
  db.execute("update cbtes set fecha = ?, fecha_venc = ? where id_trans = ?", today() - 30, today() - 1, expired);
  open("PRESUPUESTOS:CONFIRMAR");
  highlight(pending, expired);
  user.key(ui::keys::f(10));
  user.answer("&Si");
  EXPECT_THAT(user.answer(), HasSubstr("El presupuesto venció el"));
  user.tab("Por Estado");
  user.press("?BUTTON1");
  user.pick("Anulado");
  highlight(pending, voided);
  user.key(ui::keys::f(10));
  user.answer("&Si");
  EXPECT_EQ(user.answer(), "El presupuesto está anulado: no puede aprobarse.");
  EXPECT_EQ(state_of(voided), Est_Cbte_Anulado);
  EXPECT_EQ(state_of(expired), Est_Cbte_Pend_Aprob);
  EXPECT_EQ(marks_of(expired), "P");
}

// Only a quote that waits for approval, wholly or in part, is approved: one turned into an order while the list was
// open stays fulfilled, and its lines as they are.
TEST_F(QuoteApproval, AQuoteThatNoLongerWaitsIsNotApprovedAgain) {
  const int fulfilled = quote({{"TOR-10", 2, 100}, {"ADH-25", 1, 200}});
  db.execute("update cbtes_items set flag_qa = 'R' where id_trans = ? and item = 2", fulfilled);
  open("PRESUPUESTOS:CONFIRMAR");
  highlight(pending, fulfilled);
  db.execute("update cbtes set id_estado_cbte = 2 where id_trans = ?", fulfilled);
  user.key(ui::keys::f(10));
  user.answer("&Si");
  EXPECT_EQ(user.answer(), "El presupuesto ya no está pendiente de aprobación.");
  EXPECT_EQ(state_of(fulfilled), suite::Est_Cbte_Cumplido);
  EXPECT_EQ(marks_of(fulfilled), "PR");
  EXPECT_EQ(listed(pending), "");
}

TEST_F(QuoteApproval, ARejectedQuoteTakesTheRejectedStateAndLeavesTheList) {
  db.set_parameter("Id_Estado_Cbte_Recha", 10);
  db.set_parameter("Tipo_Mail_Rech_Pres", 1);
  db.set_parameter("Cta_Mail_Envio_Rech", 1);
  const int rejected = quote({{"TOR-10", 2, 100}});
  open("PRESUPUESTOS:CONFIRMAR");
  highlight(pending, rejected);
  user.press("?RECHAZAR");
  EXPECT_EQ(user.answer("&Si"), "¿Esta seguro rechazar el comprobante?");
  EXPECT_THAT(user.answer(), HasSubstr("no está instalado"));
  EXPECT_EQ(state_of(rejected), 10);
  EXPECT_EQ(marks_of(rejected), "P");
  EXPECT_EQ(listed(pending), "");
}

// Unset, the rejected state is 0: the quote is new again, and its lines keep their marks.
TEST_F(QuoteApproval, WithoutARejectedStateARejectedQuoteIsNew) {
  db.set_parameter("Id_Estado_Cbte_Recha", 0);
  const int rejected = quote({{"TOR-10", 2, 100}});
  open("PRESUPUESTOS:CONFIRMAR");
  highlight(pending, rejected);
  user.press("?RECHAZAR");
  user.answer("&Si");
  EXPECT_EQ(state_of(rejected), suite::Est_Cbte_Nuevo);
  EXPECT_EQ(marks_of(rejected), "P");
}

// Scans of one product are added up and fill its lines in turn; what is not scanned stays pending.
TEST_F(QuoteApproval, LinesScannedAreApprovedAndTheRestWait) {
  const int id = quote({{"TOR-10", 3, 100}, {"TOR-10", 4, 100}, {"ADH-25", 1, 200}, {"MAN-01", 1, 50}});
  db.execute("update cbtes_items set flag_qa = 'A' where id_trans = ? and item = 4", id);
  open("PRESUPUESTOS:CONFIRMAR");
  highlight(pending, id);
  user.press("?APROBARITEMS");
  EXPECT_EQ(user.title(), "Selección de Items Presupuesto");
  EXPECT_EQ(user.column(items, "Producto"), (Texts{"ADH-25", "TOR-10", "TOR-10"}));

  // A dialog left without accepting applies nothing.
  user.press("?BUTTON8");
  user.scan("TOR-10");
  user.press("Cancelar");
  if (user.has_message()) user.answer("&Si");
  EXPECT_EQ(user.column(items, "Cantidad"), (Texts{"1,00", "3,00", "4,00"}));

  user.press("?BUTTON8");
  for (int unit = 0; unit < 5; ++unit) user.scan("TOR-10");
  user.press("Aceptar");
  EXPECT_EQ(user.column(items, "Cantidad"), (Texts{"1,00", "3,00", "2,00"}));
  user.press("?GENERARPEDIDO");
  EXPECT_EQ(marks_of(id), "AAPA");
  EXPECT_EQ(state_of(id), Est_Cbte_Parcial);
  EXPECT_EQ(listed(pending), concat(id));

  // The rest, marked by hand, approve the quote.
  highlight(pending, id);
  user.press("?APROBARITEMS");
  EXPECT_EQ(user.column(items, "Producto"), (Texts{"ADH-25"}));
  user.press("?BUTTON5");
  user.press("?GENERARPEDIDO");
  EXPECT_EQ(marks_of(id), "AAAA");
  EXPECT_EQ(state_of(id), Est_Cbte_Pendiente);
}

// A line with nothing open is not offered, and its pending mark keeps the quote partly approved.
TEST_F(QuoteApproval, AnUnofferedPendingLineKeepsTheQuotePartlyApproved) {
  const int id = quote({{"TOR-10", 2, 100}, {"ADH-25", 1, 200}});
  db.execute("update cbtes_items set cantidad_saldo = 0 where id_trans = ? and item = 2", id);
  open("PRESUPUESTOS:CONFIRMAR");
  highlight(pending, id);
  user.press("?APROBARITEMS");
  EXPECT_EQ(user.column(items, "Producto"), (Texts{"TOR-10"}));
  user.press("?BUTTON5");
  user.press("?GENERARPEDIDO");
  EXPECT_EQ(marks_of(id), "AP");
  EXPECT_EQ(state_of(id), Est_Cbte_Parcial);
}

// The item window is open on a quote that another workstation decides, fulfils or voids before "Aprobar": the
// quote keeps the state it has now and its lines what that workstation left. A line decided meanwhile keeps its mark
// while the quote still waits for the others.
TEST_F(QuoteApproval, TheItemWindowDecidesOnlyWhatStillWaitsWhenItsApprovalIsPressed) {
  struct Case {
    const char* meanwhile;
    std::vector<const char*> statements;
    int state_after;
    const char* marks_after;
    bool refused;
  };
  const std::vector<Case> cases{
      {"turned into an order", {"update cbtes set id_estado_cbte = 2 where id_trans = ?"}, 2, "PP", true},
      {"approved whole",
       {"update cbtes set id_estado_cbte = 1 where id_trans = ?",
        "update cbtes_items set flag_qa = 'A' where id_trans = ?"},
       1,
       "AA",
       true},
      {"rejected", {"update cbtes set id_estado_cbte = 10 where id_trans = ?"}, 10, "PP", true},
      {"voided", {"update cbtes set id_estado_cbte = 3 where id_trans = ?"}, 3, "PP", true},
      {"its first line rejected",
       {"update cbtes set id_estado_cbte = 4 where id_trans = ?",
        "update cbtes_items set flag_qa = 'R' where id_trans = ? and item = 1"},
       1,
       "RA",
       false},
      {"nothing", {}, 1, "AA", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meanwhile);
    const int id = quote({{"TOR-10", 2, 100}, {"ADH-25", 1, 200}});
    start([id](suite::Context& context) {
      context.record<Cbtes>() = {.id_trans = id};
      context.call("PRESUP:CONFIRMAR:ITEMS");
    });
    ASSERT_EQ(user.column(items, "Producto"), (Texts{"ADH-25", "TOR-10"}));
    for (const char* statement : c.statements) db.execute(statement, id);
    user.press("?BUTTON5");
    user.press("?GENERARPEDIDO");
    EXPECT_EQ(user.has_message(), c.refused);
    if (user.has_message()) {
      EXPECT_EQ(user.answer(), "El presupuesto ya no está pendiente de aprobación.");
      user.press("?CANCEL");
    }
    EXPECT_FALSE(user.has_window());
    EXPECT_EQ(state_of(id), c.state_after);
    EXPECT_EQ(marks_of(id), c.marks_after);
  }
}

// A voided quote has no line to decide on, and stays void.
TEST_F(QuoteApproval, TheItemsOfAVoidedQuoteAreNotOffered) {
  const int id = quote({{"TOR-10", 3, 100}}, Est_Cbte_Anulado);
  start([id](suite::Context& context) {
    context.record<Cbtes>() = {.id_trans = id};
    context.call("PRESUP:CONFIRMAR:ITEMS");
  });
  EXPECT_TRUE(user.rows(items).empty());
  user.press("?GENERARPEDIDO");
  EXPECT_EQ(user.answer(), "El presupuesto ya no está pendiente de aprobación.");
  user.press("?CANCEL");
  EXPECT_EQ(state_of(id), Est_Cbte_Anulado);
  EXPECT_EQ(marks_of(id), "P");
}

}  // namespace
}  // namespace zelvor::testing
