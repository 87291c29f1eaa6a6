#pragma once

#include <optional>
#include <string>

#include "sales/voucher_browse/listed_voucher.h"
#include "suite/framework/browse.h"
#include "tables/clientes_suc.h"
#include "tables/tab_provincias.h"
#include "tables/vendedores.h"

namespace zelvor::sales {

// The ways to find a voucher: each is a tab with its order and its search field or pick button. A browse declares
// those that it offers, under its own titles. `more` stands at the right of the tab's own controls.
class VoucherTabs {
 public:
  using Tab = ui::Tab;

  VoucherTabs(suite::Context& context, suite::Browse& list) : context_(context), list_(list) {}
  VoucherTabs(const VoucherTabs&) = delete;

  // These go to the first row that is not below the value typed.
  Tab by_date(std::string title, const ui::Control& more = ui::Stretch{});
  // Given the type and branch of the one numbering that the list holds, it reads that numbering's own index, and so
  // never reads past the numbers of other types.
  Tab by_number(std::string title, std::optional<Values> numbering = std::nullopt);
  Tab by_transaction(std::string title);
  Tab by_amount(std::string title, const ui::Control& more);
  // The order alone, for a list of one day.
  Tab in_date_order(std::string title);

  // These list the rows that have the text typed.
  Tab by_first_note(std::string title);
  Tab by_second_note(std::string title);
  Tab by_recipient(std::string title);
  Tab by_external_number(std::string title);

  // These list the rows of what the user picks.
  Tab by_customer(std::string title, const db::Index& key = Cbtes::por_clifecnro);
  Tab by_customer_branch(std::string title, std::string label = "Elegir Sucursal Cliente");
  Tab by_reference_customer(std::string title, std::string label = "Elegir Cliente Referencia");
  // Of the customers whose reference customer ("titular") is the one typed or picked.
  Tab by_holder(std::string title);
  Tab by_seller(std::string title, std::string button);
  Tab by_state(std::string title, std::string button, std::string label = "Elegir Estado");
  // Tabs by type share the type picked last; a second one tells its controls apart by a suffix such as ":2".
  Tab by_type(std::string title, Condition types, const db::Index& key = Cbtes::por_tipo_suc_nro,
              const std::string& suffix = {});
  Tab by_cost_centre(std::string title, std::string button, std::string label = "Elegir Centro Costos");
  Tab pending_by_province(std::string title, const ui::Control& more);

 private:
  ui::Control locator(std::string name, Variable sought, Picture picture);
  Tab containing(std::string title, const db::Index& key, std::string entry, db::Field field, std::string& text);
  Tab picked(std::string title, suite::Order order, ui::Control button, const ui::Control& chosen,
             const ui::Control& more = ui::Stretch{});
  void pick_customer_branch();

  suite::Context& context_;
  suite::Browse& list_;

  Date date_;
  int number_ = 0;
  int transaction_ = 0;
  Fixed<18, 2> amount_;
  std::string first_note_;
  std::string second_note_;
  std::string recipient_;
  std::string external_number_;

  Clientes customer_;
  Clientes branch_owner_;
  ClientesSuc branch_;
  Clientes reference_;
  Clientes holder_;
  Vendedores seller_;
  CbtesEstados state_;
  CbtesTipos type_;
  CentroCostos cost_centre_;
  TabProvincias province_;
};

// The type and branch of the only numbering of the types that meet the condition, when they have only one.
std::optional<Values> only_numbering(suite::Context& context, const Condition& types);

// State 1 or 4: something is still to be collected or delivered.
Condition is_pending();

}  // namespace zelvor::sales
