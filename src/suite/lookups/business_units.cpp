/*
 * Lets the user mark business units, starting from those already tagged, and writes the accepted
 * marks back to the tag set and into the caller's text.
 */
#include "suite/lookups/business_units.h"

#include "suite/data/tags.h"
#include "suite/lookups/pick_list.h"
#include "tables/empresas_unid_negocios.h"

namespace zelvor::suite {

bool emp_unid_negocios_elegircontag(Context& context, std::string& units) {
  TagSet<std::string>& tagged = tagged_business_units(context);
  std::set<std::string> marked;
  for (const std::string& id : tagged.keys()) marked.insert(id);
  EmpresasUnidNegocios un;
  PickList list = described(un, &EmpresasUnidNegocios::id_unid_negocio, "Emp_Unid_Negocios:ElegirConTag",
                            "Marcar Unidades de Negocio");
  if (!run_marking_list(context, db::View{un}, std::move(list), marked, false)) return false;
  // Reached only when the list was accepted. Accepting with nothing marked still empties the tags
  // and leaves `units` blank, without parentheses.
  tagged.clear();
  units.clear();
  for (const std::string& id : marked) {
    tagged.tag(id);
    units += (units.empty() ? "('" : ",'") + id + "'";
  }
  if (!units.empty()) units += ")";
  return true;
}

}  // namespace zelvor::suite
