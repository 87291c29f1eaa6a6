/*
 * Drives the program's forms as a clerk would, for the benches to time. The constructor opens the
 * application on a company with a fresh folder of its own, and start() runs a procedure until it
 * waits for the user. The type_ methods then fill a voucher, order, quote or plan and leave it
 * unsaved, so that the caller can time the save alone and check with expect_no_window that the
 * form closed. The count of products sold runs on from one document to the next.
 */
#include "workstation.h"

#include <filesystem>

#include "db/pool.h"
#include "runtime/concat.h"
#include "sales/contracts/plan_form.h"
#include "sales/invoice_form/invoice_form.h"
#include "sales/orders/order_form.h"
#include "sales/quotes/quote_form.h"

namespace zelvor::bench {
namespace {

// Without what earlier windows have remembered.
std::string empty_folder_beside(const std::string& file) {
  // The name depends on the path alone, so a second workstation given the same path empties the
  // folder of the first; two in use together need different ones.
  const std::string folder = file + ".workstation";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  return folder;
}

}  // namespace

// The application takes `user.screen`, so `user` has to stay declared before `application_` in the
// class, to be built first and destroyed last.
Workstation::Workstation(const Company& company, const std::string& beside, int clerk)
    : application_({.connector = db::pooled(company.connector()),
                    .user = clerk,
                    .folder = empty_folder_beside(beside.empty() ? company.file() : beside)},
                   {}, user.screen) {
  application_.glo.id_empresa.set(1);
  application_.glo.id_sucursal.set(1);
  application_.glo.id_periodo_caja.set(1);
}

void Workstation::start(std::function<void(suite::Context&)> procedure) {
  application_.start(std::move(procedure));
  user.screen.wait_until_idle();
}

void Workstation::expect_no_window() {
  // The message goes first, since its text says more than the title of a window left open.
  if (user.has_message()) throw Error("The program said: " + user.answer());
  if (user.has_window()) throw Error("\"" + user.title() + "\" stayed open");
}

void Workstation::type_voucher(std::string_view type, std::string_view customer, int lines) {
  start(
      [](suite::Context& context) { sales::open_invoice(context, suite::InsertRecord, 0, suite::e_Fac_Remitos_Form); });
  pick_customer(customer);
  user.pick(type);
  type_lines(lines);
}

void Workstation::type_order(std::string_view customer, int lines) {
  start([](suite::Context& context) {
    // The form takes no argument for the operation, so the request is set in the context before
    // the call.
    context.request = suite::InsertRecord;
    sales::pedidos_ficha(context);
  });
  pick_customer(customer);
  type_lines(lines);
}

void Workstation::type_quote(std::string_view customer, int lines) {
  start(sales::presupuesto_nuevo);
  pick_customer(customer);
  type_lines(lines);
}

void Workstation::type_plan(std::string_view customer, int lines, int instalments) {
  start([](suite::Context& context) {
    context.request = suite::InsertRecord;
    sales::planeamiento_remitos_ficha(context);
  });
  user.pick(customer);
  type_lines(lines);
  user.type("?LOC:CANT_DIAS", "30");
  user.type("?LOC:DIA_VTO", "10");
  // Shares of two decimals that add up to 100: the last instalment takes what the others leave.
  const int share = 10000 / instalments;
  // For 3 instalments the share is 3333, so 2 are typed at "33,33" and the last at "33,34".
  for (const auto& [count, hundredths] :
       {std::pair{instalments - 1, share}, std::pair{1, 10000 - (instalments - 1) * share}}) {
    user.type("?LOC:CANTIDAD_CUOTAS", concat(count));
    // The zero keeps two decimals: 303 hundredths have to read "3,03", not "3,3".
    user.type("?LOC:PORCENTAJE_CUOTA",
              concat(hundredths / 100, ",", hundredths % 100 < 10 ? "0" : "", hundredths % 100));
    user.press("?AGREGAR_PLAN");
  }
  user.press("?BORRAR_PLAN:2");
}

void Workstation::pick_customer(std::string_view customer) {
  user.pick(customer);
  // Its first branch, for a customer that has some.
  if (user.title().find("Sucursal") != std::string::npos) user.key(ui::keys::enter);
}

void Workstation::type_lines(int lines) {
  for (int line = 0; line < lines; ++line) {
    user.press("?AGREGAR");
    // 89 and 900 share no factor, so the codes run through all 900 from P000100 to P000999 before
    // one repeats: the first three are P000100, P000189 and P000278 when `first_product` is 0.
    user.type("?CBTI:ID_PRODUCTO", concat("P000", 100 + (first_product + products_sold_++) * 89 % 900));
    user.type("?CBTI:CANTIDAD", "3");
    user.press("?OK");
  }
}

}  // namespace zelvor::bench
