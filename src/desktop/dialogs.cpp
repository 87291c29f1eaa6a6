/*
 * Opens a menu or a file dialog and returns it at once, while the answer comes later through
 * on_reply. A menu answers with the number of the chosen item, or 0 if none was chosen; a file
 * dialog answers with a path, or an empty text when it is cancelled.
 */
#include "desktop/dialogs.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

#include "desktop/conversions.h"

namespace zelvor::desktop {
namespace {

// Qt's own question about replacing a file would block every window of the program.
class FileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QFileInfo chosen(selectedFiles().value(0));
    // Only saving over an existing file needs the question; a folder or a new name goes straight
    // to Qt.
    if (acceptMode() != AcceptSave || !chosen.isFile()) return QFileDialog::accept();

    auto* question =
        new QMessageBox(QMessageBox::Warning, windowTitle(), chosen.fileName() + " ya existe. ¿Desea reemplazarlo?",
                        QMessageBox::Yes | QMessageBox::No, this);
    question->setTextFormat(Qt::PlainText);
    question->setDefaultButton(QMessageBox::No);
    question->setAttribute(Qt::WA_DeleteOnClose);
    // Answering No leaves the file dialog open for another name.
    connect(question, &QDialog::finished, this, [this](int answer) {
      if (answer == QMessageBox::Yes) QFileDialog::accept();
    });
    // Returns at once, unlike exec(), which would run an event loop here.
    question->open();
  }
};

}  // namespace

QWidget* open_menu(const ui::output::Popup& popup, QWidget* parent, const QPoint& where, OnReply on_reply) {
  auto* menu = new QMenu(parent);
  // Shared by the handlers below, which run after this function has returned.
  const auto chosen = std::make_shared<int>(0);
  for (int number = 1; const ui::MenuItem& item : popup.items) {
    QAction* action = item.text == "-" ? menu->addSeparator() : menu->addAction(qt(item.text));
    action->setEnabled(item.enabled);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    // Separators take a number too: in "Open", "-", "Print" the last one is 3.
    QObject::connect(action, &QAction::triggered, [chosen, own = number++] { *chosen = own; });
  }
  // A menu hides before it says what was chosen.
  QObject::connect(
      menu, &QMenu::aboutToHide, menu, [chosen, on_reply = std::move(on_reply)] { on_reply({.number = *chosen}); },
      static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
  menu->popup(where);
  // Without items there is nothing to choose, so the signal is raised by hand and the reply of 0
  // still comes. The single-shot connection keeps it to one reply.
  if (popup.items.empty()) Q_EMIT menu->aboutToHide();
  return menu;
}

QWidget* open_file_dialog(const ui::output::ChooseFile& choice, QWidget* parent, OnReply on_reply) {
  auto* dialog = new FileDialog(parent);
  dialog->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog->setWindowTitle(qt(choice.title));
  dialog->setNameFilter(qt(choice.filter));
  dialog->setAcceptMode(choice.to_save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(choice.to_save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (const QFileInfo path(qt(choice.path)); path.isDir()) {
    dialog->setDirectory(path.filePath());
  } else if (!choice.path.empty()) {
    dialog->selectFile(path.filePath());
    // Saving with "report.pdf" proposed turns a typed "june" into "june.pdf".
    dialog->setDefaultSuffix(choice.to_save ? path.suffix() : QString());
  }
  // finished comes after a cancel as well, so the caller gets its reply either way.
  QObject::connect(dialog, &QDialog::finished, [dialog, on_reply = std::move(on_reply)](int result) {
    on_reply({.text = result == QDialog::Accepted ? dialog->selectedFiles().value(0).toStdString() : ""});
  });
  dialog->show();
  return dialog;
}

}  // namespace zelvor::desktop
