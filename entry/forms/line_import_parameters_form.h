#pragma once
// TFormpImpDat ("Parametri per l'importazione del dettaglio documento da file di testo"): the
// line import parameters with a preview of the file, and the named configurations.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "entry/line_import_parameters.h"

namespace entry {

class TFormpImpDat : public QDialog {
 public:
  explicit TFormpImpDat(const LineImportView& view, QWidget* parent = nullptr);
  LineImportView view() const;
  void show(const LineImportView& view);

  void Refresh();                // the separator and the preview by the encoding and the file
  void Button_LeggiClick();      // "Leggi file"
  void Button_PosizioneClick();  // "Visualizza posizione"
  void RenewPreviewHeaders();
  void Button_ScegliClick();  // "Scegli ..."
  void Button_StoreClick();
  void Button_LoadClick();
  // The column button: flips the fitting between values only and titles too, and fits both grids.
  void Button_ColonneClick();
  // Enter in the field-order grid: the next column (after the last, the first), headers renewed.
  void MoveToNextOrderColumn();

  QLineEdit* Edit1;
  QPushButton* Button_Scegli;
  QGroupBox* RadioGroup1;
  QButtonGroup* RadioGroup1Buttons;
  QLineEdit* Ed_Sep;
  QTableWidget* JvSg_Pos;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QGroupBox* RadioGroup3;
  QButtonGroup* RadioGroup3Buttons;
  QSpinBox* JvSpinEdit1;
  QGroupBox* GroupBox_Preview;
  QPushButton* Button_Leggi;
  QPlainTextEdit* RichEdit1;
  QSpinBox* JvSpinEdit2;
  QPushButton* Button_Posizione;
  QTableWidget* JvSg_Campi;
  QPushButton* Button_Store;
  QPushButton* Button_Load;
  QPushButton* Button_Colonne;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
};

void InstallLineImportForm();

}  // namespace entry
