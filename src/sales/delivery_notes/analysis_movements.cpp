/*
 * Shows the stock movements under one analysis number as a ledger with a running balance. prime()
 * loads the items with flag_qa 'A' from vouchers that are not void, splits their signed quantities
 * into in and out, and keeps the last balance for the header. layout() decides from movements_
 * whether to hide the notice for an empty list, so it needs prime() to have run before it.
 */
#include "sales/delivery_notes/analysis_movements.h"

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

struct Movement {
  Date fecha;
  Text<4> id_tipo_cbte;
  int comprobante_nro = 0;
  Text<100> destinatario;
  Text<14> id_producto;
  Text<25> lote;
  Fixed<13, 4> entrada;
  Fixed<13, 4> salida;
  Fixed<13, 4> saldo;
  Text<3> deposito;
};

std::vector<ui::ListColumn<Movement>> movement_columns() {
  return {{"Fecha", &Movement::fecha, "d6"},           {"Cbte", &Movement::id_tipo_cbte, "s4"},
          {"Nro.", &Movement::comprobante_nro, "n_9"}, {"Destinatario", &Movement::destinatario, "s100", 30},
          {"Producto", &Movement::id_producto, "s14"}, {"Lote", &Movement::lote, "s25", 12},
          {"Depósito", &Movement::deposito, "s3"},     {"Entrada", &Movement::entrada, "n-13.2B"},
          {"Salida", &Movement::salida, "n-13.2B"},    {"Saldo", &Movement::saldo, "n-13.2"}};
}

class AnalysisMovements : public ProcedureWindow {
 public:
  AnalysisMovements(Context& ctx, std::string analisis)
      : ProcedureWindow(ctx, "Prod:Busqueda:Analisis", "Movimientos del Nro. de Análisis"),
        analisis_(std::move(analisis)) {}

 private:
  bool prime() override {
    Decimal saldo;
    // compromete_stock is held to 1 or -1, so the product is the quantity with its sign. The
    // running balance depends on the order, and id_trans and item settle it for movements of the
    // same date.
    for (const db::Row& row : context.sql.rows(
             "select c.fecha, c.id_tipo_cbte, c.comprobante_nro, c.destinatario, i.id_producto, i.lote,"
             " i.cantidad * t.compromete_stock, c.id_dep_fisico from cbtes_items i"
             " join cbtes c on c.id_trans = i.id_trans join cbtes_tipos t on t.id_tipo_cbte = c.id_tipo_cbte"
             " where i.analisis = ? and i.flag_qa = 'A' and c.id_estado_cbte <> ? and t.compromete_stock in (1, -1)"
             " order by c.fecha, c.id_trans, i.item",
             analisis_, suite::Est_Cbte_Anulado)) {
      Movement& movement = movements_.emplace_back();
      movement.fecha = row[0].as<Date>();
      movement.id_tipo_cbte = row[1].text();
      movement.comprobante_nro = row[2].as<int>();
      movement.destinatario = row[3].text();
      movement.id_producto = row[4].text();
      movement.lote = row[5].text();
      // An entry of 10 gives entrada 10 and saldo 10; an issue of 4 after it gives salida 4 and
      // saldo 6. The column not chosen keeps its default.
      const Decimal moved = row[6].decimal();
      (moved > 0 ? movement.entrada : movement.salida) = moved.abs();
      movement.saldo = saldo += moved;
      movement.deposito = row[7].text();
    }
    saldo_ = saldo;
    return true;
  }

  ui::Layout layout() override {
    return Column{Row{Display{"?LOC:ANALISIS", "Nro. de Análisis:", analisis_}, Stretch{},
                      Display{"?LOC:SALDO", "Saldo:", saldo_, "n-13.2"}},
                  list_.control("?LIST").lines(14),
                  Row{Display{"?LOC:VACIO", "", empty_}.hide(!movements_.empty()), Stretch{}, close_button()}};
  }

  std::string analisis_;
  std::vector<Movement> movements_;
  // Built over movements_, so it has to stay declared after it.
  ui::QueueList<Movement> list_{movements_, movement_columns()};
  Fixed<13, 4> saldo_;
  std::string empty_ = "El número de análisis no tiene movimientos de stock.";
};

}  // namespace

// The window keeps its own copy of the text, as the view may point to a temporary.
void prod_busqueda_analisis(suite::Context& context, std::string_view analisis) {
  AnalysisMovements(context, std::string(analisis)).run();
}

}  // namespace zelvor::sales
