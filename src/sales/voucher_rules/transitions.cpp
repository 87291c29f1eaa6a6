/*
 * Moves vouchers, lines and whole selections between states in the database, and describes the
 * permitted moves as a Markdown page. Single headers pass through take before they are stored;
 * bulk updates check the destination and put the states that may be left into their where clause.
 * Both rest on the same Transition declarations, so a changed declaration alters the SQL and the
 * page alike. For the page, all gathers the transitions, graph and the table helpers render them
 * for each kind, and states_page joins them with the parsed list of routine writes.
 */
#include "sales/voucher_rules/transitions.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>

#include "db/statement_text.h"
#include "runtime/concat.h"
#include "runtime/errors.h"
#include "suite/data/voucher_words.h"

namespace zelvor::sales {

// Writes whatever the header holds without checking it, so the state must already have gone
// through a transition.
void store_state_and_type(db::Sql& sql, const Cbtes& cbt) {
  sql.execute("update cbtes set id_estado_cbte = ?, id_tipo_cbte = ? where id_trans = ?", cbt.id_estado_cbte,
              cbt.id_tipo_cbte, cbt.id_trans);
}

// Date and time are separate fields in the header but one timestamp column in the table.
void store_state_and_delivery(db::Sql& sql, const Cbtes& cbt) {
  sql.execute("update cbtes set id_estado_cbte = ?, fecha_estimada = ? where id_trans = ?", cbt.id_estado_cbte,
              Timestamp{cbt.fecha_estimada_d, cbt.fecha_estimada_t}, cbt.id_trans);
}

bool take_and_store(db::Sql& sql, const Transition& transition, Cbtes& cbt, const Target& to) {
  // A refused move leaves the row unwritten, and the caller learns of it only from the result.
  if (!take(transition, cbt, to)) return false;
  store_state(sql, cbt);
  return true;
}

// The type's own state wins where it declares one. The label given with it says where the state
// came from, and kinds_own brings its own.
Target type_state_or(const CbtesTipos& type, const Target& kinds_own) {
  return suite::words_of(type).has_initial_state ? Target{type.id_estado_cbte, suite::chosen::type_initial} : kinds_own;
}

Target company_state(suite::Context& context, std::string_view parameter) {
  // The parameter's name is also the label of the target, the same name that the page shows
  // between «».
  return {context.param_int(parameter), parameter};
}

// With 100 paid, 60 applied gives Parcial, 100 gives Cumplido and 120 gives Pendiente. Nothing
// paid and nothing applied are equal, and so give Cumplido.
int receipt_state(const Decimal& paid, const Decimal& applied) {
  if (paid > applied) return suite::Est_Cbte_Parcial;
  return paid == applied ? suite::Est_Cbte_Cumplido : suite::Est_Cbte_Pendiente;
}

int applied_line_state(const Decimal& collected, const Decimal& owed) {
  // Anything but an exact match is Parcial, including nothing collected or more than was owed.
  return collected == owed ? suite::Est_Cbte_Cumplido : suite::Est_Cbte_Parcial;
}

void store_line_balance(db::Sql& sql, int id_trans, int item, const Decimal& open, const Target& state) {
  // Only the destination is checked; the update does not look at the state that the line leaves.
  suite::check_leads_to(transitions::origin_line_drawn, state);
  sql.execute("update cbtes_items set cantidad_saldo = ?, id_estado_cbte = ? where id_trans = ? and item = ?", open,
              state.state, id_trans, item);
}

void close_lines(db::Sql& sql, int id_trans) {
  suite::check_leads_to(transitions::origin_line_drawn, suite::Est_Cbte_Cumplido);
  // Takes every line of the voucher, whatever its state or open quantity.
  sql.execute("update cbtes_items set cantidad_saldo = 0, id_estado_cbte = ? where id_trans = ?",
              suite::Est_Cbte_Cumplido, id_trans);
}

void settle_by_open_quantities(db::Sql& sql, int order) {
  // A sum without grouping always returns one row, so front has something to take; coalesce turns
  // the nulls of an order without lines into zeros.
  const db::Row sums =
      sql.rows(
             "select coalesce(sum(cantidad), 0), coalesce(sum(cantidad_saldo), 0) from cbtes_items where id_trans = ?",
             order)
          .front();
  const Decimal ordered = sums[0].decimal();
  const Decimal open = sums[1].decimal();
  // Nothing has been delivered yet, so the order keeps its state. Of 10 ordered, 10 open changes
  // nothing, 4 open gives Parcial and 0 gives Cumplido. An order without lines has 0 open and also
  // ends as Cumplido.
  if (!open.is_zero() && open == ordered) return;
  const int state = open.is_zero() ? suite::Est_Cbte_Cumplido : suite::Est_Cbte_Parcial;
  const Transition& settled = transitions::order_by_delivered_quantities;
  suite::check_leads_to(settled, state);
  // The permitted states are part of the update itself, so an order in any other state matches no
  // row and stays as it is, without an error.
  const db::Condition may_leave = leaves_from(settled, "id_estado_cbte");
  // Values bind by position: the state, the order, and then those of the condition, as the
  // question marks appear in the text.
  sql.run("update cbtes set id_estado_cbte = ? where id_trans = ? and " + may_leave.sql,
          suite::with_filters({state, order}, {&may_leave}));
}

int count_open_orders(db::Sql& sql, int id_cliente) {
  // Uses the same transition and type filter as suspend_open_orders, so the count tells how many
  // orders that would suspend. Change the two together. The prefix c. is needed because both
  // joined tables have a column id_estado_cbte.
  const db::Condition open = leaves_from(transitions::suspend_earlier_order, "c.id_estado_cbte");
  return sql
      .run(
          "select count(*) from cbtes c join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
          " where c.id_cliente = ? and t.compromete_pedido in (1, -1) and " +
              open.sql,
          suite::with_filters({id_cliente}, {&open}))
      .rows.front()
      .front()
      .as<int>();
}

void suspend_open_orders(db::Sql& sql, int id_cliente) {
  const Transition& suspended = transitions::suspend_earlier_order;
  suite::check_leads_to(suspended, suite::Est_Cbte_Suspendido);
  const db::Condition open = leaves_from(suspended, "id_estado_cbte");
  // The condition's values come after the client's, as in the text; the subselect on types follows
  // it but takes no values.
  sql.run("update cbtes set id_estado_cbte = ? where id_cliente = ? and " + open.sql +
              " and id_tipo_cbte in (select id_tipo_cbte from cbtes_tipos where compromete_pedido in (1, -1))",
          suite::with_filters({suite::Est_Cbte_Suspendido, id_cliente}, {&open}));
}

// Driven by the selection, each voucher found by its key: "id_trans in (selection)" would be asked of every voucher of
// the company. The selected id is given as a value (+ 0), which no index finds, so that the database walks the
// selection and looks up the vouchers rather than the other way round.
void reopen_unapplied(db::Sql& sql, std::string_view vouchers, const db::Condition& selected) {
  // `vouchers` is pasted in as the from clause, so it has to name its voucher table c for
  // c.id_trans to resolve.
  const Transition& reopened = transitions::balance_follows;
  suite::check_leads_to(reopened, suite::Est_Cbte_Pendiente);
  const db::Condition follows = leaves_from(reopened, "x.id_estado_cbte");
  // The order follows the merge text: the selection's values, those of the state condition, and
  // last the new state. Moving a part of the text means moving its values too.
  Values values = suite::with_filters({}, {&selected, &follows});
  values.emplace_back(suite::Est_Cbte_Pendiente);
  // The balance goes back to the full total in the same statement as the state, and a selected
  // voucher whose state may not be left gets neither.
  sql.run(concat("merge into cbtes x using (select c.id_trans from ", vouchers, " where ", selected.sql,
                 ") v on x.id_trans = ", db::off_its_indexes("v.id_trans"), " when matched and ", follows.sql,
                 " then update set saldo = x.imp_total, id_estado_cbte = ?"),
          values);
}

}  // namespace zelvor::sales

namespace zelvor::sales::transitions {
namespace {

// A cash movement and a payment value have states of their own; a void one takes its voucher's.
std::string state_name(Kind kind, int state) {
  // The same number means different things by kind, so these come before the common names. A 1 is
  // on hold for a cash movement, withdrawn for a value and Pendiente elsewhere; a number not
  // caught here, such as 3 for a cash movement, falls through to the switch.
  if (kind == Kind::cash_movement && state == suite::cash_concept_of_receipt) return "a receipt's concept line (0)";
  if (kind == Kind::cash_movement && state == suite::cash_movement_on_hold) return "held until printed (1)";
  if (kind == Kind::cash_movement && state == suite::cash_movement_done) return "done (2)";
  if (kind == Kind::value && state == suite::value_withdrawn) return "withdrawn (1)";
  if (kind == Kind::value && state == suite::value_in_portfolio) return "in portfolio (3)";
  if (kind == Kind::process_stage && state == suite::Est_Proceso_Ninguno) return "none (0)";
  if (kind == Kind::process_stage && state == suite::Est_Proceso_Remitido) return "delivered (42)";
  if (kind == Kind::line_mark && state == suite::transitions::mark_approved) return "approved (A)";
  if (kind == Kind::line_mark && state == suite::transitions::mark_pending) return "pending (P)";
  if (kind == Kind::line_mark && state == suite::transitions::mark_rejected) return "rejected (R)";
  switch (state) {
    case suite::Est_Cbte_Nuevo:
      return "Nuevo (0)";
    case suite::Est_Cbte_Pendiente:
      return "Pendiente (1)";
    case suite::Est_Cbte_Cumplido:
      return "Cumplido (2)";
    case suite::Est_Cbte_Anulado:
      return "Anulado (3)";
    case suite::Est_Cbte_Parcial:
      return "Parcial (4)";
    case suite::Est_Cbte_Pend_Aprob:
      return "Pendiente de aprobación (5)";
    case suite::Est_Cbte_Canjeado:
      return "Canjeado (7)";
    case suite::Est_Cbte_A_Despachar:
      return "A despachar (8)";
    case suite::Est_Cbte_Despachado:
      return "Despachado (12)";
    case suite::Est_Cbte_Aprob_Paso1:
      return "Aprobado paso 1 (13)";
    case suite::Est_Cbte_Aprob_Paso2:
      return "Aprobado paso 2 (14)";
    case suite::Est_Cbte_Suspendido:
      return "Suspendido (15)";
    case suite::Est_Cbte_Pend_Autoriz:
      return "Pendiente de autorización (16)";
  }
  // A state without a name of its own still shows its number, so the page can be written for it.
  return concat("Estado ", state);
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += text.empty() ? name : concat(", ", name);
  return text;
}

std::string leaves(Kind kind, const Transition& transition) {
  std::vector<std::string> names;
  // The chosen source comes before the fixed states, and the listed and all-but cases print both.
  if (!transition.from_chosen.empty()) names.push_back(concat("«", transition.from_chosen, "»"));
  for (const int state : transition.states) names.push_back(state_name(kind, state));
  switch (transition.from) {
    case Transition::From::any:
      return "any";
    case Transition::From::nothing:
      return "nothing: born";
    case Transition::From::any_but_void:
      return "any but Anulado (3)";
    case Transition::From::all_but_listed:
      return concat("any but ", joined(names));
    case Transition::From::listed:
      return joined(names);
  }
  // Reached only if `from` holds none of the named values, since each case above returns.
  return {};
}

std::string leads_to(Kind kind, const Transition& transition) {
  std::vector<std::string> names;
  for (const int state : transition.to) names.push_back(state_name(kind, state));
  // Marks like these set a state chosen at run time apart from the fixed ones.
  for (const std::string_view source : transition.to_chosen) names.push_back(concat("«", source, "»"));
  return joined(names);
}

// The nodes of a kind's graph: the states that the code names, those chosen elsewhere, and "any" for a transition
// that leaves whatever state.
std::string node(int state) { return concat("s", state); }
std::string node(std::string_view source) {
  // The prefix keeps the ids of sources apart from those of states, which begin with s, and makes
  // sure that none starts with a digit.
  std::string id = "c";
  // Other characters would break the diagram's syntax, so each becomes an underscore: "a b" gives
  // ca_b. The cast is needed because isalnum is undefined for a negative char.
  for (const char c : source) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return id;
}

std::string graph(Kind kind, const std::vector<const Transition*>& transitions) {
  // Keyed by id, so a state used by several transitions is declared once, and sorted, so the page
  // comes out the same on every run.
  std::map<std::string, std::string> nodes;
  std::vector<std::string> edges;
  for (const Transition* transition : transitions) {
    std::vector<std::string> from;
    switch (transition->from) {
      case Transition::From::any:
        nodes["any"] = "any";
        from.push_back("any");
        break;
      case Transition::From::nothing:
        // Mermaid's own symbol for the start of a diagram, which needs no entry among the nodes.
        from.push_back("[*]");
        break;
      case Transition::From::any_but_void:
        nodes["any_but_void"] = "any but Anulado (3)";
        from.push_back("any_but_void");
        break;
      case Transition::From::all_but_listed:
        nodes["all_but"] = leaves(kind, *transition);
        from.push_back("all_but");
        break;
      case Transition::From::listed:
        // One built with the state of a parameter lists none of its own here.
        if (!transition->from_chosen.empty()) {
          nodes[node(transition->from_chosen)] = concat("«", transition->from_chosen, "»");
          from.push_back(node(transition->from_chosen));
        }
        for (const int state : transition->states) {
          nodes[node(state)] = state_name(kind, state);
          from.push_back(node(state));
        }
        break;
    }
    std::vector<std::string> to;
    for (const int state : transition->to) {
      nodes[node(state)] = state_name(kind, state);
      to.push_back(node(state));
    }
    // A source that one transition leaves and another leads to has the same id in both, so the
    // edges meet in one node.
    for (const std::string_view source : transition->to_chosen) {
      nodes[node(source)] = concat("«", source, "»");
      to.push_back(node(source));
    }
    // Each state left is joined to each state led to: two and three make six edges, all with the
    // transition's name. A transition without destinations draws none.
    for (const std::string& a : from) {
      for (const std::string& b : to) edges.push_back(concat("  ", a, " --> ", b, " : ", transition->name, "\n"));
    }
  }
  std::string text = "```mermaid\nstateDiagram-v2\n";
  // The states are declared before the edges, so that the edges refer to ids that already have
  // their labels.
  for (const auto& [id, label] : nodes) text += concat("  state \"", label, "\" as ", id, "\n");
  for (const std::string& edge : edges) text += edge;
  return text + "```\n";
}

struct KindPage {
  Kind kind;
  std::string_view title;
};

}  // namespace

std::vector<const Transition*> all() {
  // Starts with the suite's transitions and adds those of this module. A transition that is not
  // listed here does not appear on the page, and the order here is the order of the table rows and
  // edges. The vector holds pointers to the declared transitions, not copies.
  std::vector<const Transition*> every = suite::suite_transitions();
  for (const Transition* transition : {&approve_quote,
                                       &reject_quote,
                                       &decide_quote_lines,
                                       &suspend_order,
                                       &complete_order,
                                       &order_back_to_pending,
                                       &chained_order_back_to_pending,
                                       &approve_order,
                                       &unapprove_order,
                                       &laboratory_approval,
                                       &complete_note,
                                       &note_back_to_pending,
                                       &note_awaits_documentation,
                                       &transfer_by_open_quantities,
                                       &transfer_back_to_dispatched,
                                       &invoice_approval_of_state,
                                       &unvoid,
                                       &state_by_balance,
                                       &void_voucher,
                                       &fulfil_cash_sale,
                                       &void_by_reversal,
                                       &fulfil_reversal,
                                       &await_invoice_approval,
                                       &complete_billing_order,
                                       &dispatch_note,
                                       &dispatched_note_back_of_state,
                                       &note_traced,
                                       &order_by_delivered_quantities,
                                       &suspend_earlier_order,
                                       &void_approved_order,
                                       &invoice_born,
                                       &order_born,
                                       &quote_born,
                                       &note_born,
                                       &transfer_received,
                                       &exchange_receipt_born,
                                       &exchange_line_born,
                                       &row_as_its_voucher,
                                       &keeps_stored_state,
                                       &instalment_by_balance,
                                       &first_save,
                                       &copied_order,
                                       &type_change_takes_type_state,
                                       &linked_voucher,
                                       &redeem_coupon,
                                       &origin_line_drawn,
                                       &source_by_lines,
                                       &dispatch_transfer}) {
    every.push_back(transition);
  }
  return every;
}

// Reads one write per line, with fields separated by a bar between spaces. Blank lines and those
// that begin with # are skipped.
std::vector<RoutineWrite> routine_writes(std::string_view list) {
  std::vector<RoutineWrite> writes;
  while (!list.empty()) {
    // find returns npos on a last line without a line break; min turns that into the end of the
    // text.
    const std::size_t end = std::min(list.find('\n'), list.size());
    const std::string_view line = list.substr(0, end);
    // Skips the line break as well. The limit matters on the last line, where end + 1 would go
    // past the end and remove_prefix would be undefined.
    list.remove_prefix(std::min(end + 1, list.size()));
    if (line.empty() || line.front() == '#') continue;
    std::vector<std::string> fields;
    // Ends by the break after the last field. That field runs to the end of the line, because
    // substr accepts npos as a length.
    for (std::string_view rest = line;;) {
      const std::size_t bar = rest.find(" | ");
      fields.emplace_back(rest.substr(0, bar));
      if (bar == std::string_view::npos) break;
      // 3 is the length of the separator, so a bar without spaces around it stays inside its
      // field.
      rest.remove_prefix(bar + 3);
    }
    // Five separators make six fields. One more or one fewer stops the whole reading with the line
    // in the message, instead of shifting columns on the page.
    if (fields.size() != 6) throw std::invalid_argument(concat("A state write needs six fields: ", line));
    // Filled by position, so the order of fields in the list must match the order of the struct's
    // members.
    writes.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]});
  }
  return writes;
}

std::string states_page(const std::vector<RoutineWrite>& routines) {
  // A test compares this text with the saved page, so even a change of wording here means writing
  // the page again.
  std::string page =
      "# States of vouchers\n\n"
      "Which state may follow which, for each kind of voucher and row, as the transitions declare them\n"
      "(`suite/data/transitions.h`, `sales/voucher_rules/transitions.h`). `take` refuses an edge that is not here.\n"
      "A state between «» is chosen elsewhere: a company parameter by its name, the type's initial state, the\n"
      "state stored for the row, its voucher's, or the list of states.\n\n"
      "This page is made from the transitions, and a test compares the two. After changing a transition, make it\n"
      "again with `ZELVOR_WRITE_STATES_PAGE=1 build/tests/sales_voucher_rules_test --gtest_filter=StatesPage.*`.\n";
  // Sets the order and the titles of the sections; a transition shows up only under kinds that are
  // listed here.
  const std::vector<KindPage> kinds = {
      {Kind::voucher, "Any voucher"},    {Kind::invoice, "Invoices and counter sales"},
      {Kind::receipt, "Receipts"},       {Kind::quote, "Quotes"},
      {Kind::order, "Orders"},           {Kind::note, "Delivery notes"},
      {Kind::transfer, "Transfers"},     {Kind::billing_order, "Billing orders"},
      {Kind::coupon, "Coupons"},         {Kind::line, "Lines"},
      {Kind::instalment, "Instalments"}, {Kind::cash_movement, "Cash movements"},
      {Kind::value, "Payment values"},   {Kind::line_mark, "Lines' marks of quality"},
  };
  const std::vector<const Transition*> every = all();
  for (const KindPage& kind : kinds) {
    std::vector<const Transition*> of_kind;
    for (const Transition* transition : every) {
      // A transition that serves several kinds is repeated in the section of each, with its states
      // named as that kind names them.
      if (std::ranges::find(transition->kinds, kind.kind) != transition->kinds.end()) of_kind.push_back(transition);
    }
    page += concat("\n## ", kind.title, "\n\n", graph(kind.kind, of_kind),
                   "\n| Transition | Leaves | Leads to |\n|---|---|---|\n");
    for (const Transition* transition : of_kind) {
      page += concat("| ", transition->name, " | ", leaves(kind.kind, *transition), " | ",
                     leads_to(kind.kind, *transition), " |\n");
    }
  }
  page +=
      "\n## Written by the database's routines\n\n"
      "The routines in `database/routines/` write these states themselves, each statement listed in\n"
      "`database/routines/state_writes.txt`; a test holds the list to the routines' text.\n\n"
      "| Routine | Row | Leaves | Leads to | What |\n|---|---|---|---|---|\n";
  // These come from the list as written and do not pass through the transitions, so the graphs
  // above do not include them.
  for (const RoutineWrite& write : routines) {
    page += concat("| `", write.routine, "` | ", write.row, " | ", write.leaves, " | ", write.leads_to, " | ",
                   write.what, " |\n");
  }
  return page;
}

}  // namespace zelvor::sales::transitions
