#pragma once
// The main window's picture panel and splitter, painted with their vertical gradients directly:
// a style sheet on them would send every child of the window through the style sheet engine
// (at the start and at every colour change); and the panel's picture, drawn a band at a time.
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QWidget>

namespace main_window_form {

struct VerticalGradient {
  QColor top;
  QColor bottom;
  bool operator==(const VerticalGradient&) const = default;
};

// A panel filled with its gradient, top to bottom of the panel.
class GradientPanel : public QWidget {
 public:
  explicit GradientPanel(QWidget* parent = nullptr);
  void setGradient(const VerticalGradient& gradient);
  VerticalGradient gradient() const { return gradient_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  VerticalGradient gradient_{Qt::white, Qt::white};
};

// A splitter whose handles are filled with its gradient, top to bottom of each handle.
class GradientSplitter : public QSplitter {
 public:
  GradientSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);
  void setHandleGradient(const VerticalGradient& gradient);
  VerticalGradient handleGradient() const { return gradient_; }

 protected:
  QSplitterHandle* createHandle() override;

 private:
  VerticalGradient gradient_{Qt::lightGray, Qt::lightGray};
};

// A button see-through over the gradient: a light veil (lighter under the mouse, dark while
// pressed), a light border and white text. Painted here, not by a style sheet, and without
// antialiased edges: Qt's raster engine splits a fill of many spans (an antialiased outline
// makes several a row) over a thread pool it starts on first use, threads a start would make
// for one button.
class VeilButton : public QPushButton {
 public:
  VeilButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A label whose picture is drawn a band of rows at a time, where it lands as a label draws it:
// Qt's raster engine splits the blend of a taller picture over a thread pool it starts on first
// use, threads the start would make for the main picture alone.
class PictureLabel : public QLabel {
 public:
  using QLabel::QLabel;
  static constexpr int kBandRows = 64;  // the engine blends fewer than 96 rows on the caller's thread

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace main_window_form
