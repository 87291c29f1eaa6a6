/*
 * Ties a list of vouchers to the form and the actions that work on them. The list reads each
 * joined record into the one shared row, which the columns, the filter's joins and the buttons
 * refer to. What is listed is the declared condition, narrowed once at construction to type ids,
 * together with a restriction that can be replaced at run time. Forms are called by name and get
 * their voucher and request through the context, which also brings their answer back.
 */
#include "sales/voucher_browse/voucher_browse.h"

#include <utility>

#include "db/statement_text.h"

#include "suite/data/extra_fields_dialog.h"

namespace zelvor::sales {
namespace {

// Binds the view to the fields of `row` itself, so the row must stay in place as long as the list
// lives.
db::View view_of(ListedVoucher& row) {
  Cbtes& cbt = row.cbt;
  return db::View{cbt}
      .join(row.cbtt, cbt.id_tipo_cbte)
      .join(row.cbtest, cbt.id_estado_cbte)
      .join(row.vmon, cbt.id_moneda)
      .join(row.cli, cbt.id_cliente)
      .join(row.cli2, cbt.id_cliente_ref)
      .join(row.suc, cbt.id_sucursal)
      .join(row.cen, cbt.id_centro_costo)
      .join(row.trans, cbt.id_trans);
}

// The types that the parts of the condition on the types alone let through, as a condition on the voucher itself too,
// where its index tells the rows of other vouchers without reading them: a condition on the joined types alone has
// every voucher read to be refused.
Condition of_types(Context& context, const Condition& vouchers) {
  constexpr std::string_view types_table = "CBTES_TIPOS.";
  Condition on_types;
  // A part qualifies when no dot is left once the types' prefix is erased. "CBTES_TIPOS.X = 1"
  // becomes "X = 1" and is kept; "CBTES.Y = 2" keeps its dot and is passed over. Passing a part
  // over is harmless, since the whole condition still applies in the result.
  for (const Condition& part : db::conjuncts_of(vouchers)) {
    std::string others = part.sql;
    for (std::size_t at; (at = others.find(types_table)) != std::string::npos;) others.erase(at, types_table.size());
    if (others.find('.') == std::string::npos) on_types = on_types && part;
  }
  if (on_types.empty()) return vouchers;
  Values found;
  for (const CbtesTipos& type : context.sql.select<CbtesTipos>(on_types)) found.push_back(type.id_tipo_cbte);
  // When no type matches, the list of ids would be empty, so a condition that lets no row through
  // takes its place.
  return vouchers && (found.empty() ? db::no_row() : col(&Cbtes::id_tipo_cbte).in(found));
}

}  // namespace

// The members depend on their order: `row` must exist before the view and the columns are bound to
// it. The type ids are looked up here once, so a type added while the window is open is not
// listed. The filter is a function, and so a later restrict_to() needs only a reload.
VoucherBrowse::VoucherBrowse(Context& ctx, Declaration declaration)
    : ProcedureWindow(ctx, std::move(declaration.procedure), std::move(declaration.title)),
      list(ctx, view_of(row), declaration.columns(row)),
      form_(std::move(declaration.form)),
      vouchers_(of_types(ctx, declaration.vouchers)) {
  list.filter = [this] { return vouchers_ && restriction_; };
  list.update = [this](Request form_request) { return update(form_request); };
}

Button VoucherBrowse::action(std::string name, std::string label, Action action) {
  Button button{std::move(name), std::move(label), [this, action] {
                  // Posted, so that it also follows an action that fails half-way.
                  window.post([this] { list.reload(); });
                  // The listed row may be out of date, so the action gets a fresh copy. A voucher
                  // deleted meanwhile raises the error, and the reload posted above then removes
                  // it from the list.
                  const std::optional<Cbtes> stored = context.sql.find<Cbtes>(row.cbt.id_trans);
                  if (!stored) throw Error("Error al leer el cbte.");
                  action(context, *stored);
                }};
  button.enabled_when([this] { return list.has_selection(); });
  return button;
}

VoucherBrowse::Action VoucherBrowse::by_id(void (*service)(Context&, int)) {
  return [service](Context& context, const Cbtes& cbt) { service(context, cbt.id_trans); };
}

Button VoucherBrowse::view_button() {
  list.add_to_menu("?VER");
  if (!list.on_chosen) list.on_chosen = [this] { window.press("?VER"); };
  Button button = action("?VER", "&Ver", [this](Context&, const Cbtes& cbt) { open_form(ViewRecord, cbt); });
  button.icon(Icon::view);
  return button;
}

Button VoucherBrowse::insert_button(std::string name, CallingEvent event) {
  Button button = list.insert_button(std::move(name));
  // Set when the button is pressed and not when it is built, because the handover is shared with
  // other calls.
  button.validated_by([this, event] { context.handover.evento = event; }).enabled_when([this] {
    return !is_viewing();
  });
  return button;
}

Button VoucherBrowse::statistics_button() {
  Button button = action("?ESTAD", "Ver &Estadisticas", [](Context& ctx, const Cbtes& cbt) {
    ctx.handover.id_cliente = cbt.id_cliente;
    ctx.call("CLIENTES:ESTADISTICA");
  });
  button.key(keys::f(8)).tip("Presione F8 para ver las Estadisticas");
  return button;
}

Button VoucherBrowse::extra_fields_button(std::string name) {
  return action(std::move(name), "Datos Adicionales", [](Context& ctx, const Cbtes& cbt) {
    ExtraFields fields = xcampos_cargar(ctx, cbt.id_trans, cbt.id_tipo_cbte);
    if (xcampos_datos(ctx, ChangeRecord, fields)) xcampos_guardar(ctx, cbt.id_trans, fields);
  });
}

bool VoucherBrowse::confirm_operation(std::string_view question) {
  return context.screen.ask(question, "Confirmar Operación", Icon::question, {"&Si", "&No"}, 2) == 1;
}

// The form is called by name without arguments, so the buffer and the request must both be set
// before the call. Afterwards the buffer holds what the form left there, which update() relies on.
Response VoucherBrowse::open_form(Request form_request, const Cbtes& cbt) {
  context.record<Cbtes>() = cbt;
  context.request = form_request;
  context.call(form_);
  return context.response;
}

Response VoucherBrowse::update(Request form_request) {
  if (is_viewing()) return RequestCancelled;
  const Response answer = open_form(form_request, row.cbt);
  // The form worked on the buffer and not on `row`, so the new voucher's id has to be carried over
  // to the row.
  if (form_request == InsertRecord) row.cbt.id_trans = context.record<Cbtes>().id_trans;
  return answer;
}

// The restriction is stored before the reload, which evaluates the filter. Without a notice the
// status line is emptied, so that no earlier notice outlives its condition.
void VoucherBrowse::restrict_to(Condition condition, std::string notice) {
  window.status = std::move(notice);
  restriction_ = std::move(condition);
  list.reload();
}

Condition of_business_unit(Context& context) {
  const std::string unit = trim(context.glo.id_unid_negocio.get());
  // This speaks of the types alone, so within a declaration of_types() can turn it into type ids.
  return only_if(!unit.empty(), col(&CbtesTipos::id_unid_negocio) == unit);
}

Condition dated_from(Date desde) { return only_if(!desde.empty(), col(&Cbtes::fecha_d) >= desde); }

// Goes with dated_from(): empty for the same empty date, and ending in a space so that another
// sentence can follow.
std::string dated_from_notice(Date desde) { return desde.empty() ? "" : "Desde el " + show(desde, "d6") + ". "; }

}  // namespace zelvor::sales
