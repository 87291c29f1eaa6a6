// The order form, new and as a stored order of the demonstration company.

#include "sales/orders/order_form.h"
#include "gallery/scene.h"
#include "tables/cbtes.h"

namespace zelvor::gallery {
namespace {

using namespace suite;

// The request is set before the call because the form takes only the context and has no other way
// to learn that the order is new.
void new_order(Context& context) {
  context.request = InsertRecord;
  sales::pedidos_ficha(context);
}

void stored_order(Context& context) {
  // The latest order with at least two lines. The assignment replaces the whole record, so every
  // field but id_trans goes back to its default and nothing from an earlier voucher stays in it.
  context.record<Cbtes>() = {
      .id_trans = context.sql.value<int>("select max(c.id_trans) from cbtes c where c.id_tipo_cbte = 'PED' and "
                                         "(select count(*) from cbtes_items i where i.id_trans = c.id_trans) > 1")};
  context.request = ChangeRecord;
  sales::pedidos_ficha(context);
}

const Scenes scenes{
    {"pedidos-ficha-cliente", new_order, {}},
    {"pedidos-ficha",
     new_order,
     {type("Ferretería del Sur\n"), press("?AGREGAR"), type("?CBTI:ID_PRODUCTO", "TOR-10\t"),
      type("?CBTI:CANTIDAD", "3\t"), press("?OK"), press("?AGREGAR"), type("?CBTI:ID_PRODUCTO", "MAN-01\t"),
      type("?CBTI:CANTIDAD", "2\t"), press("?OK")}},
    {"pedidos-ficha-guardado", stored_order, {}},
};

}  // namespace
}  // namespace zelvor::gallery
