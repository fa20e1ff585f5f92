#pragma once
// The articles summary window TFormRpOrdn ("Riepilogo Articoli" / "Merce da Ordinare"): the
// table of the article lines grouped by article, the options, and the creation of supplier
// orders or article lists from the quantities to order.
#include <QDialog>

#include "core/forms/widget_classes.h"
#include "summaries/articles_summary.h"

namespace core {
class TextRowsModel;
}

namespace summaries {

class TFormRpOrdn : public QDialog {
 public:
  TFormRpOrdn();
  ~TFormRpOrdn() override;
  // Lays out and fills the table for the documents, without showing the window.
  // The documents of the scope's kind (its parameters read from the files of its series), the
  // supplier orders of its year.
  void prepare(const SummaryScope& scope, const documents::DocumentIndexNode* documents, const DocumentMatch& matches);
  // The kept states stored.
  void storeOptions();
  const ArticlesSummaryTable& table() const { return table_; }

  QTableView* JvSg;  // over the table's rows
  QGroupBox* GroupBox_Par;
  QCheckBox* CheckBox_Mag;
  QCheckBox* CheckBox1_MenoQtaArr;
  QCheckBox* CheckBox_AggScMin;
  QLabel* Label_Molt;
  QLineEdit* Edit1;
  QCheckBox* CheckBox2_TutteQta;
  QCheckBox* CheckBox_SoloTot;
  QCheckBox* CheckBox_ArtOrd;
  QGroupBox* RadioGroup1;
  QRadioButton* Radio_Liste;
  QRadioButton* Radio_Ordini;
  QCheckBox* CheckBox_DivFor;
  QCheckBox* CheckBox_auto;
  QCheckBox* CheckBox_Evaso;
  QGroupBox* GroupBox_OrdFor;
  core::TypedDateEdit* DateEdit_Ord;
  QLabel* Label_Boll;
  QComboBox* ComboBox_Boll;
  QLabel* Label_NumIni;
  QPushButton* Button_Ricalcola;
  QPushButton* Button_Ordina;
  QPushButton* Button_Articolo;
  QToolButton* Button_Trova;
  QToolButton* Button_TrovaAncora;
  QPushButton* Button_Stampa;
  QPushButton* Button_Crea;
  QToolButton* Button_Help;
  QPushButton* Button_Chiudi;

  void RicalcolaClick();
  void OrdinaClick();
  void ArticoloClick();
  void TrovaClick(bool ask);
  void StampaClick();
  void CreaClick();
  void OptionClick();

 private:
  ArticlesSummaryOptions optionsShown() const;
  void showOptions(const ArticlesSummaryOptions& options);
  void applyRules();
  void fillGrid();
  void refreshArticleButton();
  core::TextRowsModel* rows_ = nullptr;
  int kind_ = 3;
  int year_ = 0;  // the summary's: the supplier orders' files
  ArticlesSummaryOffer offer_;
  ArticlesSummaryTable table_;
  const documents::DocumentIndexNode* documents_ = nullptr;
  DocumentMatch matches_;
  bool applying_ = false;
};

void InstallArticlesSummaryForm();

}  // namespace summaries
