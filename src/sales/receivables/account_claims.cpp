/*
 * Keeps a list of instalments marked for collection, with their running total, and turns them into
 * a CRM contact. mark() and remove() change the list and the total together. record_claim() stores
 * the contact with one link per row, opens its form, and then either empties the list or deletes
 * what it stored. The customer comes from set_customer(), apart from the rows, so changing it
 * leaves the list as it is.
 */
#include "sales/receivables/account_claims.h"

#include <algorithm>

#include "runtime/concat.h"
#include "suite/data/next_id.h"
#include "suite/data/not_installed.h"
#include "tables/cbtes.h"
#include "tables/cbtes_tipos.h"
#include "tables/crm_contactos.h"
#include "tables/crm_contactos_cbtes.h"

namespace zelvor::sales {

using namespace suite;
using ui::Button;
using ui::Display;
using ui::Row;
using ui::Stretch;

// list_ is built on rows_, which the class declares before it, so the rows exist by the time the
// list refers to them.
AccountClaims::AccountClaims(Context& context)
    : context_(context),
      list_(rows_, {{"Vencimiento", &AccountRow::fecha_vence, "d6"},
                    {"Fecha", &AccountRow::fecha, "d6"},
                    {"Descripción", &AccountRow::descripcion, "s100", 30},
                    {"Cuota", &AccountRow::nro_cuota, "n_4B"},
                    {"Debe", &AccountRow::debe_mc, "n-15.2B"},
                    {"Saldo", &AccountRow::saldo_mc, "n-15.2"},
                    {"Cliente", &AccountRow::id_cliente, "n_9"}}) {
  list_.read_only = true;
}

// The Delete key and the button share remove(), so the total is kept right by either way.
ui::Control AccountClaims::tab() {
  return ui::Tab{"&4) Reclamos de Cobranzas / Generación Links de Pagos",
                 Row{ui::Label{"", "Comprobantes Marcados:"}, Stretch{}},
                 list_.control("?QRECLAMOS").lines(12).stretch().on_key(ui::keys::del, [this] { remove(); }),
                 Row{Button{"?BCRECLAMO", "Borrar Comprobante", [this] { remove(); }}.icon(ui::Icon::remove),
                     Button{"?ARECLAMO", "Agregar Reclamo", [this] { record_claim(); }}.icon(ui::Icon::add),
                     Button{"?VRECLAMOS", "Ver Historial", [this] { history(); }}, Stretch{},
                     Display{"?LOC:TOTAL_CRM", "Total:", total_, "n-15.2"}.emphasized(),
                     Button{"?LINKS", "Generar Link de Pagos de MP", [this] { payment_link(); }}}};
}

void AccountClaims::mark(const AccountRow* row) {
  if (row == nullptr) return;
  // An instalment is identified by voucher and number together: instalments 1 and 2 of the same
  // voucher can both be marked, but neither of them twice.
  const auto same = [row](const AccountRow& r) { return r.id_trans == row->id_trans && r.nro_cuota == row->nro_cuota; };
  if (std::ranges::any_of(rows_, same)) {
    context_.screen.beep();
    return context_.screen.message("Comprobante existente en la lista de reclamos.", "Comprobante Duplicado",
                                   ui::Icon::warning);
  }
  // A row whose voucher or voucher type is no longer found is left out without a message.
  const std::optional<Cbtes> cbt = context_.sql.find<Cbtes>(row->id_trans);
  if (!cbt || !context_.sql.find<CbtesTipos>(cbt->id_tipo_cbte)) return;
  // The row is copied, so the entry outlives a refresh of the list it came from.
  rows_.push_back(*row);
  // The sort is stable: rows that fall due on the same day stay in the order in which they were
  // marked.
  std::ranges::stable_sort(rows_, {}, &AccountRow::fecha_vence);
  // The total adds debe_mc, not the balance, and remove() must subtract the same field for the two
  // to cancel out.
  total_ = total_ + row->debe_mc;
}

void AccountClaims::remove() {
  AccountRow* row = list_.selected();
  if (row == nullptr) return;
  // The amount is taken off before the erase, while row still points to the element.
  total_ = total_ - row->debe_mc;
  rows_.erase(rows_.begin() + list_.index());
}

// The contact and its vouchers are stored together; the clerk then completes the contact, and a contact that is not
// completed goes again.
void AccountClaims::record_claim() {
  CrmContactos contact;
  // Date and time come from a single reading, so they cannot fall on different sides of midnight.
  const Timestamp moment = now();
  contact.fecha_d = moment.date;
  contact.fecha_t = moment.time;
  contact.id_motivo = context_.param_int("CRM_Motivo_Cob");
  contact.id_submotivo = context_.param_int("CRM_SubMotivo_Cob");
  contact.id_objeto = context_.param_int("CRM_Objeto_Cob");
  contact.marca = "S";
  contact.id_cliente = id_cliente_;
  {
    // The block ends the transaction before the form opens, so none stays open while the clerk
    // types.
    db::Transaction transaction(context_.sql);
    // This must come before the loop, because the links take the contact's id from it.
    insert_with_next_id(context_.sql, contact, &CrmContactos::id_contacto);
    int renglon = 0;
    for (const AccountRow& row : rows_) {
      CrmContactosCbtes link;
      link.id_contacto = contact.id_contacto;
      // Links are numbered from 1 in the order of the list, which is by due date.
      link.renglon = ++renglon;
      link.id_trans = row.id_trans;
      link.observacion = row.descripcion.str();
      context_.sql.insert(link);
    }
    transaction.commit();
  }
  context_.record<CrmContactos>() = contact;
  context_.request = ChangeRecord;
  // The response starts as cancelled, so an earlier completed answer cannot be taken for this
  // form's.
  context_.response = RequestCancelled;
  context_.call("CONTACTOS_CRM:FICHA");
  if (context_.response == RequestCompleted) {
    rows_.clear();
    total_ = 0;
    return;
  }
  // Without completion the links and their contact go in one transaction, so neither remains
  // without the other. The marked rows and the total stay, ready for another attempt.
  db::Transaction transaction(context_.sql);
  context_.sql.execute("delete from crm_contactos_cbtes where id_contacto = ?", contact.id_contacto);
  context_.sql.execute("delete from crm_contactos where id_contacto = ?", contact.id_contacto);
  transaction.commit();
}

void AccountClaims::payment_link() {
  // With nothing marked the button does nothing; otherwise the user is told that the feature is
  // not installed.
  if (rows_.empty()) return;
  not_installed(context_, "Pagos en Línea", "Generación de Links de Pago");
}

void AccountClaims::history() {
  // A customer id of 0 means that none is set, and then no history opens.
  if (id_cliente_ != 0) context_.call("CRM_HISTORIAL", {id_cliente_});
}

}  // namespace zelvor::sales
