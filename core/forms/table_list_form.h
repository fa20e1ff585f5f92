#pragma once
// TFormLeggiTab, " Elenco Tabelle": the value tables of the archives folder with a preview of
// the selected one (core/grid_sort.h, ChooseTableFromList).
#include <QDialog>

#include "core/forms/widget_classes.h"

namespace core {

class TFormLeggiTab : public QDialog {
  Q_OBJECT
 public:
  explicit TFormLeggiTab(QWidget* parent = nullptr);
  void Prepare(const QString& title, const QString& currentName, const QString& extension);
  void Preview(const QString& name);
  QString Selected() const { return selected_; }

  QGroupBox* GroupBox1;
  QListWidget* ListBox1;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn1;
  QPushButton* JvXPButton1;
  QGroupBox* GroupBox2;
  QTableWidget* StringGrid1;

 private:
  QString extension_;
  QString selected_;
};

void InstallTableListForm();

}  // namespace core
