/*
 * Prints small slips on a counter printer's roll and membership credentials on a card. A roll slip
 * is begun by start_slip(), which fills the page header and footer, then gets its own bands and
 * goods, and is handed last to print_slip(), which measures it to set the paper's length.
 * Credentials have a fixed size, so print_credential() builds and prints them by itself for both
 * orientations. All of them start from load_voucher(), and state_notice() marks both kinds when
 * the voucher is void or redeemed.
 */
#include "suite/sales_reports/slips.h"

#include <algorithm>
#include <utility>

#include "runtime/concat.h"
#include "suite/data/context.h"
#include "suite/data/voucher_words.h"
#include "suite/sales_reports/bands.h"
#include "suite/sales_reports/printed_voucher.h"

namespace zelvor::suite {
namespace {

// A counter printer's roll, and a bank card.
constexpr int roll_width = 80;
// The upper limit for the page length that print_slip() works out.
constexpr int longest_roll = 297;
constexpr int card_long_side = 86;
constexpr int card_short_side = 54;
constexpr int margin = 4;
// 80 less a margin of 4 on either side leaves 72 for text.
constexpr int roll_text_width = roll_width - 2 * margin;

TextStyle centred(int points, bool bold = false) { return {points, bold, ui::Align::center}; }

// Redeemed is tested first, so a redeemed voucher shows that notice even if it would also print as
// void.
std::string state_notice(const Cbtes& cbt, const CbtesTipos& type) {
  if (cbt.id_estado_cbte == Est_Cbte_Canjeado) return "CANJEADO";
  return prints_as_void(cbt, type) ? "ANULADO" : "";
}

// Sets everything but the page height, which has to wait until the rows are known.
ui::Report start_slip(const PrintedVoucher& voucher, const std::string& title) {
  const Letterhead& issuer = voucher.letterhead;
  ui::Report slip{.title = title + " " + voucher.number(), .page_width = roll_width, .margin = margin};
  Pen(slip.page_header, 0, 0, roll_text_width)
      .text(issuer.name, centred(10, true))
      .text(issuer.address, centred(7))
      .text(issuer.town, centred(7))
      .skip(1)
      .rule()
      .text(title, centred(12, true))
      .text(state_notice(voucher.cbt, voucher.type), centred(10, true))
      .skip(1);
  Pen(slip.page_footer, 0, 1, roll_text_width)
      .rule()
      .text("Documento no válido como factura", centred(7))
      .text(issuer.caveat, centred(6, true));
  return slip;
}

// The paper is as long as what is printed on it.
void print_slip(Context& context, ui::Report slip) {
  // Bands of 40 for the header, 12 for the footer and 30 for the rows, plus 12 for three margins,
  // give a page of 94. With rows of only 10 the sum is 74 and the page is raised to 80, the roll's
  // width. Rows added after this point would not be counted.
  int height = 3 * margin + slip.page_header.height + slip.page_footer.height;
  for (const ui::Band& row : slip.rows) height += row.height;
  slip.page_height = std::clamp(height, roll_width, longest_roll);
  print_or_tell(context, std::move(slip));
}

// Discounts and advances, which have negative quantities, are no goods.
void add_goods(ui::Report& slip, const PrintedVoucher& voucher) {
  for (const CbtesItems& line : voucher.lines) {
    // Both signs are tested because a line can have a quantity of 1 and still take money off; a
    // quantity of zero is left out as well.
    if (line.cantidad.sign() <= 0 || line.imp_gravado.sign() < 0) continue;
    // Only the description, product id and quantity are printed, which keeps prices off the gift
    // ticket. With no minimum of decimals, 2 shows as "2" and 1.5 as "1,5".
    Pen(slip.rows.emplace_back(), 0, 1, roll_text_width)
        .text(line.descripcion_producto)
        .amount(line.id_producto, "Cant.: " + show_number(line.cantidad, 0), {.points = 7});
  }
}

// The size passed in also decides the layout: a card taller than wide gets wider gaps. The item is
// looked up by its number within the voucher, not by its position, and an unknown one throws
// before anything is printed.
void print_credential(Context& context, int id_trans, int item, int card_width, int card_height) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  const auto line = std::ranges::find(voucher.lines, item, &CbtesItems::item);
  if (line == voucher.lines.end()) throw Error(concat(voucher.name(), " no tiene el ítem ", item, "."));
  // A line may be for another member than the one who pays.
  const bool for_another = line->id_cliente != 0 && line->id_cliente != voucher.cbt.id_cliente;
  // The payer's data is taken from the loaded voucher and not read again, since an occasional
  // customer's name exists only there. Another member who is not found gives a blank holder, not
  // an error.
  const Clientes holder = for_another ? context.sql.find_or_blank<Clientes>(line->id_cliente) : voucher.customer;

  const int width = card_width - 2 * margin;
  // An upright card is 54 by 86 and gets gaps of 6; one lying down has less height to share out
  // and gets 1.
  const int gap = card_height > card_width ? 6 : 1;
  ui::Report card{.title = "Credencial de " + holder.razon_social,
                  .page_width = card_width,
                  .page_height = card_height,
                  .margin = margin};
  Pen(card.rows.emplace_back(), 0, 0, width)
      .box(7, ui::ReportItem::Shape::shaded_box)
      .skip(1)
      .text(voucher.letterhead.name, centred(9, true))
      .skip(1 + gap)
      .text(holder.razon_social, centred(10, true))
      .text(line->descripcion_producto, centred(8))
      .skip(gap)
      .field("Socio:", show(holder.id_cliente, "n_9B"), 22)
      .field("Credencial:", line->analisis, 22)
      .field("Desde:", show(line->fecha_qa_d.empty() ? voucher.cbt.fecha_d : line->fecha_qa_d, "d6"), 22)
      .field("Hasta:", show(line->fecha_venc_d, "d6"), 22);
  // The voucher's name goes at the foot with any void or redeemed notice joined to it by a dash.
  Pen(card.page_footer, 0, 0, width)
      .text(join_filled({voucher.name(), state_notice(voucher.cbt, voucher.type)}, " - "), centred(6))
      .text(voucher.letterhead.caveat, centred(4, true));
  print_or_tell(context, std::move(card));
}

}  // namespace

// A coupon with a total of zero leaves the large amount blank; goods on its lines are still listed
// below.
void cupon_descuento_rpt(Context& context, int id_trans) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  const Cbtes& cbt = voucher.cbt;
  ui::Report slip = start_slip(voucher, "CUPÓN DE DESCUENTO");
  Pen(slip.rows.emplace_back(), 0, 0, roll_text_width)
      .text(cbt.imp_total.is_zero() ? "" : voucher.money(cbt.imp_total), centred(18, true))
      .skip(1)
      .box(12)
      .skip(1)
      .text("Código", centred(7))
      .text(cbt.cbte_nro_externo, centred(12, true))
      .skip(3)
      .field("Cliente:", voucher.customer.razon_social, 22)
      .field("Emitido:", show(cbt.fecha_d, "d6"), 22)
      .field("Válido hasta:", show(cbt.fecha_venc_d, "d6"), 22);
  add_goods(slip, voucher);
  print_slip(context, std::move(slip));
}

// The voucher's name and date identify the purchase, and the goods follow without amounts.
void ticketcambio_rpt(Context& context, int id_trans) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  ui::Report slip = start_slip(voucher, "TICKET DE CAMBIO");
  Pen(slip.rows.emplace_back(), 0, 0, roll_text_width)
      .text(voucher.name(), centred(8, true))
      .text("Fecha: " + show(voucher.cbt.fecha_d, "d6"), centred(8))
      .skip(1)
      .rule();
  add_goods(slip, voucher);
  Pen(slip.rows.emplace_back(), 0, 3, roll_text_width).text("Presente este ticket para hacer el cambio.", centred(8));
  print_slip(context, std::move(slip));
}

void credencial_rpt(Context& context, int id_trans, int item) {
  print_credential(context, id_trans, item, card_long_side, card_short_side);
}

// The same card with its sides exchanged, which is what selects the wider gaps.
void credencial_vertical_rpt(Context& context, int id_trans, int item) {
  print_credential(context, id_trans, item, card_short_side, card_long_side);
}

}  // namespace zelvor::suite
