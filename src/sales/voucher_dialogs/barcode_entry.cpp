/*
 * Runs a dialog in which each code read takes one unit off a pending line in GqUbicacion and adds
 * a Scan to the list. A code is first resolved to a product, then matched to a pending line, and
 * only then recorded; removing a scan gives its unit back to the same line. The pending lines
 * change in place at each scan, whereas GqDetalle is written only when the user accepts. The
 * functions at the end open the same dialog with different options.
 */
#include "sales/voucher_dialogs/barcode_entry.h"

#include <algorithm>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_dialogs/items_preview.h"
#include "suite/data/pending_units.h"
#include "suite/data/products.h"
#include "suite/lookups/prompts.h"
#include "tables/productos.h"
#include "tables/productos_cbarras.h"
#include "ui/mark_column.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

// One unit. Its dispatch field keeps the code it was read by.
struct Scan : SelectedLine {
  // Kept with the unit so that the preview can group by parent without reading the scanned product
  // again.
  decltype(Productos::id_producto_padre) id_producto_padre;
  // Points at the element of GqUbicacion that was charged, so the lines there must stay at their
  // addresses while scans refer to them.
  PendingUnits* taken_from = nullptr;
};

// One line for each product, the presentations of a parent product counting as that product.
SelectedLines grouped_by_parent(db::Sql& sql, const std::vector<Scan>& scans) {
  SelectedLines groups;
  for (const Scan& scan : scans) {
    // The scanned product itself stands in when no parent is found. The quantity is left out here,
    // since the sum below adds it for the first scan as well as for later ones.
    SelectedLine line{.id_producto = scan.id_producto, .descripcion_producto = scan.descripcion_producto};
    if (const std::optional<Productos> parent = sql.find<Productos>(scan.id_producto_padre)) {
      line = {.id_producto = parent->id_producto, .descripcion_producto = parent->descripcion_detallada};
    }
    // Products keep the order in which they were first scanned. Two units of different
    // presentations with parent P become one line of P with quantity 2.
    const auto found = std::ranges::find(groups, line.id_producto, &SelectedLine::id_producto);
    (found == groups.end() ? groups.emplace_back(line) : *found).cantidad += scan.cantidad;
  }
  return groups;
}

class BarcodeEntry : public ProcedureWindow {
 public:
  BarcodeEntry(Context& ctx, const BarcodeOptions& options)
      : ProcedureWindow(ctx, options.procedure, "Ingreso de Items a Remitir", {.keyboard_navigation = true}),
        options_(options) {
    list_.sortable = true;
    // Ties the Delete key to the "?BORRAR" button, so that key and button both end in remove_scan.
    list_.add_to_menu("?BORRAR", keys::del);
  }

 private:
  ui::Layout layout() override {
    Column scans{
        // A scanner ends each code with Enter, which must never lead out of the field.
        Form{Entry{"?LOC:CODIGO", "Ingrese el Cod.de Barra", codigo_}
                 .width(30)
                 .on_accepted([this] { take_code(); })
                 .on_key(keys::enter, [] {})},
        list_.control("?DETALLE2").lines(12),
        Row{Button{"?BORRAR", "Borrar Item", [this] { remove_scan(); }}.icon(Icon::remove).enabled_when([this] {
              return list_.has_selection();
            }),
            Button{"?VISTA_PREVIA", "Vista previa Items Remito/Factura", [this] { preview(); }}
                .icon(Icon::view)
                .hide(!options_.previews),
            Stretch{}},
    };
    const Buttons buttons{Button{"?CLOSE", "Aceptar", [this] { hand_back(); }}.icon(Icon::accept), cancel_button()};
    // The same column of scans serves both layouts; the expected products are only set beside it.
    if (!options_.lists_expected) return Column{scans, buttons};
    return Column{Row{scans, Column{Row{Label{"?STRING2", "Productos"}, Stretch{}, Label{"?STRING3", "a Despachar"}},
                                    expected_.control("?ADESPACHAR").lines(14)}},
                  buttons};
  }

  void take_code() {
    codigo_ = replace_all(codigo_, "'", "");
    // Done before any check, so the field is ready for the next scan whether the code is empty,
    // refused or taken.
    window.select("?LOC:CODIGO");
    if (codigo_.empty()) return;
    const std::optional<std::string> id_producto = scanned_product();
    // Each way to a null pointer has already shown its own message, which is why the refusal below
    // adds none.
    PendingUnits* pending = id_producto ? pending_line(*id_producto) : nullptr;
    if (!pending) return window.refuse();
    // Must come before the field is cleared, because the unit stores codigo_ as the code it was
    // read by.
    add_scan(context.sql.find_or_blank<Productos>(*id_producto), *pending);
    codigo_.clear();
  }

  // A barcode on file wins over a product whose code is the same text.
  std::optional<std::string> scanned_product() {
    const std::optional<ProductosCbarras> barcode = context.sql.find<ProductosCbarras>(codigo_);
    if (barcode && barcode->id_producto.empty()) {
      tell_unknown("Atención: Código de barra : " + codigo_ + " es inexistente. Reingréselo.");
      return std::nullopt;
    }
    // Replaced before the lookup, so that a failure there and the messages of pending_line name
    // the product's id instead of the barcode.
    if (barcode && options_.names_product) codigo_ = barcode->id_producto;
    // Both routes end in the same lookup: a registered barcode still gives no product when its
    // product id is not found there.
    std::optional<std::string> id_producto =
        produc_buscarcod(context, barcode ? barcode->id_producto.str() : codigo_.str());
    if (!id_producto)
      tell_unknown("Atención: Código de Producto : " + codigo_ + " inválido o inexistente. Reingréselo.");
    return id_producto;
  }

  // The product's first line that has a whole unit left.
  PendingUnits* pending_line(std::string_view id_producto) {
    // Tells "ordered, but no whole unit left" from "not ordered at all". With lines of 0, 0.5 and
    // 2 left, the first two are passed over and the third is returned; without the third, the
    // message says that the ordered quantity is exceeded.
    bool ordered = false;
    for (PendingUnits& pending : context.state<GqUbicacion>()) {
      if (pending.id_producto != id_producto) continue;
      if (pending.cantidad >= 1) return &pending;
      ordered = true;
    }
    if (ordered) {
      context.screen.message("Atención: el producto: " + codigo_ + " supera la cantidad pedida. Reingréselo.",
                             "Cantidad inválida", Icon::stop);
      codigo_.clear();
    } else if (options_.names_product) {
      context.screen.message("Atención: el producto: " + codigo_ + " inexistente.", "Atención", Icon::stop);
      codigo_.clear();
    } else {
      tell_unknown("Atención: Código de barra : " + codigo_ + " no corresponde a la orden. Reingréselo.");
    }
    return nullptr;
  }

  void tell_unknown(const std::string& text) { context.screen.message(text, "Código inexistente", Icon::stop); }

  void add_scan(const Productos& pro, PendingUnits& pending) {
    SelectedLine unit{.id_producto = pro.id_producto,
                      .descripcion_producto = pro.descripcion_detallada,
                      .cantidad = 1,
                      .despcho = codigo_};
    // Giving up the serial prompt does not drop the unit: it is added with an empty serial.
    if (options_.asks_serials && pro.flag_trazable && context.param_int("Pedir_Nro_Serie") == 1) {
      unit.serie = nro_serie_ingresar(context, pro.descripcion_detallada).value_or("");
    }
    // The quantity taken here and the pointer stored with the scan belong together: 3 left becomes
    // 2, and remove_scan uses the pointer to make it 3 again.
    pending.cantidad -= unit.cantidad;
    scans_.push_back({unit, pro.id_producto_padre, &pending});
    list_.go_to_last();
  }

  void remove_scan() {
    // Needs a selected row, which the button's enabling condition provides.
    const Scan& scan = *list_.selected();
    // The unit is given back before the erase, as the reference to the scan may not be used after
    // it.
    scan.taken_from->cantidad += scan.cantidad;
    scans_.erase(scans_.begin() + list_.index());
    window.select("?LOC:CODIGO");
  }

  void preview() {
    // Groups into a separate list, so whatever the preview does with it leaves the scans as they
    // are.
    SelectedLines groups = grouped_by_parent(context.sql, scans_);
    preview_items(context, groups);
    window.select("?LOC:CODIGO");
  }

  void hand_back() {
    // Replaces what the collection held with one line per unit, ungrouped. Accepting without any
    // scan leaves it empty.
    context.state<GqDetalle>().assign(scans_.begin(), scans_.end());
    close(request == SelectRecord ? RequestCancelled : RequestCompleted);
  }

  const BarcodeOptions options_;
  decltype(ProductosCbarras::cod_barra) codigo_;
  std::vector<Scan> scans_;
  // Built from scans_, which therefore has to stay declared above it.
  ui::QueueList<Scan> list_{scans_,
                            {ui::mark_column<Scan>("Ok", [](const Scan&) { return Icon::tagged; }),
                             {"Producto", &Scan::id_producto, "s14"},
                             {"Descripción Producto", &Scan::descripcion_producto, "s100", 40},
                             {"Cantidad", &Scan::cantidad, "n_8.2"},
                             {"Serie", &Scan::serie, "s100", 20}}};
  // Shows the live pending lines, so "Saldo" falls with each scan and rises with each removal,
  // while "Cantidad" reads a field that scanning does not touch.
  ui::QueueList<PendingUnits> expected_{context.state<GqUbicacion>(),
                                        {{"Producto", &PendingUnits::id_producto, "s14"},
                                         {"Descripción", &PendingUnits::descripcion, "s30"},
                                         {"Cantidad", &PendingUnits::cantidad_saldo, "n_8"},
                                         {"Saldo", &PendingUnits::cantidad, "n_8"}}};
};

}  // namespace

void ingreso_cod_barras(Context& context, const BarcodeOptions& options) { BarcodeEntry(context, options).run(); }

void fact_ingreso_cod_barras(Context& context) { ingreso_cod_barras(context, {}); }

void desp_ingreso_cod_barras(Context& context) {
  ingreso_cod_barras(context, {.procedure = "Desp:Ingreso_Cod_Barras",
                               .lists_expected = true,
                               .asks_serials = false,
                               .previews = false,
                               .names_product = true});
}

}  // namespace zelvor::sales
