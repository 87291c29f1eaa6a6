#pragma once

#include <string>
#include <vector>

#include "sales/voucher_rules/voucher.h"
#include "tables/productos.h"

namespace zelvor::sales {

// A row of the options of a composite product: a group, which is a component that has option components of its
// own, or an option that the clerk may choose.
struct ProductOption {
  std::string descripcion;
  Text<14> id_producto;
  // The option components under it; not 0 for a group.
  int es_grupo = 0;
  // Of a group: the most options that may be chosen in it.
  int cant_max = 0;
  Text<14> id_producto_padre;
  std::string descripcion_padre;
  // 2 for the components of the product sold, 3 for theirs...
  int nivel = 0;
  bool marcado = false;

  bool is_group() const { return es_grupo != 0; }
  bool operator==(const ProductOption&) const = default;
};
using ProductOptions = std::vector<ProductOption>;

// The tree of option components under a product, in pre-order, each group followed by its options. The product
// itself has no row. A product that contains itself, however deep, is not followed again.
ProductOptions product_options(db::Sql& sql, std::string_view id_producto);

// FACTURAS:POS:OPCIONES: appends to this thread's ProductOptions the rows under `id_producto`, as a group of
// `id_producto_padre` that takes up to `cant_max` options at `nivel` + 1 when that parent is given. Shows no window.
void facturas_pos_opciones(suite::Context& context, std::string id_producto_padre, std::string id_producto,
                           int cant_max, int nivel);

// Marcar_Opcion: marks or unmarks the option at `index`. A group of one choice moves the choice; a group full of
// choices refuses another with the message that it answers. Marking an option marks the groups above it.
std::optional<std::string> mark_option(ProductOptions& options, int index);

// The first group without a choice, as "Debe elegir una opción del grupo ..."; nothing when every group has one.
std::optional<std::string> unchosen_group(const ProductOptions& options);

// Elegir_Opciones: shows the options of the composite line just added, and adds a line for each option chosen,
// with the composite line's quantity and no amount. Cancelled, the composite line goes too.
void elegir_opciones(suite::Context& context, Voucher& sale,
                     const std::function<VoucherLine(const Productos&)>& line_of);

}  // namespace zelvor::sales
