/*
 * Builds the printed sheet out of bands, which a Pen fills with items placed on a width of
 * sheet_width. voucher_sheet stacks a notice line, the issuer's frame and the customer's frame
 * into the page header and sets the footer, but leaves the report's rows empty. The caller fills
 * those with section, add_section, total_band and signatures. print_copies closes the path: it
 * names a copy, has the caller's function make the report for it, and prints that report before
 * the next is made.
 */
#include "suite/sales_reports/voucher_sheet.h"
#include "suite/data/voucher_words.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/concat.h"
#include "suite/data/voiding.h"
#include "suite/sales_reports/amount_in_words.h"

namespace zelvor::suite {
namespace {

using Shape = ui::ReportItem::Shape;

constexpr int middle = sheet_width / 2;
constexpr int inset = 3;
constexpr int letter_box = 16;

// The letter box straddles the middle, from 87 to 103. With side = 95 - 8 - 6 = 81, the left
// column runs from 3 to 84 and the right one from 106 to 187, so one inset stays clear on both
// sides of the box.
ui::Band issuer_band(const PrintedVoucher& voucher, const SheetTitle& title) {
  constexpr int height = 34;
  constexpr int side = middle - letter_box / 2 - 2 * inset;
  const Letterhead& issuer = voucher.letterhead;
  ui::Band band;
  Pen(band, 0, 0, sheet_width).box(height);
  // The dividing line starts under the letter box, at 16, and is 18 long, so that it ends on the
  // frame's lower edge at 34.
  band.items.push_back({Shape::line, middle, letter_box, 0, height - letter_box});

  Pen(band, middle - letter_box / 2, 0, letter_box)
      .box(letter_box)
      .skip(1)
      .text(title.letter, {.points = 22, .bold = true, .align = ui::Align::center})
      .text(title.code.empty() ? "" : "COD. " + title.code, {.points = 6, .bold = true, .align = ui::Align::center});
  Pen(band, inset, inset, side).text(issuer.name, {.points = 12, .bold = true, .wraps = true});
  // These lines start below the letter box, so they may run closer to the middle than the name
  // above them: 89 wide instead of 81.
  Pen(band, inset, letter_box, middle - 2 * inset)
      .text(issuer.address)
      .text(issuer.town)
      .text(issuer.contact)
      .text(issuer.vat_condition.empty() ? "" : "IVA " + issuer.vat_condition, {.bold = true});
  Pen(band, sheet_width - inset - side, inset - 1, side)
      .text(title.name, {.points = 14, .bold = true})
      .text("Nro. " + voucher.number(), {.points = 11, .bold = true})
      .skip(1)
      .field("Fecha de emisión:", show(voucher.cbt.fecha_d, "d6"), 36)
      .field("CUIT:", issuer.cuit, 36)
      .field("Ingresos Brutos:", issuer.gross_income_id, 36)
      .field("Inicio de actividades:", show(issuer.trading_since, "d6"), 36);
  return band;
}

// The customer's details and the terms are two columns that start at the same height, under the
// name. The terms begin at 95 + 8 + 3 = 106, in line with the number and date in the issuer's
// frame; changing an inset or the letter box in one function must keep the other in step.
ui::Band customer_band(const PrintedVoucher& voucher, const std::vector<SheetField>& terms) {
  constexpr int terms_left = middle + letter_box / 2 + inset;
  const Clientes& cli = voucher.customer;
  // The dash decides the label further down: a number shown with one is labelled as a CUIT, one
  // without it as a document.
  const std::string tax_id = show_tax_id(cli.cuit);
  ui::Band band;
  // A legal name is never cut, so it has a line to itself.
  const int top = Pen(band, inset, inset, sheet_width - 2 * inset).field("Cliente:", cli.razon_social, 22).y();
  Pen(band, inset, top, terms_left - 2 * inset)
      .field("Código:", show(cli.id_cliente, "n_9B"), 22)
      .field("Domicilio:", cli.direccion, 22)
      .field("Localidad:", show_town(cli.cp, cli.localidad_descrip, cli.provincia_descrip), 22)
      .field(tax_id.find('-') == std::string::npos ? "Documento:" : "CUIT:", tax_id, 22)
      .field("IVA:", voucher.vat_category.descripcion, 22);
  Pen pen(band, terms_left, top, sheet_width - terms_left - inset);
  for (const SheetField& term : terms) pen.field(term.label, term.value, 36);
  // The frame comes last because its height depends on the fields already placed, and the number
  // of terms varies.
  Pen(band, 0, 1, sheet_width).box(band.height + 1);
  band.height += 1;
  return band;
}

// Copies count from 1: 4 gives "CUADRUPLICADO" and 5 gives "COPIA 5". A copy of 0 would make
// names.at throw.
std::string copy_name(int copy) {
  constexpr std::array names{"ORIGINAL", "DUPLICADO", "TRIPLICADO", "CUADRUPLICADO"};
  return copy <= std::ssize(names) ? names.at(copy - 1) : concat("COPIA ", copy);
}

}  // namespace

ui::Report voucher_sheet(const PrintedVoucher& voucher, const SheetTitle& title, const std::vector<SheetField>& terms) {
  constexpr int copy_width = 45;
  const bool voided = prints_as_void(voucher.cbt, voucher.type);
  ui::Report report{.title = voucher.name(), .totals_at_page_foot = true};

  ui::Band& header = report.page_header;
  // The notice and the copy's name share one line, 145 wide for the first and 45, aligned right,
  // for the second.
  Pen(header, 0, 0, sheet_width - copy_width).text(voided ? "ANULADO" : title.notice, {.points = 9, .bold = true});
  Pen(header, sheet_width - copy_width, 0, copy_width).text(title.copy, {9, true, ui::Align::right});
  header.height = line_height(9);
  append(header, issuer_band(voucher, title));
  append(header, customer_band(voucher, terms));

  report.page_footer = page_footer(sheet_width, voucher.letterhead.caveat, "Página {page} de {pages}");
  return report;
}

ui::Band section(const std::string& title) {
  ui::Band band;
  Pen(band, 1, 3, sheet_width - 1).text(title, {.points = 9, .bold = true});
  return band;
}

// The title shares a row with the first paragraph, so the two stay together; the others get rows
// of their own. A text of three paragraphs adds three rows.
void add_section(ui::Report& report, const std::string& title, const std::string& text) {
  std::vector<ui::Band> paragraphs;
  add_paragraphs(paragraphs, text, sheet_width);
  if (paragraphs.empty()) return;
  // The reference from emplace_back is used up before the insert below, which may move the rows in
  // memory.
  append(report.rows.emplace_back(section(title)), paragraphs.front());
  report.rows.insert(report.rows.end(), paragraphs.begin() + 1, paragraphs.end());
}

ui::Band total_band(const PrintedVoucher& voucher) {
  constexpr int height = 9;
  ui::Band band;
  Pen(band, 0, 0, sheet_width).box(height, Shape::shaded_box).box(height);
  Pen(band, middle + inset, 2, middle - 2 * inset)
      .amount("TOTAL", voucher.money(voucher.cbt.imp_total), {.points = 11, .bold = true});
  Pen(band, 1, height + 1, sheet_width - 2)
      .text(join_filled({"Son", lower(voucher.currency.descripcion), amount_in_words(voucher.cbt.imp_total)}, " ") +
            ".");
  return band;
}

// The group stands at the right and is filled from left to right. Two captions start at 190 - 126
// + 3 = 67 and at 130. Three start at 4 and still fit; a fourth would put the first at -59,
// outside the sheet.
ui::Band signatures(const std::vector<std::string>& captions) {
  constexpr int room = 18;
  constexpr int width = 56;
  constexpr int gap = 7;
  ui::Band band;
  int left = sheet_width - static_cast<int>(captions.size()) * (width + gap) + gap / 2;
  for (const std::string& caption : captions) {
    Pen(band, left, room, width).rule().text(caption, {.align = ui::Align::center});
    left += width + gap;
  }
  return band;
}

void print_copies(Context& context, const PrintedVoucher& voucher,
                  const std::function<ui::Report(const std::string& copy)>& make) {
  for (int copy = 1; copy <= std::max(1, voucher.type.cant_copias); ++copy) {
    // The report is made anew for each copy because the copy's name is part of its page header.
    // When print_or_tell answers false, the remaining copies are neither made nor printed.
    if (!print_or_tell(context, make(copy_name(copy)))) return;
  }
}

}  // namespace zelvor::suite
