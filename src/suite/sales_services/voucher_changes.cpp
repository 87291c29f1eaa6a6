/*
 * Two dialogs that change a stored voucher: one its number, the other its seller and collector.
 * Both derive from VoucherDialog, which loads the voucher by id and shows its name above the
 * fields. The entries write directly into the loaded record, so by the time take_completed runs it
 * holds the new values, and the old ones must be read again from the database. Each change is made
 * in a transaction of its own, with the voucher locked first.
 */
#include "suite/sales_services/voucher_changes.h"
#include "suite/data/voucher_words.h"

#include "runtime/concat.h"
#include "suite/data/numbering.h"
#include "suite/data/periods.h"
#include "suite/data/voiding.h"
#include "suite/data/voucher_description.h"
#include "suite/framework/window_manager.h"
#include "suite/lookups/people.h"
#include "suite/sales_reports/printed_voucher.h"
#include "tables/cbtes_tipos.h"
#include "tables/cbtes_vend.h"

namespace zelvor::suite {
namespace {

// Called twice: when the dialog opens, to refuse before anything is typed, and again in renumber
// on the locked voucher, which may have changed meanwhile.
void check_renumbering(Context& context, const Cbtes& cbt) {
  const auto refuse_if = [](bool condition, const std::string& reason) {
    if (condition) throw Error("No se puede cambiar el número: " + reason, "Atención");
  };
  refuse_if(!cbt.nro_auto_trib.empty(), "el comprobante ya fue autorizado por la AFIP.");
  // A zero number alone does not refuse. It does so only if the type prints on save and the
  // voucher is not void; in other types a voucher with number 0 can be given one here.
  const bool numbered_by_printing = words_of(context.sql.find_or_blank<CbtesTipos>(cbt.id_tipo_cbte)).prints_on_save;
  refuse_if(awaits_printing(cbt) || (cbt.comprobante_nro == 0 && numbered_by_printing && !is_void(cbt)),
            "el comprobante lo recibe al imprimirse.");
  refuse_if(verif_cierre(context, cbt.fecha_d, cbt.periodo_iva_d, cbt.id_asiento, cbt.id_tipo_cbte) == Period::closed,
            "el período del comprobante está cerrado.");
}

// The counter stays where it is: a save passes over numbers that are taken.
void renumber(Context& context, const Cbtes& seen, int number) {
  db::Sql& sql = context.sql;
  db::Transaction transaction(sql);
  // The record passed in already carries the typed number, so the old one has to come from the
  // locked row.
  Cbtes cbt = lock_counter_and_voucher(context, seen).value_or(seen);
  check_renumbering(context, cbt);
  if (is_number_taken(context, cbt, number)) {
    throw Error(concat("Ya existe otro comprobante de ese tipo con el número ", number, "."), "Comprobante Duplicado");
  }

  // Both texts are built from the same record, so this one must be taken before the number is
  // replaced.
  const std::string before = cbtes_descrip(context, cbt);
  cbt.comprobante_nro = number;
  const std::string after = cbtes_descrip(context, cbt);
  sql.execute("update cbtes set comprobante_nro = ? where id_trans = ?", number, cbt.id_trans);
  sql.execute("update clientes_ctacte set descripcion = ? where id_trans = ?", after, cbt.id_trans);
  sql.execute("update cajas_mov set descripcion = ? where id_trans = ?", after, cbt.id_trans);
  // Only a text that is still the old description is replaced; a transaction described otherwise
  // keeps its wording.
  sql.execute("update transacciones set descripcion = ? where id_trans = ? and descripcion = ?", after, cbt.id_trans,
              before);
  // The lines of the receipts that collected it.
  for (const db::Row& link : sql.rows("select id_trans_d, item_d from cbtes_aplica where id_trans = ?", cbt.id_trans)) {
    // A receipt copies the description of the debt into its line's observation. The link leads to
    // that line, and the comparison with the old text spares observations that say something else.
    sql.execute("update cbtes_items set observacion = ? where id_trans = ? and item = ? and observacion = ?", after,
                link[0], link[1], before);
  }
  transaction.commit();
}

// A dialog that names a stored voucher and changes something of it.
class VoucherDialog : public WindowManager {
 protected:
  VoucherDialog(Context& ctx, int id_trans, std::string procedure, std::string title)
      : WindowManager(ctx, std::move(procedure), std::move(title)), id_trans_(id_trans) {}

  bool prime() override {
    cbt = existing_voucher(context, id_trans_);
    // Taken once, before any entry is edited, so the heading keeps showing the old number while a
    // new one is typed.
    name_ = cbtes_descrip(context, cbt);
    return true;
  }

  ui::Layout with_fields(const auto&... fields) {
    return Column{Form{Display{"?LOC:DESCRIPCION", "Comprobante:", name_}.width(36),
                       Display{"?CBT:DESTINATARIO", "Cliente:", cbt.destinatario}.width(36), fields...},
                  Buttons{ok_button(), cancel_button()}};
  }

  Cbtes cbt;

 private:
  const int id_trans_;
  Text<100> name_;
};

class NumberDialog : public VoucherDialog {
 public:
  NumberDialog(Context& ctx, int id_trans)
      : VoucherDialog(ctx, id_trans, "Cbte:CambiarNro", "Cambiar Número de Comprobante") {}

 private:
  bool prime() override {
    // Must run first, since it loads the voucher that the check examines.
    VoucherDialog::prime();
    check_renumbering(context, cbt);
    return true;
  }

  ui::Layout layout() override {
    return with_fields(Entry{"?CBT:COMPROBANTE_NRO", "&Número:", cbt.comprobante_nro, "n_8B"}.required());
  }

  bool take_completed() override {
    // The second argument is the typed number; the first serves to find and lock the voucher.
    renumber(context, cbt, cbt.comprobante_nro);
    return true;
  }
};

class CollectorDialog : public VoucherDialog {
 public:
  CollectorDialog(Context& ctx, int id_trans)
      : VoucherDialog(ctx, id_trans, "Cbte:CambiarCobrador", "Cambiar Vendedor y Cobrador") {}

 private:
  ui::Layout layout() override {
    return with_fields(person("VENDEDOR", "&Vendedor:", cbt.id_vendedor, seller_),
                       person("COBRADOR", "&Cobrador:", cbt.id_cobrador, collector_));
  }

  // The role completes the control names: VENDEDOR gives ?CBT:ID_VENDEDOR, ?ELEGIRVENDEDOR and
  // ?LOC:VENDEDOR. The id and record are taken by reference, so they must be members that outlive
  // layout().
  Row person(const std::string& role, std::string label, Text<10>& id, Vendedores& record) {
    return lookup(Entry{"?CBT:ID_" + role, std::move(label), id}, "?ELEGIR" + role, from(record, vendedores_elegir),
                  Display{"?LOC:" + role, "", record.descripcion}.width(24));
  }

  bool take_completed() override {
    db::Sql& sql = context.sql;
    db::Transaction transaction(sql);
    // Read for the previous seller, which the dialog's own record no longer has.
    const Cbtes stored = sql.lock<Cbtes>(cbt.id_trans).value_or(cbt);
    // Writes just these two columns, so the voucher's other fields are not overwritten with what
    // the dialog read earlier.
    sql.execute("update cbtes set id_vendedor = ?, id_cobrador = ? where id_trans = ?", cbt.id_vendedor,
                cbt.id_cobrador, cbt.id_trans);
    // Where the voucher lists its sellers, the new one takes the old one's place.
    if (const auto listed = sql.find<CbtesVend>(cbt.id_trans, stored.id_vendedor)) {
      // Removal comes before the search below, so that an unchanged seller is listed again rather
      // than lost.
      sql.remove(*listed);
      // With A and B listed, changing A to C leaves B and C, changing A to B leaves B once, and
      // clearing the seller leaves B alone.
      if (!cbt.id_vendedor.empty() && !sql.find<CbtesVend>(cbt.id_trans, cbt.id_vendedor)) {
        sql.insert(CbtesVend{.id_trans = cbt.id_trans, .id_vendedor = cbt.id_vendedor});
      }
    }
    transaction.commit();
    return true;
  }

  Vendedores seller_;
  Vendedores collector_;
};

}  // namespace

bool cbte_cambiarnro(Context& context, int id_trans) {
  return NumberDialog(context, id_trans).run() == RequestCompleted;
}

bool cbte_cambiarcobrador(Context& context, int id_trans) {
  return CollectorDialog(context, id_trans).run() == RequestCompleted;
}

}  // namespace zelvor::suite
