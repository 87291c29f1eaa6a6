/*
 * Shows a report one page at a time in a dialog, from which it can be printed or saved as a PDF.
 * The constructor cuts the report into pages once, and page turns, zoom, printing and saving all
 * work from that cut. Drawing a page also brings the position text and the page buttons up to
 * date. Printing and saving wait for another dialog's answer, do their work in its callback, and
 * turn exceptions into a message box.
 */
#include "desktop/print_preview.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/conversions.h"
#include "desktop/icons.h"
#include "desktop/printing.h"

namespace zelvor::desktop {
namespace {

using ui::Icon;

class PrintPreview : public QDialog {
 public:
  PrintPreview(ui::PrintJob job, QWidget* parent)
      : QDialog(parent), pages_(std::move(job.report)), copies_(job.copies) {
    setWindowTitle("Vista previa - " + qt(pages_.report().title));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* scroller = new QScrollArea;
    scroller->setBackgroundRole(QPalette::Mid);
    scroller->setAlignment(Qt::AlignCenter);
    scroller->setWidget(sheet_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    // Creates previous_ and next_, which show_page dereferences, so it has to come before the
    // first page is shown.
    layout->addWidget(tool_bar());
    layout->addWidget(scroller);
    show_page(0);
    // Needs the first page drawn, since the width comes from it: A4 at 96 dots per inch is 794
    // wide, which gives a window of 854 by 700 if the screen has room.
    resize(QSize(std::max(sheet_->width() + 60, 820), 700).boundedTo(screen()->availableSize() - QSize(8, 36)));
    scroller->setFocus();
  }

 private:
  QToolBar* tool_bar() {
    auto* bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize({16, 16});
    bar->addAction(icon_of(Icon::print), "&Imprimir...", QKeySequence::Print, [this] { choose_printer(); });
    bar->addAction(icon_of(Icon::document), "&Guardar PDF...", QKeySequence::Save, [this] { choose_file(); });
    bar->addSeparator();
    previous_ = bar->addAction(icon_of(Icon::previous), "Anterior", Qt::Key_PageUp, [this] { show_page(page_ - 1); });
    bar->addWidget(position_);
    next_ = bar->addAction(icon_of(Icon::next), "Siguiente", Qt::Key_PageDown, [this] { show_page(page_ + 1); });
    bar->addSeparator();
    bar->addAction(QIcon::fromTheme("zoom-out"), "Alejar", Qt::Key_Minus, [this] { zoom(-1); });
    bar->addAction(QIcon::fromTheme("zoom-in"), "Acercar", Qt::Key_Plus, [this] { zoom(1); });
    bar->addSeparator();
    bar->addAction(icon_of(Icon::close), "&Cerrar", [this] { reject(); });
    return bar;
  }

  // The page counts from 0 and is not checked here; the buttons keep it in range by being disabled
  // at either end.
  void show_page(int page) {
    page_ = page;
    // Drawn in device pixels and then marked with their ratio: at 96 and a ratio of 2 the image is
    // made at 192 but keeps its size on screen.
    QImage image = page_image(pages_, page, qRound(dots_per_inch_ * devicePixelRatio()));
    image.setDevicePixelRatio(devicePixelRatio());
    sheet_->setPixmap(QPixmap::fromImage(image));
    sheet_->adjustSize();
    position_->setText(QString("  Página %1 de %2  ").arg(page + 1).arg(pages_.count()));
    previous_->setEnabled(page > 0);
    next_->setEnabled(page + 1 < pages_.count());
  }

  void zoom(int steps) {
    // From 96 there are two steps down, to 48, and six up, to 240.
    dots_per_inch_ = std::clamp(dots_per_inch_ + 24 * steps, 48, 240);
    show_page(page_);
  }

  void choose_printer() {
    // Kept in a member because open() returns before the user answers, and the printer must still
    // exist when the dialog finishes.
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    set_up(*printer_, pages_);
    printer_->setCopyCount(std::max(copies_, 1));
    auto* dialog = new QPrintDialog(printer_.get(), this);
    dialog->setMinMax(1, pages_.count());
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
      // Not deleted at once, as this runs inside the dialog's own signal.
      dialog->deleteLater();
      if (result == Accepted) attempt([this] { print(pages_, *printer_); });
    });
    dialog->QDialog::open();
  }

  void choose_file() {
    const std::string path = QDir::homePath().toStdString() + "/" + file_name_of(pages_.report());
    open_file_dialog({"Guardar PDF", path, "PDF (*.pdf)", true}, this, [this](const ui::input::Reply& reply) {
      if (!reply.text.empty()) attempt([&] { write_pdf(pages_, reply.text); });
    });
  }

  // The jobs run from Qt's callbacks, which an exception must not leave.
  void attempt(const std::function<void()>& job) {
    try {
      job();
    } catch (const std::exception& failure) {
      auto* box = new QMessageBox(QMessageBox::Critical, "Error", failure.what(), QMessageBox::Ok, this);
      box->setTextFormat(Qt::PlainText);
      box->setAttribute(Qt::WA_DeleteOnClose);
      box->open();
    }
  }

  ReportPages pages_;
  int copies_;
  int page_ = 0;
  int dots_per_inch_ = 96;
  std::unique_ptr<QPrinter> printer_;
  QLabel* sheet_ = new QLabel;
  QLabel* position_ = new QLabel;
  QAction* previous_ = nullptr;
  QAction* next_ = nullptr;
};

}  // namespace

QWidget* open_preview(ui::PrintJob job, QWidget* parent, OnReply on_reply) {
  auto* preview = new PrintPreview(std::move(job), parent);
  QObject::connect(preview, &QDialog::finished, [on_reply = std::move(on_reply)] { on_reply({}); });
  preview->show();
  return preview;
}

}  // namespace zelvor::desktop
