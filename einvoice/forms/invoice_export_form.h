#pragma once
// TFormExpComm: the e-invoice files of the listed invoices exported for the accountant, or
// zipped for the exchange system.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "einvoice/invoice_export.h"

namespace einvoice {

class TFormExpComm : public QDialog {
  Q_OBJECT
 public:
  TFormExpComm(const AccountantExportOptions& options, const QList<ExportDocument>& documents,
               QWidget* parent = nullptr);
  AccountantExportOptions Options() const;
  QList<ExportDocument> Documents() const;
  void Refresh();
  // Stores the settings of the current mode.
  void SaveSettings() const;

  QGroupBox* Group_Cartella = nullptr;
  QLineEdit* Edit_Cartella = nullptr;
  QListWidget* CheckList_Doc = nullptr;
  QLabel* Label_Conteggio = nullptr;
  QCheckBox* CheckBox_NuovaCartella = nullptr;
  QLabel* Label_Nome = nullptr;
  QLineEdit* Edit_Nome = nullptr;
  QGroupBox* Group_Prefisso = nullptr;
  QRadioButton* Radio_PrefissoNo = nullptr;
  QRadioButton* Radio_PrefissoSi = nullptr;
  QCheckBox* CheckBox_Zip = nullptr;
  QCheckBox* CheckBox_Mail = nullptr;
  QLabel* Label_Mail = nullptr;
  QLineEdit* Edit_Mail = nullptr;
  QCheckBox* CheckBox_Gruppi = nullptr;
  QSpinBox* SpinEdit_Gruppo = nullptr;
  QLabel* Label_Fatture = nullptr;
  QPushButton* Button_Esporta = nullptr;

 private:
  AccountantExportOptions options_;
  QList<ExportDocument> documents_;
};

}  // namespace einvoice
