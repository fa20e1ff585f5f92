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
class QTableWidget;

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
  QTableWidget *GridDetail = nullptr, *GridBank = nullptr, *GridSummary = nullptr;
  QPlainTextEdit *LabelDetailDef = nullptr, *LabelBankDef = nullptr;
  QPushButton *LabelTotal = nullptr, *LabelSummaryTotal = nullptr;
  QPushButton *ButtonBrowse = nullptr, *ButtonChange = nullptr, *ButtonSaveBank = nullptr;
  QPushButton *ButtonCreate = nullptr, *ButtonMerge = nullptr, *ButtonDelete = nullptr, *ButtonPrint = nullptr,
              *ButtonSort = nullptr, *ButtonHistory = nullptr, *ButtonClose = nullptr;

 protected:
  void showEvent(QShowEvent *event) override;

 private:
  void fitColumns(QTableWidget &grid, bool evenIfSaved);
  void connectControls();
  void fill();
  void take();
  void print();
  bool positionLoaded_ = false;
  core::LoadedWindowPosition position_;
};

// Installs the window behind ShowRibaWindow.
void InstallRibaWindowForm();

}  // namespace accounts
