/*
 * Describes the lists of customers, their branches and contacts, VAT conditions and campaigns, and
 * works out whose account a query shows. The single-choice functions hand a list description to
 * `pick`, which fills the caller's record. The marking function instead copies the shared customer
 * tags into a set of strings, lets the window edit it and rebuilds the tags from it.
 */
#include "suite/lookups/customers.h"

#include "runtime/concat.h"
#include "runtime/text.h"

#include "suite/data/tags.h"
#include "suite/lookups/pick_list.h"

namespace zelvor::suite {
namespace {

// Serves twice: the column shows the tax id through it and the search reads typed text through it,
// so both uses must agree for a number typed as displayed to be found.
constexpr const char* tax_id_picture = "P##-########-#P";

// The columns are built from `cli` itself, so the caller must open the list on a view over that
// same record.
PickList customer_list(Clientes& cli, std::string procedure, std::string title, Condition filter) {
  return {
      .procedure = std::move(procedure),
      .title = std::move(title),
      .order = &Clientes::por_descrip,
      .columns = {{"Código", cli.id_cliente, "n_6"},
                  {"Razón Social", cli.razon_social, "s100", 36},
                  {"CUIT", cli.cuit, tax_id_picture},
                  {"Localidad", cli.localidad_descrip, "s50", 20}},
      .searched = {col(&Clientes::id_cliente), col(&Clientes::razon_social), {col(&Clientes::cuit), tax_id_picture}},
      .filter = std::move(filter)};
}

}  // namespace

Clientes account_holder(Context& context, int id_cliente, bool grouped) {
  Clientes shown = context.sql.find_or_blank<Clientes>(id_cliente);
  const int referenced = shown.id_cliente_ref;
  // Only one reference is followed. With grouping, customer 12 referring to 7 gives 7, whatever 7
  // refers to; a reference of 0 or 12 gives 12 itself.
  if (referenced == 0 || referenced == shown.id_cliente || !grouped) return shown;
  context.screen.beep();
  const std::optional<Clientes> head = context.sql.find<Clientes>(referenced);
  if (!head) {
    context.screen.message(concat("Error al leer el cliente referenciado: ", referenced));
    // Blanked first, so that no name or tax id of the referring customer stays beside the other's
    // id.
    shown = Clientes{};
    shown.id_cliente = referenced;
    return shown;
  }
  context.screen.message(
      concat("La consulta se hará a ", trim(head->razon_social), "|por ser un cliente referenciado."), "Atención",
      ui::Icon::warning);
  return *head;
}

bool clientes_elegir(Context& context, Clientes& cli) { return clientes_elegirconfiltro(context, cli, {}); }

bool clientes_elegirconfiltro(Context& context, Clientes& cli, const Condition& filter) {
  return pick(context, cli, customer_list(cli, "Clientes:Elegir", "Elegir Cliente", filter));
}

bool clientes_elegircontag(Context& context) {
  TagSet<int>& tagged = tagged_customers(context);
  std::set<std::string> marked;
  for (const int id : tagged.keys()) marked.insert(std::to_string(id));
  Clientes cli;
  PickList list = customer_list(cli, "Clientes:ElegirConTag", "Marcar Clientes", {});
  if (!run_marking_list(context, db::View{cli}, std::move(list), marked, false)) return false;
  tagged.clear();
  // The window keeps marks as text while the tags are ints. Each mark is a number turned to text
  // above or the text of a customer's key, so it reads back as an int.
  for (const std::string& id : marked) tagged.tag(std::stoi(id));
  return true;
}

// `id_cliente` goes only into the filter. The row the list opens on comes from the key that the
// caller left in `clis`.
bool clientes_suc_elegir(Context& context, ClientesSuc& clis, int id_cliente) {
  return pick(context, clis,
              {.procedure = "Clientes_Suc:Elegir",
               .title = "Elegir Sucursal del Cliente",
               .columns = {{"Nro.", clis.nro, "n_4"},
                           {"Descripción", clis.descripcion, "s100", 26},
                           {"Dirección", clis.direccion, "s100", 28},
                           {"Localidad", clis.localidad_descrip, "s50", 20}},
               .searched = {col(&ClientesSuc::nro), col(&ClientesSuc::descripcion), col(&ClientesSuc::direccion)},
               .filter = col(&ClientesSuc::id_cliente) == id_cliente});
}

// Phone and e-mail are shown, but typing narrows the list by surname and first name only.
bool clientes_adherentes_elegir(Context& context, ClientesAdherentes& cade, int id_cliente) {
  return pick(context, cade,
              {.procedure = "Clientes_Adherentes:Elegir",
               .title = "Elegir Contacto del Cliente",
               .columns = {{"Nro.", cade.id_adherente, "n_6"},
                           {"Apellido", cade.apellido, "s50", 20},
                           {"Nombre", cade.nombre, "s50", 20},
                           {"Teléfono", cade.telefono, "s300", 20},
                           {"E-Mail", cade.email, "s254", 24}},
               .searched = {col(&ClientesAdherentes::apellido), col(&ClientesAdherentes::nombre)},
               .filter = col(&ClientesAdherentes::id_cliente) == id_cliente});
}

bool ivas_elegir(Context& context, Iva& iva) {
  return pick(context, iva, &Iva::id_iva, "Ivas:Elegir", "Elegir Condición de IVA");
}

bool campanas_elegir(Context& context, CrmCampanias& crmca) {
  return pick(context, crmca, &CrmCampanias::id_camp, "Campanas:Elegir", "Elegir Campaña");
}

}  // namespace zelvor::suite
