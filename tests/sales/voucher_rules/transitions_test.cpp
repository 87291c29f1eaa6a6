#include "sales/voucher_rules/transitions.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include "runtime/errors.h"
#include "tables/cbtes_items.h"
#include "tables/clientes_ctacte.h"

namespace zelvor::testing {
namespace {

using namespace sales;
using namespace suite;
namespace transitions = sales::transitions;
namespace chosen = suite::chosen;

std::string file_text(const std::filesystem::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<transitions::RoutineWrite> listed_routine_writes() {
  return transitions::routine_writes(file_text(std::filesystem::path(ZELVOR_ROUTINES) / "state_writes.txt"));
}

// The committed page of states is the one that the transitions give; ZELVOR_WRITE_STATES_PAGE=1 writes it again.
TEST(StatesPage, IsTheOneTheTransitionsGive) {
  const std::string page = transitions::states_page(listed_routine_writes());
  if (std::getenv("ZELVOR_WRITE_STATES_PAGE") != nullptr) std::ofstream(ZELVOR_STATES_PAGE) << page;
  std::ifstream file(ZELVOR_STATES_PAGE);
  ASSERT_TRUE(file) << ZELVOR_STATES_PAGE;
  const std::string committed{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  EXPECT_EQ(committed, page) << "docs/states.md is stale: make it again as it says";
}

// Every transition has a name of its own and leads somewhere, or it could never be taken.
TEST(StatesPage, EachTransitionIsNamedOnceAndLeadsSomewhere) {
  std::set<std::string_view> names;
  for (const Transition* transition : transitions::all()) {
    SCOPED_TRACE(transition->name);
    EXPECT_TRUE(names.insert(transition->name).second);
    EXPECT_FALSE(transition->to.empty() && transition->to_chosen.empty());
    EXPECT_FALSE(transition->kinds.empty());
  }
}

// The page is drawn from the list that `all()` keeps by hand: every transition declared in the sources is on it.
TEST(StatesPage, ListsEveryTransitionDeclared) {
  const std::regex declared(R"re(Transition\s+\w+\s*\{\s*\.name\s*=\s*"([^"]+)")re");
  std::set<std::string> in_sources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(ZELVOR_SOURCES)) {
    if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp") continue;
    const std::string text = file_text(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), declared), end; it != end; ++it) in_sources.insert((*it)[1]);
  }
  std::set<std::string> listed;
  for (const Transition* transition : transitions::all()) listed.emplace(transition->name);
  EXPECT_GT(in_sources.size(), 40U);
  EXPECT_EQ(in_sources, listed) << "a transition is missing from transitions::all()";
}

// Each statement of a routine that sets a state (a voucher's, a line's, an instalment's, a cash movement's, a value's,
// an order's stage) is on the list that the page draws, by its first line; and each line of the list is in its routine.
TEST(StatesPage, ListsEveryStateThatARoutineWrites) {
  const std::regex sets_state(
      R"(\b(update\s+\w+(\s+\w+)?\s+set|when\s+matched\s+then\s+update\s+set)\b((?!\bwhere\b|;)[\s\S])*?)"
      R"(\bid_estado_(cbte|mov_caja|proceso|valor)\s*=)",
      std::regex::icase);
  std::multiset<std::pair<std::string, std::string>> in_routines;
  for (const auto& entry : std::filesystem::directory_iterator(ZELVOR_ROUTINES)) {
    if (entry.path().extension() != ".sql") continue;
    const std::string text = file_text(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), sets_state), end; it != end; ++it) {
      const auto start = static_cast<std::size_t>(it->position());
      const std::size_t line_start = text.rfind('\n', start) + 1;
      std::string line = text.substr(line_start, text.find('\n', start) - line_start);
      line.erase(0, line.find_first_not_of(' '));
      in_routines.emplace(entry.path().filename().string(), line);
    }
  }
  std::multiset<std::pair<std::string, std::string>> listed;
  for (const transitions::RoutineWrite& write : listed_routine_writes()) listed.emplace(write.routine, write.statement);
  EXPECT_GT(in_routines.size(), 10U);
  EXPECT_EQ(in_routines, listed) << "database/routines/state_writes.txt is not the routines' own";
}

// A target that the transition does not declare, a state that the code names or one read from a source it does not
// name, is a fault in the code; a row left in the state it stands in crosses no edge.
TEST(Transitions, AnUndeclaredEdgeIsAFaultInTheCode) {
  enum class Outcome { taken, not_taken, undeclared };
  struct Case {
    std::string_view what;
    Transition transition;
    int stands_in;
    Target to;
    Outcome outcome;
  };
  for (const Case& c : std::vector<Case>{
           {"declared", transitions::complete_order, Est_Cbte_Pendiente, Est_Cbte_Cumplido, Outcome::taken},
           {"not declared", transitions::complete_order, Est_Cbte_Pendiente, Est_Cbte_Parcial, Outcome::undeclared},
           {"stays where it stands", transitions::complete_order, Est_Cbte_Parcial, Est_Cbte_Parcial, Outcome::taken},
           {"may not leave, so not checked", transitions::suspend_order, Est_Cbte_Anulado, Est_Cbte_Parcial,
            Outcome::not_taken},
           {"its parameter's", transitions::reject_quote, Est_Cbte_Pend_Aprob, Target{10, "Id_Estado_Cbte_Recha"},
            Outcome::taken},
           {"a parameter's state given bare", transitions::reject_quote, Est_Cbte_Pend_Aprob, 10, Outcome::undeclared},
           {"another parameter's", transitions::reject_quote, Est_Cbte_Pend_Aprob, Target{15, "Id_Est_Cbte_Suspen"},
            Outcome::undeclared},
           {"the type's initial state", transitions::invoice_born, Est_Cbte_Nuevo,
            Target{Est_Cbte_Pend_Autoriz, chosen::type_initial}, Outcome::taken},
           {"a line as its voucher", transitions::row_as_its_voucher, Est_Cbte_Nuevo,
            Target{Est_Cbte_Pend_Aprob, chosen::its_voucher}, Outcome::taken},
           {"a birth the kind does not know", transitions::quote_born, Est_Cbte_Nuevo, Est_Cbte_Cumplido,
            Outcome::undeclared},
           {"the state chosen from the list", suite::transitions::chosen_state, Est_Cbte_Pendiente,
            Target{9, chosen::from_the_list}, Outcome::taken},
           {"the list's state given bare", suite::transitions::chosen_state, Est_Cbte_Pendiente, 9,
            Outcome::undeclared},
       }) {
    SCOPED_TRACE(c.what);
    Cbtes cbt{.id_estado_cbte = c.stands_in};
    switch (c.outcome) {
      case Outcome::taken:
        EXPECT_TRUE(take(c.transition, cbt, c.to));
        EXPECT_EQ(cbt.id_estado_cbte, c.to.state);
        break;
      case Outcome::not_taken:
        EXPECT_FALSE(take(c.transition, cbt, c.to));
        EXPECT_EQ(cbt.id_estado_cbte, c.stands_in);
        break;
      case Outcome::undeclared:
        EXPECT_THROW(take(c.transition, cbt, c.to), UndeclaredEdge);
        EXPECT_EQ(cbt.id_estado_cbte, c.stands_in);
        break;
    }
  }
}

TEST(Transitions, ARefusedTransitionSaysItsOwnWordsOrIsSimplyNotTaken) {
  Cbtes quote{.id_estado_cbte = Est_Cbte_Cumplido};
  EXPECT_THAT([&] { take(transitions::approve_quote, quote, Est_Cbte_Pendiente); },
              ::testing::ThrowsMessage<Error>("El presupuesto ya no está pendiente de aprobación."));
  Cbtes order{.id_estado_cbte = Est_Cbte_Anulado};
  EXPECT_THAT([&] { take(transitions::order_back_to_pending, order, Est_Cbte_Pendiente); },
              ::testing::ThrowsMessage<Error>("El pedido está anulado: no puede volver a estar pendiente."));
  EXPECT_FALSE(take(transitions::suspend_order, order, Est_Cbte_Suspendido));
  EXPECT_EQ(order.id_estado_cbte, Est_Cbte_Anulado);

  quote.id_estado_cbte = Est_Cbte_Pend_Aprob;
  EXPECT_TRUE(take(transitions::approve_quote, quote, Est_Cbte_Pendiente));
  EXPECT_EQ(quote.id_estado_cbte, Est_Cbte_Pendiente);
}

// The refusals that windows show in their own message boxes, with the words and titles that users know.
TEST(Transitions, RefusalsShownByTheirWindows) {
  struct Case {
    Transition transition;
    int state;
    std::string_view refusal;
    std::string_view title;
  };
  for (const Case& c : std::vector<Case>{
           {transitions::dispatch_note, Est_Cbte_Pendiente,
            "Solo se pueden confirmar Remitos en estado Completo/Pendientes de Documentacion.", "Error"},
           {transitions::dispatched_note_back(Est_Cbte_Despachado), Est_Cbte_Cumplido,
            "Solo se pueden volver a Completo remitos en estado Despachado.", "Error"},
           {transitions::void_by_reversal, Est_Cbte_Cumplido,
            "Para Anular por Reversión el Cbte debe estar en estado pendiente.", "Proceso inválido"},
       }) {
    SCOPED_TRACE(c.transition.name);
    Cbtes cbt{.id_estado_cbte = c.state};
    EXPECT_THAT([&] { take(c.transition, cbt, Est_Cbte_Cumplido); }, ::testing::ThrowsMessage<Error>(c.refusal));
    EXPECT_EQ(c.transition.refusal_title, c.title);
    EXPECT_EQ(cbt.id_estado_cbte, c.state);
  }
}

// A cash movement, a payment value and a line's mark change through transitions as a voucher does; a birth is taken
// only by one, and only to a state it declares.
TEST(Transitions, MovementsValuesAndMarksTakeThemToo) {
  namespace t = suite::transitions;
  EXPECT_EQ(born_in(t::cash_movement_born, cash_movement_on_hold), cash_movement_on_hold);
  EXPECT_THROW(born_in(t::cash_movement_born, Est_Cbte_Anulado), UndeclaredEdge);
  EXPECT_THROW(born_in(t::release_held_cash_movement, cash_movement_done), UndeclaredEdge);
  EXPECT_FALSE(t::release_held_cash_movement.may_leave(cash_movement_done));
  EXPECT_EQ(born_in(t::value_born, value_in_portfolio), value_in_portfolio);
  EXPECT_THROW(born_in(t::value_born, 7), UndeclaredEdge);
  for (const std::string_view kept : {"A", "R"}) {
    SCOPED_TRACE(kept);
    int mark = t::mark_of(kept);
    EXPECT_FALSE(take_state(t::decide_line_mark, mark, t::mark_pending));
    EXPECT_EQ(t::mark_letter(mark), kept);
  }
  int blank = t::mark_of(" ");
  EXPECT_TRUE(take_state(t::decide_line_mark, blank, t::mark_approved));
  EXPECT_EQ(t::mark_letter(blank), "A");
  int pending = t::mark_pending;
  EXPECT_THROW(take_state(t::decide_line_mark, pending, t::mark_rejected), UndeclaredEdge);
}

// A coupon redeemed already is not redeemed again; the lines and instalments of a voucher take transitions as its
// header does.
TEST(Transitions, RowsOfEveryKindTakeThem) {
  Cbtes coupon{.id_estado_cbte = Est_Cbte_Canjeado};
  EXPECT_FALSE(take(transitions::redeem_coupon, coupon, Est_Cbte_Canjeado));
  CbtesItems line{.id_estado_cbte = Est_Cbte_Pendiente};
  EXPECT_TRUE(take(transitions::origin_line_drawn, line, Est_Cbte_Cumplido));
  EXPECT_EQ(line.id_estado_cbte, Est_Cbte_Cumplido);
  ClientesCtacte instalment{.id_estado_cbte = Est_Cbte_Anulado};
  EXPECT_FALSE(take(transitions::balance_follows, instalment, Est_Cbte_Pendiente));
  EXPECT_EQ(instalment.id_estado_cbte, Est_Cbte_Anulado);
}

}  // namespace
}  // namespace zelvor::testing
