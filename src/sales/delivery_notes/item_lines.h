#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "db/condition.h"
#include "db/sql.h"
#include "runtime/date.h"
#include "sales/frame/procedure_window.h"
#include "sales/voucher_dialogs/selected_lines.h"
#include "suite/sales_reports/table_report.h"
#include "tables/cbtes_tipos.h"
#include "tables/clientes.h"
#include "tables/prod_familias.h"
#include "ui/list_column.h"

// What the queries of delivered and of ordered items have in common: a voucher's line as they list it, how they read
// it, their filters and their print-out.
namespace zelvor::sales {

struct ItemLine {
  LineMark tag = LineMark::unmarked;
  std::string id_producto;
  std::string analisis;
  // What the user chose to work on; at first what is still open.
  decltype(CbtesItems::cantidad) cantidad;
  std::string descripcion_producto;
  Date fecha;
  std::string id_tipo_cbte;
  int cbte_nro = 0;
  std::string destinatario;
  std::string obervacion;
  std::string nota1;
  std::string nota2;
  int id_trans = 0;
  int reng = 0;
  // The customer's code in the suite before this one, or its id.
  std::string cod_ant;
};

// What both look for.
struct ItemSearch {
  // Empty: from the first.
  Date desde;
  Date hasta = today();
  int flia_prod = 0;
  int id_cliente = 0;
  std::string id_tipo_cbte;
};

// The columns that each query reads first, of the line i and its voucher c; the last is the open quantity.
inline constexpr const char* item_line_columns =
    "i.id_producto, i.analisis, i.descripcion_producto, c.fecha, c.id_tipo_cbte, c.comprobante_nro, c.destinatario, "
    "i.observacion, c.nota_part1, c.nota_part2, i.id_trans, i.item, i.cantidad_saldo";
inline constexpr int item_line_column_count = 13;
void read_item_line(const db::Row& row, ItemLine& line);
// A date that the database gave as text.
Date date_of(const Value& value);

// Conditions joined by "and", with their values bound.
struct Where {
  std::string text;
  Values values;
  void add(std::string condition, Value value = {});
  void add(const db::Condition& condition);
};
// Of the vouchers of those days; from the first when `desde` is empty.
Where dated_between(Date desde, Date hasta);
// The conditions of the tabs that both queries begin with: 0 by family, 1 by customer, 2 by type; none for another.
void add_first_tabs(Where& where, const ItemSearch& search, int tab);

template <class Line>
std::vector<ui::ListColumn<Line>> voucher_columns() {
  return {{"Cbte", &Line::id_tipo_cbte, "s5"},
          {"Nro", &Line::cbte_nro, "n_8"},
          {"Destinatario", &Line::destinatario, "s100", 20},
          {"Observacion", &Line::obervacion, "s100", 20},
          {"Nota 1", &Line::nota1, "s100", 14},
          {"Nota 2", &Line::nota2, "s100", 14}};
}

template <class Line>
std::vector<ui::ListColumn<Line>> side_by_side(std::initializer_list<std::vector<ui::ListColumn<Line>>> runs) {
  std::vector<ui::ListColumn<Line>> all;
  for (const auto& run : runs) all.insert(all.end(), run.begin(), run.end());
  return all;
}

// The tabs by product family with the dates, by customer and by type.
class ItemFilterTabs {
 public:
  ItemFilterTabs(ProcedureWindow& window, Condition types) : window_(window), types_(std::move(types)) {}

  ui::Tab by_family(std::string title, Date& desde, Date& hasta, int& flia_prod);
  ui::Tab by_customer(std::string title, int& id_cliente);
  ui::Tab by_type(std::string title, std::string& id_tipo_cbte);

 private:
  ProcedureWindow& window_;
  Condition types_;
  ProdFamilias family_;
  Clientes customer_;
  CbtesTipos type_;
};

// A line for each row, in the order listed.
class ItemReport {
 public:
  // `lot` heads the analysis numbers.
  ItemReport(suite::Context& context, std::string title, Date issued, std::string lot = "Nro.");
  // `last` stands under "Observación".
  void row(const ItemLine& line, const Value& quantity, const Value& last);
  suite::TableReport& report() { return report_; }

 private:
  suite::TableReport report_;
};

}  // namespace zelvor::sales
