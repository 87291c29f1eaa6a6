/*
 * Builds the tabs by which a voucher browse is searched, each pairing an index of Cbtes with
 * controls bound to members of VoucherTabs. An entry either moves the selection to a row or
 * supplies the text of a filter, while a pick button fills a record whose id goes into a range or
 * filter. Ranges and filters on members are lambdas that read them when called, so what the user
 * types or picks counts without the tab being built again. The VoucherTabs object therefore has to
 * live as long as the tabs made from it.
 */
#include "sales/voucher_browse/voucher_tabs.h"

#include <utility>

#include "runtime/concat.h"

#include "suite/data/voucher_words.h"
#include "suite/lookups/accounting.h"
#include "suite/lookups/customers.h"
#include "suite/lookups/people.h"
#include "suite/lookups/places.h"
#include "suite/lookups/vouchers.h"

namespace zelvor::sales {

using namespace suite;

namespace {

constexpr const char* search_label = "Búsqueda Rápida:";
constexpr int text_width = 40;

// The lambda holds references and copies the values out at each call, so the range follows later
// picks. Pass members or other objects that outlive the order; a temporary would leave a dangling
// reference.
Order range_of(const db::Index& key, const auto&... fields) {
  return {.key = &key, .range = [&fields...] { return Values{fields...}; }};
}

// Nothing until a customer is picked: no index finds the vouchers of customer 0, which may also be stored as NULL.
Order customer_range_of(const db::Index& key, const int& id_cliente, const auto&... fields) {
  // The id is used twice: as the first value of the range and as the test of the filter. With id 0
  // the filter is db::no_row(); with id 25 that condition is dropped and the range alone decides.
  Order order = range_of(key, id_cliente, fields...);
  order.filter = [&id_cliente] { return only_if(id_cliente == 0, db::no_row()); };
  return order;
}

}  // namespace

// Compares the two ends instead of reading every voucher: when the lowest and the highest branch
// both equal the type's own, no branch between them can differ. With the type at branch 3, ends of
// 3 and 3 give {type, 3}, while ends of 3 and 5 give nothing.
std::optional<Values> only_numbering(Context& context, const Condition& types) {
  const std::vector<CbtesTipos> found = context.sql.select<CbtesTipos>(types);
  // No type and several types end alike, since neither leaves a single numbering to read.
  if (found.size() != 1) return std::nullopt;
  const CbtesTipos& type = found.front();
  // The first and the last branch of the type's vouchers, each read at one end of an index.
  for (const char* direction : {"", " desc"}) {
    // The direction follows both columns, so the second pass is the exact reverse of the first and
    // its first row has the highest branch.
    const db::Rows ends =
        context.sql.rows(context.sql.dialect().first(
                             1, concat("select id_sucursal from cbtes where id_tipo_cbte = ? order by id_tipo_cbte",
                                       direction, ", id_sucursal", direction)),
                         type.id_tipo_cbte);
    // A type without vouchers passes both rounds and still yields its own branch.
    if (!ends.empty() && ends.front().front().integer() != type.id_sucursal) return std::nullopt;
  }
  return Values{type.id_tipo_cbte, type.id_sucursal};
}

Condition is_pending() { return suite::in_open_state(col(&Cbtes::id_estado_cbte)); }

// Going to a row

ui::Control VoucherTabs::locator(std::string name, Variable sought, Picture picture) {
  // The entry and the handler share one variable, so on acceptance the handler sees what was just
  // typed. An emptied field leads back to the first row instead of being searched for.
  return Entry{std::move(name), search_label, sought, std::move(picture)}.on_accepted(
      [this, sought] { sought.get().empty() ? list_.go_to_first() : list_.locate(sought.get()); });
}

Tab VoucherTabs::by_date(std::string title, const ui::Control& more) {
  return list_.tab(std::move(title), {.key = &Cbtes::por_fecha_comp},
                   Row{locator("?CBT:FECHA_D", date_, "d6").tip("Dia de la Fecha del Comprobante"), Stretch{}, more});
}

Tab VoucherTabs::by_number(std::string title, std::optional<Values> numbering) {
  Order order{.key = &Cbtes::por_nro};
  // The pair is copied into the lambda because the parameter is gone by the time the range is
  // read. Its values stand in the order in which only_numbering returns them, type and then
  // branch.
  if (numbering) order = {.key = &Cbtes::por_tipo_suc_nro, .range = [numbering = *numbering] { return numbering; }};
  return list_.tab(std::move(title), std::move(order), Row{locator("?CBT:COMPROBANTE_NRO", number_, "n14B")});
}

Tab VoucherTabs::by_transaction(std::string title) {
  return list_.tab(std::move(title), {.key = &Cbtes::por_cod}, Row{locator("?CBT:ID_TRANS", transaction_, "n14B")});
}

Tab VoucherTabs::by_amount(std::string title, const ui::Control& more) {
  return list_.tab(std::move(title), {.key = &Cbtes::por_imp_total, .locator = Locator::incremental},
                   Row{locator("?CBT:IMP_TOTAL", amount_, "n-17.2B").width(13), Stretch{}, more});
}

Tab VoucherTabs::in_date_order(std::string title) {
  return list_.tab(std::move(title), {.key = &Cbtes::por_fecha_comp});
}

// Narrowing by a text

Tab VoucherTabs::containing(std::string title, const db::Index& key, std::string entry, db::Field field,
                            std::string& text) {
  // The key only sets the order of the rows; the match is made by the filter, on a field that the
  // key need not contain. The field is captured by value, but the text by reference, as it has to
  // be the string that the entry writes to.
  return list_.tab(std::move(title),
                   {.key = &key, .filter = [field, &text] { return field.contains_ignoring_case(text); }},
                   Row{Entry{std::move(entry), search_label, text}.width(text_width)});
}

Tab VoucherTabs::by_first_note(std::string title) {
  // This tab and the next two each have a string of their own, so a text typed on one does not
  // narrow another.
  return containing(std::move(title), Cbtes::por_dp1fec, "?CBT:NOTA_PART1", col(&Cbtes::nota_part1), first_note_);
}

Tab VoucherTabs::by_second_note(std::string title) {
  return containing(std::move(title), Cbtes::por_dp2fec, "?CBT:NOTA_PART2", col(&Cbtes::nota_part2), second_note_);
}

Tab VoucherTabs::by_recipient(std::string title) {
  return containing(std::move(title), Cbtes::por_destnroid, "?CBT:DESTINATARIO", col(&Cbtes::destinatario), recipient_);
}

Tab VoucherTabs::by_external_number(std::string title) {
  // Matches the beginning only: "12" finds "1234" but not "A-12".
  const auto starts_so = [this] { return col(&Cbtes::cbte_nro_externo).starts_with(external_number_); };
  return list_.tab(std::move(title), {.key = &Cbtes::por_cbteext, .filter = starts_so},
                   Row{Entry{"?CBT:CBTE_NRO_EXTERNO", search_label, external_number_}.width(text_width)});
}

// Narrowing by a pick

Tab VoucherTabs::picked(std::string title, Order order, ui::Control button, const ui::Control& chosen,
                        const ui::Control& more) {
  // Sets the common row of the pick tabs. The order arrives complete, so each caller decides
  // whether its pick works through a range or a filter.
  return list_.tab(std::move(title), std::move(order),
                   Row{button.icon(Icon::search), ui::Control(chosen).width(text_width), Stretch{}, more});
}

Tab VoucherTabs::by_customer(std::string title, const db::Index& key) {
  return picked(std::move(title), customer_range_of(key, customer_.id_cliente),
                Button{"?CLIENTES:ELEGIR", "Elegir Cliente", [this] { clientes_elegir(context_, customer_); }},
                Display{"?CLI:RAZON_SOCIAL", "", customer_.razon_social});
}

Tab VoucherTabs::by_customer_branch(std::string title, std::string label) {
  // A function, because the text is put together from two records and has to follow both. It stays
  // empty until there is an owner, which avoids showing a lone " - ".
  const auto name = [this]() -> Value {
    return branch_owner_.razon_social.empty() ? "" : branch_owner_.razon_social + " - " + branch_.descripcion.str();
  };
  // The customer's id is taken from the branch record, not from branch_owner_, so both values of
  // the range belong to the same branch.
  return picked(std::move(title), customer_range_of(Cbtes::por_cliente_id, branch_.id_cliente, branch_.nro),
                Button{"?BUTTON19", std::move(label), [this] { pick_customer_branch(); }},
                Display{"?CLIS:DESCRIPCION", "", name});
}

void VoucherTabs::pick_customer_branch() {
  // The customer is picked into a copy, which is kept only once a branch has been picked too.
  // Otherwise giving up at the second list would leave branch_owner_ changed with no branch chosen
  // for it.
  Clientes owner = branch_owner_;
  if (clientes_elegir(context_, owner) && clientes_suc_elegir(context_, branch_, owner.id_cliente)) {
    branch_owner_ = owner;
  }
}

Tab VoucherTabs::by_reference_customer(std::string title, std::string label) {
  return picked(std::move(title), range_of(Cbtes::por_clienteref, reference_.id_cliente),
                Button{"?ELEGIR:CLIREF", std::move(label), [this] { clientes_elegir(context_, reference_); }},
                Display{"?CLI2:RAZON_SOCIAL", "", reference_.razon_social});
}

Tab VoucherTabs::by_holder(std::string title) {
  // The reference customer is a column of Clientes, not of the voucher, so this is a filter and
  // the browse has to join that table. Without the test for 0, customers stored with reference 0
  // would be listed before any pick.
  const auto of_holder = [this] {
    if (holder_.id_cliente == 0) return db::no_row();
    return col(&Clientes::id_cliente_ref) == holder_.id_cliente;
  };
  return picked(
      std::move(title), {.key = &Cbtes::por_cliente_id, .filter = of_holder},
      Button{"?CALLLOOKUP:REFERENCIACLIENTE", "Elegir Titular", [this] { clientes_elegir(context_, holder_); }},
      Display{"?CLI3:RAZON_SOCIAL", "", holder_.razon_social});
}

Tab VoucherTabs::by_seller(std::string title, std::string button) {
  return picked(std::move(title), range_of(Cbtes::por_vendedor_cbt, seller_.id_vendedor),
                Button{std::move(button), "Elegir Vendedor", [this] { vendedores_elegir(context_, seller_); }},
                Display{"?VEN:DESCRIPCION", "", seller_.descripcion});
}

Tab VoucherTabs::by_state(std::string title, std::string button, std::string label) {
  return picked(std::move(title), range_of(Cbtes::por_estado_id, state_.id_estado_cbte),
                Button{std::move(button), std::move(label), [this] { cbtes_estados_elegir(context_, state_); }},
                Display{"?CBTEST:DESCRIPCION", "", state_.descripcion});
}

Tab VoucherTabs::by_type(std::string title, Condition types, const db::Index& key, const std::string& suffix) {
  // The condition is captured by value because the button is pressed long after this call. It
  // limits the types offered, not the rows listed.
  const auto pick = [this, types] { cbtes_tipos_elegirconfiltro(context_, type_, types); };
  // The suffix goes on both control names: ":2" gives "?ELEGIRTIPO:2" and "?CBTT:DESCRIPCION:2".
  return picked(std::move(title), range_of(key, type_.id_tipo_cbte),
                Button{"?ELEGIRTIPO" + suffix, "Elegir Tipo", pick},
                Display{"?CBTT:DESCRIPCION" + suffix, "", type_.descripcion});
}

Tab VoucherTabs::by_cost_centre(std::string title, std::string button, std::string label) {
  const auto pick = [this] { centro_costos_elegir(context_, cost_centre_); };
  return picked(std::move(title), range_of(Cbtes::por_centro, cost_centre_.id_centro_costo),
                Button{std::move(button), std::move(label), pick},
                Display{"?CEN:DESCRIPCION", "", cost_centre_.descripcion});
}

Tab VoucherTabs::pending_by_province(std::string title, const ui::Control& more) {
  // Like the holder's filter, this one needs Clientes in the browse's query, as the province is
  // the customer's. The id is a text, so "not picked yet" is an empty string here, not 0.
  const auto of_province = [this] {
    if (province_.id_provincia.empty()) return db::no_row();
    return is_pending() && col(&Clientes::id_provincia) == province_.id_provincia;
  };
  return picked(std::move(title), {.key = &Cbtes::por_fecha_comp, .filter = of_province},
                Button{"?PCIAS:ELEGIR", "Elegir Provincias", [this] { tab_provincias_elegir(context_, province_); }},
                Display{"?PROV:DESCRIPCION", "", province_.descripcion}, more);
}

}  // namespace zelvor::sales
