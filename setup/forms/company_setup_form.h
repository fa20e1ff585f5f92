#pragma once
// TFormSysAzi "Dati globali relativi all'attività che si vuole gestire": the company's heading
// lines, kind of business, e-invoice sender data, program parameters, logos and menu style.
#include <QDialog>
#include <QImage>
#include <QList>
#include <array>
#include <utility>

#include "core/forms/widget_classes.h"
#include "core/globals.h"
#include "setup/company_list.h"
#include "setup/company_setup.h"

namespace setup {

class TFormSysAzi : public QDialog {
  Q_OBJECT
 public:
  TFormSysAzi(CompanySetupOptions options, bool activityPage, QWidget* parent = nullptr);

  void OkClick();
  // The checks made when a field is left.
  void LeaveFiscalField(QLineEdit* edit);
  void LeaveNationField(QLineEdit* edit);
  // Logos: "Leggi e Importa" with a chosen file, "Incolla" from the clipboard, "Nessuno".
  void ImportLogo(LogoKind kind);
  void PasteLogo(LogoKind kind);
  void ClearLogo(LogoKind kind);
  void FillActivityList();
  void GoToPage(int direction);  // -1 "&Indietro", +1 "&Avanti"

  QTabWidget* PageControl = nullptr;
  std::array<QLineEdit*, 8> HeadingEdits{};
  // Activity page.
  QRadioButton* RadioButton_Abbigl = nullptr;
  QRadioButton* RadioButton_Alim = nullptr;
  QRadioButton* RadioButton_Conc = nullptr;
  QRadioButton* RadioButton_Gdo = nullptr;
  QRadioButton* RadioButton_Studio = nullptr;
  QRadioButton* RadioButton_Conai = nullptr;
  QRadioButton* RadioButton_Altro = nullptr;
  QRadioButton* RadioButton_Nessuno = nullptr;
  QGroupBox* Group_Attivita = nullptr;
  QListWidget* List_Attivita = nullptr;
  QLineEdit* Edit_Cerca = nullptr;
  QPushButton* Button_Nessuna = nullptr;
  QCheckBox* CheckBox_Scegli = nullptr;
  // Sender page.
  QLineEdit *Ed_IT1 = nullptr, *Ed_Piva1 = nullptr, *Ed_Tel1 = nullptr, *Ed_Email1 = nullptr;
  QComboBox* Cb_FormTr1 = nullptr;
  QPushButton* Button_Altri = nullptr;
  QLineEdit *Ed_IT2 = nullptr, *Ed_Piva2 = nullptr, *Ed_CodFisc2 = nullptr, *Ed_RagSoc2 = nullptr, *Ed_Nome2 = nullptr,
            *Ed_Cogn2 = nullptr, *Ed_Tit2 = nullptr, *Ed_Eori2 = nullptr, *Ed_Albo2 = nullptr, *Ed_ProvAlbo2 = nullptr,
            *Ed_NumAlbo2 = nullptr, *Ed_DataAlbo2 = nullptr, *Ed_Ind2 = nullptr, *Ed_NumCiv2 = nullptr,
            *Ed_Cap2 = nullptr, *Ed_Cit2 = nullptr, *Ed_Prov2 = nullptr, *Ed_Naz2 = nullptr, *Ed_Tel2 = nullptr,
            *Ed_Fax2 = nullptr, *Ed_Email2 = nullptr, *Ed_RifAmm2 = nullptr;
  QLineEdit *Ed_IndNr2 = nullptr, *Ed_NumCivNr2 = nullptr, *Ed_CapNr2 = nullptr, *Ed_CitNr2 = nullptr,
            *Ed_ProvNr2 = nullptr, *Ed_NazNr2 = nullptr;
  QLineEdit *Ed_UffRea2 = nullptr, *Ed_NumRea2 = nullptr, *Ed_CapRea2 = nullptr;
  QLineEdit *Ed_IT3 = nullptr, *Ed_Piva3 = nullptr, *Ed_CodFisc3 = nullptr, *Ed_RagSoc3 = nullptr, *Ed_Nome3 = nullptr,
            *Ed_Cogn3 = nullptr, *Ed_Tit3 = nullptr, *Ed_Eori3 = nullptr;
  QComboBox *Cb_RegFis2 = nullptr, *Cb_SocRea2 = nullptr, *Cb_LiqRea2 = nullptr;
  QCheckBox *CheckBox_Fis2 = nullptr, *CheckBox_Fis3 = nullptr, *CheckBox_VisDatAna = nullptr,
            *CheckBox_VisDatAgg = nullptr, *CheckBox_NonRes_121 = nullptr, *CheckBox_IscrRea_124 = nullptr,
            *CheckBox_RapprIt_13 = nullptr;
  // Program parameters page.
  QRadioButton *RadioButton_c1N = nullptr, *RadioButton_c1 = nullptr, *RadioButton_c2N = nullptr,
               *RadioButton_c2 = nullptr;
  QCheckBox *CheckBox_Qimp = nullptr, *CheckBox3 = nullptr, *CheckBox_db = nullptr, *CheckBox_3D = nullptr;
  QComboBox* RadioGroup_Dim = nullptr;
  QList<QRadioButton*> RadioGroup_MinMax;
  // Logo and menu pages.
  std::array<QLabel*, 2> LogoPictures{};
  QCheckBox *CheckBox_Orizz = nullptr, *CheckBox_Vert = nullptr;
  QLabel* MenuPreview = nullptr;
  // Companies page (setup/forms/company_list_page_form.h), its controls under their names.
  QTableWidget* StringGrid1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox2c = nullptr;
  QLabel* Label_NonAttiva = nullptr;
  CompanyListPage Companies;
  // Help panel.
  QTextBrowser* HelpPanel = nullptr;
  QCheckBox* CheckBox27 = nullptr;

  bool LogoPending(LogoKind kind) const { return logoPending_[int(kind)]; }
  bool MenuPreviewPending() const { return menuPreviewPending_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* UserDataPage();
  QWidget* ActivityPage();
  QWidget* SenderPage();
  QWidget* ParametersPage();
  QWidget* LogoPage();
  QWidget* MenuPage();
  QWidget* CompaniesPage();
  void FillControls();
  void StoreControls();
  void LayoutSenderBlocks();
  void RefreshMenuPreview();
  void ShowPageHelp(int index);
  void OpenPanelHelp();  // the panel's help in the viewer (double click, Button_Ingr)
  void SetLogo(LogoKind kind, const QImage& picture);
  ActivityChoice Choice() const;
  // The radio of each choice, in the page's order.
  std::array<std::pair<QRadioButton*, ActivityChoice>, 8> ChoiceRadios() const;
  // The activity page on the company's kept activity (its listed one under "Altro ...").
  void ShowCompanyActivity();

  struct TextField {
    QString core::Globals::*field;
    QLineEdit* edit;
  };
  QList<TextField> textFields_;
  QList<QWidget*> personalBlock_, extraBlock_, establishmentBlock_, reaBlock_, representativeBlock_, transmitterExtra_;
  QList<QWidget*> sellerCompanyName_, sellerPersonName_, representativeCompanyName_, representativePersonName_;
  std::array<QImage, 2> logos_;
  std::array<bool, 2> logoPending_{false, false};
  bool menuPreviewPending_ = true;  // the menu preview is still to be read when its page shows
  CompanySetupOptions options_;
  bool activityPage_ = false;
  bool transmitterExtraShown_ = false;
  QString helpFile_;  // the help text the panel shows
  int senderIndex_ = -1, activityIndex_ = -1, companiesIndex_ = -1;
};

}  // namespace setup
