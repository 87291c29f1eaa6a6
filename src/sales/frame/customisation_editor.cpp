/*
 * Edits the stored title of a window and, for everybody, a group or a user, what changes in its
 * controls. The row picked in the list is copied into change_, which the fields edit, and each
 * accepted field copies it back as an edited row. Switching to another audience parks the rows in
 * unsaved_, so edits for several audiences wait in memory until saving writes them in one
 * transaction. The layout has to be built before an audience is shown, because building it fills
 * audiences_.
 */
#include "sales/frame/customisation_editor.h"

#include <algorithm>
#include <map>

#include "runtime/concat.h"
#include "sales/frame/control_change.h"
#include "suite/data/security.h"
#include "tables/seg_grupos.h"
#include "tables/seg_usuarios.h"
#include "tables/xventanas.h"
#include "ui/layout.h"
#include "ui/queue_list.h"
#include "ui/window.h"

namespace zelvor::sales {
namespace {

using namespace ui::layout;

constexpr const char* editor_title = "Personalizar Ventana";

// An aggregate, so that {change} makes an untouched row and {change_, true} an edited one.
struct EditorRow : ControlChange {
  bool edited = false;
};

const char* yes_or_blank(int flag) { return flag ? "Sí" : ""; }

class CustomisationEditor {
 public:
  // window_ is declared before stored_, so the title reads stored.id_ventana before stored is
  // moved from. Swapping the two members would break that.
  CustomisationEditor(suite::Context& context, Xventanas stored)
      : context_(context),
        window_(context.screen, concat(editor_title, " - ", stored.id_ventana)),
        stored_(std::move(stored)) {}

  void run() {
    window_.build(layout());
    for (ui::Control* control : window_.controls()) {
      // Relies on ids growing in layout order: the title and the audience come before the list and
      // are left out, while the value controls after it are the fields of change_ and have to
      // report through keep_change().
      const bool of_the_change = control->takes_value() && control->id() > window_["?CONTROLES"].id();
      if (of_the_change) control->on_accepted([this] { keep_change(); });
    }
    list_.on_new_selection = [this] { show_selected(); };
    show_audience();
    window_.select("?CONTROLES");
    window_.run();
  }

 private:
  ui::Layout layout() {
    return Column{
        Form{Entry{"?TITULO", "&Título de la ventana:", stored_.titulo},
             DropDown{"?DESTINO", "Cambios &para:", chosen_, audience_choices()}.on_accepted(
                 [this] { show_audience(); })},
        Row{list_.control("?CONTROLES"),
            Column{content_group(), position_group()}.enabled_when([this] { return list_.has_selection(); })},
        Buttons{Button{"?OK", "&Guardar", [this] { save(); }}.icon(ui::Icon::accept),
                Button{"?CANCEL", "&Cancelar", [this] { window_.close(); }}.icon(ui::Icon::cancel).cancels()},
    };
  }

  // The check that switches the content on stays outside the column it enables, or it could not be
  // ticked again once it was off. The four modes open only while "Siempre" is off.
  ui::Control content_group() {
    return Group{
        "Contenido", Check{"?MODIF", "Cambiar el c&ontenido", change_.flag_modif},
        Column{Form{Entry{"?TEXTO", "Texto:", change_.texto}.width(30),
                    Entry{"?VALOR_ALTA", "Valor de alta:", change_.valor_alta}.width(30)},
               Row{Check{"?OCULTO", "Oculto", change_.oculto}, Check{"?REQUERIDO", "Requerido", change_.requerido},
                   Check{"?DESHABILITADO", "Deshabilitado", change_.deshabilitado}},
               Group{"Se aplica", Check{"?SIEMPRE", "Siempre", change_.siempre},
                     Row{Check{"?EN_ALTA", "Alta", change_.en_alta}, Check{"?EN_CAMBIO", "Cambio", change_.en_cambio},
                         Check{"?EN_BAJA", "Baja", change_.en_baja}, Check{"?EN_VISTA", "Vista", change_.en_vista}}
                         .enabled_when([this] { return !change_.siempre; })}}
            .enabled_when([this] { return change_.flag_modif != 0; })};
  }

  ui::Control position_group() {
    const std::vector<ui::Choice> justifications{
        {"Sin cambio", ""}, {"Izquierda", "L"}, {"Derecha", "R"}, {"Centro", "C"}, {"Decimal", "D"}};
    return Group{"Posición", Check{"?MODIF_POS", "Cambiar la po&sición", change_.flag_modif_pos},
                 Form{Entry{"?POS_X", "X:", change_.pos_x, "n_4"}, Entry{"?POS_Y", "Y:", change_.pos_y, "n_4"},
                      Entry{"?ANCHO", "Ancho:", change_.ancho, "n_4"}, Entry{"?ALTO", "Alto:", change_.alto, "n_4"},
                      DropDown{"?JUSTIFICACION", "Justificación:", change_.justificacion, justifications}}
                     .columns(2)
                     .enabled_when([this] { return change_.flag_modif_pos != 0; })};
  }

  // The value of a choice is its index in audiences_, so the size is read before the audience is
  // added. With two groups, everybody is 0, the groups are 1 and 2, and the first user is 3.
  // chosen_ starts at 0, which is everybody.
  std::vector<ui::Choice> audience_choices() {
    std::vector<ui::Choice> choices;
    const auto offer = [&](const std::string& label, Audience audience) {
      choices.push_back({label, audiences_.size()});
      audiences_.push_back(audience);
    };
    offer("Todos los usuarios", everybody);
    for (const auto& group : context_.sql.select<SegGrupos>()) offer("Grupo " + group.descripcion, group.id_grupo);
    for (const auto& user : context_.sql.select<SegUsuarios>({}, SegUsuarios::por_descrip)) {
      offer(concat("Usuario ", user.firstname, " ", user.lastname), user.id_usuario);
    }
    return choices;
  }

  // A control that the audience does not change yet starts from everybody's row, switched off.
  std::vector<EditorRow> load_rows(Audience audience) {
    // Everybody's rows decide which controls are listed; the audience's own rows only replace
    // those with the same nombre.
    const std::vector<ControlChange> own = load_changes(context_.sql, stored_.id_ventana, audience);
    std::vector<EditorRow> rows;
    for (ControlChange change : load_changes(context_.sql, stored_.id_ventana, everybody)) {
      const auto found = std::ranges::find(own, change.nombre, &ControlChange::nombre);
      // An own row that is switched off counts as none, and the control starts again from
      // everybody's values.
      if (found != own.end() && is_active(*found)) {
        change = *found;
      } else {
        change.flag_modif = change.flag_modif_pos = 0;
        // A change that is switched on later thus applies in all modes unless the user narrows it.
        change.siempre = 1;
        // What the field happened to hold when it was captured is not what new records should start with.
        change.valor_alta.clear();
      }
      rows.push_back({change});
    }
    return rows;
  }

  // The old rows are parked under the old audience before shown_ moves on; the first call has none
  // to park. An audience seen before comes back from unsaved_ with its edits, and only a new one
  // is read from the database.
  void show_audience() {
    if (shown_) unsaved_[*shown_] = std::move(rows_);
    shown_ = audiences_.at(chosen_);
    rows_ = unsaved_.contains(*shown_) ? unsaved_[*shown_] : load_rows(*shown_);
    show_selected();
  }

  // The assignment takes just the ControlChange part, so the edited mark stays in the list.
  // Without a selection change_ keeps its old values, and both groups are disabled.
  void show_selected() {
    if (const EditorRow* row = list_.selected()) change_ = *row;
  }

  // Accepting a field marks the row as edited even if the value ends up as it was.
  void keep_change() {
    if (EditorRow* row = list_.selected()) *row = {change_, true};
  }

  void save() {
    // The audience on show reaches unsaved_ only when another is chosen, so its rows are added
    // here. They are copied, not moved, which keeps the list filled if storing throws.
    unsaved_[*shown_] = rows_;
    db::Transaction transaction(context_.sql);
    // The title belongs to the window and not to an audience, so it is written once, even when no
    // control was edited.
    context_.sql.update(stored_);
    for (const auto& [audience, rows] : unsaved_) {
      for (const EditorRow& row : rows) {
        // Untouched rows may be mere copies of everybody's; storing them would turn them into
        // changes of this audience.
        if (row.edited) store_change(context_.sql, audience, row);
      }
    }
    transaction.commit();
    window_.close();
  }

  suite::Context& context_;
  ui::Window window_;
  Xventanas stored_;
  std::vector<Audience> audiences_;
  int chosen_ = 0;
  // The rows of the audience on show, and those of the ones shown before.
  std::optional<Audience> shown_;
  std::vector<EditorRow> rows_;
  std::map<Audience, std::vector<EditorRow>> unsaved_;
  // The selected row, as the fields edit it.
  ControlChange change_;
  // The list gets rows_ once, while it is still empty. Later code therefore assigns to that same
  // vector, which must be declared before the list.
  ui::QueueList<EditorRow> list_{
      rows_,
      {{"Control", &EditorRow::nombre, {}, 24},
       {"Texto", [](const EditorRow& row) { return replace_all(row.texto, "&", ""); }, {}, 22},
       {"Contenido", [](const EditorRow& row) { return yes_or_blank(row.flag_modif); }, {}, 9},
       {"Posición", [](const EditorRow& row) { return yes_or_blank(row.flag_modif_pos); }, {}, 9}}};
};

}  // namespace

void xventanas_config_call(suite::Context& context, const std::string& procedure) {
  // A change reaches other users, and can enable what a window has disabled.
  if (!suite::is_supervisor(context)) {
    return context.screen.message("Sólo un supervisor puede personalizar las ventanas.", editor_title, ui::Icon::stop);
  }
  // Without the stored row there is no title and no list of controls to edit, so the error tells
  // the user how to get the window captured.
  std::optional<Xventanas> stored = context.sql.find<Xventanas>(procedure);
  if (!stored) throw Error(concat("Abra la ventana ", procedure, " y presione Ctrl+W para personalizarla."));
  CustomisationEditor(context, std::move(*stored)).run();
}

}  // namespace zelvor::sales
