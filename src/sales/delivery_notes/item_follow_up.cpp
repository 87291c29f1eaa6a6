/*
 * Shows the lines of one voucher, each beside the voucher it is linked to. follow_lines reads the
 * voucher and its items, copies the header's notes and the customer's code onto every line, and
 * has show_linked fill in date, type, number and addressee. The window calls follow_lines once,
 * while it is being constructed, and then displays and sorts that result.
 */
#include "sales/delivery_notes/item_follow_up.h"

#include <algorithm>

#include "sales/frame/procedure_window.h"
#include "tables/cbtes.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_items.h"
#include "tables/clientes.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

using LineColumn = ui::ListColumn<FollowedLine>;

// Links between instalments share the table, and have no quantity.
std::optional<int> linked_voucher(db::Sql& sql, Condition of_line, int CbtesAplica::*other_end) {
  // The condition picks the links that name the line at one end, and other_end says which member
  // to read at the opposite end, so one query serves both directions.
  const auto link = sql.first<CbtesAplica>(of_line && col(&CbtesAplica::cantidad) != 0);
  return link ? std::optional((*link).*other_end) : std::nullopt;
}

void show_linked(db::Sql& sql, FollowedLine& line) {
  std::optional<Cbtes> linked;
  if (const auto destination =
          linked_voucher(sql, col(&CbtesAplica::id_trans) == line.id_trans && col(&CbtesAplica::item) == line.reng,
                         &CbtesAplica::id_trans_d)) {
    linked = sql.find<Cbtes>(*destination);
  }
  // Tests the voucher and not the link, so a link whose destination voucher is not on file falls
  // back to the origin too.
  if (!linked) {
    if (const auto origin = linked_voucher(
            sql, col(&CbtesAplica::id_trans_d) == line.id_trans && col(&CbtesAplica::item_d) == line.reng,
            &CbtesAplica::id_trans)) {
      linked = sql.find<Cbtes>(*origin);
    }
  }
  if (!linked) return;
  line.fecha = linked->fecha_d;
  line.id_tipo_cbte = linked->id_tipo_cbte;
  line.cbte_nro = linked->comprobante_nro;
  line.destinatario = linked->destinatario;
}

// A heading sorts the lines up by its column; where lines tie, those of the description, the type and the addressee
// follow the number. The price sorts nothing.
class FollowedLines : public ui::QueueList<FollowedLine> {
 public:
  using QueueList::QueueList;

 protected:
  // The numbers are zero-based positions in the column list of ItemFollowUp, so adding or moving a
  // column there means changing them here. The requested direction is ignored.
  bool sort(std::optional<int> column, bool) override {
    enum { description = 3, type = 5, addressee = 7, price = 11 };
    if (!column || *column == price) return true;
    if (*column == description || *column == type || *column == addressee) {
      // Runs before the sort by the chosen column, so two lines with the same description numbered
      // 20 and 10 come out as 10, 20. This relies on the later sort keeping the order of equal
      // lines.
      std::ranges::stable_sort(rows(), {}, &FollowedLine::cbte_nro);
    }
    return QueueList::sort(column, false);
  }
};

class ItemFollowUp : public ProcedureWindow {
 public:
  ItemFollowUp(Context& ctx, int id_trans)
      : ProcedureWindow(ctx, "Seguimiento:Items", "Seguimiento de Items Remitos", {.keyboard_navigation = true}),
        lines_(follow_lines(ctx.sql, id_trans)) {
    list_.sortable = true;
  }

 private:
  ui::Layout layout() override {
    return Column{list_.control("?DETALLE").lines(16), Buttons{close_button("?CLOSE", "&Salir").icon(Icon::close)}};
  }

  // Must stay declared ahead of list_, which is initialised from it; members are built in order of
  // declaration.
  std::vector<FollowedLine> lines_;
  FollowedLines list_{lines_,
                      {{"Producto", &FollowedLine::id_producto, "s14"},
                       {"Análisis", &FollowedLine::analisis, "s20", 10},
                       {"Cantidad", &FollowedLine::cantidad, "n-13.2"},
                       {"Descripción Producto", &FollowedLine::descripcion_producto, "s100", 32},
                       {"Fecha", &FollowedLine::fecha, "d6"},
                       {"Cbte", &FollowedLine::id_tipo_cbte, "s5"},
                       {"Nro", &FollowedLine::cbte_nro, "n_8B"},
                       {"Destinatario", &FollowedLine::destinatario, "s100", 24},
                       {"Observacion", &FollowedLine::observacion, "s100", 16},
                       {"Nota 1", &FollowedLine::nota1, "s100", 14},
                       {"Nota 2", &FollowedLine::nota2, "s100", 14},
                       {"Precio sin Iva", &FollowedLine::precio, "n-13.2"}}};
};

}  // namespace

// An id with no voucher gives an empty list, not an error.
std::vector<FollowedLine> follow_lines(db::Sql& sql, int id_trans) {
  std::vector<FollowedLine> lines;
  const std::optional<Cbtes> voucher = sql.find<Cbtes>(id_trans);
  if (!voucher) return lines;
  const std::string cod_ant = sql.find_or_blank<Clientes>(voucher->id_cliente).id_cliente_externo;
  for (const CbtesItems& item : sql.select<CbtesItems>(col(&CbtesItems::id_trans) == id_trans)) {
    FollowedLine line{.id_producto = item.id_producto,
                      .analisis = upper(item.analisis),
                      .cantidad = item.cantidad,
                      .descripcion_producto = item.descripcion_producto,
                      .observacion = item.observacion,
                      .nota1 = voucher->nota_part1,
                      .nota2 = voucher->nota_part2,
                      .id_trans = id_trans,
                      .reng = item.item,
                      .cod_ant = cod_ant,
                      .precio = item.precio_grav};
    // Needs id_trans and reng already set, because the links are searched by them.
    show_linked(sql, line);
    lines.push_back(std::move(line));
  }
  // Being stable, it leaves several lines of one product in the order the query gave them.
  std::ranges::stable_sort(lines, {}, &FollowedLine::id_producto);
  return lines;
}

void seguimiento_items(Context& context, int id_trans) { ItemFollowUp(context, id_trans).run(); }

}  // namespace zelvor::sales
