// Steps that a clerk waits for, in the company of 1,000,000 vouchers over the same in that of 1,000, for the customer
// with the most history: counted in what the engine does for them (rows read, pages fetched), or timed with those
// counts told.

#include <array>
#include <memory>

#include "engine_counts.h"
#include "figures.h"
#include "in_turns.h"
#include "runtime/concat.h"
#include "runtime/text.h"
#include "sales/billing_orders/pending_orders.h"
#include "sales/delivery_notes/delivery_note_form.h"
#include "sales/invoice_form/invoice_form.h"
#include "sales/orders/order_form.h"
#include "sales/pos/pos_form.h"
#include "sales/quotes/quote_form.h"
#include "sales/receivables/account_window.h"
#include "workstation.h"

namespace zelvor::bench {
namespace {

// The medians of three counts in each company, taken in turns. The small company is as it was made but for what
// `prepare` gives it first, only what makes the step the same one in both (a full page where it would show none): more
// would weigh on the reference as it does not on the history of the large one, and hide what grows.
Ratio counted_growth(const Companies& companies, const std::string& step,
                     const std::function<Measure(const Company&)>& measure,
                     const std::function<void(const Company&)>& prepare = {}) {
  const Company large = companies.large();
  const Company small = companies.small();
  if (prepare) prepare(small);
  std::vector<double> in_large;
  std::vector<double> in_small;
  std::string unit;
  for (int i = 0; i < 3; ++i) {
    const Measure of_large = measure(large);
    in_large.push_back(of_large.amount);
    in_small.push_back(measure(small).amount);
    unit = of_large.unit;
  }
  return {{concat(step, " in the large company"), median(in_large), unit},
          {"in the small one", median(in_small), unit}};
}

// New vouchers' forms, each brought to its customer's picker.
void open_order(Workstation& workstation) {
  workstation.start([](suite::Context& context) {
    context.request = suite::InsertRecord;
    sales::pedidos_ficha(context);
  });
}

void open_note(Workstation& workstation) {
  workstation.start([](suite::Context& context) {
    context.request = suite::InsertRecord;
    sales::remitos_ficha(context);
  });
  // The type, where the company has more than one for notes.
  if (workstation.user.title() != "Elegir Cliente") workstation.user.pick("REM");
}

void open_quote(Workstation& workstation) { workstation.start(sales::presupuesto_nuevo); }

void open_invoice(Workstation& workstation) {
  workstation.start(
      [](suite::Context& context) { sales::open_invoice(context, suite::InsertRecord, 0, suite::e_Fac_Remitos_Form); });
}

// Picks the customer in a form that waits at its picker, and its branch where the form asks for one.
void choose_customer(testing::ScriptedUser& user, std::string_view customer) {
  user.pick(customer);
  if (user.title().find("Sucursal") != std::string::npos) user.key(ui::keys::enter);
  if (user.title().find("Sucursal") != std::string::npos || user.has_message()) {
    throw Error(concat("The customer ", customer, " was not taken"));
  }
}

void close_form(testing::ScriptedUser& user) {
  user.close();
  while (user.has_message()) user.answer();
}

using Settings = std::vector<std::pair<std::string, Value>>;

// From picking the heaviest customer in a form that `open` has brought to its customer's picker, until the form waits
// again: its branch picked too, where the form asks for one. The medians of the times in each company, taken in turns;
// what the engine did for each is told in the progress, so that a step that grows shows what it read.
Ratio customer_choice_growth(const Companies& companies, std::string_view form,
                             const std::function<void(Workstation&)>& open, const Settings& settings = {}) {
  constexpr int turns = 7;
  const Company large = companies.large();
  const Company small = companies.small();
  std::vector<std::unique_ptr<Parameter>> set;
  for (const auto& [name, value] : settings) {
    for (const Company* company : {&large, &small}) set.push_back(std::make_unique<Parameter>(*company, name, value));
  }
  const std::string step = concat("choosing the customer in the ", form);
  const auto measure = [&](const Company& company) {
    Workstation workstation(company);
    open(workstation);
    testing::ScriptedUser& user = workstation.user;
    const double time = counted(step, [&] {
                          user.pick(heaviest_name);
                          if (user.title().find("Sucursal") != std::string::npos) user.key(ui::keys::enter);
                        }).milliseconds;
    if (user.title().find("Sucursal") != std::string::npos || user.has_message()) {
      throw Error(concat("The customer was not taken in the ", form));
    }
    user.close();
    while (user.has_message()) user.answer();
    return time;
  };
  return compare(turns, {concat(step, " in the large company"), [&] { return measure(large); }},
                 {"in the small one", [&] { return measure(small); }});
}

}  // namespace

Ratio order_customer_growth(const Companies& companies) {
  return customer_choice_growth(companies, "order form", open_order);
}

Ratio quote_customer_growth(const Companies& companies) {
  return customer_choice_growth(companies, "quote form", open_quote);
}

Ratio note_customer_growth(const Companies& companies) {
  return customer_choice_growth(companies, "delivery note form", open_note);
}

Ratio invoice_customer_growth(const Companies& companies) {
  return customer_choice_growth(companies, "invoice form", open_invoice);
}

// The counter asks for the customer when a sale opens, and sells to a registered one on "Factura A".
Ratio pos_customer_growth(const Companies& companies) {
  return customer_choice_growth(
      companies, "point of sale",
      [](Workstation& workstation) {
        workstation.start([](suite::Context& context) { sales::open_sale(context, suite::InsertRecord); });
      },
      {{"ID_Cliente_POS", Value(0)}, {"CBTE_FACT_RAPIDA", Value(std::string("FAA"))}});
}

Ratio customer_points_growth(const Companies& companies) {
  return counted_growth(companies, "choosing the customer of a new order", [](const Company& company) {
    Workstation workstation(company);
    workstation.start([](suite::Context& context) {
      context.request = suite::InsertRecord;
      sales::pedidos_ficha(context);
    });
    // Then its branch, which the form asks for a customer that has some.
    const Measure measure = rows_read("choosing the customer", [&] {
      workstation.user.pick(heaviest_name);
      workstation.user.key(ui::keys::enter);
    });
    if (workstation.user.title().find("Sucursal") != std::string::npos) throw Error("The branch was not chosen");
    workstation.user.close();
    return measure;
  });
}

// The account's first page shows 21 pending instalments of the heaviest customer and of Corralón Norte in the large
// company, where the small one, as it was made, has 2 of the one and none of the other: opening it there is another
// step, an empty page or a short one, which reads none of what stands under the rows. Each is given, in the small
// company only, 21 invoices of today on account and pending, of three lines, so that both pages are full and the step
// differs only by the history under them (73 and 28 vouchers against 49,504 and 9,932).
constexpr int page_rows = 21;

// The kept sums of the customers' accounts and points folded, as the history's are, so that reading them reads as
// many rows in both companies: the deltas that rows added since leave stand until a read finds as many as the program
// folds at.
void fold_kept_sums(const Company& company, const std::vector<int>& customers) {
  db::Sql sql = company.connect();
  for (const int customer : customers) {
    sql.execute("execute procedure ctacte_sumas_plegar(?)", customer);
    sql.execute("execute procedure ptos_sumas_plegar(?)", customer);
  }
}

void fill_first_pages(const Company& company, const std::vector<int>& customers) {
  db::Sql sql = company.connect();
  db::Transaction transaction(sql);
  for (const int customer : customers) {
    const int last = sql.value<int>("select max(id_trans) from transacciones");
    sql.rows("select id from bench_add_pending('FAA', ?, 3)", page_rows);
    sql.execute(
        "update cbtes c set id_cliente = ?, fecha = current_date, fecha_venc = current_date + 30, cant_cuotas = 1,"
        " id_cliente_ref = (select k.id_cliente_ref from clientes k where k.id_cliente = ?),"
        " imp_subtotal = 1500, imp_gravado = 1500, imp_iva = 315, imp_total = 1815, saldo = 1815 where id_trans > ?",
        customer, customer, last);
    sql.execute(
        "update cbtes_items set imp_gravado = 500, imp_iva = 105, imp_final = 605, id_cliente = ? where id_trans > ?",
        customer, last);
    sql.execute(
        "insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,"
        " id_moneda, id_estado_cbte, id_trans_o, nro_cuota_o)"
        " select id_trans, 1, id_cliente, fecha, fecha_venc, 'FAA 0001-' || lpad(comprobante_nro, 8, '0'), imp_total,"
        " imp_total, 'PES', 1, 0, 0 from cbtes where id_trans > ?",
        last);
    sql.execute("execute procedure bench_give_texts(?)", last);
  }
  transaction.commit();
  fold_kept_sums(company, customers);
}

// The account shows the customer's cheques in portfolio and those to be credited, which the heaviest customer of the
// large company has as many of as some weeks of its trade bring (the cheques not yet due, the slips not yet presented,
// the deposits of the last two days), where the small company's, of 50 receipts in five years, has none: another
// step. Its copy is given as many of each, as receipts of today, and not its history of values deposited and
// credited, so that the step differs only by that history.
void give_values_on_hand(const Company& large, const Company& small, int customer) {
  // Each value in portfolio or to be credited, with the credit date of each movement.
  const std::vector<db::Row> values = large.connect().rows(
      "select v.id_valor, v.id_tipo_val, v.id_estado_valor, m.renglon_nro, m.fecha_acreditacion, m.id_estado_valor"
      " from valores v join valores_mov m on m.id_valor = v.id_valor where v.id_cliente = ? and (v.id_estado_valor = 3"
      " or exists (select 1 from valores_mov x where x.id_valor = v.id_valor and x.fecha_acreditacion > current_date))"
      " order by v.id_valor, m.renglon_nro",
      customer);
  db::Sql sql = small.connect();
  db::Transaction transaction(sql);
  const int receipt =
      sql.value<int>("select max(id_trans) from cbtes where id_tipo_cbte = 'REC' and id_cliente = ?", customer);
  int id_valor = sql.value<int>("select coalesce(max(id_valor), 0) from valores");
  int given = 0;
  for (const db::Row& row : values) {
    if (row[3].integer() == 1) {
      ++id_valor;
      ++given;
      sql.execute(
          "insert into valores (id_valor, id_trans, id_cliente, id_tipo_val, id_estado_valor, descripcion, importe,"
          " id_moneda, cotizacion, importe_mn, fecha_emision, fecha_acreditacion)"
          " values (?, ?, ?, ?, ?, 'Valor', 100, 'PES', 1, 100, current_date, ?)",
          id_valor, receipt, customer, row[1], row[2], row[4]);
    }
    sql.execute(
        "insert into valores_mov (id_valor, renglon_nro, id_trans, fecha_acreditacion, id_estado_valor, "
        "id_periodo_caja)"
        " values (?, ?, ?, ?, ?, 1)",
        id_valor, row[3], row[3].integer() == 1 ? receipt : 0, row[4], row[5]);
  }
  transaction.commit();
  progress(concat("The small company's customer ", customer, " given the large one's ", given,
                  " values in portfolio or to be credited"));
}

Ratio account_open_growth(const Companies& companies) {
  return counted_growth(
      companies, "opening the customer's account",
      [](const Company& company) {
        Workstation workstation(company);
        workstation.start(sales::clientes_ctacte);
        const Measure measure = rows_read("opening the account", [&] {
          workstation.user.type("?LOC:ID_CLIENTE", std::to_string(heaviest_customer));
        });
        workstation.user.close();
        return measure;
      },
      [&](const Company& small) {
        fill_first_pages(small, {heaviest_customer});
        give_values_on_hand(companies.large(), small, heaviest_customer);
      });
}

// The pending orders' first page shows 21 orders in every tab of the large company (by date, number or transaction the
// oldest still pending, one order in 89 of the history's), where the small one, as it was made, has 3: its page
// statement and the customers' read 3 rows each where the large company's read 21 (104 rows a tab against 140), and
// fetch the pages of 3 records where the large company's fetch those of 21. The small company is given 21 pending
// orders of today first, each of a customer of its own as the large company's are, with the history's texts, so that
// every tab's first page is full in both and differs only by the history under it.
void add_pending_orders(const Company& company) {
  db::Sql sql = company.connect();
  db::Transaction transaction(sql);
  const int last = sql.value<int>("select max(id_trans) from transacciones");
  sql.rows("select id from bench_add_pending('PED', ?, 3)", page_rows);
  sql.execute("update cbtes set id_cliente = 6 + mod(id_trans * 7919, 1999) where id_trans > ?", last);
  sql.execute(
      "update cbtes c set id_cliente_ref = (select k.id_cliente_ref from clientes k where k.id_cliente = c.id_cliente),"
      " id_vendedor = (select k.id_vendedor from clientes k where k.id_cliente = c.id_cliente) where id_trans > ?",
      last);
  sql.execute(
      "update cbtes_items i set id_cliente = (select c.id_cliente from cbtes c where c.id_trans = i.id_trans)"
      " where id_trans > ?",
      last);
  sql.execute("execute procedure bench_give_texts(?)", last);
  transaction.commit();
}

// Each tab, its end and its start, in strict turns: the tabs fetch as many pages in both companies and read as many
// rows, and took twice as long in the large one while the bitmap of each page held every order of the type, which what
// the engine counts hardly shows.
Ratio pending_orders_growth(const Companies& companies) {
  constexpr int turns = 15;
  const Company large = companies.large();
  const Company small = companies.small();
  add_pending_orders(small);
  InTurns in_turns(large, small);
  // Opening the list, which reads the company's parameters and prepares its statements, is not a step of the turns.
  InTurns::Workstations workstations =
      in_turns.open([](Workstation& workstation) { workstation.start(sales::ordenes_facturacion_generar); });
  const auto tour = [&] {
    for (const char* tab :
         {"Por Número", "Por Cliente", "Por Transacción", "Por DP. 1", "Por DP. 2", "Fecha Entrega", "Por Fecha"}) {
      in_turns.take(tab, workstations, [&](Workstation& workstation) { workstation.user.tab(tab); });
    }
    in_turns.take("end", workstations, [](Workstation& workstation) { workstation.user.key(ui::keys::end); });
    in_turns.take("home", workstations, [](Workstation& workstation) { workstation.user.key(ui::keys::home); });
  };
  // A first tour that is not kept reads the pages that the later ones find in the cache.
  in_turns.next_turn(workstations, false);
  tour();
  for (int turn = 0; turn < turns; ++turn) {
    in_turns.next_turn(workstations);
    tour();
  }
  for (const auto& workstation : workstations) workstation->user.close();
  // The end and the start of a page already read, and the tab by customer before one is chosen, read nothing.
  return in_turns.grown_most(1);
}

// The heaviest customer, and one of some ten thousand vouchers in the large company (9,932; 7 in the small one).
constexpr std::array<std::pair<int, const char*>, 2> customers_after{
    {{heaviest_customer, heaviest_name}, {3, "Corralón Norte"}}};

Ratio order_payment_growth(const Companies& companies) {
  constexpr int turns = 15;
  const Company large = companies.large();
  const Company small = companies.small();
  InTurns in_turns(large, small);
  for (int turn = 0; turn < turns; ++turn) {
    const InTurns::Workstations workstations = in_turns.open([](Workstation& workstation) {
      open_order(workstation);
      choose_customer(workstation.user, heaviest_name);
    });
    in_turns.take("the order's payment tab after its customer", workstations,
                  [](Workstation& workstation) { workstation.user.tab("&Forma de Pago"); });
    for (const auto& workstation : workstations) close_form(workstation->user);
    in_turns.next_turn();
  }
  return in_turns.grown_most(0);
}

Ratio after_customer_growth(const Companies& companies) {
  // The figure is the most that one of some thirty steps grew, each by the median of its turns' ratios: over few
  // turns, or by the medians of each company's times, the noise of one of them makes it.
  constexpr int turns = 15;
  struct Form {
    std::string name;
    void (*open)(Workstation&);
    std::vector<std::string> tabs;
  };
  const std::vector<Form> forms{
      {"order",
       open_order,
       {"&Detalle", "Importes", "&Observaciones", "&Entrega / Embarque", "&Vendedores", "&Forma de Pago"}},
      {"invoice", open_invoice, {"&2) Detalle", "&3) Cuotas", "&4) Importes", "&9) Vendedores"}},
      {"delivery note", open_note, {"&1) Productos", "&4) Vendedores"}},
      {"quote", open_quote, {"&2) Detalle", "&3) Observaciones"}},
  };
  const Company large = companies.large();
  const Company small = companies.small();
  fill_first_pages(small, {customers_after[0].first, customers_after[1].first});
  InTurns in_turns(large, small);
  // A first turn is not kept: the first reads of the small company's added rows collect the old versions that adding
  // them and folding their sums left (some 8,000 pages fetched and 280 written by the order's payment tab).
  in_turns.next_turn(false);
  for (int turn = 0; turn <= turns; ++turn) {
    for (const auto& [id_cliente, customer] : customers_after) {
      for (const Form& form : forms) {
        const InTurns::Workstations workstations = in_turns.open([&](Workstation& workstation) {
          form.open(workstation);
          choose_customer(workstation.user, customer);
          // The invoice asks for its type once the customer is chosen.
          if (workstation.user.title() == "Elegir Tipo de Comprobante") workstation.user.pick("FAA");
        });
        for (const std::string& tab : form.tabs) {
          in_turns.take(concat("the ", form.name, "'s tab ", tab, " of ", customer), workstations,
                        [&](Workstation& workstation) { workstation.user.tab(tab); });
        }
        for (const auto& workstation : workstations) close_form(workstation->user);
      }
      const InTurns::Workstations workstations =
          in_turns.open([](Workstation& workstation) { workstation.start(sales::clientes_ctacte); });
      in_turns.take(concat("opening the account of ", customer), workstations, [&](Workstation& workstation) {
        workstation.user.type("?LOC:ID_CLIENTE", std::to_string(id_cliente));
      });
      for (const auto& workstation : workstations) workstation->user.close();
    }
    in_turns.next_turn();
  }
  // The tabs that only show what the form holds take well under a millisecond.
  return in_turns.grown_most(0.5);
}

// The account's tab "2) Canceladas" shows the instalments settled within its range, each with what settled it: the
// large company's customers have some four a day, where the small company's heaviest customer has a few in the year
// and Corralón Norte none, a short page or an empty one, which reads none of what stands under the rows. Each is given,
// in the small company only, 11 invoices of today on account, each settled by a receipt of its own as the history's
// are, so that the first page is full (22 rows) and the step differs only by the history under it.
constexpr int settled_pairs = 11;

void fill_settled_pages(const Company& company, const std::vector<int>& customers) {
  db::Sql sql = company.connect();
  db::Transaction transaction(sql);
  for (const int customer : customers) {
    const int last = sql.value<int>("select max(id_trans) from transacciones");
    sql.rows("select id from bench_add_pending('FAA', ?, 3)", settled_pairs);
    const int receipts = sql.value<int>("select max(id_trans) from transacciones");
    sql.rows("select id from bench_add_pending('REC', ?, 0)", settled_pairs);
    sql.execute(
        "update cbtes c set id_cliente = ?, fecha = current_date, id_estado_cbte = 2, cant_cuotas = 1,"
        " id_cliente_ref = (select k.id_cliente_ref from clientes k where k.id_cliente = ?), imp_total = 1815,"
        " saldo = 0, fecha_venc = iif(id_trans > ?, null, current_date + 30), id_cond_pago = iif(id_trans > ?, 1, 2),"
        " imp_subtotal = iif(id_trans > ?, 0, 1500), imp_gravado = iif(id_trans > ?, 0, 1500),"
        " imp_iva = iif(id_trans > ?, 0, 315) where id_trans > ?",
        customer, customer, receipts, receipts, receipts, receipts, receipts, last);
    sql.execute(
        "update cbtes_items set imp_gravado = 500, imp_iva = 105, imp_final = 605, id_cliente = ?, id_estado_cbte = 2,"
        " cantidad_saldo = 0 where id_trans > ?",
        customer, last);
    // Each receipt settles the invoice made as many vouchers before it.
    sql.execute(
        "insert into clientes_ctacte (id_trans, nro_cuota, id_cliente, fecha, fecha_vence, descripcion, importe, saldo,"
        " id_moneda, id_estado_cbte, id_trans_o, nro_cuota_o)"
        " select id_trans, 1, id_cliente, fecha, fecha_venc, id_tipo_cbte || ' 0001-' || lpad(comprobante_nro, 8, '0'),"
        " iif(id_trans > ?, -imp_total, imp_total), 0, 'PES', 2, iif(id_trans > ?, id_trans - ?, 0),"
        " iif(id_trans > ?, 1, 0) from cbtes where id_trans > ?",
        receipts, receipts, settled_pairs, receipts, last);
    sql.execute(
        "insert into cbtes_aplica (id_trans, item, id_trans_d, item_d, importe, fecha)"
        " select id_trans - ?, 1, id_trans, 1, imp_total, fecha from cbtes where id_trans > ?",
        settled_pairs, receipts);
    sql.execute("execute procedure bench_give_texts(?)", last);
  }
  transaction.commit();
  fold_kept_sums(company, customers);
}

Ratio account_tabs_growth(const Companies& companies) {
  // The figure is the most that one of eight steps grew, each by the median of its turns' ratios.
  constexpr int turns = 15;
  const Company large = companies.large();
  const Company small = companies.small();
  const std::vector<int> customers{customers_after[0].first, customers_after[1].first};
  // The statement's first page, of the range's first entries, full in both.
  fill_first_pages(small, customers);
  fill_settled_pages(small, customers);
  // The figures before this one saved invoices and notes for Corralón Norte in the large company, kept from figure to
  // figure, where the small one is copied afresh for each: their deltas, fewer than the program folds at, would be
  // read by every step there alone.
  fold_kept_sums(large, customers);
  InTurns in_turns(large, small);
  // A first turn is not kept: the first reads of the small company's added rows collect the old versions that adding
  // them and folding their sums left.
  in_turns.next_turn(false);
  for (int turn = 0; turn <= turns; ++turn) {
    for (const auto& [id_cliente, customer] : customers_after) {
      // Opening the account is not a step of the turns.
      const InTurns::Workstations workstations = in_turns.open([id = id_cliente](Workstation& workstation) {
        workstation.start(sales::clientes_ctacte);
        workstation.user.type("?LOC:ID_CLIENTE", std::to_string(id));
      });
      // Each tab first shown on a connection that has not read it yet, and shown again after the refresh, which
      // reads it anew with the statements prepared.
      for (const bool again : {false, true}) {
        if (again) {
          for (const auto& workstation : workstations) {
            workstation->user.tab("1) Pendientes");
            workstation->user.press("?REFRESCAR");
          }
        }
        for (const char* tab : {"2) Canceladas", "3) Resumen de Cuenta"}) {
          in_turns.take(concat("the account's tab ", tab, again ? " again" : "", " of ", customer), workstations,
                        [tab](Workstation& workstation) { workstation.user.tab(tab); });
        }
      }
      for (const auto& workstation : workstations) workstation->user.close();
    }
    in_turns.next_turn();
  }
  return in_turns.grown_most(0.5);
}

}  // namespace zelvor::bench
