#pragma once
// Window TFormImpDcsv, "Parametri per importare il documento da un file di testo o csv": the
// data file, the layout kind, the record types and the progressive of the document import
// from text, and the field layouts of the header and detail records; "Salva Parametri" writes
// the ".pid" file.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "exchange/text_document_import.h"

namespace exchange {

class ImportDataFileRow;
class ImportParameterFileBox;
class TextLayoutOptionsBox;
class TextLayoutView;

class TFormImpDcsv : public QDialog {
  Q_OBJECT
 public:
  explicit TFormImpDcsv(DocumentImportParameters& parameters, QWidget* parent = nullptr);
  // The controls' values into the parameters.
  void Collect();
  void BitBtn2_SavClick();
  void Button_DefaultClick();

  QTabWidget* PageControl1;
  ImportDataFileRow* Edit1_NfImp;
  TextLayoutOptionsBox* LayoutOptions;
  QSpinBox* SpinEdit_PosTpRec;
  QSpinBox* SpinEdit_LungTpRec;
  QLineEdit* Edit1_T;
  QLineEdit* Edit1_D;
  QSpinBox* SpinEdit_PosProg;
  QSpinBox* SpinEdit_LungProg;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox8;
  QTabWidget* PageControl_Campi;
  TextLayoutView* StringGrid1_T;
  TextLayoutView* StringGrid1_D;
  ImportParameterFileBox* ParameterFile;
  QPushButton* BitBtn_Chiudi;
  QPushButton* BitBtn2_Sav;
  QPushButton* Button_Default;
  QPushButton* Button_Help;

 private:
  void ShowParameters();
  void OptionsChanged();
  DocumentImportParameters& p_;
};

// Installs the window behind ShowCsvImportParameters.
void InstallDocumentTextImportForm();

}  // namespace exchange
