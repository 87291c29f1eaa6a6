/*
 * Builds a form with one control for each additional field and runs it in a window over a working
 * copy of the fields. Accepting moves the copy back to the caller; closing or cancelling drops it.
 */
#include "suite/data/extra_fields_dialog.h"

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "ui/layout.h"
#include "ui/window.h"

namespace zelvor::suite {
namespace {

using namespace ui::layout;

constexpr const char* title = "Datos Adicionales";

ui::Control control_for(ExtraField& field) {
  const std::string name = concat("?CAMPO:", field.definition.id_campo);
  const std::string label = field.definition.descripcion + ":";
  const Variable value = field.value();
  // value() refers to a member of `stored`, so comparing addresses tells whether this kind is kept
  // in the memo column, without repeating the list of kinds.
  if (value.address() == &field.stored.valor_memo) return Memo{name, label, value}.lines(3);
  return Entry{name, label, value, value.type().kind == ValueKind::integer ? Picture("n-14") : Picture()};
}

}  // namespace

bool xcampos_datos(Context& context, Request request, ExtraFields& fields) {
  if (fields.empty()) {
    context.screen.message("Este tipo de comprobante no tiene datos adicionales.", title, ui::Icon::information);
    return false;
  }
  const bool viewing = request == ViewRecord;
  ExtraFields edited = fields;
  Form form;
  // The controls are bound to the elements of `edited`, which must therefore not grow or be moved
  // from until the window has run.
  for (ExtraField& field : edited) form.add(control_for(field).required(field.definition.requerido).read_only(viewing));

  bool accepted = false;
  ui::Window window(context.screen, title);
  const auto accept = [&] {
    // When a control refuses its value the window stays open and nothing is accepted.
    accepted = window.accept_all();
    if (accepted) window.close();
  };
  window.build(Column{
      form,
      Buttons{Button{"?OK", "&Aceptar", accept}.icon(ui::Icon::accept).hide(viewing),
              Button{"?CANCEL", viewing ? "&Cerrar" : "&Cancelar", [&] { window.close(); }}
                  .icon(ui::Icon::cancel)
                  .cancels()},
  });
  window.run();
  if (accepted) fields = std::move(edited);
  return accepted;
}

}  // namespace zelvor::suite
