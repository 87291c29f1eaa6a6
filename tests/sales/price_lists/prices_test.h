/*
 * Fixture for tests that run price list procedures through the program's screen and check the
 * outcome in the database. Construction exports the procedures into the catalogue and pins the
 * clock, so date-dependent prices come out the same on each run. A test then arranges rows, opens
 * a procedure, types its fields, starts it and reads the rows back.
 */
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/concat.h"
#include "sales/price_lists/exports.h"
#include "support/program/program_test.h"
#include "tables/prod_listas_precios.h"
#include "tables/prod_listas_precios_items.h"
#include "tables/prod_ofertas.h"

namespace zelvor::sales {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::Rows;
using ::testing::StartsWith;

// List 1 holds ADH-25 at 200, MAN-01 at 50, MOT-05 at 1000 and TOR-10 at 100. Today is 10 March 2026.
class PricesTest : public testing::ProgramTest {
 protected:
  using Fields = std::vector<std::pair<std::string, std::string>>;

  PricesTest() {
    export_price_lists(catalogue);
    set_clock(Timestamp{Date(2026, 3, 10), Time(9, 30)});
  }
  // Lifts the fixed time so that it does not outlast the test.
  ~PricesTest() override { set_clock(std::nullopt); }

  void add_list(ProdListasPrecios list) {
    // A list given without a description gets one from its number, so list 3 becomes "Lista 3".
    if (list.descripcion.empty()) list.descripcion = concat("Lista ", list.id_lista_precio);
    db.sql.insert(list);
  }
  void add_item(int list, std::string_view product, const Decimal& price, std::string_view currency = "PES") {
    db.sql.insert(ProdListasPreciosItems{
        .id_lista_precio = list, .id_producto = product, .precio = price, .id_moneda = currency});
  }
  // Changes an existing item only: with no matching row the update does nothing.
  void set_price(int list, std::string_view product, const Decimal& price) {
    db.execute("update prod_listas_precios_items set precio = ? where id_lista_precio = ? and id_producto = ?", price,
               list, product);
  }

  // "TOR-10 112.8", for each item in the order of the products.
  std::vector<std::string> prices(int list) {
    std::vector<std::string> found;
    for (const auto& item :
         db.sql.select<ProdListasPreciosItems>(col(&ProdListasPreciosItems::id_lista_precio) == list)) {
      found.push_back(item.id_producto + " " + item.precio.value().to_string());
    }
    return found;
  }
  // The columns are pasted into the statement, so "precio, id_moneda" reads two values. The item
  // must exist, since at(0) needs a first row.
  std::vector<std::string> item(int list, std::string_view product, const std::string& columns) {
    return db
        .rows("select " + columns + " from prod_listas_precios_items where id_lista_precio = ? and id_producto = ?",
              list, product)
        .at(0);
  }
  std::vector<std::string> product(std::string_view id, const std::string& columns) {
    return db.rows("select " + columns + " from productos where id_producto = ?", id).at(0);
  }

  // Types the fields in the order given and stops short of starting the process, which leaves room
  // to act before go().
  void open_with(const std::string& procedure, const Fields& fields) {
    open(procedure);
    for (const auto& [field, text] : fields) user.type(field, text);
  }
  // Until the process ends or has something to say.
  void wait() {
    user.wait_until([this] {
      const auto window = user.screen.front_window();
      return !window || window->is_message;
    });
    // The window condition can hold while the screen still has work pending, so let it settle
    // before the test looks.
    user.screen.wait_until_idle();
  }
  void go() {
    user.press("?PAUSE");
    wait();
  }
  void run(const std::string& procedure, const Fields& fields = {}) {
    open_with(procedure, fields);
    go();
  }
  // Pass the text in lower case: only the statement is lowered, so "UPDATE" would never match. The
  // lambda keeps its own copy because it is called after this method returns.
  void fail_statements_with(std::string text) {
    db.fail_when([text](std::string_view statement) { return lower(statement).find(text) != std::string::npos; });
  }
};

}  // namespace zelvor::sales
