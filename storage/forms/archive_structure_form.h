#pragma once
// TFormArchst ("Modifica Struttura Archivio"): the fields of an archive in a grid and the panel
// that resizes, deletes, adds or moves one of them, or chooses one.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "storage/archive_structure_editor.h"

namespace storage {

class TFormArchst : public QDialog {
 public:
  TFormArchst(PArchivio archive, StructureOperation operation, QWidget* parent = nullptr);

  QTableWidget* StringGrid1;
  QLabel* Label1;
  QLabel* Label2;
  QSpinBox* SpinEdit1;
  QLabel* Label3;
  QLabel* Label4;
  QSpinBox* SpinEdit2;
  QLabel* Label5;
  QLabel* Label6;
  QLineEdit* Edit1;
  QLabel* Label8;
  QGroupBox* GroupBox3;
  QComboBox* ComboBox3;
  QPushButton* JvXPButton1;
  QCheckBox* CheckBox1;
  QLabel* Label_h1;
  QLabel* Label_h2;
  QLabel* Label_h3;
  QLabel* Label7;
  QLabel* Label9;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  void FillStructureGrid();
  void GridRowClick(int row);
  // "Campo" set to a row's number: that row selected, its name (and length) in the panel.
  void FieldNumberChanged(int row);
  void ConfirmStructureChange();
  void TakePredefinedField();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setWarnings(int row);
  void selectGridRow(int row);
  QString nameAt(int row) const;
  PArchivio archive_;
  StructureOperation operation_;
  bool comboFilled_ = false;
  // A row the program selects, or one the mouse is pressing (its click follows), is not a row
  // the user moved to with the keys.
  bool selecting_ = false;
  bool mousePressed_ = false;
};

// The editor, once its checks passed (storage::ShowArchiveStructureEditor makes them).
void ShowArchiveStructureForm(PArchivio archive, int operation);

}  // namespace storage
