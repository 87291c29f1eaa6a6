/*
 * Edits the association fields of cbt_ directly. flag_tipo_asoc, "C" or "P", decides which of the
 * two groups is enabled, and accepting another kind clears the fields of the one left. Typing or
 * picking a voucher only writes id_trans_origen; its description is brought up to date by the next
 * follow().
 */
#include "sales/invoice_form/invoice_association.h"

#include <algorithm>

#include "sales/frame/date_range.h"
#include "sales/voucher_dialogs/voucher_picker.h"
#include "suite/data/voucher_description.h"

namespace zelvor::sales {
namespace {

constexpr std::string_view with_voucher = "C";
constexpr std::string_view with_period = "P";

// The tax agency's codes of the notes that must name what they correct. They compare as texts.
constexpr std::array codes_of_notes{"202", "203", "207", "208", "212", "213", "20", "21",  "02", "2",
                                    "03",  "3",   "07",  "7",   "08",  "12",  "13", "112", "102"};

}  // namespace

ui::Control InvoiceAssociation::tab() {
  const auto is_period = [this] { return cbt_.flag_tipo_asoc == with_period; };
  return Tab{
      "11) A&soc.",
      Options{"?CBT:FLAG_TIPO_ASOC",
              "Asociar a:",
              cbt_.flag_tipo_asoc,
              {{"Comprobante", with_voucher}, {"Período", with_period}}}
          .columns(2)
          .on_accepted([this] { clear_other_kind(); }),
      Group{"Comprobante Asociado",
            Row{Entry{"?CBT:ID_TRANS_ORIGEN", "Comprobante Asociado:", cbt_.id_trans_origen, "n_9B"}.on_key(
                    keys::f(4), [this] { pick_voucher(); }),
                Button{"?BTNSELECCIONARCBTEASOC", "...", [this] { pick_voucher(); }}.tip("Buscar (F4)"),
                Display{"?LOC:DESCRIPASOCIADO", "", description_, "s100"}, Stretch{}},
            Row{DropDown{"?CBT:NRO_DJAI",
                         "Comprobante Asociado anulado por el comprador ante el AFIP?",
                         cbt_.nro_djai,
                         {{"", ""}, {"S", "S"}, {"N", "N"}}},
                Stretch{}}}
          .named("?GBCBTEASOC")
          .enabled_when(std::not_fn(is_period)),
      Group{"Período Asociado",
            Row{Entry{"?CBT:PERIODO_ASOC_DESDE", "Desde:", cbt_.periodo_asoc_desde},
                Entry{"?CBT:PERIODO_ASOC_HASTA", "Hasta:", cbt_.periodo_asoc_hasta},
                Button{"?RANGODEFECHAS", "", [this] { pick_period(); }}.icon(Icon::calendar).tip("Rango de Fechas"),
                Stretch{}}}
          .named("?GBPERIODOASOC")
          .enabled_when(is_period),
      Stretch{}}
      .named("?TABCBTESASOC")
      .visible_when([this] { return type_needs_one(); });
}

bool InvoiceAssociation::type_needs_one() const {
  // One match is enough: code "3" or "03" shows the tab, code "1" hides it.
  return std::ranges::count(codes_of_notes, state_.voucher.type.id_tributario.str()) > 0;
}

void InvoiceAssociation::follow() {
  // A type that needs no association loses the kind, and one that needs it starts with a voucher.
  // A "P" already chosen survives a change from one such note to another.
  if (!type_needs_one()) {
    cbt_.flag_tipo_asoc.clear();
  } else if (cbt_.flag_tipo_asoc.empty()) {
    cbt_.flag_tipo_asoc = with_voucher;
  }
  // The exchange stores the current number and answers the former one, so the database is read
  // only when the number has changed. described_ starts at 0, so a voucher without an association
  // causes no read.
  if (std::exchange(described_, cbt_.id_trans_origen) == cbt_.id_trans_origen) return;
  const std::optional<Cbtes> associated = context_.sql.find<Cbtes>(described_);
  // A number that finds no voucher shows an empty description instead of the previous one.
  description_ = associated ? cbtes_descrip(context_, *associated) : "";
}

void InvoiceAssociation::clear_other_kind() {
  // The dates stay only under "P", the voucher and its nro_djai only under "C". An empty kind
  // keeps neither.
  if (cbt_.flag_tipo_asoc != with_period) cbt_.periodo_asoc_desde = cbt_.periodo_asoc_hasta = {};
  if (cbt_.flag_tipo_asoc == with_voucher) return;
  cbt_.id_trans_origen = 0;
  cbt_.nro_djai.clear();
}

void InvoiceAssociation::pick_voucher() {
  // Picking writes to the voucher, so a form that is only viewing stops here.
  if (state_.form.is_viewing()) return;
  if (const auto chosen = pick_customer_voucher(context_, cbt_.id_cliente)) cbt_.id_trans_origen = chosen->id_trans;
}

// The range that was last asked for, by any window, is offered first.
void InvoiceAssociation::pick_period() {
  Handover& range = context_.handover;
  // Each end is filled on its own: a shared range that has only its start keeps it and takes its
  // end from the voucher.
  if (range.fecha_desde.empty()) range.fecha_desde = cbt_.periodo_asoc_desde;
  if (range.fecha_hasta.empty()) range.fecha_hasta = cbt_.periodo_asoc_hasta;
  // The dialog works on the shared range, so the voucher's dates change only once it is accepted.
  if (!date_range(context_)) return;
  cbt_.periodo_asoc_desde = range.fecha_desde;
  cbt_.periodo_asoc_hasta = range.fecha_hasta;
}

}  // namespace zelvor::sales
