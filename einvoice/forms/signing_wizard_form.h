#pragma once
// TFormF23Xml: the signing and sending wizard's window, its three phase pages, the help panel
// and the bar of actions; it shows what RefreshWizard decides and calls the wizard's actions.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "einvoice/signing_wizard.h"

namespace einvoice {

class TFormF23Xml : public QDialog {
  Q_OBJECT
 public:
  explicit TFormF23Xml(SendWizard& wizard, QWidget* parent = nullptr);
  void Refresh();  // the refresh rule

  QTextBrowser* RichEdit_Info = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QLabel* Label_Documento2 = nullptr;
  QLabel* Label_Documento3 = nullptr;
  QLabel* Label_FileFirma = nullptr;
  QLineEdit* Edit_FileFirma = nullptr;
  QLineEdit* Edit_FileInvio = nullptr;
  QGroupBox* GroupBox_Doc2 = nullptr;
  QGroupBox* GroupBox_Doc3 = nullptr;
  QRadioButton* Radio_FirmaProgramma = nullptr;
  QRadioButton* Radio_FirmaLink = nullptr;
  QLineEdit* Edit_FirmaProgramma = nullptr;
  QLineEdit* Edit_FirmaLink = nullptr;
  QRadioButton* Radio_PecProgramma = nullptr;
  QRadioButton* Radio_PecLink = nullptr;
  QRadioButton* Radio_PecInterno = nullptr;
  QLineEdit* Edit_PecProgramma = nullptr;
  QLineEdit* Edit_PecLink = nullptr;
  QLineEdit* Edit_IndirizzoSdi = nullptr;
  QPushButton* Button_ParametriAcc = nullptr;
  QRadioButton* Radio_MarcaLink = nullptr;
  QLineEdit* Edit_MarcaLink = nullptr;
  QCheckBox* CheckBox_Modifica = nullptr;
  QPushButton* Button_Firma = nullptr;
  QPushButton* Button_Invia = nullptr;
  QPushButton* Button_Marca = nullptr;
  QPushButton* Button_Archivia = nullptr;
  QPushButton* Button_Inviato = nullptr;
  QPushButton* Button_Fase3 = nullptr;
  QPushButton* Button_Visualizza = nullptr;
  QPushButton* Button_Contabilizza = nullptr;
  QPushButton* Button_Cartella = nullptr;
  QPushButton* Button_Help = nullptr;

 private:
  QWidget* buildSignPage();
  QWidget* buildSendPage();
  QWidget* buildStampPage();
  QGroupBox* documentBox(QLabel*& caption, QLabel* fileLabel, QLineEdit*& field, const QString& hint);
  // "Il programma" with its path and selection button, "Il link" with its address.
  void toolChoice(QGridLayout* grid, QRadioButton*& program, QLineEdit*& programField, QRadioButton*& link,
                  QLineEdit*& linkField, const QString& browseTitle);
  void editButtons(QGridLayout* grid, int row);  // "Abilita modifiche" / "Salva modifiche"
  void takeSettings();
  QList<QPushButton*> editButtons_, saveButtons_;
  QList<QPushButton*> browseButtons_;
  SendWizard& w_;
};

void InstallSigningWizardForm();

}  // namespace einvoice
