#pragma once

#include "sales/frame/procedure_window.h"
#include "sales/voucher_rules/instalments.h"
#include "tables/cbtes.h"
#include "tables/dep_fisicos.h"
#include "tables/dep_logicos.h"
#include "tables/proveedores.h"
#include "tables/tab_puertos.h"

namespace zelvor::sales {

// How a form lays out and words its delivery tab. A sale's has groups for the delivery, the warehouse it leaves from
// and the embarkation, whose permit counts the term of payment again; an order's is one form, the permit first with
// its time, and names its carrier's controls its own way.
struct DeliveryTabOptions {
  bool sale_groups = true;
  std::string title = "&8) Entrega / Embarque";
  std::string carrier_button = "?CALLLOOKUP:2";
  std::string carrier_name = "?PROVE:RAZON_SOCIAL";
  int carrier_name_width = 26;
  std::string estimated_date = "Fecha Estimada:";
  std::string estimated_calendar = "?CALENDARIO:7";
  std::string receiver = "Persona que Recibe:";
  std::string permit_number = "Permiso de Embarque:";
  std::string permit_date = "Fecha del Permiso:";
  std::string permit_calendar = "?CALENDARIO:6";
  // The lines that the delivery address shows; 0 for the memo's own.
  int address_lines = 4;

  static DeliveryTabOptions of_order() {
    return {.sale_groups = false,
            .title = "&Entrega / Embarque",
            .carrier_button = "?ELEGIRTRANS",
            .carrier_name = "?TPES:RAZON_SOCIAL",
            .carrier_name_width = 30,
            .estimated_date = "Fecha Estimada de Entrega:",
            .estimated_calendar = "?CALENDARIO:4",
            .receiver = "Personas que Reciben:",
            .permit_number = "Nro. Permiso de Embarque:",
            .permit_date = "Fecha Permiso de Embarque:",
            .permit_calendar = "?CALENDARIO",
            .address_lines = 0};
  }
};

// The tab "Entrega / Embarque": from where, how and to whom the goods go.
class DeliveryTab {
 public:
  // A sale's. `calculate_instalments` replaces the instalments by those of the plan.
  DeliveryTab(ProcedureWindow& form, Cbtes& cbt, InstalmentPlan& plan, ui::Handler calculate_instalments)
      : form_(form), cbt_(cbt), plan_(&plan), calculate_instalments_(std::move(calculate_instalments)) {}
  // One without instalments, whose permit counts no term.
  DeliveryTab(ProcedureWindow& form, Cbtes& cbt, DeliveryTabOptions options)
      : form_(form), cbt_(cbt), options_(std::move(options)) {}

  ui::Control tab(std::string name);

 private:
  ui::Layout delivery();
  ui::Layout warehouses();
  ui::Layout embarkation();
  ui::Control order_form();
  ui::Control carrier();
  ui::Control estimated_date();
  ui::Control receiver();
  ui::Control address();
  void count_term_from_permit();

  ProcedureWindow& form_;
  Cbtes& cbt_;
  InstalmentPlan* plan_ = nullptr;
  ui::Handler calculate_instalments_;
  DeliveryTabOptions options_;
  Proveedores carrier_;
  TabPuertos port_;
  DepFisicos physical_;
  DepLogicos logical_;
};

}  // namespace zelvor::sales
