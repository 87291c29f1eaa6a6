/*
 * Lists invoices from a chosen date, with the lines of the selected one below, and prints its
 * exchange ticket. prime() first makes sure of a cash period, then init() applies the date filter,
 * which the user can apply again with a button.
 */
#include "sales/invoice_admin/exchange_tickets.h"

#include "sales/invoice_admin/invoice_class.h"
#include "sales/voucher_browse/voucher_browse.h"
#include "suite/lookups/treasury.h"
#include "suite/sales_reports/slips.h"
#include "tables/cbtes_items.h"
#include "tables/productos.h"

namespace zelvor::sales {
namespace {

class ExchangeTickets : public VoucherBrowse {
 public:
  explicit ExchangeTickets(Context& ctx)
      : VoucherBrowse(ctx, {"TicketdeCambio", "Impresión de Ticket de Cambio - Administrador", invoice_form,
                            of_invoice_class(), usual_columns}) {
    remember("Loc:Fecha_Desde", fecha_desde_);
  }

 private:
  // A period already set in the globals is enough and nothing is asked. Otherwise the user must
  // pick an open one for the business unit; if none is picked, the message is shown and the answer
  // is false.
  bool prime() override {
    CajasPeriodos period;
    if (context.glo.id_periodo_caja.get() != 0 ||
        cajas_periodos_elegirabierta_porunid_nego(context, period, context.glo.id_unid_negocio.get())) {
      return true;
    }
    context.screen.message("Debe elegir una caja abierta.", "Eror", Icon::information);
    return false;
  }

  ui::Layout layout() override {
    const Row start_date{date_field(Entry{"?LOC:FECHA_DESDE", "Fecha Desde:", fecha_desde_}, "?CALENDARIO"),
                         Button{"?APLICARFECHA", "Aplicar", [this] { apply_filter(); }}.icon(Icon::filter)};
    return Column{
        Sheet{"?CurrentTab", tabs.by_date("&1 - Por Fecha", start_date), tabs.by_number("&2 - Por Número"),
              tabs.by_customer("&3 - Por Cliente"), tabs.by_transaction("&4 - Por Transacción"),
              tabs.by_recipient("&5 - Por Destinatario")},
        list.control("?BROWSE:1").width(130).stretch(2), lines_.control("?LIST").tip("Items").lines(6),
        Buttons{view_button(),
                action("?FACTURACRENUEVO", "Imprimir Ticket Cambio", by_id(ticketcambio_rpt)).icon(Icon::print),
                close_button()}};
  }

  bool init() override {
    remember_tab("?CurrentTab");
    apply_filter();
    return true;
  }

  void apply_filter() {
    restrict_to(of_business_unit(context) && dated_from(fecha_desde_), dated_from_notice(fecha_desde_));
  }

  Date fecha_desde_;
  // These two records stand before `lines_` because its view and columns refer to them: members
  // are built in the order they are declared.
  CbtesItems cbti_;
  Productos pro_;
  Browse lines_{context,
                db::View{cbti_}.join(pro_, cbti_.id_producto),
                {{"Código", cbti_.id_producto, "s14"},
                 {"Descripción", pro_.descripcion_detallada, "s150", 60},
                 {"Cantidad", cbti_.cantidad, "n-16.4"},
                 {"Importe", cbti_.imp_final, "n-16.2"}},
                {.range = [this] { return Values{row.cbt.id_trans}; }}};
};

}  // namespace

void ticketdecambio(Context& context) { ExchangeTickets(context).run(); }

}  // namespace zelvor::sales
