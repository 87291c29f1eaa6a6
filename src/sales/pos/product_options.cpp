/*
 * Turns the formulas of a composite product into a flat list of options, lets the clerk mark them,
 * and adds the marked ones to the sale as lines without an amount. `elegir_opciones` builds the
 * list, runs the window over that same list, and reads the marks back once it is confirmed. Rows
 * refer to their group by product id, not by position, so the marking rules search the list for
 * parents and siblings. Those rules stand apart from the window, which only shows the messages
 * they answer.
 */
#include "sales/pos/product_options.h"

#include <algorithm>

#include "runtime/concat.h"
#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/new_lines.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

// `cantidad` is the component's quantity in the formula, which becomes the `cant_max` of its row.
struct OptionComponent {
  std::string id_producto;
  int cantidad = 0;
};

// The components of all the product's formulas that are offered as options, formula by formula.
std::vector<OptionComponent> option_components(db::Sql& sql, std::string_view id_producto) {
  std::vector<OptionComponent> components;
  // Only components whose product has `flag_opcion` = 1 are offered; fixed parts of a formula
  // never reach the list. The order by description and position is the order the clerk sees, since
  // the rows are not sorted again.
  for (const db::Row& row : sql.rows("select c.id_producto, c.cant from prod_formulas f "
                                     "join productos_comp c on c.id_producto_padre = f.id_producto "
                                     "and c.id_formula = f.id_formula "
                                     "join productos p on p.id_producto = c.id_producto "
                                     "where f.id_producto = ? and p.flag_opcion = 1 "
                                     "order by f.descripcion, f.id_formula, c.posicion_mmpp, c.id_producto",
                                     id_producto)) {
    components.push_back({trim(row[0].text()), row[1].decimal().to_int()});
  }
  return components;
}

// Adds the row of `product`, then calls itself for each component. The product sold comes with no
// parent and gets no row, but still uses up level 1, so its components are at level 2, indented by
// 8 spaces, and theirs at 3, by 12.
void add_options(db::Sql& sql, ProductOptions& options, std::vector<std::string>& path, const std::string& parent,
                 const std::string& product, int maximum, int level) {
  ++level;
  // Read before the row is added, because their number decides whether the row is a group.
  const std::vector<OptionComponent> components = option_components(sql, product);
  if (!parent.empty()) {
    const std::string description = trim(sql.find_or_blank<Productos>(product).descripcion_detallada);
    options.push_back({.descripcion = std::string(static_cast<std::size_t>(level) * 4, ' ') + description,
                       .id_producto = product,
                       .es_grupo = static_cast<int>(components.size()),
                       .cant_max = maximum,
                       .id_producto_padre = parent,
                       .descripcion_padre = trim(sql.find_or_blank<Productos>(parent).descripcion_detallada),
                       .nivel = level});
  }
  path.push_back(product);
  for (const OptionComponent& component : components) {
    // A formula that contains its own product, however deep, would never end.
    if (std::ranges::find(path, component.id_producto) != path.end()) continue;
    add_options(sql, options, path, product, component.id_producto, component.cantidad, level);
  }
  // The path holds just the ancestors of the current row, so a product may still appear in two
  // separate branches.
  path.pop_back();
}

// Null when no row has the id, as for the product sold. The pointer goes into the vector and is
// good only until the list grows.
ProductOption* option_of(ProductOptions& options, const Text<14>& id_producto) {
  const auto found = std::ranges::find(options, id_producto, &ProductOption::id_producto);
  return found == options.end() ? nullptr : &*found;
}

// The options window: the clerk marks the options, and confirms when every group has its choice.
class OptionsWindow : public ProcedureWindow {
 public:
  OptionsWindow(Context& ctx, ProductOptions& options)
      : ProcedureWindow(ctx, "Facturas:Pos", "Opciones", {.keyboard_navigation = true}), options_(options) {}

  // "Cancelar" takes the composite line away; a window closed otherwise leaves it without options.
  bool removes_line = false;

 private:
  ui::Layout layout() override {
    const auto mark = [this] { mark_selected(); };
    return Column{
        list_.control("?OPCIONES")
            .lines(14)
            .on_key(keys::space, mark)
            .on_key(ui::Key{U'm'}, mark)
            .on_key(ui::Key{U'M'}, mark)
            .on_accepted(mark),
        Label{"?STRING1", "Barra espaciadora, tecla M o doble clic marca la opción."},
        Buttons{Button{"?OPCIONESCONFIRMAR", "Confirmar", [this] { confirm(); }}
                    .icon(Icon::accept)
                    .tip("Presionar [F10] para confirmar.")
                    .key(keys::f(10)),
                Button{"?OPCIONESCANCELAR", "Cancelar",
                       [this] {
                         // Set before closing, since the caller tests it as soon as `run` returns.
                         removes_line = true;
                         close(RequestCancelled);
                       }}
                    .icon(Icon::cancel)},
    };
  }

  bool init() override {
    cancel_action = CancelAction::discard;
    window.select("?OPCIONES");
    return true;
  }

  void mark_selected() {
    if (!list_.has_selection()) return;
    if (const auto refusal = mark_option(options_, list_.index())) context.screen.message(*refusal, "Error");
  }

  void confirm() {
    // A refusal leaves the window open with the marks as they are.
    if (const auto refusal = unchosen_group(options_)) return context.screen.message(*refusal, "Error");
    close(RequestCompleted);
  }

  static ui::ListColumn<ProductOption> description_column() {
    return ui::ListColumn<ProductOption>{"Opciones", &ProductOption::descripcion, "s150", 60}.styled(
        [](ui::Cell& cell, ProductOption& option) {
          constexpr ui::Colour teal{0, 0x80, 0x80};
          constexpr ui::Colour red{0xFF, 0, 0};
          // A chosen group has no icon, so the colour alone shows that it has its choice.
          cell.colour = option.marcado ? red : teal;
          cell.icon = option.is_group() ? Icon::none : option.marcado ? Icon::tagged : Icon::untagged;
        });
  }

  ProductOptions& options_;
  ui::QueueList<ProductOption> list_{options_, {description_column()}};
};

}  // namespace

ProductOptions product_options(db::Sql& sql, std::string_view id_producto) {
  ProductOptions options;
  std::vector<std::string> path;
  add_options(sql, options, path, "", trim(id_producto), 0, 0);
  return options;
}

void facturas_pos_opciones(suite::Context& context, std::string id_producto_padre, std::string id_producto,
                           int cant_max, int nivel) {
  std::vector<std::string> path;
  // The parent counts as already visited, so a formula below that contains it is not followed back
  // up.
  if (!trim(id_producto_padre).empty()) path.push_back(trim(id_producto_padre));
  add_options(context.sql, context.state<ProductOptions>(), path, trim(id_producto_padre), trim(id_producto), cant_max,
              nivel);
}

std::optional<std::string> mark_option(ProductOptions& options, int index) {
  if (index < 0 || index >= std::ssize(options) || options[index].is_group()) return std::nullopt;
  ProductOption& option = options[index];
  const Text<14> parent = option.id_producto_padre;
  const ProductOption* group = option_of(options, parent);
  // Options directly under the product sold have no group row, and count together as a group of
  // one choice.
  const int maximum = group ? group->cant_max : 1;
  const auto of_group = [&](const ProductOption& row) { return row.id_producto_padre == parent && !row.is_group(); };

  if (option.marcado) {
    // In a group of one choice the mark can be moved to another option but not taken off.
    if (maximum != 1) option.marcado = false;
    return std::nullopt;
  }
  // With a maximum of 2 and two options marked, a third is refused and nothing changes.
  if (maximum != 1 && std::ranges::count_if(
                          options, [&](const ProductOption& row) { return of_group(row) && row.marcado; }) >= maximum) {
    return "Alcanzo el n° maximo de opciones.";
  }
  if (maximum == 1) {
    for (ProductOption& row : options) {
      if (of_group(row)) row.marcado = false;
    }
  }
  option.marcado = true;
  // The groups above it are chosen with it.
  Text<14> above = parent;
  // An option at level 3 marks its group at level 2, then looks for the product sold, finds no row
  // and stops. The level also bounds the climb.
  for (int level = 1; level < option.nivel; ++level) {
    ProductOption* row = option_of(options, above);
    if (!row) break;
    row->marcado = true;
    above = row->id_producto_padre;
  }
  return std::nullopt;
}

std::optional<std::string> unchosen_group(const ProductOptions& options) {
  // Nested groups count too, whether or not the group around them was chosen through another
  // option. The list is in pre-order, so an outer group is reported before those inside it.
  const auto group =
      std::ranges::find_if(options, [](const ProductOption& row) { return row.is_group() && !row.marcado; });
  if (group == options.end()) return std::nullopt;
  return "Debe elegir una opción del grupo " + group->descripcion;
}

// Must run right after the composite line is added, as it takes the last line of the sale for it.
void elegir_opciones(suite::Context& context, Voucher& sale,
                     const std::function<VoucherLine(const Productos&)>& line_of) {
  if (sale.lines.empty()) return;
  // A copy, because the lines appended below may move the vector's contents.
  const VoucherLine composite = sale.lines.back();
  ProductOptions options = product_options(context.sql, composite.id_producto);
  // With a single row or none there is nothing to choose: no window opens and no line is added.
  if (options.size() <= 1) return;
  OptionsWindow window(context, options);
  if (window.run() != RequestCompleted) {
    if (window.removes_line) sale.lines.pop_back();
    return;
  }
  for (const ProductOption& option : options) {
    // A group's mark only records that a choice was made below it; the options themselves become
    // lines.
    if (!option.marcado || option.is_group()) continue;
    VoucherLine line = line_of(context.sql.find_or_blank<Productos>(option.id_producto));
    // The composite's quantity replaces the one `line_of` gave: 3 units sold take 3 of each chosen
    // option.
    line.cantidad = composite.cantidad;
    // Cleared after `line_of`, which may have priced the option as a product sold by itself.
    line.precio = line.precio_grav = 0;
    line.imp_gravado = line.imp_iva = line.imp_final = 0;
    // The composite's id, even for an option of a nested group. `QuickSale` goes by it to find the
    // head line when any line of the set is removed.
    line.item_padre = composite.id_producto;
    append_line(sale, std::move(line));
  }
}

}  // namespace zelvor::sales
