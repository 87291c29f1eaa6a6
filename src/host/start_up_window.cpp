/*
 * Paints a name plate and shows it from the constructor; a QApplication must already exist, since
 * pixmaps and fonts need one.
 */
#include "host/start_up_window.h"

#include <QPainter>

#include "desktop/theme.h"

namespace zelvor::host {
namespace {

QPixmap name_plate() {
  QPixmap plate(380, 150);
  plate.fill(desktop::theme::heading);
  QFont large = desktop::theme::bold_font();
  large.setPointSizeF(large.pointSizeF() * 2.6);

  QPainter painter(&plate);
  painter.setPen(Qt::white);
  painter.drawText(plate.rect().adjusted(0, 0, 0, -16), Qt::AlignHCenter | Qt::AlignBottom, "Abriendo la empresa...");
  painter.setFont(large);
  painter.drawText(plate.rect().adjusted(0, 0, 0, -24), Qt::AlignCenter, "Zelvor");
  return plate;
}

}  // namespace

StartUpWindow::StartUpWindow() : QSplashScreen(name_plate()) {
  setWindowTitle("Brunsol ®");
  show();
  // Paints at once, without waiting for the event loop, which may not run while start-up is busy.
  repaint();
}

}  // namespace zelvor::host
