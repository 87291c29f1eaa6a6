#pragma once

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/instalments.h"
#include "tables/cbtes.h"
#include "tables/dep_fisicos.h"
#include "tables/dep_logicos.h"
#include "tables/proveedores.h"
#include "tables/tab_puertos.h"

namespace zelvor::sales {

// The tab "Entrega / Embarque" of a sale: from where, how and to whom the goods go.
class DeliveryTab {
 public:
  // `calculate_instalments` replaces the instalments by those of the plan.
  DeliveryTab(ProcedureWindow& form, Cbtes& cbt, InstalmentPlan& plan, ui::Handler calculate_instalments)
      : form_(form), cbt_(cbt), plan_(plan), calculate_instalments_(std::move(calculate_instalments)) {}

  ui::Control tab(std::string name);

 private:
  ui::Layout delivery();
  ui::Layout warehouses();
  ui::Layout embarkation();
  void count_term_from_permit();

  ProcedureWindow& form_;
  Cbtes& cbt_;
  InstalmentPlan& plan_;
  ui::Handler calculate_instalments_;
  Proveedores carrier_;
  TabPuertos port_;
  DepFisicos physical_;
  DepLogicos logical_;
};

}  // namespace zelvor::sales
