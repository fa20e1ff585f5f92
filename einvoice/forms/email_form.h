#pragma once
// TFormEmail, "Posta Elettronica": the message (recipients, subject, text, attachments), the
// "Dati Account" page of the account in use and the "Parametri" page with the send history.
// A new window for every sending; it works on the session the logic prepared.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "einvoice/mail_sending.h"

namespace einvoice {

class TFormEmail : public QDialog {
  Q_OBJECT
 public:
  explicit TFormEmail(EmailSession& session, QWidget* parent = nullptr);

  void Button_InviaClick();         // "Invia"
  void Button_SaltaClick();         // "Salta"
  void Button_SalvaAccountClick();  // "Salva Dati Account"
  void Button_ModelliClick();       // "Modelli": a letter's text of the record as the message
  void CompleteClick(MailCompletion what);
  void RefreshAccountPage();
  void RefreshAttachments();
  void done(int result) override;  // every way of closing keeps the "Parametri" boxes

  QTabWidget* PageControl1 = nullptr;
  QLineEdit* Edit_A = nullptr;
  QLineEdit* Edit_Cc = nullptr;
  QLineEdit* Edit_Ccn = nullptr;
  QLineEdit* Edit_Oggetto = nullptr;
  QTextEdit* RichEdit_Testo = nullptr;
  QPlainTextEdit* Memo_Allegati = nullptr;
  QGroupBox* GroupBox_Allegati = nullptr;
  QGroupBox* GroupBox_TastiRapidi = nullptr;
  QPushButton* QuickButtons[5] = {};
  QToolButton* QuickSelectButtons[5] = {};  // "..." beside each: its mail-text file and name
  QPushButton* Button_Invia = nullptr;
  QPushButton* Button_Incolla = nullptr;
  QPushButton* Button_Salva = nullptr;
  QPushButton* Button_Salta = nullptr;
  QPushButton* Button_Default = nullptr;
  QPushButton* Button_Modelli = nullptr;  // shown for a mail written for a master record
  QPushButton* Button_Anteprima = nullptr;
  // These three follow "Anteprima": they work on the first attachment.
  QToolButton* Button_NomeAllegato = nullptr;
  QPushButton* Button_Svuota = nullptr;
  QPushButton* Button_CopiaAllegato = nullptr;
  QToolButton* Button_CartellaAllegati = nullptr;
  // "Dati Account"
  QCheckBox* CheckBox_Modifica = nullptr;
  QButtonGroup* SendWay = nullptr;
  QGroupBox* GroupBox_Account = nullptr;
  QGroupBox* GroupBox_Smtp = nullptr;
  QGroupBox* GroupBox_Imap = nullptr;
  QGroupBox* GroupBox_Mapi = nullptr;
  QComboBox* Combo_HostSmtp = nullptr;
  QComboBox* Combo_HostImap = nullptr;
  QLineEdit* Edit_Username = nullptr;
  QLineEdit* Edit_Password = nullptr;
  QLineEdit* Edit_Mail = nullptr;
  QLineEdit* Edit_Nome = nullptr;
  QComboBox* Combo_Domini = nullptr;
  QComboBox* Combo_SmtpSsl = nullptr;
  QComboBox* Combo_SmtpMode = nullptr;
  QComboBox* Combo_SmtpTls = nullptr;
  QComboBox* Combo_SmtpPort = nullptr;
  QComboBox* Combo_ImapPort = nullptr;
  QComboBox* Combo_ImapSsl = nullptr;
  QComboBox* Combo_ImapMode = nullptr;
  QComboBox* Combo_ImapTls = nullptr;
  QComboBox* Combo_MapiTipo = nullptr;
  QPushButton* Button_Visualizza = nullptr;
  QPushButton* Button_SalvaAccount = nullptr;
  QPushButton* Button_CopiaDati = nullptr;
  QPushButton* Button_IncollaDati = nullptr;
  QPushButton* Button_Ripristina = nullptr;
  // "Parametri"
  QSpinBox* SpinEdit_Anno = nullptr;
  QCheckBox* CheckBox_NomeAllegato = nullptr;
  QCheckBox* CheckBox_SecondaPec = nullptr;
  QCheckBox* CheckBox_Archivia = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildMailPage();
  QWidget* buildAccountPage();
  QWidget* buildParametersPage();
  void showAccount(const MailAccount& account);
  void showReadAccount(bool attachmentNameInSubject);
  MailAccount accountFromPage() const;
  void takeMessage();
  void pageChanged();
  void keepParameters();
  void showQuickTexts(QString quick);
  bool loadTexts(const QString& fileName);  // true when it gave a subject
  static bool ChooseTextsFile();            // "Leggere il testo da ...": the chosen file in core::FileDialogs()
  void chooseQuickText(QPushButton& key);
  void saveTexts(bool asDefault);
  EmailSession& session_;
};

// Installs the window behind ComposeEmail.
void InstallEmailForm();

}  // namespace einvoice
