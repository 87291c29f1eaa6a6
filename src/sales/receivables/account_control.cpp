/*
 * Checks a customer's current account through a stored procedure and writes the outcome as a text
 * log in a window. check() builds the log and check_account() makes the database call, with or
 * without repair. The window starts with a plain check; repair and total unapplication run only
 * from their buttons. The window also installs the shortcut for voucher applications, which other
 * windows can install through the same function.
 */
#include "sales/receivables/account_control.h"

#include "runtime/concat.h"
#include "runtime/picture.h"
#include "sales/frame/key_prompts.h"
#include "sales/receivables/account_log_window.h"
#include "sales/receivables/account_unapplication.h"
#include "suite/data/security.h"
#include "suite/sales_services/voucher_applications.h"

namespace zelvor::sales {
namespace {

std::string stamp() {
  const Timestamp moment = now();
  return concat(Picture("d6").format(moment.date), " ", Picture("t4").format(moment.time));
}

class AccountControl : public AccountLogWindow {
 public:
  AccountControl(Context& ctx, int id_cliente)
      : AccountLogWindow(ctx, "Clientes_CtaCte:Analizar", "Control de Datos de Cuenta Corriente de Clientes",
                         id_cliente) {}

 private:
  // Two buttons lead to check(): the default one only inspects, and the other passes true and
  // repairs. The unapplication button is wrapped in a right, unlike the others.
  ui::Layout layout() override {
    return Column{
        customer_and_log(),
        Buttons{Button{"?REPARAR", "&Reparación Automática", [this] { check(true); }}.icon(Icon::change),
                needs_right(right_total_unapplication,
                            Button{"?DESAPLICAR", "&Desaplicación Total", [this] { unapply(); }}),
                copy_button(),
                Button{"?PROCESAR", "&Procesar", [this] { check(false); }}.icon(Icon::accept).is_default(),
                close_button("?CANCELAR", "&Salir").icon(Icon::close)},
    };
  }

  // The check runs as soon as the window is shown.
  bool init() override {
    // This window has no voucher selected, so the shortcut passes 0 as the transaction.
    open_applications_on_keys(context, window, [] { return 0; });
    window.post([this] { check(false); });
    return true;
  }

  void check(bool repair) {
    // Without a customer there is nothing to ask, and the log stays as it is.
    if (id_cliente_ == 0) return;
    // The log is assigned, not appended to, so each run replaces the text of the one before.
    resultado_ = concat(stamp(),
                        repair ? " Inicio de Reparación de Datos de Cuenta Corriente de Clientes "
                               : " Inicio de Control de Datos de Cuenta Corriente de Clientes ",
                        "\r\n---");
    window.select("?LOC:RESULTADO");
    std::vector<AccountFault> faults;
    try {
      faults = check_account(context, id_cliente_, repair);
    } catch (const std::exception& error) {
      // A failure is written into the log instead of leaving the window. The closing line is then
      // absent, so a log without it belongs to a run that did not finish.
      resultado_ = concat(trim(resultado_), "\r\nNo se pudo ", repair ? "reparar" : "controlar",
                          " la cuenta corriente: ", error.what());
      return;
    }
    for (const AccountFault& fault : faults) {
      resultado_ = concat(trim(resultado_), "\r\nError: ", trim(fault.error), "\t Mensaje: ", trim(fault.mensaje),
                          "\t Acción: ", trim(fault.accion));
    }
    // This line appears only when no fault came back; the closing line follows in both cases.
    if (faults.empty()) resultado_ = concat(trim(resultado_), "\r\nNo se econtraron errores.");
    resultado_ = concat(trim(resultado_), "\r\n---\r\n", stamp(), " Fin de Proceso de Control de Asientos");
  }

  void unapply() {
    // The id is copied into a local so that the new thread holds its own value and not a pointer
    // to this window, which may close first.
    const int id = id_cliente_;
    context.start([id](Context& thread) { clientes_ctacte_desaplicar(thread, std::to_string(id)); });
  }
};

}  // namespace

void open_applications_on_keys(suite::Context& context, ui::Window& window, std::function<int()> id_trans) {
  // id_trans is captured by value because the handler outlives this call, while context is held by
  // reference and must outlive the window.
  const auto open = [&context, id_trans] {
    if (!clave(context, "Ingrese Clave de Acceso", context.param_text("Cli_ModifApli"))) return;
    // The id is asked for only after the key is accepted, and before the thread starts, so the
    // thread works with the voucher chosen at that moment.
    const int id = id_trans();
    context.start([id](suite::Context& thread) { suite::cbte_aplicaciones(thread, id); });
  };
  // Both key combinations share one handler, and so the same key prompt.
  window.on_key(ui::keys::ctrl(ui::keys::f(5)), open);
  window.on_key(ui::keys::ctrl(ui::Key{ui::keys::f(5).code, false, false, true}), open);
}

std::vector<AccountFault> check_account(suite::Context& context, int id_cliente, bool repair) {
  // For customer 15 the text is {"Id_Cliente":"15"}, and a repair adds "Reparar":"S". The id is an
  // integer, so nothing in it needs escaping.
  const std::string json = repair ? concat(R"({"Id_Cliente":")", id_cliente, R"(","Reparar":"S"})")
                                  : concat(R"({"Id_Cliente":")", id_cliente, R"("})");
  db::Transaction transaction(context.sql);
  const db::Rows rows = context.sql.call("QPJ_Cli_Catcte_Control", {json});
  // The commit is made for a plain check as well as for a repair. If the call throws, it is not
  // reached, and the error goes to the caller.
  transaction.commit();
  std::vector<AccountFault> faults;
  // The columns are read by position, so the procedure must return error, message and action in
  // that order.
  for (const db::Row& row : rows) faults.push_back({row.at(0).text(), row.at(1).text(), row.at(2).text()});
  return faults;
}

void clientes_ctacte_analizar(suite::Context& context, std::string id_cliente) {
  // The id arrives as text and is trimmed before conversion. With 0 the window still opens, but
  // check() does nothing.
  AccountControl(context, Value(trim(id_cliente)).integer()).run();
}

}  // namespace zelvor::sales
