/*
 * Rewrites the lines of state.voucher in place. The product, its VAT rate and the sum of the
 * customer's perceptions are read once, before the loop, and each line is then renamed, set to one
 * unit, priced back from cbt.imp_total and marked. The perceptions are recalculated after each
 * line, from the lines as they stand by then.
 */
#include "sales/invoice_form/exchange_difference.h"

#include "runtime/percentages.h"
#include "sales/voucher_rules/transitions.h"
#include "suite/data/item_amounts.h"
#include "tables/clientes_reten.h"
#include "tables/productos.h"
#include "tables/productos_tasaiva.h"

namespace zelvor::sales {
namespace {

// The classification of the perceptions whose rate is each customer's own.
constexpr std::string_view at_customers_rate = "902";

// Adds up one percentage for each perception set for the customer. A type classified 902 counts at
// the customer's own porc, and only if its signo_cbte lies from -1 to 1; the others count at the
// type's porc. With a type at 3 and a 902 row at 1.5 the answer is 4.5. A setting whose type is
// not found is reported and adds nothing.
Percent perception_rate(Context& context, int id_cliente) {
  Percent total;
  for (const auto& setting : context.sql.select<ClientesReten>(col(&ClientesReten::id_cliente) == id_cliente)) {
    const auto type = context.sql.find<CbtesRetenTipos>(setting.id_tipo_reten);
    if (!type) {
      context.screen.message("Error en al leer la retencion: " + setting.id_tipo_reten);
    } else if (type->codigo_clasificacion != at_customers_rate) {
      total += type->porc;
    } else if (type->signo_cbte >= -1 && type->signo_cbte <= 1) {
      total += setting.porc;
    }
  }
  return total;
}

// Takes VAT and perceptions out of the total together, since both are charged on the same net. A
// total of 1245 with VAT 21 and perceptions 3.5 gives a net of 1000, VAT of 210 and an imp_final
// of 1210; the remaining 35 are the perceptions, which the line does not hold.
void price_at_total(VoucherLine& line, const Decimal& total, const Decimal& vat, const Decimal& perceptions) {
  const Decimal net = net_of_percent(total, vat + perceptions);
  line.porc_iva = vat;
  line.precio = line.precio_grav = net;
  line.imp_gravado = net;
  line.imp_iva = percent_of(line.precio, vat);
  line.imp_final = line.imp_gravado + line.imp_iva;
}

}  // namespace

void rebuild_as_exchange_difference(InvoiceState& state) {
  Context& context = state.context;
  const std::string code = context.param_text("Id_Prod_Dif_Cam");
  // Without a configured product the voucher keeps its lines as they are.
  if (code.empty()) return;
  const auto product = context.sql.find_or_blank<Productos>(code);
  const auto vat = context.sql.find<ProductosTasaiva>(product.id_iva);
  const bool exported = state.voucher.type.letra == "E";
  const Percent perceptions = vat && !exported ? perception_rate(context, state.cbt.id_cliente) : Percent{};
  const suite::VatCategory category(context.sql, state.cbt);

  for (VoucherLine& line : state.voucher.lines) {
    line.id_producto = code;
    line.descripcion_producto = line.descripcion_detallada = product.descripcion_detallada;
    line.cantidad = line.cantidad_saldo = 1;
    // A letter E voucher is rated at 0 with no perceptions, so its net equals the total. For other
    // letters a missing VAT row leaves the line's price untouched.
    if (exported || vat) {
      // The rating must come before the pricing, which goes by the line's porc_iva as the category
      // left it and not by porc1 itself.
      category.rate(line, exported ? Decimal() : vat->porc1.value());
      price_at_total(line, state.cbt.imp_total, line.porc_iva, perceptions);
    }
    line.flag_qa = suite::transitions::born_with_mark(suite::transitions::mark_approved);
    transitions::born_pending(line);
    // A line that already has this date keeps it together with its time.
    if (line.fecha_qa_d.empty()) {
      line.fecha_qa_d = state.cbt.fecha_d;
      line.fecha_qa_t = state.cbt.fecha_t;
    }
    state.amounts.calcular_percepciones();
  }
}

}  // namespace zelvor::sales
