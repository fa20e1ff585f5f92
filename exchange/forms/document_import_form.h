#pragma once
// TFormImpDoc, "Importa documento": the import of documents of a kind from files chosen,
// dropped on it or handed over; its pages "Importa", "Parametri" and "XML" (the tree of the
// last electronic invoice read). The window is bound to exchange::ImportWindow().
#include <QDialog>

#include "core/forms/widget_classes.h"

class QStandardItemModel;
class QTreeView;

namespace exchange {

class TFormImpDoc : public QDialog {
  Q_OBJECT
 public:
  explicit TFormImpDoc(QWidget* parent = nullptr);

  // The window shows the state again (after an import or a change of the format).
  void LoadControls();
  // What the user set goes into the state.
  void StoreControls();
  // The files dropped from the shell, imported one by one.
  void ImportDroppedFiles(const QStringList& files);

  QTabWidget* PageControl1 = nullptr;
  QPushButton* Button_Importa = nullptr;
  QPushButton* Button_Help = nullptr;
  QPushButton* Button_Chiudi = nullptr;
  // "Importa"
  QSpinBox* SpinEdit_Anno = nullptr;
  QGroupBox* GroupBox_Boll = nullptr;
  QComboBox* ComboBox_Boll = nullptr;
  QGroupBox* RadioGroup2Box = nullptr;
  QButtonGroup* RadioGroup2 = nullptr;
  core::TypedDateEdit* DateTimePicker1 = nullptr;
  QGroupBox* RadioGroup1Box = nullptr;
  QButtonGroup* RadioGroup1 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QGroupBox* RadioGroup_EDIBox = nullptr;
  QButtonGroup* RadioGroup_EDI = nullptr;
  QLabel* Label_FatturePA = nullptr;
  QCheckBox* CheckBox_Arc = nullptr;
  QPushButton* Button_ParCsv = nullptr;
  QLabel* Label_NumDoc = nullptr;
  QLabel* Label_Duplicati = nullptr;
  // "Parametri"
  QLineEdit* Edit2 = nullptr;
  QPushButton* Button_Cartella = nullptr;
  QPushButton* Button_Default = nullptr;
  QLineEdit* Edit1 = nullptr;
  QCheckBox* CheckBox_Arch = nullptr;
  QButtonGroup* RadioGroup3 = nullptr;
  QCheckBox* CheckBox_CpXml = nullptr;
  QCheckBox* CheckBox_DscrLung = nullptr;
  QCheckBox* CheckBox5 = nullptr;
  QCheckBox* CheckBox_PV = nullptr;
  QCheckBox* CheckBox6 = nullptr;
  QCheckBox* CheckBox7 = nullptr;
  QButtonGroup* RadioGroup4 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QButtonGroup* RadioGroup5 = nullptr;
  QPushButton* Button_SalvaPar = nullptr;
  // "XML"
  QLabel* Panel_Xml = nullptr;
  QTreeView* JvTreeView1 = nullptr;
  QStandardItemModel* TreeModel = nullptr;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void Button_ImportaClick();
  void RefreshShownParts();
  void LoadXmlTreeView();
  QWidget* buildImportPage();
  QWidget* buildParametersPage();
  QWidget* buildXmlPage();
};

// Installs the window as the one RunDocumentImport shows (a new one at each call).
void InstallDocumentImportForm();

}  // namespace exchange
