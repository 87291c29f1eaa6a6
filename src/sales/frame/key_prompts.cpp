#include "sales/frame/key_prompts.h"

#include "sales/frame/procedure_window.h"

namespace zelvor::sales {
namespace {

class KeyPrompt : public ProcedureWindow {
 public:
  enum class CancelButton { none, shown };

  KeyPrompt(Context& context, std::string procedure, std::string title, std::string_view key, CancelButton cancel)
      : ProcedureWindow(context, std::move(procedure), std::move(title)), key_(key), cancel_(cancel) {}

  bool ask() {
    run();
    return context.handover.debug = accepted_;
  }

 private:
  ui::Layout layout() override {
    Buttons buttons{Button{"?CLOSE", "Aceptar", [this] { check_key(); }}.icon(Icon::accept).is_default()};
    if (cancel_ == CancelButton::shown) buttons.add(cancel_button());
    return Column{Form{Entry{"?LOC:CLAVE", "Ingrese clave Autorización:", clave_}.masked()}, buttons};
  }

  void check_key() {
    complete();
    if (clave_.empty()) {
      context.screen.message("Clave Inválida", "Atención...", Icon::stop);
    } else if (clave_ == key_) {
      accepted_ = true;
    } else {
      context.screen.message("Atención: Clave Inválida", "Ingreso no autorizado", Icon::stop);
    }
  }

  Text<20> key_;
  CancelButton cancel_;
  Text<20> clave_;
  bool accepted_ = false;
};

}  // namespace

bool valido_password(Context& context, const std::string& key) {
  return KeyPrompt(context, "Valido:Password", "Ingreso de Password", key, KeyPrompt::CancelButton::none).ask();
}

bool ingreso_password(Context& context) {
  const std::string key = context.param("K_val_anula").text();
  return KeyPrompt(context, "Ingreso:Password", "Ingreso de Clave", key, KeyPrompt::CancelButton::shown).ask();
}

}  // namespace zelvor::sales
