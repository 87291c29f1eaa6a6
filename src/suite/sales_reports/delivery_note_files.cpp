/*
 * Exports one stored delivery note as a PDF or as an XML file, both named after the voucher by
 * file_path. The PDF takes the sheet that delivery_note_sheet also lays out for printing, marked
 * as the original; the XML is built in memory by note_xml through XmlWriter and then written. The
 * voucher is loaded before the try block, so a failure there reaches the caller, while an Error
 * from naming or writing the file becomes a message on the screen.
 */
#include "suite/sales_reports/delivery_note_files.h"

#include <algorithm>
#include <cctype>

#include "runtime/os.h"
#include "suite/data/application.h"
#include "suite/data/context.h"
#include "suite/sales_reports/delivery_note_print.h"
#include "suite/sales_reports/printed_voucher.h"

namespace zelvor::suite {
namespace {

// Punctuation in the type or the number, such as a slash, becomes a dash before the folder and the
// extension are added, so it cannot split the path: a type "R/1" starts the name as "R-1". The
// same voucher and extension give the same path each time.
std::string file_path(Context& context, const PrintedVoucher& voucher, std::string_view extension) {
  std::string name = voucher.cbt.id_tipo_cbte + "-" + voucher.number();
  std::ranges::replace_if(
      name, [](unsigned char c) { return std::isalnum(c) == 0; }, '-');
  const std::string folder = context.app.workstation.folder + "/comprobantes";
  os::create_directory(folder);
  return folder + "/" + name + "." + std::string(extension);
}

// Goes through the text once, so the ampersand of an entity just written is not escaped again.
// Apostrophes can stay because attributes are written in double quotes.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// One element on a line of its own, with attributes and a text; blank values are left out.
class XmlWriter {
 public:
  XmlWriter() { text_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"; }

  XmlWriter& open(std::string_view element,
                  std::initializer_list<std::pair<std::string_view, std::string>> attributes) {
    start(element, attributes);
    text_ += ">\n";
    // Pushed after start, which indents by the depth: the root gets no spaces, its children two.
    open_.emplace_back(element);
    return *this;
  }
  XmlWriter& element(std::string_view element,
                     std::initializer_list<std::pair<std::string_view, std::string>> attributes,
                     std::string_view content = {}) {
    // This element never goes on the stack, so it takes no close. Blank content gives a
    // self-closing element, which keeps its place in the file.
    start(element, attributes);
    const std::string body = trim(content);
    text_ += body.empty() ? "/>\n" : ">" + escaped(body) + "</" + std::string(element) + ">\n";
    return *this;
  }
  XmlWriter& close() {
    // Needs an open element. It is still on the stack here, so the depth less one lines the end
    // tag up with its start.
    text_ += std::string(2 * (open_.size() - 1), ' ') + "</" + open_.back() + ">\n";
    open_.pop_back();
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  // Leaves the tag unfinished, since open and element end it differently. A value of "0" is not
  // blank and is written.
  void start(std::string_view element, std::initializer_list<std::pair<std::string_view, std::string>> attributes) {
    text_ += std::string(2 * open_.size(), ' ') + "<" + std::string(element);
    for (const auto& [name, value] : attributes) {
      const std::string shown = trim(value);
      if (!shown.empty()) text_ += " " + std::string(name) + "=\"" + escaped(shown) + "\"";
    }
  }

  std::string text_;
  std::vector<std::string> open_;
};

std::string date_of(Date date) { return date.empty() ? "" : date.to_string(); }
std::string number_of(const Decimal& number) { return number.to_string(); }

std::string note_xml(const PrintedVoucher& voucher) {
  const Cbtes& cbt = voucher.cbt;
  XmlWriter xml;
  xml.open("remito", {{"id_trans", std::to_string(cbt.id_trans)},
                      {"tipo", cbt.id_tipo_cbte},
                      {"letra", voucher.type.letra},
                      {"sucursal", std::to_string(cbt.id_sucursal)},
                      {"numero", std::to_string(cbt.comprobante_nro)},
                      {"fecha", date_of(cbt.fecha_d)},
                      {"estado", std::to_string(cbt.id_estado_cbte)}});
  xml.element("cliente", {{"id", std::to_string(cbt.id_cliente)}, {"cuit", voucher.customer.cuit}},
              voucher.customer.razon_social);
  xml.element("entrega",
              {{"fecha_estimada", date_of(cbt.fecha_estimada_d)},
               {"recibe", cbt.persona_recibe},
               {"pedido", cbt.pedido_nro},
               {"referencia", cbt.cbte_nro_externo}},
              cbt.dir_entrega);
  xml.open("items", {});
  for (const CbtesItems& line : voucher.lines) {
    // A zero in bultos is turned into a blank so that its attribute is left out, whereas a zero
    // cantidad or pendiente is still written.
    xml.element("item",
                {{"numero", std::to_string(line.item)},
                 {"producto", line.id_producto},
                 {"cantidad", number_of(line.cantidad)},
                 {"pendiente", number_of(line.cantidad_saldo)},
                 {"bultos", line.bultos.is_zero() ? "" : number_of(line.bultos)},
                 {"unidad", line.id_unidad_medida},
                 {"lote", line.lote},
                 {"vencimiento", date_of(line.fecha_venc_d)},
                 {"serie", line.serie},
                 {"despacho", line.despacho}},
                line.descripcion_producto);
  }
  xml.close();
  xml.element("observacion", {}, cbt.observacion);
  xml.close();
  return xml.text();
}

}  // namespace

void remito_pdf_rpt(Context& context, int id_trans) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  ui::Report report = delivery_note_sheet(context, voucher, "ORIGINAL");
  // Tells how far the work got: until print returns, a failure means that there is no PDF; after
  // it, only that the file could not be opened. The text must therefore change between the two
  // calls.
  std::string outcome = "No se pudo generar el PDF de " + voucher.name();
  try {
    const std::string path = file_path(context, voucher, "pdf");
    context.screen.print({std::move(report), ui::PrintJob::Target::pdf, path});
    outcome = "El PDF quedó guardado en " + path + ", pero no se pudo abrir";
    os::open_with_desktop(path);
  } catch (const Error& failure) {
    context.screen.message(outcome + ".||" + failure.what(), "PDF", ui::Icon::warning);
  }
}

void remito_xml(Context& context, int id_trans) {
  const PrintedVoucher voucher = load_voucher(context, id_trans);
  try {
    const std::string path = file_path(context, voucher, "xml");
    os::write_file(path, note_xml(voucher));
    context.screen.message("El XML quedó guardado en " + path + ".", "XML", ui::Icon::finished);
  } catch (const Error& failure) {
    context.screen.message("No se pudo generar el XML de " + voucher.name() + ".||" + failure.what(), "XML",
                           ui::Icon::warning);
  }
}

}  // namespace zelvor::suite
