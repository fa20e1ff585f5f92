#pragma once
// "Ricevute Bancarie" (TFormRiBa): the pages "Parametri", "File   Ri.Ba.", "Dati Banca" and
// "Riepilogo Ri.Ba." on the state the RiBa logic prepared, and its buttons. The grids keep the
// widths the user froze, and the window its size and place.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace core {
class TextRowsModel;
}

namespace accounts {

class TFormRiBa : public QDialog {
 public:
  explicit TFormRiBa(QWidget *parent = nullptr);
  // The prepared state shown, on the page the last window was closed on.
  void Open();  // NOLINT(bugprone-virtual-near-miss): our own routine, not an override of QDialog::open
  void UpdateButtons();
  void done(int result) override;

  QTabWidget *PageControl1 = nullptr;
  QWidget *FilePage = nullptr, *SummaryPage = nullptr;
  core::TypedDateEdit *DateEdit = nullptr;
  QLineEdit *EditSupport = nullptr, *EditFile = nullptr, *EditBankName = nullptr;
  QCheckBox *CheckBoxHours = nullptr, *CheckBoxMandatory = nullptr, *CheckBoxNumeric = nullptr,
            *CheckBoxMerge = nullptr;
  // The detail and summary grids read the lines through models; the bank data are few rows.
  QTableView *GridDetail = nullptr, *GridSummary = nullptr;
  QTableWidget *GridBank = nullptr;
  QPlainTextEdit *LabelDetailDef = nullptr, *LabelBankDef = nullptr;
  QPushButton *LabelTotal = nullptr, *LabelSummaryTotal = nullptr;
  QPushButton *ButtonBrowse = nullptr, *ButtonChange = nullptr, *ButtonSaveBank = nullptr;
  QPushButton *ButtonCreate = nullptr, *ButtonMerge = nullptr, *ButtonDelete = nullptr, *ButtonPrint = nullptr,
              *ButtonSort = nullptr, *ButtonHistory = nullptr, *ButtonClose = nullptr;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  // The detail grid's first 13 columns and every summary column sized to a sample of their lines,
  // once the lines are made: the widths hang on the texts, not on the window.
  void fitColumns(QTableView &grid, bool evenIfSaved);
  void connectControls();
  void fill();
  void take();
  void print();
  core::TextRowsModel *detail_ = nullptr, *summary_ = nullptr;
  bool positionLoaded_ = false;
  core::LoadedWindowPosition position_;
};

// Installs the window behind ShowRibaWindow.
void InstallRibaWindowForm();

}  // namespace accounts
