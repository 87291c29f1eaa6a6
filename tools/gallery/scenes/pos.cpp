// The point of sale, on the demonstration company's register and buttons, with a sale under way.

#include "sales/pos/pos_form.h"

#include "gallery/scene.h"
#include "suite/data/parameters.h"

namespace zelvor::gallery {
namespace {

using namespace suite;

void new_sale(Context& context) {
  context.sql.execute("update xparametros set valor_string = 'FAB' where idparametro = 'CBTE_FACT_RAPIDA'");
  reload_parameters(context.app);
  context.glo.id_periodo_caja.set(1);
  sales::open_sale(context, InsertRecord);
}

const Scenes pos{
    {"facturas-pos", new_sale, {}},
    {"facturas-pos-venta",
     new_sale,
     {type("?LOC:CODIGOBARRA", "2000000000015\n"), press("?BPOS:1"), press("?BPOS:2"),
      type("?LOC:CODBARRA_CANTIDAD", "3\t"), type("?LOC:CODIGOBARRA", "MOT-05\n")}},
    {"facturas-pos-pago", new_sale, {press("?BPOS:1"), press("?ACEPEFE")}},
    {"facturas-pos-detalle", new_sale, {press("?BPOS:1"), choose("?SHEET1", 2)}},
};

}  // namespace
}  // namespace zelvor::gallery
