#pragma once
// The lines of the document being edited as the line editor's grid holds them: one row of 24
// texts per line, the headings as row 0. The window shows this model; every routine of the
// editor reads and writes its cells by line field through the column order. A row also keeps
// its unit price as a number when the price was read or shown as one, so the line takes it
// without reading the cell's text again. The line price from
// the article (SetLinePriceFromArticle) writes the chosen price text into a row with
// setRowPriceText and then calls RecalcRowFormulas (line_formulas.h) on it, so the price formula,
// the amount and the totals follow.
#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/state.h"
#include "entry/line_editor_columns.h"

namespace entry {

class LineEditorGrid : public QAbstractTableModel {
 public:
  explicit LineEditorGrid(int columns = kEditorGridColumns);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
  bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

  // In the program's row numbers: row 0 the headings, rows 1.. the lines.
  int programRowCount() const { return rowCount() + 1; }
  void setProgramRowCount(int rows);  // at least 2
  void setColumnCount(int columns);
  QString cell(int column, int row) const;
  void setCell(int column, int row, const QString& text);
  QString field(int field, int row) const { return cell(EditorColumnOf(field), row); }
  void setField(int field, int row, const QString& text) { setCell(EditorColumnOf(field), row, text); }
  void setHeadings(const QStringList& headings);
  // The last row whose code or description is filled; 0 when none.
  int lastFilledRow() const;
  // The row's unit price as a number, the cell showing it with the price format. The number holds
  // while the cell keeps that text: any other text written into the cell lets it go.
  void setRowPriceValue(int row, double price, int priceFormat);
  std::optional<double> rowPrice(int row) const;
  // A price text a routine writes into the cell (an article's price, a conversion, a formula, an
  // amount turned into a price): read once with the price format, and the row keeps the number
  // beside it. A text that cannot be read goes in as text only, to be read (and reported) when
  // the line is taken, as before.
  void setRowPriceText(int row, const QString& text, int priceFormat);
  // The same for the text the cell holds already (rows pasted through the model).
  void keepRowPriceOfText(int row, int priceFormat);
  bool editable = true;  // cells may be typed in

 private:
  struct KeptPrice {
    double value = 0;
    QString text;
  };
  struct Row {
    QStringList cells;
    std::optional<KeptPrice> price;
  };
  // The cell's text and the number kept beside it (none: the text alone), written together.
  void writeRowPrice(int row, const QString& text, std::optional<double> price);
  // The number kept beside the text the cell shows: the one place the pair is made.
  void keepRowPrice(int row, const QString& text, std::optional<double> price);
  int columns_;
  QStringList headings_;
  std::vector<Row> rows_;
};

// The row's unit price for its line: the number the row keeps, else the cell's text read with
// the price format (an unreadable text gives 0 and sets error).
double RowLinePrice(const LineEditorGrid& grid, int row, int priceFormat, bool& error);
// Rows pasted through the model from firstRow on: each keeps the number of its price text.
void KeepPastedRowPrices(LineEditorGrid& grid, int firstRow, int priceFormat);

// Every cell from column 1 and row 1 on emptied.
void ClearEditorRows(LineEditorGrid& grid);
// The row numbers in column 0; with all false, rows reading "New" keep it.
void NumberEditorRows(LineEditorGrid& grid, bool all);
// Rows for the document's lines and room to type (601 more with moreRows, else 101), numbered;
// true (the few-lines flag) for a document of at most 100 lines.
bool EnsureEditorRows(LineEditorGrid& grid, int lines, bool moreRows);

// The grids of the line editor.
struct LineEditorGridsState {
  std::shared_ptr<LineEditorGrid> Lines = std::make_shared<LineEditorGrid>();
  std::shared_ptr<LineEditorGrid> Deadlines = std::make_shared<LineEditorGrid>(4);
};
LineEditorGridsState& LineEditorGrids();
inline LineEditorGrid& EditorLines() { return *LineEditorGrids().Lines; }
inline LineEditorGrid& DeadlineGrid() { return *LineEditorGrids().Deadlines; }

}  // namespace entry
