#include "gallery/scene.h"
#include "sales/voucher_dialogs/customer_statistics.h"
#include "sales/voucher_dialogs/voucher_picker.h"

namespace zelvor::gallery {
namespace {

constexpr int ferreteria_del_sur = 2;

const Scenes scenes{
    {"CLIENTES:ESTADISTICA",
     [](Context& context) {
       context.handover.id_cliente = ferreteria_del_sur;
       sales::clientes_estadistica(context);
     }},
    {"CBTES3:SELECCIONAR", [](Context& context) { sales::cbtes3_seleccionar(context, ferreteria_del_sur); }},
};

}  // namespace
}  // namespace zelvor::gallery
