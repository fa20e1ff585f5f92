// A figure is never drawn cut as if it were another number: too wide for its cell, the grid's
// painter draws the overflow mark, and the cell's tool tip gives the whole figure; other texts are
// clipped at the cell's edge as before.
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QTableWidget>
#include <QToolTip>

#include "core/forms/grid_controls.h"
#include "core/grid_utilities.h"
#include "support/data_folder_test.h"

namespace grid_figures_test {

using GridFiguresTest = testing_support::FormsTest;

TEST(GridFigureTextTest, FiguresAreNumbersAsTheGridsShowThem) {
  struct Case {
    const char* text;
    bool figure;
  };
  const Case cases[] = {
      {"99 999 999 999", true},
      {"-4 999 999 999 999,50", true},
      {"42.899.999.999.571,00", true},
      {"22%", true},
      {"10+5", true},
      {"+0,01", true},
      {" 7 ", true},
      {"Bulloni M8", false},
      {"12/12/2026", false},
      {"TRP-18", false},
      {"N.", false},
      {"-", false},
      {"", false},
      {"1,5 kg", false},
      {"New", false},
  };
  for (const Case& c : cases) EXPECT_EQ(core::IsFigureText(QString::fromUtf8(c.text)), c.figure) << c.text;
}

// A one-cell grid with the program's painter, its column of the given width.
class OneCellGrid {
 public:
  explicit OneCellGrid(int width) : grid_(1, 1) {
    core::ApplyGridStyle(grid_);
    grid_.setColumnWidth(0, width);
    grid_.resize(320, 120);
    grid_.show();
  }
  // The grid as it is drawn with the cell holding text.
  QImage drawn(const QString& text) {
    grid_.setItem(0, 0, new QTableWidgetItem(text));
    grid_.item(0, 0)->setTextAlignment(Qt::AlignRight);
    grid_.setCurrentIndex({});
    QApplication::processEvents();
    return grid_.grab().toImage();
  }
  // The tool tip a pause of the mouse on the cell shows.
  QString tip() {
    const QRect cell = grid_.visualItemRect(grid_.item(0, 0));
    QHelpEvent event(QEvent::ToolTip, cell.center(), grid_.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid_.viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }
  QTableWidget grid_;
};

TEST_F(GridFiguresTest, AFigureTooWideForItsCellIsDrawnAsTheMarkAndWholeInItsTip) {
  const QString figure = QStringLiteral("99 999 999 999");
  OneCellGrid narrow(60);
  ASSERT_GT(narrow.grid_.fontMetrics().horizontalAdvance(figure), 60);
  const QImage mark = narrow.drawn(QString::fromLatin1(core::kFigureOverflowMark));
  EXPECT_EQ(narrow.drawn(figure), mark) << "the figure's cell shows the mark in its place";
  EXPECT_EQ(narrow.tip(), figure);
  QToolTip::hideText();
  // A text that is no figure keeps its clipped start; a figure with room is drawn itself.
  EXPECT_NE(narrow.drawn(QStringLiteral("Bulloni zincati M8")), mark);
  OneCellGrid wide(200);
  EXPECT_NE(wide.drawn(figure), wide.drawn(QString::fromLatin1(core::kFigureOverflowMark)));
  wide.drawn(figure);
  EXPECT_NE(wide.tip(), figure) << "a figure shown whole has no tip of its own";
  QToolTip::hideText();
}

}  // namespace grid_figures_test
