#include "sales/frame/key_prompts.h"

#include <algorithm>
#include <chrono>
#include <mutex>

#include "sales/frame/procedure_window.h"
#include "suite/data/application.h"

namespace zelvor::sales {
namespace {

// Wrong keys in a row, in the whole process. The answer to each waits longer than the last, on the prompt's own
// thread, and keys are judged one at a time, so that they cannot be tried by the thousand from one window or many.
class WrongKeys {
 public:
  bool judge(const Text<20>& typed, const Text<20>& key) {
    const std::scoped_lock lock(one_at_a_time_);
    if (typed == key) {
      in_a_row_ = 0;
      return true;
    }
    ++in_a_row_;
    pass_time(wait_after(in_a_row_));
    return false;
  }

 private:
  // One second, doubled at each further wrong key, up to half a minute.
  static std::chrono::seconds wait_after(int in_a_row) {
    return std::chrono::seconds(std::min(1 << std::min(in_a_row - 1, 5), 30));
  }

  std::mutex one_at_a_time_;
  int in_a_row_ = 0;
};

class KeyPrompt : public ProcedureWindow {
 public:
  enum class CancelButton { none, shown };

  KeyPrompt(Context& context, std::string procedure, std::string title, std::string_view key, CancelButton cancel,
            std::string prompt = "Ingrese clave Autorización:")
      : ProcedureWindow(context, std::move(procedure), std::move(title)),
        key_(key),
        cancel_(cancel),
        prompt_(std::move(prompt)) {}

  bool ask() {
    run();
    return context.handover.debug = accepted_;
  }

 private:
  ui::Layout layout() override {
    Buttons buttons{Button{"?CLOSE", "Aceptar", [this] { check_key(); }}.icon(Icon::accept).is_default()};
    if (cancel_ == CancelButton::shown) buttons.add(cancel_button());
    return Column{Form{Entry{"?LOC:CLAVE", prompt_, clave_}.masked()}, buttons};
  }

  void check_key() {
    complete();
    if (clave_.empty()) {
      context.screen.message("Clave Inválida", "Atención...", Icon::stop);
    } else if (context.app.shared<WrongKeys>().judge(clave_, key_)) {
      accepted_ = true;
    } else {
      context.screen.message("Atención: Clave Inválida", "Ingreso no autorizado", Icon::stop);
    }
  }

  Text<20> key_;
  CancelButton cancel_;
  std::string prompt_;
  Text<20> clave_;
  bool accepted_ = false;
};

}  // namespace

bool valido_password(Context& context, const std::string& key) {
  return KeyPrompt(context, "Valido:Password", "Ingreso de Password", key, KeyPrompt::CancelButton::none).ask();
}

bool clave(Context& context, std::string prompt, const std::string& key) {
  return KeyPrompt(context, "Clave", "Clave de Acceso", key, KeyPrompt::CancelButton::shown, std::move(prompt)).ask();
}

bool ingreso_password(Context& context) {
  const std::string key = context.param("K_val_anula").text();
  return KeyPrompt(context, "Ingreso:Password", "Ingreso de Clave", key, KeyPrompt::CancelButton::shown).ask();
}

}  // namespace zelvor::sales
