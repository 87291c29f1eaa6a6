#pragma once

#include "sales/invoice_form/invoice_state.h"
#include "tables/dep_fisicos.h"
#include "tables/dep_logicos.h"
#include "tables/proveedores.h"
#include "tables/tab_puertos.h"

namespace zelvor::sales {

// The tab "Entrega / Embarque": from where, how and to whom the goods go.
class InvoiceDelivery {
 public:
  // `calculate_instalments` replaces the instalments by those of the plan.
  InvoiceDelivery(InvoiceState& state, ui::Handler calculate_instalments)
      : state_(state), calculate_instalments_(std::move(calculate_instalments)) {}

  ui::Control tab();

 private:
  ui::Layout delivery();
  ui::Layout warehouses();
  ui::Layout embarkation();
  void count_term_from_permit();

  InvoiceState& state_;
  ui::Handler calculate_instalments_;
  ProcedureWindow& form_ = state_.form;
  Cbtes& cbt_ = state_.cbt;
  Proveedores carrier_;
  TabPuertos port_;
  DepFisicos physical_;
  DepLogicos logical_;
};

}  // namespace zelvor::sales
