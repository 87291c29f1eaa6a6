/*
 * Holds the shared steps of a query over voucher items. dated_between starts a Where,
 * add_first_tabs narrows it by the chosen tab, and read_item_line turns a resulting row into an
 * ItemLine, which ItemReport can print. Text and values of a Where grow together, so the
 * placeholders meet their values in order. ItemFilterTabs supplies the entry fields, which write
 * into variables of the caller.
 */
#include "sales/delivery_notes/item_lines.h"

#include "suite/lookups/customers.h"
#include "suite/lookups/products.h"
#include "suite/lookups/vouchers.h"

namespace zelvor::sales {

// Reads year, month and day by position: "2024-03-15 10:30" gives 2024, 3 and 15, and the time is
// dropped. Text under ten characters gives an empty date; the separators are not checked, and
// std::stoi throws where a part does not begin with a number.
Date date_of(const Value& value) {
  const std::string text = value.text();
  if (text.size() < 10) return {};
  return Date(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)));
}

// The indexes follow the order of item_line_columns, 0 to 12, so both must change together;
// columns a query adds of its own start at 13. The mark and cod_ant are left as they were.
void read_item_line(const db::Row& row, ItemLine& line) {
  line.id_producto = trim(row[0].text());
  line.analisis = row[1].text();
  line.descripcion_producto = row[2].text();
  line.fecha = date_of(row[3]);
  line.id_tipo_cbte = trim(row[4].text());
  line.cbte_nro = row[5].as<int>();
  line.destinatario = row[6].text();
  line.obervacion = row[7].text();
  line.nota1 = row[8].text();
  line.nota2 = row[9].text();
  line.id_trans = row[10].as<int>();
  line.reng = row[11].as<int>();
  line.cantidad = row[12].as<Decimal>();
}

// A null value means that the condition has no placeholder, and only the text grows. A condition
// with a "?" therefore needs a value that is not null, or the later values would shift.
void Where::add(std::string condition, Value value) {
  text += (text.empty() ? " where " : " and ") + std::move(condition);
  if (!value.is_null()) values.push_back(std::move(value));
}

// The brackets keep an "or" inside the condition from mixing with the "and" around it.
void Where::add(const db::Condition& condition) {
  if (condition.empty()) return;
  text += (text.empty() ? " where " : " and ") + ("(" + condition.sql + ")");
  values.insert(values.end(), condition.values.begin(), condition.values.end());
}

// The upper bound is the day after, exclusive, so that times within the last day count: up to 31
// January becomes earlier than 1 February.
Where dated_between(Date desde, Date hasta) {
  Where where;
  where.add("c.fecha < ?", hasta + 1);
  if (!desde.empty()) where.add("c.fecha >= ?", desde);
  return where;
}

// The value is bound even when nothing was entered, so the family tab with 0 asks for family 0.
// The query must name products p and vouchers c.
void add_first_tabs(Where& where, const ItemSearch& search, int tab) {
  enum { by_family, by_customer, by_type };
  if (tab == by_family) where.add("p.id_familia = ?", search.flia_prod);
  if (tab == by_customer) where.add("c.id_cliente = ?", search.id_cliente);
  if (tab == by_type) where.add("c.id_tipo_cbte = ?", trim(search.id_tipo_cbte));
}

ui::Tab ItemFilterTabs::by_family(std::string title, Date& desde, Date& hasta, int& flia_prod) {
  return ui::Tab{std::move(title),
                 Row{window_.date_field(Entry{"?LOC:FECHA_DESDE", "Ingrese Fecha Desde:", desde}, "?CALENDARIO"),
                     window_.date_field(Entry{"?LOC:FECHA_HASTA", "Hasta:", hasta}, "?CALENDARIO:2"),
                     window_.lookup(Entry{"?LOC:FLIA_PROD", "Ingrese Flia.Producto", flia_prod}, "?CALLLOOKUP",
                                    window_.from(family_, prod_familias_elegir),
                                    Display{"?PROFAM:DESCRIPCION", "", family_.descripcion}),
                     Stretch{}}};
}

ui::Tab ItemFilterTabs::by_customer(std::string title, int& id_cliente) {
  return ui::Tab{std::move(title),
                 Row{window_.lookup(Entry{"?LOC:ID_CLIENTE", "Código de Cliente:", id_cliente}, "?CALLLOOKUP:2",
                                    window_.from(customer_, clientes_elegir),
                                    Display{"?CLI:RAZON_SOCIAL", "", customer_.razon_social}.width(40)),
                     Stretch{}}};
}

ui::Tab ItemFilterTabs::by_type(std::string title, std::string& id_tipo_cbte) {
  // Adapts the filtered chooser to the two arguments a lookup passes, and carries its own copy of
  // the condition on types.
  const auto pick = [types = types_](suite::Context& context, CbtesTipos& type) {
    return cbtes_tipos_elegirconfiltro(context, type, types);
  };
  return ui::Tab{
      std::move(title),
      Row{window_.lookup(Entry{"?LOC:ID_TIPO_CBTE", "Ingrese Tipo Cbte.:", id_tipo_cbte}.upper_case(), "?CALLLOOKUP:3",
                         window_.from(type_, pick), Display{"?CBTT:DESCRIPCION", "", type_.descripcion}.width(40)),
          Stretch{}}};
}

// The order of these nine columns is the order in which row() passes its values.
ItemReport::ItemReport(suite::Context& context, std::string title, Date issued, std::string lot)
    : report_(context, std::move(title),
              {{std::move(lot), 22},
               {"Cant.", 14, "n_8"},
               {"Código", 22},
               {"Descripción", 0, {}, suite::ReportColumn::wrapped},
               {"Fecha", 18, "d6"},
               {"Cbte", 10},
               {"Nro.", 16, "n_8"},
               {"Cliente", 50},
               {"Observación", 40}},
              suite::TableReport::sideways) {
  report_.issued(issued);
}

// The quantity comes from the caller; line.cantidad is not printed. Trimming removes the space
// left by an empty code: "12" and "Norte" give "12 Norte", no code gives "Norte".
void ItemReport::row(const ItemLine& line, const Value& quantity, const Value& last) {
  report_.row({line.analisis, quantity, line.id_producto, line.descripcion_producto, line.fecha, line.id_tipo_cbte,
               line.cbte_nro, trim(line.cod_ant + " " + line.destinatario), last});
}

}  // namespace zelvor::sales
