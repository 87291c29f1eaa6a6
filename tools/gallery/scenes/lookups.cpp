/*
 * Opens the pick lists and prompts on their own, without the form that would normally call them.
 * Most go through unfiltered(), which turns a pick function into an opening; those that need other
 * arguments have a lambda.
 */
#include "gallery/scene.h"
#include "suite/lookups/accounting.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/payment_means.h"
#include "suite/lookups/places.h"
#include "suite/lookups/products.h"
#include "suite/lookups/prompts.h"
#include "suite/lookups/treasury.h"
#include "suite/lookups/vouchers.h"

namespace zelvor::gallery {
namespace {

using namespace suite;

// R and the filter types are deduced from the function's signature, so a pick function with any
// number of filters fits. Each filter is passed as a default-constructed value, the record comes
// from the context, and the returned bool is dropped.
template <class R, class... Filter>
Opening unfiltered(bool (*pick)(Context&, R&, const Filter&...)) {
  return [pick](Context& context) { pick(context, context.record<R>(), Filter{}...); };
}

const Scenes scenes{
    {"pick-customer", unfiltered(clientes_elegir), {type("ferreteria")}},
    {"pick-voucher-type", unfiltered(cbtes_tipos_elegirconfiltro)},
    {"pick-account", unfiltered(plan_ctas_ctas_cont_elegir)},
    {"pick-warehouse", unfiltered(dep_logico_elegir)},
    {"pick-value", unfiltered(valores_elegirsoloconfiltro)},
    {"pick-cash-period", unfiltered(cajas_periodos_elegirabierta)},
    {"pick-products",
     [](Context& context) {
       productos_vend_elegircontag(context, VoucherPrices{{1, 0}, "PES"});
     },
     {key(ui::keys::insert)}},
    {"pick-payment-means", [](Context& context) { mediospagos_elegir(context, Cliente_Ocasional); }},
    {"pick-serial", [](Context& context) { nro_serie_ingresar(context, "Soldadora inverter 160 A"); }},
};

}  // namespace
}  // namespace zelvor::gallery
