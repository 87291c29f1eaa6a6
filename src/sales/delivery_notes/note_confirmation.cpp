#include "sales/delivery_notes/note_confirmation.h"

#include "sales/delivery_notes/note_class.h"
#include "sales/frame/procedure_window.h"
#include "suite/lookups/vouchers.h"
#include "suite/sales_reports/delivery_note_print.h"
#include "tables/cbtes.h"

namespace zelvor::sales {
namespace {

class NoteConfirmation : public ProcedureWindow {
 public:
  NoteConfirmation(Context& ctx, int id_trans)
      : ProcedureWindow(ctx, "Remito:Confirmar", "Ingreso de Password"), id_trans_(id_trans) {}

 private:
  ui::Layout layout() override {
    return Column{Row{Entry{"?LOC:ID_TIPO_CBTE", "Ingrese Tipo Cbte:", id_tipo_cbte_}.width(6),
                      Button{"?BUTTON3", "", [this] { pick_type(); }}.icon(Icon::filter),
                      Display{"?CBTT:DESCRIPCION", "", type_.descripcion}.width(30)},
                  Buttons{ok_button("?CLOSE", "Aceptar"), cancel_button("?CANCEL", "Cancel")}};
  }

  // A code typed is looked up too: only a delivery-note type will do.
  void pick_type() {
    if (trim(id_tipo_cbte_).empty()) {
      if (!cbtes_tipos_elegirconfiltro(context, type_, of_note_class())) {
        cancel();
        return;
      }
      id_tipo_cbte_ = type_.id_tipo_cbte;
    }
    if (!read_type()) context.screen.message("Error al intentar leer el tipo de Cbte.");
  }

  bool read_type() {
    const std::optional<CbtesTipos> found =
        context.sql.first<CbtesTipos>(col(&CbtesTipos::id_tipo_cbte) == trim(id_tipo_cbte_) && of_note_class());
    type_ = found.value_or(CbtesTipos{});
    return found.has_value();
  }

  bool take_completed() override {
    if (trim(id_tipo_cbte_).empty()) return true;
    if (!read_type()) {
      context.screen.message("Error al intentar leer el tipo de Cbte.");
      return false;
    }
    // The clerk is told of a failure once the transaction has ended, so that no other workstation waits on the
    // reading of it.
    if (const std::string_view failure = store_type(); !failure.empty()) {
      context.screen.message(failure);
      return true;
    }
    remitos_imprimir(context, id_trans_);
    return true;
  }

  // The note takes the chosen type; what went wrong, if anything.
  std::string_view store_type() {
    db::Transaction transaction(context.sql);
    if (!context.sql.lock<Cbtes>(id_trans_)) return "Error al leer Cbte.";
    try {
      context.sql.execute("update cbtes set id_tipo_cbte = ? where id_trans = ?", type_.id_tipo_cbte, id_trans_);
      transaction.commit();
    } catch (const db::DatabaseError&) {
      return "Error al actualizar Cbte.";
    }
    return {};
  }

  int id_trans_;
  Text<5> id_tipo_cbte_;
  CbtesTipos type_;
};

}  // namespace

void remito_confirmar(Context& context, int id_trans) { NoteConfirmation(context, id_trans).run(); }

}  // namespace zelvor::sales
