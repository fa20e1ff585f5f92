#pragma once
// TFormNumFat ("Numero Documento"): year, receipt-book series and progressive number of the
// document about to be written or opened, driven by DocumentNumberDialog.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "entry/document_number_dialog.h"

namespace entry {

class TFormNumFat : public QDialog {
 public:
  explicit TFormNumFat(DocumentNumberDialog& dialog, QWidget* parent = nullptr);

  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QGroupBox* RadioGroup1;
  QButtonGroup* SeriesButtons;
  QPushButton* Button1_def;
  QCheckBox* CheckBox_Mod;
  QPushButton* BitBtn3;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox3;
  QLabel* Label3_VisCli;
  QLabel* Label4;
  QLabel* Label_NomeDoc;
  QLabel* Label_agg;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;
  QPushButton* Button_CancAgg;
  QPushButton* Button_Rapido;

 private:
  // Runs a step of the dialog on the values the user left and shows the result.
  template <class Step>
  void act(Step step);
  void collect();
  void render();
  DocumentNumberDialog& dialog_;
  bool ready_ = false;
};

void InstallDocumentNumberForm();

}  // namespace entry
