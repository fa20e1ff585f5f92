// The table print window's commands that act at once: "Salva in Default", the mail, the export,
// the named configurations, the grid's row commands, "Ins. Intestazione", the columns caption and
// the rounding grid.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>

#include "core/access_rights.h"
#include "core/dialog_services.h"
#include "core/format_code_chooser.h"
#include "core/forms/text_rows_model.h"
#include "core/grid_sort.h"
#include "core/letterhead.h"
#include "core/number_format.h"
#include "core/working_folders.h"
#include "printing/forms/table_print_form.h"
#include "printing/forms/table_print_form_parts.h"
#include "printing/table_print_actions.h"

namespace printing {
// Carries out the table print window's immediate commands. takeValues gathers the controls into
// one set of values, which goes to the settings file, the export or a named configuration, and
// ApplyConfiguration carries such a set back into the controls. The row commands treat rows 0 and
// 1 of gridRows_ as titles and the data as starting at row 2. They hand their changes to
// gridModel_ and then call Renumber, and printRequest_.lastRow follows when a row is really added
// or taken away.
void TFormAntStGrf::SaveInDefaultClick() {
  QString mask;
  TablePrintWindowValues values;
  takeValues(TablePrintSettings(), values, mask);
  SaveTablePrintSettings(TablePrintSettingsFile(printRequest_.settingsKey), TablePrintSettings(), values);
}

void TFormAntStGrf::MailClick() {
  SendTablePrintByMail(PreparePrintJob(), TablePrintSettingsFile(printRequest_.settingsKey));
}

void TFormAntStGrf::ExportClick() {
  if (!core::CheckModuleAccess(26, false, true)) return;
  QString mask;
  TablePrintWindowValues values;
  takeValues(TablePrintSettings(), values, mask);
  // The export's columns are those of the grid as shown.
  QString shownMask;
  // The mask goes by source column, so it is rebuilt in the order shown: "SNS" with the order 2,
  // 0, 1 becomes "SSN". A column past the mask's end is passed as not chosen.
  for (int n : ColumnOrder()) shownMask += n < mask.size() ? mask[n] : QChar(u'N');
  ExportTablePrintGrid(VisibleRows(), printRequest_.lastRow, shownMask, EditTitle->text());
}

void TFormAntStGrf::StoreConfigurationClick() {
  QString chosen;
  core::ChooseConfiguration(windowTitle(), QString(), core::WorkingFolders().ArchivesFolder.path(),
                            QStringLiteral("~16"), QString(), QString(), QString(), {.storeMode = true}, chosen);
  // An empty path means no choice was made, and nothing is written.
  if (chosen.isEmpty()) return;
  QString mask;
  TablePrintWindowValues values;
  takeValues(TablePrintSettings(), values, mask);
  SaveTablePrintConfiguration(chosen, values);
}

void TFormAntStGrf::LoadConfigurationClick() {
  QString chosen;
  core::ChooseConfiguration(windowTitle(), QString(), core::WorkingFolders().ArchivesFolder.path(),
                            QStringLiteral("~16"), QString(), QString(), QString(), {}, chosen);
  if (!chosen.isEmpty()) ApplyConfiguration(chosen);
}

bool TFormAntStGrf::ApplyConfiguration(const QString& path) {
  QString mask;
  TablePrintSettingsState settings = TablePrintSettings();
  TablePrintWindowValues values;
  // The load receives values already filled from the window, not a blank set.
  takeValues(settings, values, mask);
  // A failed load leaves here before values_ or any control is touched, so the window stays as it
  // was.
  if (!LoadTablePrintConfiguration(path, values)) return false;
  values_ = values;
  const TablePrintSettingsState& s = values.shown;
  SpinCopies->setValue(s.Copies);
  // The margins and the block space are shown as whole numbers: int() drops a fraction, so 12.7
  // would appear as 12.
  SpinLeft->setValue(int(s.LeftMargin));
  SpinRight->setValue(int(s.RightMargin));
  SpinTop->setValue(int(s.TopMargin));
  SpinBottom->setValue(int(s.BottomMargin));
  SpinBlockSpace->setValue(int(s.BlockSpace));
  SpinFontIncrease->setValue(s.FontIncrease);
  (s.Orientation == 1 ? RadioSideways : RadioUpright)->setChecked(true);
  setLineColour(s.LineColour);
  ComboLineSpacing->setEditText(values.lineSpacingText);
  // A zoom outside -7 to 10 is brought to the nearer end before it reaches the slider.
  SliderZoom->setValue(std::clamp(values.zoom, -7, 10));
  EditTitle->setText(values.title);
  // Only the columns list reads a blank mask as all ticked; for totals, bold, red and blue a blank
  // mask means none.
  TickFromMask(CheckListBox1, values.columnsMask, true);
  TickFromMask(CheckListBox_Tot, values.totalsMask, false);
  TickFromMask(CheckListBox_Grs, values.boldMask, false);
  TickFromMask(CheckListBox_Red, values.redMask, false);
  TickFromMask(CheckListBox_Blu, values.blueMask, false);
  // One code per column, parted by "|": "3||5" gives 3, 0 and 5. A missing, blank or non-numeric
  // entry becomes 0, which leaves the description empty.
  roundingCodes_ = values.roundingCodes.split(u'|');
  for (int r = 0; r < StringGrid_ArrTot->rowCount(); ++r) {
    const int code = roundingCodes_.value(r).trimmed().toInt();
    StringGrid_ArrTot->item(r, 2)->setText(QString::number(code));
    StringGrid_ArrTot->item(r, 1)->setText(code > 0 ? core::DescribeFormatCode(code) : QString());
  }
  showValues(values);
  // The colours depend on the ticks of CheckListBox_Tot, so this has to come after TickFromMask
  // has set them.
  refreshRoundingGrid();
  return true;
}

void TFormAntStGrf::InsertRowClick() {
  const int row = StringGridVis->currentIndex().row();
  // Rows 0 and 1 are titles and stay in place; with no current cell the row is -1 and is turned
  // away here too.
  if (row < 2) return;
  const int columns = gridModel_->columnCount();
  // The blank row takes the current row's place and pushes that row down. gridRows_ is changed
  // inside the callback, so that the model carries out the change as part of its own row
  // insertion.
  gridModel_->putRows(row, 1, [this, row, columns] { gridRows_.insert(row, QStringList(columns)); });
  ++printRequest_.lastRow;
  Renumber();
  // The current column can be -1 when no cell is current, hence the lower limit of 0.
  StringGridVis->setCurrentIndex(gridModel_->index(row, std::max(0, StringGridVis->currentIndex().column())));
}

void TFormAntStGrf::DeleteRowClick() {
  const int row = StringGridVis->currentIndex().row();
  if (row < 2) return;
  if (gridRows_.size() < 4) {
    // Too few rows to lose one: the rows below move up and the last is emptied.
    for (int r = row; r + 1 < gridRows_.size(); ++r) gridRows_[r] = gridRows_[r + 1];
    gridRows_.last() = QStringList(gridModel_->columnCount());
    gridModel_->allRowsChanged();
  } else {
    // From four rows up the row really goes. With three, two titles and one data row, the branch
    // above only empties it and leaves lastRow alone, so this command never leaves the grid
    // without a data row.
    gridModel_->takeRow(row, [this, row] { gridRows_.removeAt(row); });
    printRequest_.lastRow = std::max(0, printRequest_.lastRow - 1);
  }
  Renumber();
}

// A row dragged to another place: the header goes back in order and the row's cells move, so
// the grid's rows stay in the order they print; the titles stay where they are.
void TFormAntStGrf::MoveDataRow(int from, int to) {
  QHeaderView* header = StringGridVis->verticalHeader();
  {
    // Moving the section back would raise sectionMoved again; with the header's signals blocked,
    // nothing connected to it runs a second time.
    const QSignalBlocker block(header);
    header->moveSection(to, from);
  }
  // The header has been put back by now, so a drag that involves a title row ends with no change
  // at all.
  if (from < 2 || to < 2 || from == to) return;
  // The row ends at index to: with A, B, C in rows 2 to 4, a move from 2 to 4 gives B, C, A.
  gridModel_->moveRow(from, to, [this, from, to] { gridRows_.move(from, to); });
  Renumber();
  StringGridVis->setCurrentIndex(gridModel_->index(to, std::max(0, StringGridVis->currentIndex().column())));
}

void TFormAntStGrf::Renumber() {
  if (!CheckRenumber->isChecked() || gridRows_.size() <= 2) return;
  // The numbers go into the column shown first, which need not be column 0 once columns have been
  // moved.
  const int first = StringGridVis->horizontalHeader()->logicalIndex(0);
  for (int r = 2; r < gridRows_.size(); ++r) {
    QStringList& cells = gridRows_[r];
    while (cells.size() <= first) cells.append(QString());
    // Row 2 gets 1, row 3 gets 2 and so on, blank rows included; what the cell held before is
    // overwritten.
    cells[first] = core::FormatIntegerBlankZero(r - 1);
  }
  gridModel_->allRowsChanged();
}

void TFormAntStGrf::SortClick() {
  // Looks upwards for the last row with text; 1 stands for none found. Column 0 is left out, so a
  // row holding nothing but a number there counts as empty and stays out of the sort.
  int last = 1;
  for (int r = int(gridRows_.size()) - 1; r >= 2 && last == 1; --r)
    for (int c = 1; c < gridModel_->columnCount(); ++c)
      if (!gridRows_[r].value(c).trimmed().isEmpty()) {
        last = r;
        break;
      }
  if (last < 2) return;
  core::GridSortDialogRequest request;
  request.caption = QStringLiteral("Ordina ") + windowTitle();
  request.sort.column = std::max(0, StringGridVis->currentIndex().column());
  // The sort counts the header as row 0: the grid's row r is its row r + 1.
  request.sort.firstRow = 3;
  // With data in rows 2 to 6 the sort runs from its row 3 to its row 7.
  request.sort.lastRow = last + 1;
  core::SortStringGrid(*StringGridVis->model(), request);
}

void TFormAntStGrf::InsertHeadingClick() {
  CheckHeading->setChecked(true);
  ButtonInsertHeading->setEnabled(false);
  updateVisibility();
  const auto& user = core::Letterhead().UserDataLines;
  const QStringList present = MemoIniz1->toPlainText().split(u'\n');
  // The first user line marks the heading as already present, so a second click does not insert it
  // twice. When that line is blank nothing is inserted, even if later lines have text.
  if (user[0].trimmed().isEmpty() || present.contains(user[0])) return;
  QStringList lines;
  for (const QString& line : user)
    if (!line.trimmed().isEmpty()) lines.append(line);
  const QString rest = MemoIniz1->toPlainText();
  // The heading goes above whatever the memo already holds, and no line break is added when the
  // memo was empty.
  MemoIniz1->setPlainText(lines.join(u'\n') + (rest.isEmpty() ? QString() : u'\n' + rest));
}

void TFormAntStGrf::InvertColumnsClick() {
  if (CheckListBox1->count() == 0) return;
  // The first item decides for the whole list: ticks of S, N, S all become clear, and N, S, S all
  // become ticked. The items are not reversed one by one.
  const Qt::CheckState next = CheckListBox1->item(0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->item(i)->setCheckState(next);
}

void TFormAntStGrf::EditRoundingCode(int row) {
  // Each row must have its items in columns 0 to 2, since they are used below without a null test;
  // only the row number is checked.
  if (row < 0 || row >= StringGrid_ArrTot->rowCount()) return;
  const int code = core::ChooseFormatCode(QStringLiteral("Colonna N.") + QString::number(row + 1),
                                          StringGrid_ArrTot->item(row, 2)->text().toInt());
  StringGrid_ArrTot->item(row, 2)->setText(QString::number(code));
  StringGrid_ArrTot->item(row, 1)->setText(code > 0 ? core::DescribeFormatCode(code) : QString());
  refreshRoundingGrid();
}

void TFormAntStGrf::refreshRoundingGrid() {
  const QPalette palette = StringGrid_ArrTot->palette();
  for (int r = 0; r < StringGrid_ArrTot->rowCount(); ++r) {
    // Row r answers to item r of the totals list; a row without such an item is drawn as not
    // ticked.
    const bool ticked = CheckListBox_Tot->item(r) != nullptr && CheckListBox_Tot->item(r)->checkState() == Qt::Checked;
    for (int c = 0; c < 3; ++c) {
      QTableWidgetItem* item = StringGrid_ArrTot->item(r, c);
      if (ticked) {
        item->setForeground(QColor(0xFF, 0, 0));
        item->setBackground(palette.color(QPalette::Highlight).lighter(170));
      } else {
        item->setForeground(c == 2 ? QColor(0, 0, 0xFF) : QColor(Qt::black));
        // An empty brush takes away the highlight left from when the column was ticked.
        item->setBackground(QBrush());
      }
    }
  }
}

}  // namespace printing
