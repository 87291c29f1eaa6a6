/*
 * Prints reports to PDF and reads them back with outside programs: pdftotext for the words,
 * pdftoppm and zbarimg for a QR code. The fixture's print() runs a job inside a session and
 * answers the error text, which is empty on success, and pages_of() builds on it to give one
 * string for each page. The last test calls the desktop's own printing instead and looks at the
 * file that it keeps.
 */
#include <gmock/gmock.h>

#include <sys/stat.h>

#include <QDir>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>

#include "desktop/printing.h"
#include "runtime/concat.h"
#include "runtime/errors.h"
#include "runtime/os.h"
#include "support/display/desktop_test.h"

namespace zelvor::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

ui::Band band(int height, const std::string& text) { return {height, {{.width = 100, .height = 5, .text = text}}}; }

class Printing : public DesktopTest {
 protected:
  // Answers why it failed, if it did.
  std::string print(const ui::PrintJob& job) {
    // The procedure writes to this local through a reference, so settle() has to come before the
    // return.
    std::string failure;
    threads->start([&](ui::Session& session) {
      try {
        session.print(job);
      } catch (const Error& error) {
        failure = error.what();
      }
    });
    settle();
    return failure;
  }

  std::vector<std::string> pages_of(const ui::Report& printed) {
    const std::string path = folder.filePath("informe.pdf").toStdString();
    EXPECT_EQ(print({printed, ui::PrintJob::Target::pdf, path}), "");
    EXPECT_EQ(os::run({"pdftotext", {"-layout", path, path + ".txt"}}), 0);
    std::vector<std::string> pages = split(os::read_file(path + ".txt"), '\f');
    // pdftotext ends each page with a form feed, so splitting three pages gives four pieces, the
    // last of them empty.
    if (!pages.empty()) pages.pop_back();
    return pages;
  }

  // 25 rows of 10 mm fill a page.
  ui::Report report{.page_header = band(17, "Página {page} de {pages}"),
                    .totals = band(20, "Total"),
                    .page_footer = band(10, "Pie {page}")};
};

TEST_F(Printing, RowsFillPagesAndTheTotalsAreNeverSplit) {
  // 49 rows put 25 on the first page and 24 on the second. The 10 mm left there are too few for
  // the totals' 20, which move whole to a third page. The full stop after the number keeps "Fila
  // 2" from matching "Fila 25".
  for (int number = 1; number <= 49; ++number) report.rows.push_back(band(10, concat("Fila ", number, ".")));
  std::vector<std::string> pages = pages_of(report);
  ASSERT_EQ(pages.size(), 3U);
  EXPECT_THAT(pages[0], AllOf(HasSubstr("Página 1 de 3"), HasSubstr("Fila 25."), Not(HasSubstr("Fila 26."))));
  EXPECT_THAT(pages[1],
              AllOf(HasSubstr("Fila 26."), HasSubstr("Fila 49."), HasSubstr("Pie 2"), Not(HasSubstr("Total"))));
  EXPECT_THAT(pages[2], AllOf(HasSubstr("Página 3 de 3"), HasSubstr("Total")));

  report.rows.resize(3);
  // The first row already opens a page, so its mark must not add a blank one: rows 1 and 2 share
  // page one, and row 3 opens page two.
  report.rows[0].starts_page = report.rows[2].starts_page = true;
  pages = pages_of(report);
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_THAT(pages[1], AllOf(HasSubstr("Fila 3."), HasSubstr("Total")));
}

TEST_F(Printing, NeitherALongTextNorAWideAmountLosesAnything) {
  std::string words;
  for (int number = 0; number < 2000; ++number) words += concat("p", number, " ");
  report.rows = {{10,
                  {{.width = 120, .height = 5, .text = words, .wraps = true},
                   {.x = 130, .width = 20, .height = 5, .text = "-1.234.567.890.123,45", .align = ui::Align::right},
                   {.y = 5, .width = 100, .height = 5, .text = "Debajo"}}}};
  const std::vector<std::string> pages = pages_of(report);
  EXPECT_GT(pages.size(), 2U);

  const QStringList printed = QString::fromStdString(join(pages, " ")).simplified().split(' ');
  // The pattern leaves out headers, footers and the other items. Comparing the joined words with
  // the source shows a word that is lost, repeated, cut or out of order at a page break.
  EXPECT_EQ(printed.filter(QRegularExpression("^p\\d+$")).join(' ').toStdString(), trim(words));
  EXPECT_TRUE(printed.contains("-1.234.567.890.123,45"));
  EXPECT_GT(printed.indexOf("Debajo"), printed.indexOf("p1999"));
}

TEST_F(Printing, AFileThatCannotBeWrittenIsReportedToTheProcedure) {
  const std::string path = folder.filePath("no-existe/informe.pdf").toStdString();
  EXPECT_THAT(print({report, ui::PrintJob::Target::pdf, path}), HasSubstr("No se puede escribir el archivo " + path));
}

TEST_F(Printing, AQrCodeIsReadBackFromThePrintedPage) {
  const std::string address =
      "https://www.afip.gob.ar/fe/qr/?p=" + std::string(360, 'A') + "eyJ2ZXIiOjEsImZlY2hhIjoiMjAyNi0wMy0xMCJ9";
  report.rows = {
      {30, {{.shape = ui::ReportItem::Shape::qr_code, .x = 5, .y = 2, .width = 24, .height = 24, .text = address}}}};
  const std::string path = folder.filePath("qr.pdf").toStdString();
  ASSERT_EQ(print({report, ui::PrintJob::Target::pdf, path}), "");
  // With -singlefile, pdftoppm adds just ".png" to the name given. At 300 dots per inch the 24 mm
  // code is about 283 pixels wide, for an address of over 400 characters.
  ASSERT_EQ(os::run({"pdftoppm", {"-r", "300", "-png", "-singlefile", path, path}}), 0);

  QProcess reader;
  reader.start("zbarimg", {"--raw", "-q", QString::fromStdString(path + ".png")});
  ASSERT_TRUE(reader.waitForFinished(60'000));
  EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed().toStdString(), address);
}

// A desk with a PDF viewer would otherwise show the print-out twice: in the preview and in the viewer.
TEST_F(Printing, WithoutAPrinterThePrintOutIsPreviewedAndKeptForItsUserAlone) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "this computer has a printer";
  std::string opened;
  os::set_desktop_opener([&](const std::string& path) { opened = path; });
  // The print-out is kept below the user's data folder, so this sends it into the test's own
  // folder. The variable and the opener are both reset before the first assertion, since a failed
  // ASSERT leaves the test at once.
  qputenv("XDG_DATA_HOME", folder.path().toUtf8());
  report.title = "Factura A 0001-00000007";
  const bool carried_out = desktop::carry_out({report});
  qunsetenv("XDG_DATA_HOME");
  os::set_desktop_opener({});

  EXPECT_FALSE(carried_out) << "the preview is what shows it";
  EXPECT_EQ(opened, "");
  const QString kept_in = folder.filePath("zelvor/impresiones");
  const QStringList kept = QDir(kept_in).entryList(QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  EXPECT_TRUE(kept.front().endsWith(" Factura A 0001-00000007.pdf")) << kept.front().toStdString();
  for (const auto& [path, mode] : {std::pair{QDir(kept_in).filePath(kept.front()).toStdString(), 0600u},
                                   {kept_in.toStdString(), 0700u},
                                   {folder.filePath("zelvor").toStdString(), 0700u}}) {
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0) << path;
    // st_mode also holds the file type, which the mask removes before the permissions are
    // compared.
    EXPECT_EQ(status.st_mode & ACCESSPERMS, mode) << path;
  }
}

}  // namespace
}  // namespace zelvor::testing
