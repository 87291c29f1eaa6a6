#include "gallery/scene.h"

namespace zelvor::gallery {
namespace {

// A building contract for the builder's first site: the customer's pick list, then the one of their sites.
std::vector<Step> contract() {
  return {type("constructora\n"),         type("\n"),  press("?AGREGAR"), type("?CBTI:ID_PRODUCTO", "CAB-25\t"),
          type("?CBTI:CANTIDAD", "24\t"), press("?OK")};
}

// Twelve monthly instalments due on the 10th, the first of 12 % and the others of 8 %.
std::vector<Step> planned() {
  std::vector<Step> steps = contract();
  for (Step step : {choose("?SHEET", 1), type("?LOC:CANT_DIAS", "30\t"), type("?LOC:DIA_VTO", "10\t"),
                    type("?LOC:CANTIDAD_CUOTAS", "1\t"), type("?LOC:PORCENTAJE_CUOTA", "12\t"), press("?AGREGAR_PLAN"),
                    type("?LOC:CANTIDAD_CUOTAS", "11\t"), type("?LOC:PORCENTAJE_CUOTA", "8\t"), press("?AGREGAR_PLAN"),
                    press("?BORRAR_PLAN:2")}) {
    steps.push_back(std::move(step));
  }
  return steps;
}

// Two welders at 10.5 % and three pipes at 21 %, the later notes unified in the freight at 21 %: each instalment quoted
// at what its note bills.
std::vector<Step> unified() {
  std::vector<Step> steps = {
      type("corralon n\n"), press("?AGREGAR"),   type("?CBTI:ID_PRODUCTO", "SOL-160\t"), type("?CBTI:CANTIDAD", "2\t"),
      press("?OK"),         press("?AGREGAR"),   type("?CBTI:ID_PRODUCTO", "CAN-20\t"),  type("?CBTI:CANTIDAD", "3\t"),
      press("?OK"),         choose("?SHEET", 1), type("?LOC:ID_PRODUCTO_PU", "FLETE\t")};
  for (const char* share : {"50\t", "30\t", "20\t"}) {
    for (Step step :
         {type("?LOC:CANTIDAD_CUOTAS", "1\t"), type("?LOC:PORCENTAJE_CUOTA", share), press("?AGREGAR_PLAN")}) {
      steps.push_back(std::move(step));
    }
  }
  steps.push_back(press("?BORRAR_PLAN:2"));
  return steps;
}

// The customer of the house built under contract, whose receipts the settlement counts.
const std::string builder = "36\t";

const Scenes scenes{
    {"planeamiento-remitos-ficha", from_menu("PLANEAMIENTO_REMITOS:FICHA"), contract()},
    {"planeamiento-remitos-ficha-plan", from_menu("PLANEAMIENTO_REMITOS:FICHA"), planned()},
    {"planeamiento-remitos-ficha-unificado", from_menu("PLANEAMIENTO_REMITOS:FICHA"), unified()},
    {"ctacte-liquidaciones", from_menu("CTACTE:LIQUIDACIONES"), {type("?LOC:ID_CLIENTE", builder)}},
    {"ctacte-liquidaciones-plan",
     from_menu("CTACTE:LIQUIDACIONES"),
     {type("?LOC:ID_CLIENTE", builder), choose("?SHEET1", 1)}},
    {"planeamiento-remitos-recalcular-ficha",
     from_menu("PLANEAMIENTO_REMITOS:RECALCULAR:FICHA"),
     {type("etcheverry\n"), type("?LOC:CANTIDAD_CUOTAS", "2\t"), type("?LOC:PORCENTAJE_CUOTA", "50\t"),
      press("?AGREGAR_PLAN"), press("?BORRAR_PLAN:2")}},
    {"planeamiento-remitos-recalcular-ficha-consulta",
     from_menu("PLANEAMIENTO_REMITOS:RECALCULAR:FICHA"),
     {type("medina\n"), choose("?SHEET", 2)}},
    // The member who owes four months of fees, in the payment plan.
    {"moratoriaclub-calcular-ficha", from_menu("MORATORIACLUB:CALCULAR:FICHA"), {type("etcheverry\n"), type("\n")}},
    {"moratoriaclub-calcular-ficha-tarjeta",
     from_menu("MORATORIACLUB:CALCULAR:FICHA"),
     {type("etcheverry\n"), type("moratoria\n")}},
    {"contratos-cli", [](suite::Context& context) { context.call("CONTRATOS:CLI", {36}); }, {}},
};

}  // namespace
}  // namespace zelvor::gallery
