// Steps that a clerk waits for, in the company of 1,000,000 vouchers over the same in that of 1,000, for the customer
// with the most history: counted in what the engine does for them (rows read, pages fetched), or timed with those
// counts told.

#include <array>
#include <memory>

#include "engine_counts.h"
#include "figures.h"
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

// The medians of three counts in each company, taken in turns. The small company is as it was made: what were added
// to it would weigh on the reference as it does not on the history of the large one, and hide what grows.
Ratio counted_growth(const Companies& companies, const std::string& step,
                     const std::function<Measure(const Company&)>& measure) {
  const Company large = companies.large();
  const Company small = companies.small();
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

Ratio account_open_growth(const Companies& companies) {
  return counted_growth(companies, "opening the customer's account", [](const Company& company) {
    Workstation workstation(company);
    workstation.start(sales::clientes_ctacte);
    const Measure measure = rows_read(
        "opening the account", [&] { workstation.user.type("?LOC:ID_CLIENTE", std::to_string(heaviest_customer)); });
    workstation.user.close();
    return measure;
  });
}

Ratio pending_orders_growth(const Companies& companies) {
  return counted_growth(companies, "the step of the pending orders that fetches most", [](const Company& company) {
    Workstation workstation(company);
    testing::ScriptedUser& user = workstation.user;
    // The rows read do not grow here: the pages of the indexes walked to find a page of orders do. Opening the
    // list, which reads the company's parameters and prepares its statements, is told apart.
    pages_fetched("opening the pending orders", [&] { workstation.start(sales::ordenes_facturacion_generar); });
    Measure most{"no step"};
    const auto step = [&](const std::string& what, const std::function<void()>& action) {
      if (const Measure measure = pages_fetched(what, action); measure.amount > most.amount) most = measure;
    };
    for (const char* tab :
         {"Por Número", "Por Cliente", "Por Transacción", "Por DP. 1", "Por DP. 2", "Fecha Entrega", "Por Fecha"}) {
      step(tab, [&] { user.tab(tab); });
    }
    step("end", [&] { user.key(ui::keys::end); });
    step("home", [&] { user.key(ui::keys::home); });
    user.close();
    return most;
  });
}

// The heaviest customer, and one of some ten thousand vouchers in the large company (9,932; 7 in the small one).
constexpr std::array<std::pair<int, const char*>, 2> customers_after{
    {{heaviest_customer, heaviest_name}, {3, "Corralón Norte"}}};

Ratio order_payment_growth(const Companies& companies) {
  constexpr int turns = 7;
  const auto measure = [](const Company& company) {
    Workstation workstation(company);
    open_order(workstation);
    choose_customer(workstation.user, heaviest_name);
    const double time =
        counted("the payment tab of the order", [&] { workstation.user.tab("&Forma de Pago"); }).milliseconds;
    close_form(workstation.user);
    return time;
  };
  const Company large = companies.large();
  const Company small = companies.small();
  return compare(turns,
                 {"the order's payment tab after its customer, in the large company", [&] { return measure(large); }},
                 {"in the small one", [&] { return measure(small); }});
}

Ratio after_customer_growth(const Companies& companies) {
  constexpr int turns = 5;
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
  Steps in_large;
  Steps in_small;
  for (int turn = 0; turn < turns; ++turn) {
    for (const auto& [company, steps] : {std::pair{&large, &in_large}, std::pair{&small, &in_small}}) {
      const std::string where = company == &large ? " (large)" : " (small)";
      for (const auto& [id_cliente, customer] : customers_after) {
        for (const Form& form : forms) {
          Workstation workstation(*company);
          form.open(workstation);
          choose_customer(workstation.user, customer);
          // The invoice asks for its type once the customer is chosen.
          if (workstation.user.title() == "Elegir Tipo de Comprobante") workstation.user.pick("FAA");
          for (const std::string& tab : form.tabs) {
            const std::string step = concat("the ", form.name, "'s tab ", tab, " of ", customer);
            (*steps)[step].push_back(counted(step + where, [&] { workstation.user.tab(tab); }).milliseconds);
          }
          close_form(workstation.user);
        }
        Workstation workstation(*company);
        workstation.start(sales::clientes_ctacte);
        const std::string step = concat("opening the account of ", customer);
        (*steps)[step].push_back(counted(step + where, [&] {
                                   workstation.user.type("?LOC:ID_CLIENTE", std::to_string(id_cliente));
                                 }).milliseconds);
        workstation.user.close();
      }
    }
  }
  // The tabs that only show what the form holds take well under a millisecond.
  return grown_most(in_large, in_small, 0.5);
}

}  // namespace zelvor::bench
