/*
 * Declares a dialog that takes a table at construction and offers it for export or copying until
 * it is closed. Options and Ticks read the controls afresh at each use, so the widgets themselves
 * hold the current choice.
 */
#pragma once
// TFormExpTot "Esporta dati: <title>": a table written to a text file or copied for a spreadsheet.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "exchange/table_text_export.h"

namespace exchange {

class TFormExpTot : public QDialog {
  Q_OBJECT
 public:
  explicit TFormExpTot(const TableExportRequest& request, QWidget* parent = nullptr);
  TableExportOptions Options() const;
  QList<bool> Ticks() const;
  void RefreshControls();
  void Export();
  void CopyToClipboard();
  void StoreOptions();  // what closing keeps in the customisation parameters

  QTabWidget* Pages = nullptr;
  QGroupBox* RadioGroup1_Tp = nullptr;
  QGroupBox* RadioGroup2_Qu = nullptr;
  QGroupBox* RadioGroup3_Del = nullptr;
  QGroupBox* RadioGroup5_Nm = nullptr;
  QButtonGroup* FormGroup = nullptr;
  QButtonGroup* QualifierGroup = nullptr;
  QButtonGroup* DelimiterGroup = nullptr;
  QButtonGroup* NumberGroup = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox_ExpStd = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QGroupBox* ColumnsBox = nullptr;
  QListWidget* CheckListBox1 = nullptr;
  QPushButton* ButtonExport = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QPushButton* Button_CopyExcel = nullptr;
  QTableWidget* StringGrid1 = nullptr;

 protected:
  // Overridden to call StoreOptions on each way of closing.
  void done(int result) override;

 private:
  // The reverse of Options and Ticks: fills the controls from stored or loaded values.
  void showOptions(const TableExportOptions& o, const QString& mask);
  TableRows rows_;
  // False when the request hides the column box; StoreOptions then passes an empty mask.
  bool columnChoice_ = false;
};

void InstallTableExportForm();

}  // namespace exchange
