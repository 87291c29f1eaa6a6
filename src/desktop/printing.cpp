#include "desktop/printing.h"

#include <QBuffer>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <algorithm>
#include <mutex>
#include <utility>

#include "desktop/conversions.h"
#include "runtime/errors.h"
#include "runtime/os.h"

namespace zelvor::desktop {
namespace {

constexpr qreal millimetres_per_inch = 25.4;

std::mutex printer_mutex;
std::function<void(const ui::PrintJob&)> stand_in_printer;

void set_paper(QPagedPaintDevice& device, const ReportPages& pages) {
  const QSizeF size = pages.page_size();
  // The size is given upright and turned by the orientation: a page of 297 by 210 becomes 210 by
  // 297 in landscape.
  const bool landscape = size.width() > size.height();
  device.setPageSize(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter));
  device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // The layout already contains the report's margin, so the device must not add its own.
  device.setPageMargins({});
}

// Both page numbers count from 0 and are included. False means that the device failed to begin, to
// change page or to finish.
bool paint_pages(const ReportPages& pages, QPagedPaintDevice& device, int first, int last) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (int page = first; page <= last; ++page) {
    // A device starts on its first page, so a new one is asked for only between pages.
    if (page > first && !device.newPage()) return false;
    pages.paint(painter, page, device.logicalDpiX() / millimetres_per_inch);
  }
  return painter.end();
}

std::string unused_path_for(const ui::Report& report) {
  const std::string folder = os::data_folder() + "/impresiones";
  os::create_directory(folder);
  const std::string stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz").toStdString();
  return folder + "/" + stamp + " " + file_name_of(report);
}

}  // namespace

void write_pdf(const ReportPages& pages, const std::string& path) {
  // The whole PDF is built in memory first, so a failure while painting leaves the file at the
  // path untouched.
  QBuffer document;
  document.open(QIODevice::WriteOnly);
  QPdfWriter writer(&document);
  writer.setTitle(qt(pages.report().title));
  writer.setCreator("Zelvor");
  set_paper(writer, pages);

  const Error failure("No se puede escribir el archivo " + path + ". Verifique la carpeta y sus permisos.");
  if (!paint_pages(pages, writer, 0, pages.count() - 1)) throw failure;
  try {
    os::replace_file(path, std::string_view(document.data().constData(), document.data().size()));
  } catch (const Error&) {
    throw failure;
  }
}

void set_up(QPrinter& printer, const ReportPages& pages) {
  printer.setDocName(qt(pages.report().title));
  // Puts the origin at the corner of the paper instead of the printable area, as the page layout
  // expects.
  printer.setFullPage(true);
  set_paper(printer, pages);
}

void print(const ReportPages& pages, QPrinter& printer) {
  // The printer counts pages from 1 and gives 0 for no range. With 2 to 3 chosen out of 5, pages 1
  // to 2 are painted, counted from 0.
  const int last = printer.toPage() > 0 ? std::min(printer.toPage(), pages.count()) : pages.count();
  if (!paint_pages(pages, printer, std::max(printer.fromPage(), 1) - 1, last - 1) ||
      printer.printerState() == QPrinter::Error) {
    throw Error("No se puede imprimir en " + printer.printerName().toStdString() + ". Verifique la impresora.");
  }
}

QImage page_image(const ReportPages& pages, int page, int dots_per_inch) {
  const qreal scale = dots_per_inch / millimetres_per_inch;
  QImage image((pages.page_size() * scale).toSize(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and the pages paint no background.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  pages.paint(painter, page, scale);
  return image;
}

bool carry_out(const ui::PrintJob& job) {
  if (job.target == ui::PrintJob::Target::preview) return false;
  const ReportPages pages(job.report);
  if (job.target == ui::PrintJob::Target::pdf) {
    write_pdf(pages, job.path);
    return true;
  }

  std::unique_lock lock(printer_mutex);
  const auto stand_in = stand_in_printer;
  lock.unlock();
  if (stand_in) {
    stand_in(job);
    return true;
  }

  QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
  // With an empty list, value(0) gives a null printer, which the next check catches.
  if (chosen.isNull()) chosen = QPrinterInfo::availablePrinters().value(0);
  // Without a printer the print-out is kept as a PDF and shown in the preview, which can print it or save it
  // elsewhere. The desktop's own viewer is not started as well: one print, one window.
  if (chosen.isNull()) {
    write_pdf(pages, unused_path_for(job.report));
    return false;
  }
  QPrinter printer(chosen, QPrinter::HighResolution);
  set_up(printer, pages);
  printer.setCopyCount(std::max(job.copies, 1));
  print(pages, printer);
  return true;
}

void set_printer(std::function<void(const ui::PrintJob& job)> printer) {
  const std::scoped_lock lock(printer_mutex);
  stand_in_printer = std::move(printer);
}

std::string file_name_of(const ui::Report& report) {
  // Letters of any alphabet, digits, underscores and hyphens stay; each run of anything else
  // becomes one space. "Ventas: caja/3" gives "Ventas caja 3.pdf", and a title with nothing left
  // gives "Informe.pdf".
  const QRegularExpression unsafe("[^\\w-]+", QRegularExpression::UseUnicodePropertiesOption);
  const QString name = qt(report.title).replace(unsafe, " ").trimmed().left(80);
  return (name.isEmpty() ? "Informe" : name.toStdString()) + ".pdf";
}

}  // namespace zelvor::desktop
