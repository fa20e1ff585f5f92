#pragma once
// TFormPnMqta "Visualizza i movimenti relativi alla Quantità Attuale" and TFormPnMric "Prima Nota
// Magazzino - Ricerca": one window over the two movement lists. Page "Seleziona" (period, kinds,
// number range, three text filters, grouping, the grid and its tools), the totals page and the
// page "Stampa". The logic is warehouse/movement_lists.h and movement_list_settings.h.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "warehouse/movement_list_settings.h"

namespace core {
class TextRowsModel;
}

namespace warehouse {

class MovementListForm : public QDialog {
  Q_OBJECT
 public:
  MovementListForm(MovementList list, const QString& articleCode, const QString& partyName, bool useDefaultInterval,
                   QWidget* parent = nullptr);
  ~MovementListForm() override;

  void RicercaClick();
  void ModificaClick();  // "Modifica Mov." / "Modifica Reg."
  void OrdinaClick();
  void CopiaClick();  // journal search: the rows into an article list file
  void StampaClick();
  void MemorizzaClick();
  void CaricaClick();
  void ApplyPeriodChoice();
  MovementListSettings Collect() const;
  void ShowSettings(const MovementListSettings& s);
  const MovementListResult& listResult() const { return result_; }
  QString totalsLabel(const QString& key) const;  // the text of a label of the totals page
  QString FormName() const;                       // "FormPnMqta" / "FormPnMric": its kept place and widths
  QString ConfigurationKind() const;              // the extension of its stored configurations

  QTabWidget* PageControl1;
  core::TypedDateEdit* DateTimePicker1;  // "da data"
  core::TypedDateEdit* DateTimePicker2;  // " a "
  QComboBox* ComboBox_Periodo;
  QLabel* Label_Giorno;
  QLabel* Label_Mese;
  QLabel* Label_Anno;
  QPushButton* Button_InizioAnno;
  QPushButton* Button_Uguale;
  QPushButton* Button_Default;  // journal search only
  QCheckBox* CheckBox_DaNum;
  QSpinBox* SpinEdit_Da;
  QSpinBox* SpinEdit_A;
  struct KindGroup {
    QGroupBox* box;
    QCheckBox* all;
    QList<std::pair<int, QCheckBox*>> kinds;
  };
  QList<KindGroup> KindGroups;
  struct FilterRow {
    QCheckBox* active;
    QComboBox* column;
    QLineEdit* text;
    QCheckBox* starts;
    QCheckBox* contains;
    QCheckBox* negate;
    QPushButton* pick;
  };
  std::array<FilterRow, 3> Filters;
  QGroupBox* RadioGroup_Sel;
  QButtonGroup* PartyButtons;
  QCheckBox* CheckBox_Raggr;
  QComboBox* ComboBox_Raggr;
  QCheckBox* CheckBox_Separa;
  QCheckBox* CheckBox_Elenca;
  QCheckBox* CheckBox_Saldi;
  QCheckBox* CheckBox_NonZero;  // journal search only
  QCheckBox* CheckBox_Iva;      // journal search only
  QPushButton* Button_Ricerca;
  QPushButton* Button_Modifica;
  QPushButton* Button_Copia;  // journal search only
  QPushButton* Button_Ordina;
  QPushButton* Button_Trova;
  QPushButton* Button_Continua;
  QPushButton* Button_Calc;
  QPushButton* Button_Memorizza;
  QPushButton* Button_Carica;
  QPushButton* Button_Help;
  QPushButton* Button_Chiudi;
  QLabel* Label_Result;
  QTableView* Grid;          // over the search's rows (core::TextRowsModel)
  QTextBrowser* HelpPanel;   // journal search: "Fare doppio clic per ingrandire l'Help"
  QCheckBox* CheckBox_Help;  // journal search: the help panel's switch
  QLabel* Label_Analisi1;
  QLabel* Label_Analisi2;
  QCheckBox* CheckBox_Intervallo;
  QListWidget* CheckList_Stampa;
  QSpinBox* SpinEdit_Font;
  QCheckBox* CheckBox_Prime;
  QSpinBox* SpinEdit_Righe;
  QCheckBox* CheckBox_Tot1;  // "Stampare i Totali" / "Quantità"
  QCheckBox* CheckBox_Tot2;  // "Stampare la Quantità Media Scaricata" / "Importi"
  QCheckBox* CheckBox_Tot3;  // "Utile" (journal search)
  QCheckBox* CheckBox_Col;   // "Colonne: importo, costo e utile" (journal search)
  QPushButton* Button_Stampa;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildSelectionPage();
  QWidget* BuildTotalsPage();
  QWidget* BuildPrintPage();
  void RefreshShown();
  void FitColumns();  // to the texts of the first rows, the columns in view ending at the edge
  void ShowTotals();
  void RefreshEditButton();
  void ShowHelpPanel(bool on);
  void Pick(int filter);
  MovementList list_;
  MovementListResult result_;
  core::TextRowsModel* rows_ = nullptr;
  bool grouped_ = false;
  bool widthsLoaded_ = false;
  QList<std::pair<QString, QLabel*>> totalsLabels_;
  QList<std::pair<QString, QList<QWidget*>>> productionRows_;
};

class TFormPnMqta : public MovementListForm {
  Q_OBJECT
 public:
  TFormPnMqta(const QString& articleCode, const QString& partyName, bool useDefaultInterval, QWidget* parent = nullptr)
      : MovementListForm(MovementList::StockQuantity, articleCode, partyName, useDefaultInterval, parent) {}
};

class TFormPnMric : public MovementListForm {
  Q_OBJECT
 public:
  TFormPnMric(const QString& articleCode, const QString& partyName, bool useDefaultInterval, QWidget* parent = nullptr)
      : MovementListForm(MovementList::Journal, articleCode, partyName, useDefaultInterval, parent) {}
};

void InstallMovementListForms();

}  // namespace warehouse
