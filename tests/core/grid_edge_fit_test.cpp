// Columns sized to their contents end whole at the grid's right edge: the room before the first
// column out of view goes to the columns in view, again when the window is resized, until a
// width is set otherwise.
#include "core/forms/grid_edge_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWidget>

#include "core/forms/form_kit.h"
#include "core/forms/header_title_width.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

class GridEdgeFitTest : public testing_support::FormsTest {
 protected:
  // A window of the given width holding a grid of twelve columns of shop data, wider than it.
  void build(int width) {
    window_.resize(width, 300);
    grid_ = new QTableWidget(3, 12, &window_);
    (new QVBoxLayout(&window_))->addWidget(grid_);
    const QStringList titles = {"Codice", "Descrizione", "Q.tà",  "Prezzo",   "Sconto %",  "Importo",
                                "IVA",    "Magazzino",   "Lotto", "Scadenza", "Fornitore", "Note"};
    grid_->setHorizontalHeaderLabels(titles);
    const QStringList row = {"VITE-M6X20",
                             "Vite testa esagonale M6x20 zincata",
                             "2 500",
                             "0,12",
                             "5",
                             "285,00",
                             "22",
                             "Principale",
                             "L-2026-04",
                             "30/06/2027",
                             "Ferramenta Rossi & Figli S.r.l.",
                             "consegna al mattino"};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 12; ++c) grid_->setItem(r, c, new QTableWidgetItem(row[c]));
  }
  // Where the first column that does not end inside the view starts, and the view's width.
  int firstCutStart() const {
    const QHeaderView* h = grid_->horizontalHeader();
    for (int c = 0; c < h->count(); ++c)
      if (h->sectionViewportPosition(c) + h->sectionSize(c) > grid_->viewport()->width())
        return h->sectionViewportPosition(c);
    return -1;
  }
  QWidget window_;
  QTableWidget* grid_ = nullptr;
};

TEST(WidthsEndingAtEdgeTest, TheRoomLeftGoesToTheColumnsInView) {
  const struct {
    QList<int> widths;
    QList<bool> widenable;
    int edge;
    QList<int> fitted;
  } cases[] = {
      {{100, 100, 100}, {true, true, true}, 250, {125, 125, 100}},              // the third starts at the edge
      {{100, 300, 100}, {true, true, true}, 350, {350, 300, 100}},              // only the first is in view
      {{50, 150, 100}, {true, true, true}, 260, {65, 195, 100}},                // in proportion to the widths
      {{100, 0, 100, 100}, {true, true, true, true}, 250, {125, 0, 125, 100}},  // a hidden column stays so
      {{100, 100, 100}, {false, true, true}, 250, {100, 150, 100}},           // a column not widenable keeps its width
      {{100, 100}, {true, true}, 250, {100, 100}},                            // all fit: as they are
      {{300, 100}, {true, true}, 250, {300, 100}},                            // the first wider than the view
      {{33, 33, 33, 100}, {true, true, true, true}, 100, {33, 33, 34, 100}},  // the parts add up to the edge
  };
  for (const auto& c : cases) {
    const QList<int> fitted = core::WidthsEndingAtEdge(c.widths, c.widenable, c.edge);
    EXPECT_EQ(fitted, c.fitted) << c.edge;
  }
}

TEST_F(GridEdgeFitTest, ColumnsSizedToTheirContentsEndAtTheEdge) {
  build(700);
  grid_->resizeColumnsToContents();
  window_.show();
  ASSERT_LT(firstCutStart(), grid_->viewport()->width());
  EXPECT_NE(testing_support::LayoutDefects(window_), "") << "a column is cut by the right edge";

  core::FitColumnsToEdge(*grid_);
  EXPECT_EQ(firstCutStart(), grid_->viewport()->width());
  EXPECT_EQ(testing_support::LayoutDefects(window_), "");
  EXPECT_EQ(testing_support::CutTexts(window_), "");
}

TEST_F(GridEdgeFitTest, KeptAsTheWindowIsResizedUntilAWidthIsSetOtherwise) {
  build(700);
  core::FitColumnsToEdge(*grid_);  // before the grid has its width, as a window fills itself
  window_.show();
  EXPECT_EQ(firstCutStart(), grid_->viewport()->width());
  for (const int width : {900, 560, 760}) {
    window_.resize(width, 300);
    EXPECT_EQ(firstCutStart(), grid_->viewport()->width()) << width;
    EXPECT_EQ(testing_support::LayoutDefects(window_), "") << width;
  }
  grid_->setColumnWidth(0, 40);  // the user's own width stays as he set it
  window_.resize(800, 300);
  EXPECT_EQ(grid_->columnWidth(0), 40);
}

// Sized from its first rows, each column takes the width Qt gives it from the same rows, texts of
// near widths and repeated ones included; a text below the sample does not widen its column.
TEST_F(GridEdgeFitTest, ASampleOfTheFirstRowsSizesEachColumnAsItsWholeTextsWould) {
  build(4000);  // every column fits: the edge changes no width
  const QStringList longer = {"VITE-M6X200", "Vite testa esagonale M6x20 zincata ",
                              "25 000",      "0,1",
                              "50",          "2 850,00",
                              "4",           "Principale",
                              "L-2026-04",   "30/06/2027",
                              "Rossi",       "consegna al mattino!"};
  grid_->setRowCount(5);
  for (int c = 0; c < 12; ++c) grid_->setItem(1, c, new QTableWidgetItem(longer[c]));
  grid_->setItem(4, 1, new QTableWidgetItem(QStringLiteral("Tassello in nylon con vite, confezione da cento pezzi")));
  window_.show();
  grid_->setRowHidden(4, true);  // Qt's own measure of the first four rows
  grid_->resizeColumnsToContents();
  QList<int> expected;
  for (int c = 0; c < 12; ++c) expected << grid_->columnWidth(c);
  grid_->setRowHidden(4, false);
  for (int c = 0; c < 12; ++c) grid_->setColumnWidth(c, 20);
  core::FitColumnsToSampleAndEdge(*grid_, 4);
  for (int c = 0; c < 12; ++c) EXPECT_EQ(grid_->columnWidth(c), expected[c]) << c;
}

// A long text counts by its first characters when the list asks so, the column taking the room of
// that part as the cell painter draws it; a totals row past the sample is measured when named; the
// titles count only when asked.
TEST_F(GridEdgeFitTest, ASampleCountsPartsOfTextsTheTotalsAndTheTitlesAsAsked) {
  build(4000);
  const QString description = grid_->item(0, 1)->text();
  grid_->setRowCount(6);
  grid_->setItem(1, 1, new QTableWidgetItem(description + QStringLiteral(", confezione da cento pezzi")));
  grid_->setItem(5, 5, new QTableWidgetItem(QStringLiteral("1 234 567,00")));  // the totals, past the sample
  window_.show();
  const auto drawn = [this](int row, int c) { return grid_->sizeHintForIndex(grid_->model()->index(row, c)).width(); };
  core::FitColumnsToSample(*grid_,
                           {.sampleRows = 3, .maxChars = int(description.size()), .titles = false, .endAtEdge = false});
  EXPECT_EQ(grid_->columnWidth(1), drawn(0, 1) + 1);  // the long text cut to the first one's length
  EXPECT_EQ(grid_->columnWidth(5), drawn(0, 5) + 1);
  EXPECT_EQ(grid_->columnWidth(2), drawn(0, 2) + 1);
  core::FitColumnsToSample(*grid_, {.sampleRows = 3, .titles = false, .alsoRows = {5}, .endAtEdge = false});
  EXPECT_EQ(grid_->columnWidth(1), drawn(1, 1) + 1);
  EXPECT_EQ(grid_->columnWidth(5), drawn(5, 5) + 1);
  core::FitColumnsToSample(*grid_, {.sampleRows = 3, .endAtEdge = false});
  EXPECT_GT(grid_->columnWidth(5), drawn(0, 5) + 1);  // "Importo" is wider than "285,00"
  EXPECT_GE(grid_->columnWidth(5), core::HeaderTitleWidth(grid_->horizontalHeader(), QStringLiteral("Importo")));
}

// A grid of payments wider than its view: the view's right edge falls between two columns as it
// opens, after it is widened and after a longer text is put in; a grid that fits keeps its widths.
TEST_F(GridEdgeFitTest, AWideGridOfTheKitShowsWholeColumnsTitlesIncluded) {
  const QStringList titles = {
      QStringLiteral("N."),           QStringLiteral("Modalità"),         QStringLiteral("Data Scad."),
      QStringLiteral("Importo"),      QStringLiteral("Banca (Istituto)"), QStringLiteral("IBAN"),
      QStringLiteral("Beneficiario"), QStringLiteral("Cod.Fiscale"),      QStringLiteral("Titolo")};
  QTableWidget* grid = core::NewGrid({.titles = titles});
  std::unique_ptr<QTableWidget> owner(grid);
  grid->setRowCount(1);
  grid->setItem(0, 1, new QTableWidgetItem(QStringLiteral("MP05")));
  grid->setItem(0, 5, new QTableWidgetItem(QStringLiteral("IT60X0542811101000000123456")));
  grid->resize(420, 150);
  grid->show();
  core::FitColumnsToEdge(*grid);
  const auto edgeCutsNoColumn = [grid, &titles](const char* when) {
    SCOPED_TRACE(when);
    const QHeaderView* header = grid->horizontalHeader();
    const int edge = grid->viewport()->width();
    int whole = 0;
    for (int c = 0; c < header->count(); ++c) {
      const int left = header->sectionViewportPosition(c), right = left + header->sectionSize(c);
      EXPECT_FALSE(left < edge && right > edge) << titles[c].toStdString();
      if (right <= edge) ++whole;
      EXPECT_GE(header->sectionSize(c), core::HeaderTitleWidth(header, titles[c]));
    }
    EXPECT_GE(whole, 2);
    EXPECT_LT(whole, header->count());  // the rest stays reached by the scroll bar
  };
  edgeCutsNoColumn("as it opens");
  grid->resize(610, 150);
  QApplication::sendPostedEvents();
  edgeCutsNoColumn("widened");
  grid->setItem(0, 4, new QTableWidgetItem(QStringLiteral("Banca Popolare di Sondrio, filiale di Morbegno")));
  core::FitColumnsToEdge(*grid);
  edgeCutsNoColumn("a longer text");
  grid->resize(4000, 150);
  QApplication::sendPostedEvents();
  QList<int> widths;
  for (int c = 0; c < grid->columnCount(); ++c) widths << grid->columnWidth(c);
  grid->resizeColumnsToContents();
  for (int c = 0; c < grid->columnCount(); ++c) EXPECT_EQ(widths[c], grid->columnWidth(c)) << c;
}

}  // namespace
