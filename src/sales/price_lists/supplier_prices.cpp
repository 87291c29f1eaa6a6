/*
 * Runs three windows that change the products of one supplier and the price lists that follow from
 * them. Each window binds its fields to members, and passes() hands over_products a condition and
 * a callback that read those members. The callback rewrites a product through change_product and
 * then derives list prices from the record that call returns, so the lists follow the new figures
 * and not the row as it was read. Offers, bonuses and zeroing belong to the first window, mark-up
 * to the second and a fixed price per colour to the third.
 */
#include "sales/price_lists/supplier_prices.h"

#include "runtime/percentages.h"
#include "sales/price_lists/price_process.h"
#include "suite/data/next_id.h"
#include "suite/lookups/products.h"
#include "suite/stock/price_list.h"

namespace zelvor::sales {
namespace {

constexpr const char* heading = "Procesar Listas de Precios";

// The price before any bonus: a cost of 200 with a utilidad of 25 gives 250.
Decimal marked_up_cost(const Productos& pro) { return plus_percent(pro.costo, pro.utilidad); }

// List 0 stands for no offer list.
void put_offer_price(db::Sql& sql, int offer_list, const Productos& pro) {
  // With a cost of 100, a utilidad of 50 and a bonificacion of 10 the list gets 135. A surcharge
  // is held as a negative bonificacion, so -10 gives 165.
  if (offer_list != 0) put_lasting_price(sql, offer_list, pro, less_percent(marked_up_cost(pro), pro.bonificacion));
}

// Two percentages taken one after the other. Surcharges combine as discounts do: 10 and 10 make 19.
struct Percentages {
  Fixed<9, 4> first;
  Fixed<9, 4> second;

  // Works on 100 to get the one equivalent percentage: 10 and 10 take 100 to 90 and then to 81,
  // which leaves 19. A second percentage of 0 leaves the first as it is.
  Decimal combined() const { return (100 - less_percent(less_percent(100, first), second)).rounded(4); }
};

// One run does one of three things to the chosen products: zero the prices, zero the bonus, or
// write a new offer. Bonus and surcharge exclude each other, and the one typed later clears the
// other pair.
class SupplierBonus : public PriceProcess {
 public:
  explicit SupplierBonus(Context& ctx)
      : PriceProcess(ctx, {"Precios:Bonifica:Actualizar", heading,
                           "Este proceso genera la Tabla de Bonificaciones / Ofertas por Producto\n"
                           "de acuerdo al Proveedor Principal definido en la tabla de Productos."}) {
    traits.keyboard_navigation = true;
  }

 private:
  ui::Layout options() override {
    // The handler keeps a reference to the percentage it was built for, which must therefore be a
    // member that lives as long as the window.
    const auto bonus = [this](const char* name, const char* label, Fixed<9, 4>& percent) {
      return Entry{name, label, percent, "n-11.4"}.on_accepted([this, &percent] { take_bonus(percent); });
    };
    const auto surcharge = [this](const char* name, const char* label, Fixed<9, 4>& percent) {
      return Entry{name, label, percent, "n-11.4"}.on_accepted([this] { take_surcharge(); });
    };
    // Takes the pair by reference and combines it when the value is asked for, so the field
    // follows what is typed in the two above it.
    const auto combined = [](const char* name, const char* label, const Percentages& percentages) {
      return Display{name, label, [&percentages] { return Value(percentages.combined()); }, "n-11.4"};
    };
    return Column{
        Form{supplier_field(supplier_),
             lookup(Entry{"?LOC:ID_FAMILIA", "Cod. Familia:", family_, "n_6"}.width(9), "?CALLLOOKUP:2",
                    from(profam_, prod_familias_elegir), Display{"?PROFAM:DESCRIPCION", "", profam_.descripcion})},
        Row{Group{"Bonificación", Form{bonus("?LOC:BONIFICACION", "% Bonificación:", bonus_.first),
                                       bonus("?LOC:BONIFICACION2", "% Bonificacion 2:", bonus_.second),
                                       combined("?LOC:BONIFIC_APLICAR", "% Bonific a aplicar:", bonus_)}}
                .stretch(),
            Group{"Recargo", Form{surcharge("?LOC:RECARGO", "% Recargo:", surcharge_.first),
                                  surcharge("?LOC:RECARGO2", "% Recargo 2:", surcharge_.second),
                                  combined("?LOC:RECARGO_APLICAR", "% Recargo Aplicar:", surcharge_)}}
                .stretch()},
        Check{"?LOC:INICIALIZARBONIF", "Poner bonificaciones en Cero", inicializar_bonif_},
        Check{"?LOC:PONER_PRECIOS_EN_CERO", "Poner el costo y los precios en cero", poner_precios_en_cero_},
    };
  }

  // With a surcharge of 5 on screen, typing a bonus of 10 clears both surcharges and warns.
  // Nothing is cleared while the bonuses are to be set to zero, as take_product then ignores the
  // percentages.
  void take_bonus(const Decimal& typed) {
    if (inicializar_bonif_ || typed.is_zero() || surcharge_.first.is_zero()) return;
    surcharge_ = {};
    warn("ATENCION: Si ingresa % Bonificación, el % Recargo debe ser igual a 0 (cero)");
  }

  // The reverse of take_bonus, judged by the first percentage of each pair, since percent() counts
  // a second one only beside a first.
  void take_surcharge() {
    if (inicializar_bonif_ || surcharge_.first.is_zero() || bonus_.first.is_zero()) return;
    bonus_ = {};
    warn("ATENCION: Si ingresa % Recargo, el % Bonificación debe ser igual a 0 (cero)");
  }

  void warn(std::string_view text) { context.screen.message(text, "Porcentaje inválido", Icon::stop); }

  // Asks before the run starts, and a refusal cancels the whole process. The answer is kept
  // because take_product tests it again before it zeroes a product.
  void on_pressed() override {
    if (!poner_precios_en_cero_) return;
    cero_confirmado_ = context.screen.confirm("Esta seguro que desea poner los precios en cero?",
                                              "Confirmación de borrado de precios", Icon::question, false);
    if (!cero_confirmado_) close(RequestCancelled);
  }

  std::vector<Pass> passes() override {
    prices_follow_bonus_ = context.param_int("Uti_Desc_Prov_Pcio") == 1;
    // List 0 makes put_offer_price do nothing, so without the parameter the price lists stay as
    // they are while the offers are still replaced.
    offer_list_ = prices_follow_bonus_ ? context.param_int("Act_Pcio_Oferta") : 0;
    // A family of 0 puts no limit on the family, so the run takes the supplier's products of every
    // family.
    const auto products = [this] {
      return col(&Productos::id_proveedor) == supplier_ &&
             only_if(family_ != 0, col(&Productos::id_familia) == family_);
    };
    return {over_products(products, [this] { take_product(); })};
  }

  void take_product() {
    // The old offers go first in each of the three cases. Were this done after add_offer, it would
    // delete the offer just inserted.
    skip_row_on_failure("No se ha podido mandar el filtro",
                        [this] { sql.remove_where<ProdOfertas>(col(&ProdOfertas::id_producto) == pro.id_producto); });
    if (poner_precios_en_cero_) {
      if (cero_confirmado_) zero_prices();
    } else if (inicializar_bonif_) {
      reset_bonus();
    } else {
      // An offer is written even when no percentage was typed, and then carries 0.
      add_offer();
      if (prices_follow_bonus_) apply_bonus();
    }
  }

  // Negative for a surcharge. A second percentage counts only beside a first.
  std::optional<Decimal> percent() const {
    // The sign tells the two apart: surcharges of 10 and 10 give -19, a bonus of 10 gives 10.
    // Empty means that neither first percentage is above 0, which apply_bonus treats differently
    // from 0.
    if (surcharge_.first > 0) return -surcharge_.combined();
    if (bonus_.first > 0) return bonus_.combined();
    return std::nullopt;
  }

  // Clears the cost and the three prices of the product, then its price in the lists. List 0 is
  // left out of the update, and the mark-up and bonus percentages stay on the product.
  void zero_prices() {
    change_product(sql, pro.id_producto, [](Productos& product) {
      product.precio_final = product.precio_exento = product.precio_gravado = product.costo = 0;
    });
    skip_row_on_failure("error al actualizar cod. " + pro.id_producto, [this] {
      sql.execute("update prod_listas_precios_items set precio = 0 where id_producto = ? and id_lista_precio <> 0",
                  pro.id_producto);
    });
  }

  void reset_bonus() {
    const auto changed = change_product(sql, pro.id_producto, [](Productos& product) { product.bonificacion = 0; });
    // Only a product already in the offer list is priced again, so a reset adds no rows to it.
    // With the bonus at 0 the offer price becomes the marked-up cost.
    if (changed && sql.find<Item>(offer_list_, pro.id_producto)) put_offer_price(sql, offer_list_, *changed);
  }

  void add_offer() {
    constexpr int days_in_force = 700;
    constexpr int largest_quantity = 10000;
    // The offer runs from today for 700 days and up to a quantity of 10000. A surcharge is stored
    // in porc_bonif as a negative number.
    ProdOfertas offer{.descripcion = pro.descripcion_detallada,
                      .id_producto = pro.id_producto,
                      .fecha_desde_d = today(),
                      .fecha_hasta_d = today() + days_in_force,
                      .rango_hasta = largest_quantity,
                      .porc_bonif = percent().value_or(0),
                      .activo = 1};
    skip_row_on_failure("error al agregar oferta al cod. " + pro.id_producto,
                        [&] { insert_with_next_id(sql, offer, &ProdOfertas::id_oferta); });
  }

  void apply_bonus() {
    const auto changed = change_product(sql, pro.id_producto, [this](Productos& product) {
      // Without a typed percentage the product keeps its own bonus, and its offer price is still
      // worked out again from the present cost and mark-up.
      product.bonificacion = percent().value_or(product.bonificacion);
    });
    if (changed) put_offer_price(sql, offer_list_, *changed);
  }

  int supplier_ = 0;
  int family_ = 0;
  ProdFamilias profam_;
  Percentages bonus_;
  Percentages surcharge_;
  int inicializar_bonif_ = 0;
  int poner_precios_en_cero_ = 0;
  // Stays false until on_pressed gets a yes, so no product is zeroed without one.
  bool cero_confirmado_ = false;
  bool prices_follow_bonus_ = false;
  int offer_list_ = 0;
};

// Stores the typed mark-up in each product and derives its taxed price from the cost; the
// reference list and, where the parameters name one, the offer list follow.
class SupplierMarkUp : public PriceProcess {
 public:
  explicit SupplierMarkUp(Context& ctx)
      : PriceProcess(ctx, {"Precios:Actualizar:Utilidad", heading,
                           "Este proceso actualiza la utilidad en los Productos y Recalcula el Precio\n"
                           "base y la Lista de Precios 1,  de acuerdo al Proveedor asociado."}) {}

 private:
  ui::Layout options() override {
    return Form{supplier_field(supplier_), Entry{"?LOC:BONIFICACION", "% Utilidad:", utilidad_, "n-11.4"}};
  }

  std::vector<Pass> passes() override {
    const int offer_list = context.param("Uti_Desc_Prov_Pcio").decimal() > 0 ? context.param_int("Act_Pcio_Oferta") : 0;
    // The callback runs after passes() has returned, so it holds its own copy of offer_list.
    const auto price_product = [this, offer_list] {
      const auto changed = change_product(sql, pro.id_producto, [this](Productos& product) {
        product.utilidad = utilidad_;
        // Must come after the line above, because marked_up_cost reads the product's utilidad. The
        // other way round would price with the old mark-up.
        product.precio_gravado = marked_up_cost(product);
      });
      if (!changed) return;
      put_lasting_price(sql, reference_list, *changed, changed->precio_gravado);
      put_offer_price(sql, offer_list, *changed);
    };
    return {over_products([this] { return col(&Productos::id_proveedor) == supplier_; }, price_product)};
  }

  int supplier_ = 0;
  Fixed<9, 4> utilidad_;
};

// Puts a typed price on the products that match both supplier and colour. Cost, mark-up and the
// offer list are not touched, so the price no longer follows from the cost.
class SupplierColourPrice : public PriceProcess {
 public:
  explicit SupplierColourPrice(Context& ctx)
      : PriceProcess(ctx, {"Precios:Actualizar_por_Letra", heading,
                           "Este proceso actualiza el precio en los Productos y Recalcula el Precio\n"
                           "base y la Lista de Precios 1,  de acuerdo al Color del Proveedor asociado."}) {}

 private:
  ui::Layout options() override {
    return Form{supplier_field(supplier_),
                lookup(Entry{"?LOC:LETRA", "Color:", letra_, "s5"}.width(9), "?CALLLOOKUP:2",
                       from(tcol_, prod_colores_elegir), Display{"?TCOL:DESCRIPCION", "", tcol_.descripcion}.width(30)),
                Entry{"?LOC:NEWPRECIO", "Nuevo Precio:", price_, "n-16.4"}};
  }

  std::vector<Pass> passes() override {
    const auto products = [this] {
      return col(&Productos::id_proveedor) == supplier_ && col(&Productos::id_color) == letra_;
    };
    const auto price_product = [this] {
      const auto changed =
          change_product(sql, pro.id_producto, [this](Productos& product) { product.precio_gravado = price_; });
      if (changed) put_lasting_price(sql, reference_list, *changed, price_);
    };
    return {over_products(products, price_product)};
  }

  int supplier_ = 0;
  Text<5> letra_;
  TabColores tcol_;
  Fixed<13, 4> price_;
};

}  // namespace

// Each entry point builds its window for one run, so no typed option carries over to the next.
void precios_bonifica_actualizar(Context& context) { SupplierBonus(context).run(); }
void precios_actualizar_utilidad(Context& context) { SupplierMarkUp(context).run(); }
void precios_actualizar_por_letra(Context& context) { SupplierColourPrice(context).run(); }

}  // namespace zelvor::sales
