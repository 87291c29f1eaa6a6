/*
 * Gives the user two windows on a customer's CRM contacts: a form that completes one contact's
 * description, and a list of past contacts. The form edits a copy of the record in the context's
 * buffer, and an accepted change goes to the table first and to the buffer afterwards. The history
 * runs its query once, in the constructor, and only displays the result.
 */
#include "sales/receivables/crm_contacts.h"

#include "sales/frame/procedure_window.h"
#include "tables/clientes.h"
#include "tables/crm_cont_motivos.h"
#include "tables/crm_contactos.h"
#include "ui/queue_list.h"

namespace zelvor::sales {
namespace {

class ContactForm : public ProcedureWindow {
 public:
  explicit ContactForm(Context& ctx)
      : ProcedureWindow(ctx, "Contactos_CRM:Ficha", "Contacto con el Cliente"),
        contact_(ctx.record<CrmContactos>()),
        customer_(ctx.sql.find_or_blank<Clientes>(contact_.id_cliente).razon_social.str()),
        reason_(ctx.sql.find_or_blank<CrmContMotivos>(contact_.id_motivo).descripcion.str()) {}

 private:
  ui::Layout layout() override {
    return Column{Form{Display{"?CRCT:ID_CONTACTO", "Contacto:", contact_.id_contacto, "n_9"},
                       Display{"?CRCT:FECHA_D", "Fecha:", contact_.fecha_d, "d6"},
                       Display{"?CLI:RAZON_SOCIAL", "Cliente:", customer_}.width(40),
                       Display{"?CRCTM:DESCRIPCION", "Motivo:", reason_}.width(40)},
                  Memo{"?CRCT:DESCRIPCION", "Descripción:", contact_.descripcion}.lines(8).width(70),
                  Buttons{ok_button(), cancel_button()}};
  }

  bool take_completed() override {
    db::Transaction transaction(context.sql);
    context.sql.execute("update crm_contactos set descripcion = ? where id_contacto = ?", contact_.descripcion,
                        contact_.id_contacto);
    transaction.commit();
    // The buffer is refreshed only after the commit, so an update that fails by exception leaves
    // it with the old description, and has_changes still sees the edit.
    context.record<CrmContactos>() = contact_;
    return true;
  }

  bool has_changes() override { return contact_.descripcion != context.record<CrmContactos>().descripcion; }

  // Must stay declared before customer_ and reason_: members are initialised in declaration order,
  // and both lookups read their keys from contact_.
  CrmContactos contact_;
  std::string customer_;
  std::string reason_;
};

struct ContactRow {
  Date fecha;
  Text<100> motivo;
  Text<200> descripcion;
  int id_contacto = 0;
};

class ContactHistory : public ProcedureWindow {
 public:
  ContactHistory(Context& ctx, int id_cliente)
      : ProcedureWindow(ctx, "CRM_Historial", "Historial de Contactos del Cliente"),
        customer_(ctx.sql.find_or_blank<Clientes>(id_cliente).razon_social.str()),
        list_(rows_, {{"Fecha", &ContactRow::fecha, "d6"},
                      {"Motivo", &ContactRow::motivo, "s100", 20},
                      {"Descripción", &ContactRow::descripcion, "s200", 50},
                      {"Contacto", &ContactRow::id_contacto, "n_9"}}) {
    // The left join keeps contacts whose reason has no row in crm_cont_motivos. Contacts of the
    // same date are ordered by id, the highest first. The columns are read by position, so the
    // select list must keep the order of the fields of ContactRow.
    for (const db::Row& row :
         ctx.sql.rows("select k.fecha, m.descripcion, k.descripcion, k.id_contacto from crm_contactos k"
                      " left join crm_cont_motivos m on m.id_motivo = k.id_motivo where k.id_cliente = ?"
                      " order by k.fecha desc, k.id_contacto desc",
                      id_cliente)) {
      rows_.push_back({row[0].as<Date>(), row[1].text(), row[2].text(), row[3].integer()});
    }
    list_.read_only = true;
  }

 private:
  ui::Layout layout() override {
    return Column{Display{"?CLI:RAZON_SOCIAL", "Cliente:", customer_}.width(40),
                  list_.control("?LIST").lines(14).stretch(), Buttons{close_button("?CLOSE", "&Salir")}};
  }

  std::string customer_;
  std::vector<ContactRow> rows_;
  ui::QueueList<ContactRow> list_;
};

}  // namespace

void contactos_crm_ficha(Context& context) { ContactForm(context).run(); }

void crm_historial(Context& context, int id_cliente) { ContactHistory(context, id_cliente).run(); }

}  // namespace zelvor::sales
