#pragma once
// TFormMagazz "Movimentazione dei Magazzini" (the warehouses each line unloads from or loads
// into, or a move between two) and TFormMagDef "Scelta Magazzino Attivo".
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "warehouse/warehouse_movement.h"

namespace warehouse {

class TFormMagazz : public QDialog {
  Q_OBJECT
 public:
  explicit TFormMagazz(MovementDialogModel& model, bool editable, QWidget* parent = nullptr);

  // A cell's text as the user typed it, then the row checked again.
  void EditCell(int row, int column, const QString& text);
  // A double click on a warehouse column: its title into the choice column.
  void ChooseWarehouseOfColumn(int row, int column);
  // "Modifica tutti": the combo's warehouse into that column of every row.
  void Button_TuttiClick();
  // "Ridimensiona le Colonne Iniziali": the leading columns (number, code, description, quantity)
  // fitted to their texts; the warehouse columns keep their widths.
  void ResizeInitialColumns();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QGroupBox* RadioGroup1;
  QButtonGroup* RadioButtons;  // 0 "Scaricare", 1 "Caricare"
  QCheckBox* CheckBox_Scar;
  QCheckBox* CheckBox_Carc;
  QTableWidget* StringGrid1;
  QComboBox* ComboBox_car;
  QPushButton* Button_Tutti;
  QPushButton* Button_OK;
  QPushButton* Button_Annulla;

  int sourceColumn() const;
  int targetColumn() const;  // -1 outside a move
  // Enter: the next column, from the last one the choice column of the next row.
  void MoveToNextCell();

 private:
  void fillRow(int row);
  void refreshHints();
  int choiceColumn() const;  // where the radio group sends a choice
  MovementDialogModel& model_;
  bool filling_ = false;
};

class TFormMagDef : public QDialog {
  Q_OBJECT
 public:
  explicit TFormMagDef(QWidget* parent = nullptr);
  void Prepare(int index, bool active);

  QComboBox* ComboBox_mm;
  QCheckBox* CheckBox_mm;
  QPushButton* Button_OK;
  QPushButton* Button_Annulla;
};

void InstallWarehouseMovementForms();

}  // namespace warehouse
