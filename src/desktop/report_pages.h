#pragma once

#include <QSizeF>
#include <vector>

#include "ui/report.h"

class QPainter;

namespace zelvor::desktop {

// A report cut into pages. It is measured apart from any device, so paper, PDF and preview break at the same rows.
class ReportPages {
 public:
  explicit ReportPages(ui::Report report);
  ReportPages(const ReportPages&) = delete;
  ReportPages& operator=(const ReportPages&) = delete;

  const ui::Report& report() const { return report_; }
  int count() const { return static_cast<int>(pages_.size()); }
  // In millimetres.
  QSizeF page_size() const { return QSizeF(report_.page_width, report_.page_height); }
  // Draws a page, from 0, with its top left corner at the painter's origin.
  void paint(QPainter& painter, int page, qreal dots_per_millimetre) const;

 private:
  // All of a band, or the part of one that is taller than a page.
  struct Slice {
    const ui::Band* band;
    int top;
    int from;
    int height;
  };

  void add(const ui::Band& band);
  void start_page();

  ui::Report report_;
  std::vector<std::vector<Slice>> pages_;
  int body_top_;
  int body_bottom_;
  int next_top_ = 0;
};

}  // namespace zelvor::desktop
