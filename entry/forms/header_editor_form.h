#pragma once
// TFormMfat1 ("Dati testata documento"): the header of the document being written or changed,
// shown from HeaderFields and written back through FieldsToHeader; its buttons end the showing
// with the exit codes the line editor's loop adds to its mode.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "entry/header_expense_captions.h"
#include "entry/header_fields.h"

namespace core {
class TypedDateEdit;
}

namespace entry {

class TFormMfat1 : public QDialog {
 public:
  explicit TFormMfat1(QWidget* parent = nullptr);

  // Copies the current header into the controls (HeaderToForm).
  void HeaderToForm(bool keepDestination);
  // Copies the controls back into the current header (FormToHeader).
  void FormToHeader(bool includeRecipient, bool warnYear);
  // What the controls show now.
  HeaderFields fields() const;
  // Ends the showing with an exit code (the buttons); the window's close gives -10.
  void finishWith(int exitCode);
  int exitCode() const { return exitCode_; }

  void CheckBox1Click();  // printed flag
  void CheckBox2Click();  // unloaded flag
  // Double click on a charge's caption: renamed for the editor, stored when it closes.
  void ExpenseCaptionDoubleClick(ExpenseCaption which);
  // Click on a category's caption: the category editor of that list, then the list again.
  void CategoryCaptionClick(int list);
  void NamesTableClick();                // the names table beside "Nome doc."
  void WorkTypeClick();                  // "Tipo"
  void WorkPhaseClick();                 // "Fase"
  void AnswerTableClick();               // "Tabella" and double click on the additional data
  void CashBookClick();                  // the cash-book cards
  void VatDoubleClick(QLineEdit* edit);  // a rate of the articles' VAT table
  // A header whose recipient code says "none to look for" changes its recipient at once.
  void ChangePartyWhenUnset();

  QLabel* Label1;
  QLineEdit* Edit1_NomeDoc;
  QLineEdit* Edit2;
  core::TypedDateEdit* DateTimePicker1;  // typed dates completed from the reference date
  QLabel* Label8;
  QGroupBox* RadioGroup1;
  QButtonGroup* TimingButtons;
  std::array<QRadioButton*, 4> TimingItems{};
  QCheckBox* CheckBox5_NcReso;
  QCheckBox* CheckBox_FtPa;
  QCheckBox* CheckBox_Sempl;
  QCheckBox* CheckBox_SpPy;
  QCheckBox* CheckBox_Iva;
  QGroupBox* GroupParty;
  QLineEdit *Edit3, *Edit4, *Edit5, *Edit21, *Edit22, *Edit6, *Edit23, *Edit_Piva, *Edit_CF;
  QCheckBox* CheckBox_Mod;  // "Modifica dati"
  QCheckBox* CheckBox_DatiAg;
  QCheckBox* CheckBox_DestM;
  QCheckBox* CheckBox4;  // "Nuovo"
  QPushButton* Button_Cambio;
  QPushButton* Button_Aggiorna;
  QPushButton* Button_Azz;
  QPushButton* Button_VisAna;   // "Visualizza Anagrafica"
  QPushButton* Button_NomeDef;  // "Assegna il nome di default al documento"
  QPushButton* Button_NumDef;   // "Assegna il numero di default al documento"
  QPushButton* Button_NomeTab;  // the table of the documents' names
  QGroupBox* GroupDestination;
  QLineEdit *Edit7, *Edit8, *Edit9;
  QPushButton* Button_DestCli;
  QPushButton* Button_DestTab;
  QPushButton* Button_DestPers;
  QLabel* Label_Pag_Trasf;
  QLineEdit *Edit_TpPag, *Edit_ImPag, *Edit_DtPag;
  QLineEdit *Edit30, *Edit13, *Edit14, *Edit15;
  QLineEdit *Edit16, *Edit17, *Edit18, *Edit19, *Edit20;
  QLabel *Label_Trasp, *Label_Varie, *Label_Bolli;  // captions from the stored expense labels
  QLabel *Label_Rit, *Label_Contr, *Label23_Esz;
  QPushButton* Button_RitAcc;  // the link "Ritenuta d'acconto" while withholding is not managed
  QLabel *Label_Cognome, *Label_Nome;
  QLineEdit *Edit28, *Edit28b, *Edit29_Contr, *Edit29_Esz, *Edit31;
  QComboBox* ComboBox_Contr;
  QLineEdit *Edit32a, *Edit32b;
  QPushButton *Button_Tipo, *Button_Fase;
  QLabel* Label12a;  // "Prov. Agente liquidata" when the phases mark the agent's commission
  QCheckBox* CheckBox_Fase;
  QLabel* Label_Fasi;
  std::array<QLabel*, 3> CategoryLabels{};
  std::array<QComboBox*, 3> CategoryCombos{};  // ComboBox1..ComboBox3
  QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox6;
  QCheckBox* CheckBox_Imp;  // "Aggiorna Impegnato"
  QPushButton* Button_Pn;   // cash-book cards
  QLabel *Label_c1, *Label_c2, *Label_c3;
  QLabel* Label18;
  QLabel* Label_Sconti;     // "Sconti %"
  QLabel* Label_ScontiAgg;  // the header discounts are added to those of the lines
  QGroupBox* GroupAdditional;
  QGroupBox* GroupWork;           // "Lavorazione e categorie"
  QLabel* Label_DocEl;            // ">>> Documento Elettronico"
  QCheckBox* CheckBox_VisDatiAg;  // "Visualizza dati aggiuntivi"
  QGroupBox* GroupPayment;
  QTableWidget* StringGrid1;
  QLabel* Label_nr;  // "N. " + the question of the current row
  QPushButton *Button_Tab, *Button_AggDati, *Button_Copia, *Button_Incolla, *Button_AzzDati, *Button_ModDom;
  QPushButton *Button_Salva, *Button_Continua, *Button_Dettaglio, *Button_Stampa, *Button_Annulla, *Button_Controlla,
      *BitBtn5;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show(const HeaderFields& f);
  void showRules(const HeaderFields& f);
  void showCashVatColour();  // the cash-basis VAT box is red while ticked
  void changed();
  void showCaptions();
  void showWorkPhaseLabel();
  void showRows(const std::vector<AdditionalRow>& rows);
  // The additional data changed by a button: shown again, the stamp-duty rule re-evaluated.
  void rowsChanged(const std::vector<AdditionalRow>& rows);
  // A withholding percentage the header cannot hold (above 100 %): its message, the focus back in
  // its edit, and true; false when both shown percentages are fine.
  bool refuseWithholdingPercent(QLineEdit* only = nullptr);
  bool labelsEditable_ = false;  // Button_ModDom
  HeaderFields shown_;
  int exitCode_ = -10;
  bool ready_ = false;
  QString positionName_;
  core::LoadedWindowPosition position_;
};

// The one header editor of the run, made on first use.
TFormMfat1& HeaderEditorForm();
// Installs the header editor and its dialogs (number, status, recipient by code).
void InstallHeaderEditorForms();

}  // namespace entry
