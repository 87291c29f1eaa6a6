/*
 * Runs two processes that go through the items of one price list and change the product behind
 * each item. Each hands its form, checks and passes to PriceProcess, and the work itself is done
 * in the callback of the pass, through change_product. The first reads the fixed reference_list,
 * the second the list that the user enters, and only the second also works out precio_final.
 */
#include "sales/price_lists/default_prices.h"

#include "runtime/percentages.h"
#include "sales/price_lists/price_process.h"
#include "suite/stock/price_list.h"

namespace zelvor::sales {
namespace {

class DefaultFromReferenceList : public PriceProcess {
 public:
  explicit DefaultFromReferenceList(Context& ctx)
      : PriceProcess(ctx, {"Precios:NewLista", "Procesar",
                           "Este proceso copia los precios de la lista 1 al precio default de cada producto.", true}) {}

 private:
  ui::Layout options() override {
    // Display only: the pass takes its list from reference_list, so other texts here would change
    // the window and not the process.
    const auto fixed = [](const char* name, const char* label, const char* text) {
      return Display{name, label, [text] { return Value(text); }}.width(30);
    };
    return Form{fixed("?ORIGEN", "Lista Origen:", "1"), fixed("?DESTINO", "Lista Destino:", "Precio default"),
                fixed("?DIFERENCIA", "% diferencia:", "0")};
  }

  std::vector<Pass> passes() override {
    const auto price_product = [this] {
      change_product(sql, item.id_producto, [this](Productos& product) { take_default_price(product, item); });
    };
    return {over_items([] { return reference_list; }, price_product)};
  }
};

class DefaultFromChosenList : public PriceProcess {
 public:
  explicit DefaultFromChosenList(Context& ctx)
      : PriceProcess(ctx, {"Precios:Cargar:Default", "Actualizacion Precio de Referencia",
                           "Este proceso actualiza en Precio Default o de Referencia a partir del Precio\n"
                           "ingresado en  la lista especificada aca (lista origen)."}) {}

 private:
  ui::Layout options() override {
    return Form{list_field(Entry{"?LOC:ID_LISTA_PRECIO", "Lista Origen:", origin_, "n-7"}, "?CALLLOOKUP", list_,
                           "?PROLP:DESCRIPCION"),
                Display{"?PRO:DESCRIPCION_DETALLADA", "Producto:", pro.descripcion_detallada, "s150"}.width(44)};
  }

  void check() override { check_origin(sql, origin_); }

  std::vector<Pass> passes() override {
    const auto price_product = [this] {
      change_product(sql, item.id_producto, [this](Productos& product) {
        take_default_price(product, item);
        // Follows take_default_price so that precio_gravado is read as that call leaves it. With
        // 100 there and a rate of 21, precio_final becomes 121; without a VAT id this step leaves
        // it alone.
        if (!piva.id_iva.empty()) product.precio_final = plus_percent(product.precio_gravado, piva.porc1);
      });
    };
    // The callback reads piva, hence with_vat. The lambda fetches origin_ when the pass asks for
    // it, not when the pass is built.
    return {with_vat(over_items([this] { return origin_; }, price_product))};
  }

  int origin_ = 0;
  ProdListasPrecios list_;
};

}  // namespace

void precios_newlista(Context& context) { DefaultFromReferenceList(context).run(); }
void precios_cargar_default(Context& context) { DefaultFromChosenList(context).run(); }

}  // namespace zelvor::sales
