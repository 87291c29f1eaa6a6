/*
 * Fills a price list from scratch inside the batch window that PriceProcess provides. One process
 * starts from each product's default price and can write a second list in the same pass; the
 * others walk an origin list and insert one derived item for each row into the destination. The
 * option controls are bound to members, and the lambdas of a pass read those members while it
 * runs. The old items are removed in the pass's preparation, before the first row, and the plain
 * inserts of the list-to-list processes depend on that.
 */
#include "sales/price_lists/list_generation.h"

#include "runtime/concat.h"
#include "runtime/percentages.h"
#include "sales/price_lists/price_process.h"

namespace zelvor::sales {
namespace {

// Both lists are filled from a single walk over the products, so a product costs one read and at
// most two item writes.
class ListsFromDefaultPrice : public PriceProcess {
 public:
  explicit ListsFromDefaultPrice(Context& ctx)
      : PriceProcess(ctx, {"Precios:Calcular", "Procesar Listas de Precios",
                           "Este proceso genera la primer Lista a partir del precio default del producto,\n"
                           "y la 2da Lista,  a partir de la primer Lista por el coeficiente ingresado.\n"
                           "El coeficiente de variación puede almacenarse el la Tabla de Parámetros\n"
                           "Si el coeficiente es igual a 0 (cero) no se generará la segunda Lista ."}) {
    window.title = "Generar Lista de Precios en Base al Precio Default";
    traits.keyboard_navigation = true;
    remember("Loc:Lista1", lista1_);
    remember("Loc:Lista2", lista2_);
  }

 private:
  // The Coef_Lista_2 parameter only supplies the starting value. The entry in options() is bound
  // to the same member, so what the user types there takes its place.
  bool prime() override {
    coeficiente_ = context.param("Coef_Lista_2").decimal();
    return true;
  }

  ui::Layout options() override {
    return Column{
        Form{list_field(Entry{"?LOC:LISTA1", "Lista Referencia:", lista1_, "n-7"}, "?CALLLOOKUP", first_,
                        "?PROLP:DESCRIPCION"),
             list_field(Entry{"?LOC:LISTA2", "2da.Lista (Opcional):", lista2_, "n-7"}, "?CALLLOOKUP:2", second_,
                        "?PROLP2:DESCRIPCION")},
        Form{Entry{"?LOC:COEFICIENTE", "Ingrese coeficiente a utilizar para el cálculo de la 2da. Lista:", coeficiente_,
                   "n-11.4"}},
        Check{"?LOC:SOLOPRODUCTOSCONPRECIO", "Incluir Solo Productos con Precios", solo_productos_con_precio_},
    };
  }

  // Emptying and writing both ask this, so a second list that will not be filled is not emptied
  // either. With lista2_ = 5 and coeficiente_ = 0, list 5 keeps the items it has.
  bool fills_second_list() const { return lista2_ != 0 && !coeficiente_.is_zero(); }

  // A coefficient of 0 generates no second list.
  void check() override {
    check_destination(lista1_);
    check_coefficient(coeficiente_, ZeroCoefficient::means_something);
  }

  std::vector<Pass> passes() override {
    // Without the box every product for sale gets an item, even one whose default price is 0.
    const auto products = [this] {
      return products_for_sale() && only_if(solo_productos_con_precio_, col(&Productos::precio_gravado) > 0);
    };
    // The && keeps the second list untouched until the first is empty. Later calls find nothing
    // left in the first, get true at once and go on with the second, a piece per call.
    const auto empty_lists = [this] {
      return empty_list(sql, lista1_) && (!fills_second_list() || empty_list(sql, lista2_));
    };
    const auto price_product = [this] {
      put_price(lista1_, pro.precio_gravado);
      // A default price of 80 and a coefficient of 1.15 give 80 in the first list and 92 in the
      // second, in the same currency.
      if (fills_second_list()) put_price(lista2_, pro.precio_gravado * coeficiente_);
    };
    return {over_products(products, price_product, empty_lists)};
  }

  void put_price(int list, const Decimal& price) {
    put_item(sql, list, pro.id_producto, [&](Item& priced) {
      priced.precio = price;
      priced.id_moneda = pro.id_moneda;
    });
  }

  int lista1_ = 0;
  int lista2_ = 0;
  Fixed<9, 4> coeficiente_;
  int solo_productos_con_precio_ = 0;
  ProdListasPrecios first_;
  ProdListasPrecios second_;
};

// Gives the destination one item for each of the origin's.
class ListFromList : public PriceProcess {
 protected:
  using PriceProcess::PriceProcess;

  // The destination's item for the one in `item`.
  virtual Item derived() = 0;

  int origin = 0;
  int destination = 0;
  ProdListasPrecios origin_list;
  ProdListasPrecios destination_list;

  void check() override { check_origin_and_destination(sql, origin, destination); }

 private:
  // The lambdas hold `this` and not the two numbers, so they see the lists as they stand when the
  // pass runs. check() has to refuse equal lists beforehand: otherwise the preparation would
  // delete the very rows that are to be walked.
  std::vector<Pass> passes() override {
    const auto copy_item = [this] {
      Item copy = derived();
      // Set after derived(), whose copy of `item` still carries the origin's id.
      copy.id_lista_precio = destination;
      // A plain insert is enough because the preparation has emptied the destination.
      sql.insert(copy);
    };
    return {over_items([this] { return origin; }, copy_item, [this] { return empty_list(sql, destination); })};
  }
};

// Serves two entry points that pass different texts and prompts. The name of the display control
// is among the prompts because the two windows call it differently.
class ListByCoefficient : public ListFromList {
 public:
  struct Prompts {
    std::string origin;
    std::string destination;
    std::string destination_display;
    std::string coefficient;
  };

  ListByCoefficient(Context& ctx, Texts texts, Prompts prompts)
      : ListFromList(ctx, std::move(texts)), prompts_(std::move(prompts)) {}

 private:
  // The destination need not be on file. Its name is shown when it is, since its prices are about to be replaced.
  ui::Layout options() override {
    const auto find_name = [this] { destination_list = sql.find_or_blank<ProdListasPrecios>(destination); };
    return Form{
        list_field(Entry{"?LOC:PRECIO_ORIGEN", prompts_.origin, origin, "n_6"}, "?CALLLOOKUP", origin_list,
                   "?PROLP:DESCRIPCION"),
        Row{Entry{"?LOC:PRECIO_DESTINO", prompts_.destination, destination, "n_6"}.on_accepted(find_name),
            Display{prompts_.destination_display, "", destination_list.descripcion}.width(30).stretch()},
        Entry{"?LOC:COEFICIENTE", prompts_.coefficient, coeficiente_, "n-13.5"},
    };
  }

  // A coefficient of 0 prices every item of the new list at 0.
  void check() override {
    ListFromList::check();
    check_coefficient(coeficiente_, ZeroCoefficient::means_something);
  }

  // An item at 250 with a coefficient of 1.1 becomes 275. Its start date becomes today, while the
  // currency, the end date and the remaining fields come over from the origin's item.
  Item derived() override {
    Item copy = item;
    copy.precio = item.precio * coeficiente_;
    copy.fecha_desde_d = today();
    return copy;
  }

  Prompts prompts_;
  Fixed<11, 5> coeficiente_;
};

class OffersList : public ListFromList {
 public:
  explicit OffersList(Context& ctx)
      : ListFromList(ctx, {"Generar:Lista:Ofertas", "Generar Lista de Precios bonificada / Ofertas ",
                           "Este proceso genera la lista de precios bonificada a partir de una lista "
                           "seleccionada."}) {}

 private:
  ui::Layout options() override {
    return Form{list_field(Entry{"?LOC:PRECIO_ORIGEN", "Precio Origen:", origin, "n_6"}, "?CALLLOOKUP", origin_list,
                           "?LOC:DESCRIPCION_LISTA"),
                list_field(Entry{"?LOC:PRECIO_DESTINO", "Lista Ofertas:", destination, "n_6"}, "?CALLLOOKUP:2",
                           destination_list, "?PROLP2:DESCRIPCION")};
  }

  // An offer with a price of its own replaces the item's price, and one with price 0 takes its
  // percentage off. For an item at 200, an offer at 150 gives 150, and an offer at 0 with 15
  // percent gives 170. A product without an offer keeps the origin's price, but its additional
  // amount is cleared all the same.
  Item derived() override {
    Item copy = item;
    copy.importe_adicional = 0;
    if (const std::optional<ProdOfertas> offer = latest_offer(sql, item.id_producto)) {
      copy.precio = offer->precio.is_zero() ? less_percent(item.precio, offer->porc_bonif) : offer->precio.value();
    }
    return copy;
  }

  void on_progress() override {
    window["?PROGRESS:USERSTRING"].label(item.id_producto);
    window["?PROGRESS:PCTTEXT"].label(concat("Registros Procesados : ", rows_done()));
  }
};

}  // namespace

void precios_calcular(Context& context) { ListsFromDefaultPrice(context).run(); }

void precios_generar(Context& context) {
  ListByCoefficient(context,
                    {"Precios:Generar", "Generar Lista de Precios",
                     "Este proceso se utiliza para generar los precios de una nueva lista, a partir\n"
                     "de la lista selecciona por el coeficiente seleccionado."},
                    {"Precio Referencia:", "Nueva Lista:", "?LOC:DESCRIPCION_LISTA", "Coeficiente:"})
      .run();
}

void precios_copiar_ant(Context& context) {
  ListByCoefficient(context,
                    {"Precios:Copiar:Ant", "Copiar Lista de Precios",
                     "Este proceso se utiliza para copiar los precios de una lista a una nueva multiplicando el "
                     "precio por un coeficiente de variación."},
                    {"Lista de Precio Origen:", "Nueva Lista de Precio:", "?PROLP2:DESCRIPCION",
                     "Coeficiente Multiplicador de Precio:"})
      .run();
}

void generar_lista_ofertas(Context& context) { OffersList(context).run(); }

}  // namespace zelvor::sales
