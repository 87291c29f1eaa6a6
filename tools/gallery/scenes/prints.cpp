#include "gallery/scene.h"
#include "suite/sales_reports/invoice_prints.h"

namespace zelvor::gallery {
namespace {

int latest(Context& context, const std::string& type) {
  return context.sql.value<int>("select max(id_trans) from cbtes where id_tipo_cbte = ?", type);
}

const Scenes scenes{
    {"print-invoice",
     [](Context& context) { suite::facturas_imprimir(context, latest(context, "FAA"), suite::Printing::reprint); }},
};

}  // namespace
}  // namespace zelvor::gallery
