#pragma once

#include <QImage>
#include <functional>
#include <string>

#include "desktop/report_pages.h"

class QPrinter;

// Pages onto paper and into files. Any thread may call these; failures throw Error.
namespace zelvor::desktop {

// The file is written whole or not at all.
void write_pdf(const ReportPages& pages, const std::string& path);
// Gives the printer the report's paper and title.
void set_up(QPrinter& printer, const ReportPages& pages);
void print(const ReportPages& pages, QPrinter& printer);
QImage page_image(const ReportPages& pages, int page, int dots_per_inch);

// False when the job is to be previewed: it asks for that, or there is no printer, and then its PDF is kept in the
// user's data folder.
bool carry_out(const ui::PrintJob& job);
// Stands in for the system's printers, so that a test can have a printer of its own; an empty function restores them.
void set_printer(std::function<void(const ui::PrintJob& job)> printer);
// A name for the report's PDF.
std::string file_name_of(const ui::Report& report);

}  // namespace zelvor::desktop
