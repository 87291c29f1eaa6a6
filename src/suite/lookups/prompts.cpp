/*
 * Asks for a single value in a small window: a quantity, serial number, exchange rate, amount or
 * card number. Each function keeps the value in a local variable with the type of the matching
 * table field, binds it to an entry and reads it after the shared window is accepted.
 */
#include "suite/lookups/prompts.h"

#include "suite/data/validation.h"
#include "suite/framework/window_manager.h"
#include "tables/cbtes.h"
#include "tables/cbtes_items.h"

namespace zelvor::suite {
namespace {

class Prompt : public WindowManager {
 public:
  // `entry` edits a variable of the caller, which must outlive the prompt.
  Prompt(Context& ctx, std::string procedure, std::string title, std::string_view subject, ui::Control entry)
      : WindowManager(ctx, std::move(procedure), std::move(title)), subject_(subject), entry_(std::move(entry)) {}

  bool accepted() { return run() == RequestCompleted; }

  // What is wrong with the value; blank when it will do.
  std::function<std::string()> objection;

 private:
  ui::Layout layout() override {
    return Column{Label{subject_}.emphasized().hide(subject_.empty()), Form{entry_},
                  Buttons{ok_button(), cancel_button()}};
  }

  bool take_completed() override {
    // Without an `objection` any value passes. Otherwise its text is shown, the entry is selected
    // again and the window is not completed.
    const std::string problem = objection ? objection() : "";
    if (problem.empty()) return true;
    context.screen.message(problem, "Atención", Icon::warning);
    window.select(entry_.name());
    return false;
  }

  std::string subject_;
  ui::Control entry_;
};

}  // namespace

std::optional<Decimal> seleccion_items_cantidad_cambiar(Context& context, Decimal proposed, std::string_view item) {
  decltype(CbtesItems::cantidad) cantidad = proposed;
  Prompt prompt(context, "Seleccion_Items_Cantidad:Cambiar", "Cantidad", item,
                Entry{"?GLO:CANTIDAD", "&Cantidad:", cantidad, "n-16.4"});
  // Captured by reference, so the check sees the quantity as edited, beside the one proposed. No
  // message from the validation means that it will do.
  prompt.objection = [&] { return cantidad_validar(cantidad, proposed).value_or(""); };
  if (!prompt.accepted()) return std::nullopt;
  return cantidad;
}

std::optional<std::string> nro_serie_ingresar(Context& context, std::string_view item) {
  decltype(CbtesItems::serie) serie;
  Prompt prompt(context, "Nro_Serie:Ingresar", "Número de Serie", item,
                Entry{"?LOC:SERIE", "&Nro. de Serie:", serie}.width(30));
  if (!prompt.accepted()) return std::nullopt;
  // Accepting a blank entry gives a blank text, which is distinct from the nothing of a cancel.
  return trim(serie);
}

std::optional<Decimal> cotizacion_cargar(Context& context, const Decimal& proposed) {
  decltype(Cbtes::cotizacion) cotizacion = proposed;
  Prompt prompt(context, "Cotizacion:Cargar", "Cotización", {},
                Entry{"?LOC:COTIZACION", "&Cotización:", cotizacion, "n-14.4"});
  prompt.objection = [&] { return cotizacion < 0 ? "La cotización no puede ser negativa." : ""; };
  // Zero passes the objection but is answered as nothing, so callers cannot tell it from a cancel.
  if (!prompt.accepted() || cotizacion.is_zero()) return std::nullopt;
  return cotizacion;
}

std::optional<Decimal> importe_cargar(Context& context, const Decimal& proposed) {
  decltype(Cbtes::imp_total) importe = proposed;
  Prompt prompt(context, "Importe:Cargar", "Importe", {}, Entry{"?LOC:IMPORTE", "&Importe:", importe, "n-17.2"});
  // Only zero is turned into nothing; with no objection set, -50.00 is returned as typed.
  if (!prompt.accepted() || importe.is_zero()) return std::nullopt;
  return importe;
}

std::optional<std::string> tarjeta_nro_editar(Context& context, std::string_view number) {
  decltype(Cbtes::tarjeta_nro) edited = number;
  Prompt prompt(context, "Tarjeta_Nro:Editar", "Número de Tarjeta", {}, Entry{"?LOC:TARJETA_NRO", "&Número:", edited});
  if (!prompt.accepted()) return std::nullopt;
  // Clearing the number and accepting gives a blank text, so the caller can tell a removed number
  // from a cancel.
  return trim(edited);
}

}  // namespace zelvor::suite
