#include "sales/frame/key_prompts.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <mutex>
#include <string>

#include "sales/frame/procedure_window.h"
#include "suite/data/application.h"
#include "tables/seg_usuarios_var.h"

namespace zelvor::sales {
namespace {

// Wrong keys in a row of one user. The answer to each waits longer than the last, on the prompt's own thread, and keys
// are judged one at a time, so that they cannot be tried by the thousand from one window or many. The count is kept
// with the user's other settings, and written before the answer waits, so that neither opening the program again nor
// ending it during the wait clears it.
class WrongKeys {
 public:
  bool judge(suite::Context& context, const Text<20>& typed, const Text<20>& key) {
    const std::scoped_lock lock(one_at_a_time_);
    const bool right = typed == key;
    const int in_a_row = count(context, right);
    if (!right) pass_time(wait_after(in_a_row));
    return right;
  }

 private:
  // One second, doubled at each further wrong key, up to half a minute.
  static std::chrono::seconds wait_after(int in_a_row) {
    return std::chrono::seconds(std::min(1 << std::min(in_a_row - 1, 5), 30));
  }

  // What is stored; a count that cannot be read is taken as a long run of wrong keys, not as none.
  static int read(const std::string& stored) {
    int in_a_row = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), in_a_row);
    return error == std::errc{} && end == stored.data() + stored.size() && in_a_row >= 0 ? in_a_row : too_many;
  }

  // Back to 0 after a right key, one more after a wrong one; answers the new count.
  static int count(suite::Context& context, bool right) {
    SegUsuariosVar row{
        .id_usuario = context.user(), .procedimiento = "Claves_Autorizacion", .nombre_variable = "Erradas"};
    for (int attempt = 0;; ++attempt) {
      try {
        db::Transaction transaction(context.sql);
        const std::optional<SegUsuariosVar> stored =
            context.sql.lock<SegUsuariosVar>(row.id_usuario, row.procedimiento, row.nombre_variable);
        const int before = stored ? read(stored->valor) : 0;
        const int in_a_row = right ? 0 : std::min(before + 1, too_many);
        row.valor = std::to_string(in_a_row);
        if (stored ? stored->valor == row.valor : in_a_row == 0) return in_a_row;
        stored ? context.sql.update(row) : context.sql.insert(row);
        transaction.commit();
        return in_a_row;
      } catch (const db::DatabaseError& error) {
        // Another workstation of the user wrote the first count at the same moment: count on top of it.
        if (error.kind() != db::DatabaseError::Kind::duplicate_key || attempt > 0) throw;
      }
    }
  }

  static constexpr int too_many = 99;
  std::mutex one_at_a_time_;
};

class KeyPrompt : public ProcedureWindow {
 public:
  enum class CancelButton { none, shown };

  KeyPrompt(Context& ctx, std::string procedure, std::string title, std::string_view key, CancelButton cancel,
            std::string prompt = "Ingrese clave Autorización:")
      : ProcedureWindow(ctx, std::move(procedure), std::move(title)),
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
    } else if (context.app.shared<WrongKeys>().judge(context, clave_, key_)) {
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
