#pragma once
// "Parametri di Stampa": the table print's window, with the grid to print, the columns, fonts,
// heading, final notes, totals and styles, and the bottom bar that previews, prints or makes
// the PDF.
#include <QDialog>

#include "printing/table_print_run.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class QLineEdit;

namespace printing {

class TFormAntStGrf : public QDialog {
 public:
  enum class Request { None, Preview, Print, Pdf };
  TFormAntStGrf(const QAbstractItemModel& grid, const GridPrintRequest& request, const TablePrintWindowValues& values,
                QWidget* parent = nullptr);
  // The window's values (settings, switches, masks, memos) and the columns mask.
  void takeValues(TablePrintSettingsState& settings, TablePrintWindowValues& values, QString& mask) const;
  Request request() const { return request_; }

  QTabWidget* Tabs = nullptr;
  QSpinBox* SpinCopies = nullptr;
  QDoubleSpinBox *SpinLeft = nullptr, *SpinRight = nullptr, *SpinTop = nullptr, *SpinBottom = nullptr;
  QComboBox* ComboLineSpacing = nullptr;
  QListWidget *CheckListBox1 = nullptr, *CheckListBox_Tot = nullptr, *CheckListBox_Grs = nullptr,
              *CheckListBox_Red = nullptr, *CheckListBox_Blu = nullptr;
  QTableWidget* StringGridVis = nullptr;
  QLineEdit* EditTitle = nullptr;
  QPlainTextEdit *MemoIniz1 = nullptr, *MemoIniz2 = nullptr, *MemoFine1 = nullptr, *MemoFine2 = nullptr;
  QCheckBox *CheckHeading = nullptr, *CheckNotes = nullptr, *CheckTotals = nullptr, *CheckGrid = nullptr;

 private:
  Request request_ = Request::None;
  TablePrintWindowValues values_;
};

// Installs the window behind ShowGridPrintForm.
void InstallTablePrintForm();

}  // namespace printing
