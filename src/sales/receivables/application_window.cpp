/*
 * Carries rows between the two lists and keeps the total in step with them. A double click or a
 * drop ends in apply_selected, which the derived window supplies, or in unapply_selected here;
 * both work on the selected row. The move functions take that row out of one vector and put it in
 * the other, and sum_applied must follow, since nothing recomputes the total by itself. The
 * customer functions decide when an entered customer calls for a fresh load, and saved_by wraps
 * the derived window's save.
 */
#include "sales/receivables/application_window.h"

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/prompts.h"
#include "ui/screen.h"

namespace zelvor::sales {
namespace {

constexpr ui::Colour list_background{0xF0, 0xF0, 0xF0};

}  // namespace

// The lists are built on pending_ and applied_, which the class declares before them, so the
// vectors exist by then; that order of declaration has to stay. The handlers capture this and run
// later, so the pure virtual apply_selected is not called while the derived part is still unbuilt.
ApplicationWindow::ApplicationWindow(Context& ctx, std::string procedure, std::string title,
                                     std::vector<RowColumn> pending, std::vector<RowColumn> applied, Options options)
    : ProcedureWindow(ctx, std::move(procedure), std::move(title), {.keyboard_navigation = true}),
      pending_list_(pending_, std::move(pending)),
      applied_list_(applied_, std::move(applied)),
      options_(options) {
  pending_list_.on_chosen = [this] { apply_selected(); };
  applied_list_.on_chosen = [this] { unapply_selected(); };
  // Each list accepts the drag name that the other one gives. The dropped text is ignored, as the
  // handler works on the selected row of the source list.
  pending_list_.drag_as("Drag:QP:Prov_CtaCte", [] { return std::string("QP"); });
  applied_list_.drag_as("Drag:ChildList:Queue", [] { return std::string("QA"); });
  applied_list_.accept_drop("Drag:QP:Prov_CtaCte", [this](const std::string&) { apply_selected(); });
  pending_list_.accept_drop("Drag:ChildList:Queue", [this](const std::string&) { unapply_selected(); });
  // With any other value of the parameter the date starts blank, and the derived window has to
  // fill it or ask for it.
  if (ctx.param_int("Apl_cbte_fec_Rec") == 0) fecha_ = today();
}

std::vector<ApplicationWindow::RowColumn> ApplicationWindow::pending_columns(std::string origin_picture,
                                                                             std::string date_heading) {
  return {{std::move(date_heading), &ApplicationRow::fecha, "d6"},
          {"Descripción", &ApplicationRow::descripcion, "s35", 24},
          {"Cuota", &ApplicationRow::nro_cuota, "n-7B"},
          {"Mon.", &ApplicationRow::id_moneda, "s3"},
          {"Cotización", &ApplicationRow::cotizacion, "n-12.4"},
          {"Importe Mon. Corriente", &ApplicationRow::importe_mc, "n-17.2"},
          {"Importe Mon. Origen", &ApplicationRow::importe, Picture(origin_picture)},
          {"Observación", &ApplicationRow::observa, "s200", 20},
          {"Importe Original", &ApplicationRow::imp_original, "n-17.2"}};
}

// Vouchers that reduce the debt carry negative amounts, so a balance of -1000 becomes 1000 here
// and can be compared with the total. Running it again changes nothing, because the absolute value
// of 1000 is still 1000. The total is added up from zero each time, over the field that
// options_.totals points to.
void ApplicationWindow::sum_applied() {
  chosen_.importe = chosen_.importe.abs();
  chosen_.saldo = chosen_.saldo.abs();
  Money total;
  for (const ApplicationRow& row : applied_) total += row.*options_.totals;
  total_ = total;
}

void ApplicationWindow::unapply_selected() {
  const ApplicationRow* selected = applied_list_.selected();
  if (selected == nullptr) return;
  // A copy is needed: move_to_pending erases the element that selected points to.
  ApplicationRow row = *selected;
  row.importe = row.imp_original;
  row.importe_mc = options_.reprices_taken_back ? national_at_its_rate(row) : row.imp_original_mc;
  move_to_pending(std::move(row));
  sum_applied();
}

void ApplicationWindow::change_rate() {
  ApplicationRow* row = applied_list_.selected();
  if (row == nullptr) return;
  const std::optional<Decimal> rate = cotizacion_cargar(context, row->cotizacion_nueva);
  if (!rate) return;
  // The row is edited in place, through the list's pointer. Its date is untouched, so the applied
  // list needs no new sort, but its amounts may differ, hence the sum.
  row->cotizacion_nueva = *rate;
  price_at_new_rate(*row);
  sum_applied();
}

bool ApplicationWindow::saved_by(const std::function<void()>& save) {
  try {
    save();
  } catch (const std::exception& error) {
    context.screen.message(concat("Ocurrio un error al guardar.|", error.what()), "Error", Icon::stop);
    return false;
  }
  // Outside the try, so that an exception from here is not reported as a failed save.
  run_after_application(context);
  return true;
}

bool ApplicationWindow::types_are_set(const std::vector<std::pair<std::string, std::string>>& types_and_messages) {
  for (const auto& [type, message] : types_and_messages) {
    // A type made up only of blanks counts as missing. The first one missing ends the check, so
    // one message is shown at a time.
    if (!trim(type).empty()) continue;
    context.screen.beep();
    context.screen.message(message, "Error", Icon::warning);
    return false;
  }
  return true;
}

// Picking from the lookup sets customer_touched_, which makes customer_is_new answer true even
// when the same customer is picked again.
ui::Control ApplicationWindow::customer_field() {
  return lookup(Entry{"?CBT:ID_CLIENTE", "Cliente:", id_cliente_, "n_10"}
                    .validated_by([this] { customer_entered(); })
                    .on_selected([this] { customer_touched_ = true; }),
                "?CALLLOOKUP", from(cli_, clientes_elegir),
                Display{"?CLI:RAZON_SOCIAL", "", cli_.razon_social}.width(40).emphasized());
}

ui::Control ApplicationWindow::date_field_of_generated(std::string label) {
  return date_field(Entry{"?LOC:FECHA", std::move(label), fecha_, "d6"}, "?CALENDARIO");
}

ui::Control ApplicationWindow::pending_control(std::string group) {
  return Group{std::move(group), pending_list_.control("?QP:PROV_CTACTE")
                                     .lines(8)
                                     .stretch()
                                     .background(list_background)
                                     .tip("Doble clic aplica el comprobante")};
}

ui::Control ApplicationWindow::applied_control(std::string group) {
  return Group{std::move(group), applied_list_.control("?QA:PROV_CTACTE")
                                     .lines(6)
                                     .stretch()
                                     .background(list_background)
                                     .tip("Doble clic lo devuelve a los pendientes")};
}

bool ApplicationWindow::customer_is_new() {
  // Zero is no customer. Customer 25, once loaded, is not new when the field is validated again,
  // unless it was picked anew.
  if (id_cliente_ == 0 || (id_cliente_ == loaded_customer_ && !customer_touched_)) return false;
  customer_touched_ = false;
  loaded_customer_ = id_cliente_;
  return true;
}

void ApplicationWindow::take_customer(int id_cliente) {
  id_cliente_ = loaded_customer_ = id_cliente;
  cli_ = context.sql.find_or_blank<Clientes>(id_cliente);
}

// The index must still be that of the row passed in, so nothing may reorder pending_ between
// reading the selection and this call. The sort then puts the row in its place by date.
void ApplicationWindow::move_to_applied(ApplicationRow row) {
  pending_.erase(pending_.begin() + pending_list_.index());
  applied_.push_back(std::move(row));
  sort_by_date(applied_);
}

void ApplicationWindow::move_to_pending(ApplicationRow row) {
  applied_.erase(applied_.begin() + applied_list_.index());
  pending_.push_back(std::move(row));
  sort_by_date(pending_);
}

void ApplicationWindow::clear_lists() {
  pending_.clear();
  applied_.clear();
}

}  // namespace zelvor::sales
