#pragma once

#include <string>
#include <vector>

#include "sales/frame/procedure_window.h"
#include "sales/receivables/application_rows.h"
#include "tables/clientes.h"
#include "ui/queue_list.h"

namespace zelvor::sales {

// What both windows that apply a customer's vouchers to each other show and do: the customer, the date of what they
// generate, a pending list and an applied list between which rows move, and whether differences are generated.
class ApplicationWindow : public ProcedureWindow {
 protected:
  using RowColumn = ui::ListColumn<ApplicationRow>;

  // Where the two windows differ in what they add up and give back.
  struct Options {
    // The amount of the applied rows that the total adds up: in the instalment's currency, or the national one.
    Money ApplicationRow::*totals = &ApplicationRow::importe;
    // A row taken back is worth its amount at its voucher's rate again, rather than the national amount it was
    // loaded with.
    bool reprices_taken_back = false;
  };

  ApplicationWindow(Context& context, std::string procedure, std::string title, std::vector<RowColumn> pending,
                    std::vector<RowColumn> applied, Options options);

  // The pending list's columns; `origin_picture` is that of the amount in the instalment's currency, and
  // `date_heading` says which of the instalment's dates the rows hold.
  static std::vector<RowColumn> pending_columns(std::string origin_picture, std::string date_heading);

  // Each blank type refuses the window with its message, in turn.
  bool types_are_set(const std::vector<std::pair<std::string, std::string>>& types_and_messages);

  ui::Control customer_field();
  ui::Control date_field_of_generated(std::string label);
  ui::Control pending_control(std::string group);
  ui::Control applied_control(std::string group);

  // True once for every customer typed or picked: saving accepts every field again, which must not choose anew.
  bool customer_is_new();
  void take_customer(int id_cliente);

  // Moving the selected row to the other list. Nothing happens without one. A row taken back is whole again.
  virtual void apply_selected() = 0;
  void unapply_selected();
  // Called when the customer is entered or picked.
  virtual void customer_entered() = 0;
  // After every change of the applied list: the total applied, and the chosen instalment shown as what it is
  // worth, without its sign.
  void sum_applied();

  // The new rate of the selected applied row.
  void change_rate();
  // Saves through `save`, which throws on failure: then the clerk is told and the window stays as it was.
  bool saved_by(const std::function<void()>& save);

  // Takes the selected pending row out of its list, to be applied.
  void move_to_applied(ApplicationRow row);
  void move_to_pending(ApplicationRow row);
  void clear_lists();

  int id_cliente_ = 0;
  Clientes cli_;
  // The instalment whose balance the window applies.
  ClientesCtacte chosen_;
  Money total_;
  Date fecha_;
  bool generar_dif_ = true;
  std::vector<ApplicationRow> pending_;
  std::vector<ApplicationRow> applied_;
  ui::QueueList<ApplicationRow> pending_list_;
  ui::QueueList<ApplicationRow> applied_list_;

 private:
  const Options options_;
  int loaded_customer_ = 0;
  bool customer_touched_ = false;
};

}  // namespace zelvor::sales
