/*
 * Loads the additional fields defined for a voucher type, pairs each with the value stored for the
 * voucher, checks the required ones and writes the values back. Loading, checking and saving go
 * through the definition's kind, which picks the one column of the stored row that counts.
 */
#include "suite/data/extra_fields.h"

#include <algorithm>

#include "suite/data/context.h"

namespace zelvor::suite {

Variable ExtraField::value() {
  const std::string kind = upper(definition.tipo);
  if (kind == "INTEGER") return stored.valor_entero;
  if (kind == "DATE") return stored.valor_fecha;
  if (kind == "TIME") return stored.valor_hora;
  if (kind == "DECIMAL") return stored.valor_decimal;
  if (kind == "MEMO" || kind == "STRMULTI" || kind == "NUMMULTI") return stored.valor_memo;
  return stored.valor_texto;
}

ExtraFields xcampos_cargar(Context& context, int id_trans, std::string_view type) {
  ExtraFields fields;
  // A definition with a blank type belongs to every voucher type.
  for (const Xcampos& definition :
       context.sql.select<Xcampos>(col(&Xcampos::entidad) == "CBTE" && col(&Xcampos::id_tipo_cbte).in({"", type}))) {
    fields.push_back({definition, context.sql.find_or_blank<CbtesXcampos>(id_trans, definition.id_campo)});
  }
  // The sort is stable, so fields with the same order number stay as the query gave them.
  std::ranges::stable_sort(fields, {}, [](const ExtraField& field) { return field.definition.orden; });
  return fields;
}

const ExtraField* xcampos_validar(const ExtraFields& fields) {
  for (const ExtraField& field : fields) {
    if (field.definition.requerido == 0) continue;
    // value() is not const, so a copy is asked. The answer still points into the caller's list and
    // lasts only as long as that does.
    ExtraField copy = field;
    if (copy.value().get().empty()) return &field;
  }
  return nullptr;
}

void xcampos_guardar(Context& context, int id_trans, const ExtraFields& fields) {
  db::Transaction transaction(context.sql);
  for (ExtraField field : fields) {
    field.stored.id_trans = id_trans;
    field.stored.id_campo = field.definition.id_campo;
    context.sql.execute("delete from cbtes_xcampos where id_trans = ? and id_campo = ?", id_trans,
                        field.stored.id_campo);
    // The old row is already deleted, so an emptied field ends with no row at all.
    if (!field.value().get().empty()) context.sql.insert(field.stored);
  }
  transaction.commit();
}

}  // namespace zelvor::suite
