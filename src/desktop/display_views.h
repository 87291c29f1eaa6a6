#pragma once

#include <QLabel>
#include <QProgressBar>

#include "desktop/control_view.h"

// The controls that are only looked at.
namespace zelvor::desktop {

class LabelView : public ViewOf<QLabel> {
 public:
  explicit LabelView(const Site& site);

  Extent across() const override;
  Extent down(int width) const override;

 private:
  void refresh() override;
};

// Flat and grey, so that nobody takes it for an entry.
class OutputView : public ViewOf<QWidget> {
 public:
  using ViewOf::ViewOf;

  Extent across() const override;
  Extent down(int width) const override;

 private:
  void refresh() override {}
  void paintEvent(QPaintEvent* event) override;
};

class ProgressView : public ViewOf<QProgressBar> {
 public:
  using ViewOf::ViewOf;

  Extent across() const override;

 private:
  void refresh() override {
    // As Spanish writes a percentage, and as the window's own text does.
    setFormat("%p %");
    setValue(std::clamp(state().value, 0, 100));
  }
};

class PictureView : public ViewOf<QWidget> {
 public:
  using ViewOf::ViewOf;

  Extent across() const override;
  Extent down(int width) const override;

 private:
  void refresh() override;
  void paintEvent(QPaintEvent* event) override;

  std::string path_;
  QPixmap image_;
};

}  // namespace zelvor::desktop
