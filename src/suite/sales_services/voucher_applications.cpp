/*
 * Shows, for one voucher, the vouchers it comes from or settles and those that apply or settle it,
 * in two lists. Before the window is laid out, prime loads the voucher and fills both lists from
 * two sources: the link rows of cbtes_aplica, read once from each end, and the direct reference
 * id_trans_origen. Choosing a row opens that voucher in the viewer. Nothing is changed in the
 * database.
 */
#include "suite/sales_services/voucher_applications.h"

#include "suite/data/voucher_description.h"
#include "suite/framework/window_manager.h"
#include "suite/sales_reports/printed_voucher.h"
#include "suite/sales_services/receipt_form.h"
#include "tables/cbtes_aplica.h"
#include "tables/cbtes_estados.h"
#include "tables/cbtes_items.h"
#include "ui/queue_list.h"

namespace zelvor::suite {
namespace {

// The other end of a link.
struct Related {
  int id_trans = 0;
  std::string name;
  Date fecha;
  std::string state;
  std::string subject;
  Decimal cantidad;
  Money importe;
};

// One direction of a voucher's links.
struct Side {
  std::vector<Related> rows;
  // Built over rows while they are still empty and filled later by prime, so rows must be declared
  // first and stay the same vector.
  ui::QueueList<Related> list{rows,
                              {{"Comprobante", &Related::name, "s30", 24},
                               {"Fecha", &Related::fecha, "d6"},
                               {"Estado", &Related::state, "s35", 12},
                               {"Concepto", &Related::subject, "s100", 30},
                               {"Cantidad", &Related::cantidad, "n-12.2B"},
                               {"Importe", &Related::importe, "n-14.2B"}}};
};

class VoucherApplications : public WindowManager {
 public:
  VoucherApplications(Context& ctx, int id_trans)
      : WindowManager(ctx, "Cbte:Aplicaciones", "Aplicaciones"), id_trans_(id_trans) {}

 private:
  // Opened for no voucher, it shows none: the remainders of every credit are links from transaction 0.
  bool prime() override {
    if (id_trans_ == 0) return true;
    db::Sql& sql = context.sql;
    cbt_ = existing_voucher(context, id_trans_);
    window.title = "Aplicaciones de " + cbtes_descrip(context, cbt_);

    // A direct reference has no link row, hence no quantity or amount to show.
    if (cbt_.id_trans_origen != 0) origins_.rows.push_back(associated(cbt_.id_trans_origen));
    for (const CbtesAplica& link :
         sql.select<CbtesAplica>(col(&CbtesAplica::id_trans_d) == id_trans_, CbtesAplica::por_clave_dest)) {
      // A receipt's payment on account is a link without an origin voucher, so there is nothing to
      // list or open.
      if (link.id_trans != 0) origins_.rows.push_back(linked(link.id_trans, link));
    }
    // The same table read from its other end. If receipt 900 collected instalment 2 of invoice
    // 500, the link runs from 500 to 900: opening 900 lists 500 as origin, and opening 500 lists
    // 900 here.
    for (const CbtesAplica& link : sql.select<CbtesAplica>(col(&CbtesAplica::id_trans) == id_trans_)) {
      destinations_.rows.push_back(linked(link.id_trans_d, link));
    }
    for (const Cbtes& other : sql.select<Cbtes>(col(&Cbtes::id_trans_origen) == id_trans_, Cbtes::por_origen)) {
      destinations_.rows.push_back(associated(other.id_trans));
    }
    return true;
  }

  // A voucher or state that is not found gives a blank record, so the row still appears.
  Related associated(int id_trans) {
    const auto other = context.sql.find_or_blank<Cbtes>(id_trans);
    return {.id_trans = id_trans,
            .name = cbtes_descrip(context, other),
            .fecha = other.fecha_d,
            .state = context.sql.find_or_blank<CbtesEstados>(other.id_estado_cbte).descripcion,
            .subject = "Comprobante asociado"};
  }

  // A link with a quantity joins two lines; one without, two instalments.
  Related linked(int id_trans, const CbtesAplica& link) {
    Related row = associated(id_trans);
    if (!link.cantidad.is_zero()) {
      // The line is looked up in link.id_trans, not in id_trans: the item number belongs to the
      // origin, while id_trans may be the destination.
      row.subject = context.sql.find_or_blank<CbtesItems>(link.id_trans, link.item).descripcion_producto;
    } else if (link.item != 0) {
      // Without quantity and item, the subject set by associated() stays.
      row.subject = "Cuota " + std::to_string(link.item);
    }
    row.cantidad = link.cantidad;
    row.importe = link.importe;
    return row;
  }

  ui::Layout layout() override {
    return Column{
        Form{Display{"?CBT:DESTINATARIO", "Cliente:", cbt_.destinatario}.width(36),
             Display{"?CBT:IMP_TOTAL", "Total:", cbt_.imp_total, "n-14.2"},
             Display{"?CBT:SALDO", "Saldo:", cbt_.saldo, "n-14.2"}}
            .columns(3),
        side("Comprobantes de los que proviene o que cancela", "?ORIGENES", origins_),
        side("Comprobantes que lo aplican o lo cancelan", "?DESTINOS", destinations_),
        Buttons{close_button()},
    };
  }

  bool init() override {
    // Starts in the second list when the first has nothing to choose.
    if (origins_.rows.empty()) window.select("?DESTINOS");
    return true;
  }

  Group side(std::string title, std::string name, Side& side) {
    // Captures a reference to origins_ or destinations_, which live as long as the window; a Side
    // local to layout() would not.
    side.list.on_chosen = [this, &side] { recibos_ficha_view(context, side.list.selected()->id_trans); };
    return {std::move(title),
            side.list.control(std::move(name)).lines(6).tip("Enter o doble clic muestra el comprobante")};
  }

  const int id_trans_;
  Cbtes cbt_;
  Side origins_;
  Side destinations_;
};

}  // namespace

void cbte_aplicaciones(Context& context, int id_trans) { VoucherApplications(context, id_trans).run(); }

}  // namespace zelvor::suite
