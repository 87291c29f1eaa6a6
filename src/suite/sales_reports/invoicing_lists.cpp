/*
 * Asks for a period and previews one of two lists over it, grouped by the voucher types whose
 * compromete_factura is not zero. Both lists take the same path: PeriodDialog gives the period or
 * nothing, invoice_types gives the groups, a query per type gives the rows, and preview shows the
 * result or a message that there is none. The detail reads vouchers in force and turns their
 * amounts into signed national currency through detail_row. The control of numbers reads voided
 * vouchers too, through repeated_numbers, and leaves amounts in the voucher's own currency.
 */
#include "suite/sales_reports/invoicing_lists.h"

#include <optional>
#include <utility>

#include "suite/data/context.h"
#include "suite/data/voucher_description.h"
#include "suite/data/voucher_words.h"
#include "suite/framework/window_manager.h"
#include "suite/sales_reports/letterhead.h"
#include "suite/sales_reports/table_report.h"
#include "tables/cbtes.h"
#include "tables/cbtes_estados.h"
#include "tables/cbtes_tipos.h"

namespace zelvor::suite {
namespace {

// Both days belong to the period. Until the user changes it, it runs from the first of the current
// month to today.
struct Period {
  Date from = today().first_of_month();
  Date to = today();
};

class PeriodDialog : public WindowManager {
 public:
  PeriodDialog(Context& ctx, std::string procedure, std::string title)
      : WindowManager(ctx, std::move(procedure), std::move(title)) {}

  // Leaving the dialog in any way but by completing it gives nullopt, and both lists then return
  // before they build or query anything.
  std::optional<Period> ask() { return run() == RequestCompleted ? std::optional(period_) : std::nullopt; }

 private:
  ui::Layout layout() override {
    return Column{
        Form{Entry{"?LOC:FECHA_DESDE", "Fecha desde:", period_.from}.required(),
             Entry{"?LOC:FECHA_HASTA", "Fecha hasta:", period_.to}.required()},
        Buttons{ok_button(), cancel_button()},
    };
  }

  bool take_completed() override {
    // Equal dates pass, so a period of a single day can be asked for.
    if (period_.to < period_.from) throw Error("La fecha hasta no puede ser anterior a la fecha desde.", "Atención");
    return true;
  }

  Period period_;
};

// detail_row multiplies by this same column, so leaving out its zeros also means that no listed
// voucher has its amounts wiped to zero by the sign.
std::vector<CbtesTipos> invoice_types(db::Sql& sql) {
  return sql.select<CbtesTipos>(col(&CbtesTipos::compromete_factura) != 0);
}

// Call it last, once the rows are in: it tests whether the list is empty, adds the period to the
// filter text and finishes the list.
void preview(Context& context, TableReport& list, const Period& period, const std::string& when_empty) {
  if (list.empty()) {
    context.screen.message(when_empty, "Atención", ui::Icon::information);
    return;
  }
  list.filter("Desde: " + show(period.from, "d6") + "   Hasta: " + show(period.to, "d6"));
  context.screen.print({list.finish(), ui::PrintJob::Target::preview});
}

Values detail_row(const Cbtes& cbt, int sign) {
  // A rate of zero counts as 1, so a voucher stored without one keeps its amounts. With sign -1, a
  // rate of 1000 and a total of 12.50, the factor is -1000 and the cell shows -12500.00.
  const Decimal factor = sign * (cbt.cotizacion.is_zero() ? 1 : cbt.cotizacion.value());
  // The parts of a column are added first and rounded once after conversion. Two taxed amounts of
  // 0.01 at a rate of 1.4 give 0.028 and so 0.03, where rounding each part would give 0.02.
  const auto national = [&](const Decimal& amount) { return (amount * factor).rounded(2); };
  // The ten values follow the order of the ten columns in zelvor_detalle_rpt; change both
  // together.
  return {cbt.fecha_d,
          voucher_number(cbt),
          cbt.destinatario,
          show_tax_id(cbt.cuit),
          cbt.id_moneda,
          national(cbt.imp_gravado + cbt.imp_gravado2 + cbt.imp_gravado3),
          national(cbt.imp_exento + cbt.imp_nogravado),
          national(cbt.imp_iva + cbt.imp_iva2 + cbt.imp_iva3),
          national(cbt.imp_percep + cbt.imp_adicional1 + cbt.imp_adicional2),
          national(cbt.imp_total)};
}

// Both holders of a number are listed, even when only one of them is of the period.
std::vector<Cbtes> repeated_numbers(db::Sql& sql, const CbtesTipos& type, const Period& period) {
  // The dates bind a but not b, so a number counts as repeated even if its other holder lies
  // outside the period. The distinct keeps a number with two holders in the period from being
  // fetched, and its holders listed, twice. Number 0 is left out because it marks a voucher not
  // yet numbered, which many can share. The upper bound is the day after period.to, exclusive, so
  // a time of day on the last date still falls inside.
  const db::Rows numbers = sql.rows(
      "select distinct a.id_sucursal, a.cbte_grupo, a.comprobante_nro from cbtes a"
      " where a.id_tipo_cbte = ? and a.fecha >= ? and a.fecha < ? and a.comprobante_nro <> 0 and exists"
      " (select 1 from cbtes b where b.id_tipo_cbte = a.id_tipo_cbte and b.id_sucursal = a.id_sucursal"
      " and b.comprobante_nro = a.comprobante_nro and b.cbte_grupo = a.cbte_grupo and b.id_trans <> a.id_trans)"
      " order by 1, 2, 3",
      type.id_tipo_cbte, period.from, period.to + 1);
  std::vector<Cbtes> vouchers;
  for (const db::Row& number : numbers) {
    // The holders are read again without dates. If number 15 was used in March and in June, asking
    // for June lists both. number[0], number[1] and number[2] are the branch, group and number in
    // the order of the select above.
    const auto holders =
        sql.select<Cbtes>(col(&Cbtes::id_tipo_cbte) == type.id_tipo_cbte && col(&Cbtes::id_sucursal) == number[0] &&
                              col(&Cbtes::cbte_grupo) == number[1] && col(&Cbtes::comprobante_nro) == number[2],
                          Cbtes::por_tipo_suc_nro);
    vouchers.insert(vouchers.end(), holders.begin(), holders.end());
  }
  return vouchers;
}

}  // namespace

void zelvor_detalle_rpt(Context& context) {
  const auto period = PeriodDialog(context, "Zelvor:Detalle:Rpt", "Detalle de Facturación").ask();
  if (!period) return;

  const auto amount = [](const char* heading) { return ReportColumn{heading, 27, "n-17.2", ReportColumn::summed}; };
  TableReport list(context, "DETALLE DE FACTURACIÓN",
                   {{"Fecha", 19, "d6"},
                    {"Número", 25},
                    {"Cliente"},
                    {"CUIT", 25},
                    {"Mon.", 11},
                    amount("Gravado"),
                    amount("Exento/No grav."),
                    amount("IVA"),
                    amount("Percepciones"),
                    amount("Total")},
                   TableReport::sideways);
  list.filter("Importes en moneda nacional, sin comprobantes anulados");
  for (const CbtesTipos& type : invoice_types(context.sql)) {
    list.group(type.descripcion);
    // Voided vouchers are left out here, as the filter text printed on the list says.
    const Condition in_force = col(&Cbtes::id_tipo_cbte) == type.id_tipo_cbte &&
                               col(&Cbtes::fecha_d).between(period->from, period->to) &&
                               not_in_void_state(col(&Cbtes::id_estado_cbte));
    for (const Cbtes& cbt : context.sql.select<Cbtes>(in_force, Cbtes::por_tipfec)) {
      // The type's compromete_factura serves as the sign, so it must be 1 or -1 for amounts to
      // keep their size.
      list.row(detail_row(cbt, type.compromete_factura));
    }
  }
  preview(context, list, *period, "No hay comprobantes en el período.");
}

void control_numeracion_rpt(Context& context) {
  const auto period = PeriodDialog(context, "Control_Numeracion:Rpt", "Control de Números Duplicados").ask();
  if (!period) return;

  TableReport list(context, "NÚMEROS DUPLICADOS",
                   {{"Número", 25},
                    {"Fecha", 19, "d6"},
                    {"Cliente"},
                    {"Estado", 30},
                    {"Mon.", 11},
                    {"Total", 26, "n-17.2"},
                    {"Transacción", 22, "n_9"}});
  // No condition on the state applies here: a voided voucher still holds its number, and the state
  // column tells the reader which holder it is.
  for (const CbtesTipos& type : invoice_types(context.sql)) {
    list.group(type.descripcion);
    for (const Cbtes& cbt : repeated_numbers(context.sql, type, *period)) {
      list.row({voucher_number(cbt), cbt.fecha_d, cbt.destinatario,
                context.sql.find_or_blank<CbtesEstados>(cbt.id_estado_cbte).descripcion, cbt.id_moneda, cbt.imp_total,
                cbt.id_trans});
    }
  }
  preview(context, list, *period, "No hay números duplicados en el período.");
}

}  // namespace zelvor::suite
