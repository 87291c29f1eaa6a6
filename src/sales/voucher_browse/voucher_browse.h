#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "sales/frame/procedure_window.h"
#include "sales/voucher_browse/voucher_columns.h"
#include "sales/voucher_browse/voucher_tabs.h"

namespace zelvor::sales {

// The base of every window that lists vouchers. A derived class gives it a declaration, and lays out its tabs, the
// list and its buttons:
//
//   Column{Sheet{"?CurrentTab", tabs.by_date("Por Fecha"), tabs.by_customer("Por Cliente")},
//          list.control("?LIST"),
//          Buttons{view_button(), action("?IMPRIMIR", "Imprimir", print), close_button()}}
class VoucherBrowse : public ProcedureWindow {
 protected:
  struct Declaration {
    std::string procedure;
    std::string title;
    // The exported form of these vouchers.
    std::string form;
    // Which vouchers the window is about; it may speak of any record of ListedVoucher.
    Condition vouchers;
    std::function<Columns(ListedVoucher& row)> columns;
  };
  using Action = std::function<void(Context&, const Cbtes&)>;

  VoucherBrowse(Context& context, Declaration declaration);

  // A button that works on the selected voucher as it is stored now, and then shows what became of it.
  Button action(std::string name, std::string label, Action action);
  static Action by_id(void (*service)(Context&, int id_trans));
  // "Ver", which Enter and a double click also press unless the list has a use for them already.
  Button view_button();
  Button insert_button(std::string name, CallingEvent event);
  // The buttons of the windows where vouchers wait for approval: "Ver &Estadisticas" (F8) of the selected voucher's
  // customer, and its "Datos Adicionales".
  Button statistics_button();
  Button extra_fields_button(std::string name = "?DATOSADIC");
  // The question before an approval or a rejection; true on "&Si".
  bool confirm_operation(std::string_view question);

  Response open_form(Request form_request, const Cbtes& cbt);
  // Lists only the vouchers that also meet the condition, on every tab, in place of any earlier one. `notice`
  // says so in the status line, for a condition whose fields only one tab shows.
  void restrict_to(Condition condition, std::string notice = {});
  // The vouchers that the list is about, in every tab: those of the declaration, as now restricted.
  Condition listed() const { return vouchers_ && restriction_; }

  ListedVoucher row;
  Browse list;
  VoucherTabs tabs{context, list};

 private:
  Response update(Request form_request);

  std::string form_;
  Condition vouchers_;
  Condition restriction_;
};

// Of the types of GLO:ID_UNID_NEGOCIO; of any when that is blank.
Condition of_business_unit(Context& context);
// Of that day or later; of any when it is empty.
Condition dated_from(Date desde);
std::string dated_from_notice(Date desde);

}  // namespace zelvor::sales
