#pragma once
// Pieces of the table print window: the check lists of the columns with their "Seleziona tutti"
// and "Deseleziona tutti", a group caption that answers a click, the grid's look and the memo
// blocks.
#include <QObject>
#include <QStyledItemDelegate>
#include <functional>

#include "core/forms/widget_classes.h"
#include "printing/table_print_run.h"

class QBoxLayout;

namespace printing {

// One item a column, ticked from the mask ("S"); an empty mask ticks all when asked.
QListWidget* MakeCheckList(const QStringList& items, const QString& mask, bool allWhenEmpty);
void TickFromMask(QListWidget* list, const QString& mask, bool allWhenEmpty);
QString MaskOf(const QListWidget* list);
QHBoxLayout* SelectAllButtons(QListWidget* list);
// A memo under its caption, twice side by side.
QHBoxLayout* MemoBlock(const QString& caption1, QPlainTextEdit* memo1, const QString& caption2, QPlainTextEdit* memo2);
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> widgets);

// A click on a group box's caption.
class CaptionClickFilter : public QObject {
 public:
  CaptionClickFilter(QObject* parent, std::function<void()> onClick);
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> onClick_;
};

// The visible grid's look: centred titles, first column and centred columns; right-aligned
// columns right-aligned; the columns to print in highlight colours, the others in white and the
// sales grid colour by row; fixed cells darker; data of printed columns in dark red.
class TablePrintGridLook : public QStyledItemDelegate {
 public:
  TablePrintGridLook(QObject* parent, std::function<bool(int sourceColumn)> printed, ColumnAlignments alignments);

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  std::function<bool(int)> printed_;
  ColumnAlignments alignments_;
};

}  // namespace printing
