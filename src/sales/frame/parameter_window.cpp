/*
 * Runs a small window that collects the id, description, type and value of a parameter and adds it
 * when accepted. The controls edit the fields of one row, and each type has a value field on a tab
 * of its own. The chosen type ties these together: it enables its tab, names the field to be read,
 * and has the other value fields cleared. The answer is true only after add() has gone through;
 * cancelling leaves it false.
 */
#include "sales/frame/parameter_window.h"

#include "suite/data/parameters.h"
#include "tables/xparametros.h"
#include "ui/layout.h"
#include "ui/window.h"

namespace zelvor::sales {
namespace {

using namespace ui::layout;

class ParameterWindow {
 public:
  // The id serves as the first description too, and the type starts as STRING, so the window opens
  // with a valid type chosen.
  ParameterWindow(suite::Context& context, std::string_view id)
      : context_(context), window_(context.screen, "Actualizar la Tabla xParametros") {
    row_.idparametro = id;
    row_.descripcion = id;
    row_.tipo = "STRING";
  }

  bool run() {
    window_.build(layout());
    // Needs the controls that build() has just made. It leaves the focus on the type, so the id
    // field is selected after it.
    show_type();
    window_.select("?LOC:IDPARAMETRO");
    window_.run();
    return added_;
  }

 private:
  ui::Layout layout() {
    std::vector<ui::Choice> types;
    for (const char* type : {"STRING", "INTEGER", "DATE", "TIME", "DECIMAL", "MEMO"}) types.push_back({type, type});
    return Column{
        Sheet{"?SHEET", Tab{"General",
                            Form{Display{"?LOC:SETDATOS", "Set Datos:", row_.setdatos},
                                 Entry{"?LOC:IDPARAMETRO", "Id Parametro:", row_.idparametro}.required(),
                                 Entry{"?LOC:DESCRIP", "Descripcion:", row_.descripcion},
                                 DropDown{"?LOC:TIPODATO", "Tipo de Dato:", row_.tipo, types}.on_accepted([this] {
                                   // add() has every control accepted, this one included. Showing
                                   // the tab then would move the focus in the middle of that pass.
                                   if (!window_.accepting_all()) show_type();
                                 })},
                            value_tabs()}},
        Buttons{Button{"?OK", "F2-Aceptar", [this] { add(); }}.icon(ui::Icon::accept).key(ui::keys::f(2)),
                Button{"?CANCEL", "F10-Cancelar", [this] { window_.close(); }}
                    .icon(ui::Icon::cancel)
                    .key(ui::keys::f(10))
                    .cancels()},
    };
  }

  ui::Control value_tabs() {
    const auto tab = [this](const std::string& type, const ui::Control& field) {
      // The tab titles and the stored types differ in case, as in "Date" and "DATE", so the
      // comparison ignores it.
      return Tab{type, Form{field}}.enabled_when([this, type] { return equal_ignoring_case(row_.tipo, type); });
    };
    return Sheet{"?VALORES",
                 tab("String", Entry{"?LOC:VALOR_STRING", "Valor String:", row_.valor_string}),
                 tab("Integer", Entry{"?LOC:VALOR_INTEGER", "Valor Integer:", row_.valor_integer, "n-14"}),
                 tab("Date", Entry{"?LOC:VALOR_DATE", "Valor Date:", row_.valor_date}),
                 tab("Time", Entry{"?LOC:VALOR_TIME", "Valor Time:", row_.valor_time}),
                 tab("Decimal", Entry{"?LOC:VALOR_DECIMAL", "Valor Decimal:", row_.valor_decimal, "n-20.4"}),
                 tab("Memo", Memo{"?LOC:VALOR_MEMO", "Valor Memo:", row_.valor_memo})}
        .skip();
  }

  // Type "DATE" gives "?LOC:VALOR_DATE". A type added to the list in layout() therefore needs a
  // value field whose name ends in exactly that type.
  std::string value_field() const { return "?LOC:VALOR_" + row_.tipo; }

  // Brings the chosen type's tab to the front and clears the other values.
  void show_type() {
    for (const ui::Control* control : window_.controls()) {
      if (control->name().starts_with("?LOC:VALOR_") && control->name() != value_field()) {
        window_.set_text(control->name(), "");
      }
    }
    // Selecting the value field is what brings its tab forward; the focus then goes back to the
    // type, where the user was.
    window_.select(value_field());
    window_.select("?LOC:TIPODATO");
  }

  void add() {
    // A control that refuses its value keeps the window open with nothing added.
    if (!window_.accept_all()) return;
    suite::add_parameter(context_, {.id = row_.idparametro,
                                    .value = window_[value_field()].value(),
                                    .type = row_.tipo,
                                    .description = row_.descripcion});
    // Reached only if add_parameter() did not throw, so a failed addition is not answered as done.
    added_ = true;
    window_.close();
  }

  suite::Context& context_;
  ui::Window window_;
  Xparametros row_;
  bool added_ = false;
};

}  // namespace

bool ask_to_add_parameter(suite::Context& context, std::string_view id) { return ParameterWindow(context, id).run(); }

}  // namespace zelvor::sales
