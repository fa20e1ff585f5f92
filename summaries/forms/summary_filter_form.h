#pragma once
// TFormRiepDt, the summary filter: period, series, states, search values, work phases, the
// special summaries and the detail tab, the default period of the collections summary and the
// stored configurations.
#include <QDialog>
#include <QGroupBox>
#include <array>
#include <functional>

#include "core/forms/widget_classes.h"
#include "documents/document_parameters_state.h"
#include "summaries/summary_filter.h"
#include "summaries/summary_filter_file.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace summaries {

// A three-item radio group "tutti", "Si", "No": its item index is the tri-state value.
class TriStateGroup : public QGroupBox {
 public:
  explicit TriStateGroup(const QString& title);
  int index() const;
  void setIndex(int i);
  std::function<void()> changed;

 private:
  QButtonGroup* group_;
};

class TFormRiepDt : public QDialog, public SummaryFilterDialog {
 public:
  TFormRiepDt();
  // On the scope's kind and year; the editing session is neither read nor changed.
  bool runFor(const SummaryScope& scope, SummaryFilter& filter, SummaryMode mode) override;
  // The opening steps for the mode on the scope's kind, from the scope's year (the dialog is not
  // shown).
  void prepare(const SummaryScope& scope, SummaryMode mode);
  // The dialog's own kind, year and series, as the user has set them.
  SummaryScope scope() const { return {kind_, year_, series_}; }
  // The closing steps; with ok as "OK" the filter is filled and the answer given.
  bool finish(bool ok, SummaryFilter& filter);

  // The controls' state as the configuration files keep it, and its application.
  SummaryFilterControls controls() const;
  void applyControls(const SummaryFilterControls& c);
  // The number range of the dialog's year, kind and series.
  void InitDocumentNumberRange();
  // Visibility and enabling of the controls; the period and detail controls.
  void UpdateVisibility();
  void UpdatePeriodControls();
  void UpdateDetailTab();
  // The search checks made to agree with the texts.
  void MatchChecksToTexts();
  // The table of the table button of list `which` (0 first, 1 second), without opening it.
  SearchTable searchTableOf(int which) const;

  // Period.
  QRadioButton* Tutti;
  QRadioButton* DaNumero;
  QRadioButton* DaData;
  QLabel* AnnoLabel;
  QSpinBox* Anno;
  QLineEdit* NumeroDa;
  QLabel* NumeroALabel;
  QLineEdit* NumeroA;
  QToolButton* Uno;                      // puts 1 into "da N."
  std::array<QToolButton*, 6> Ultimi{};  // " 1 ", " 10 ", " 30 ", " 100 ", " 300 ", " 1000 "
  core::TypedDateEdit* Data1;
  QLabel* DataALabel;
  core::TypedDateEdit* Data2;
  QComboBox* Periodo;
  QToolButton* OggiGiorno;
  QToolButton* OggiMese;
  QToolButton* OggiAnno;
  QToolButton* Meno1;
  QToolButton* Piu1;
  // Series.
  QCheckBox* PiuBollettari;
  QGroupBox* Bollettario;
  QGroupBox* DaiBollettari;
  QListWidget* ListaBollettari;
  QPushButton* TuttiBollettari;
  // States.
  TriStateGroup* Stato;
  TriStateGroup* Incassati;
  TriStateGroup* Scaricati;
  TriStateGroup* Stampati;
  TriStateGroup* CreatiPdf;
  TriStateGroup* InviatiMail;
  TriStateGroup* InviatiPec;
  TriStateGroup* FattureElettroniche;
  TriStateGroup* NoteCredito;
  TriStateGroup* FasiConcluse;
  QCheckBox* ConsentiModifica;
  // Search.
  QGroupBox* Ricerca;
  QCheckBox* CheContengono;
  QComboBox* Campi1;
  QComboBox* Valore1;
  QToolButton* Tabella1;
  QCheckBox* Esattamente;
  QCheckBox* ESu;
  QComboBox* Campi2;
  QComboBox* Valore2;
  QToolButton* Tabella2;
  QPushButton* CercaParte;
  QCheckBox* DelCliente;
  QLabel* ParteLabel;
  QCheckBox* Fase;
  QLineEdit* TipoLav;
  QToolButton* TipoLavButton;
  QLabel* TipoLavLabel;
  QLineEdit* NumFase;
  QToolButton* NumFaseButton;
  QLabel* NumFaseLabel;
  // Bar and options.
  QPushButton* SalvaDefault;
  QCheckBox* Blocca;
  QCheckBox* PiuRicerche;
  QCheckBox* MostraAltri;
  QTabWidget* Pagine;
  QWidget* AltriFiltri;
  QWidget* FiltriDettaglio;
  // Special summaries and collection dates.
  QGroupBox* RiepiloghiParticolari;
  QCheckBox* Dettaglio;
  QCheckBox* PerCategoria;
  QCheckBox* Margine;
  QCheckBox* SoloConai;
  QRadioButton* Esenti;
  QRadioButton* NonEsenti;
  QRadioButton* ConaiTutti;
  QCheckBox* Iva;
  QCheckBox* Altri;
  QRadioButton* IncassatiData;
  QRadioButton* NonIncassatiData;
  QLabel* NelPeriodo;
  core::TypedDateEdit* Incasso1;
  QLabel* IncassoALabel;
  core::TypedDateEdit* Incasso2;
  // Detail tab: code, description, recipient lines.
  struct DetailLine {
    QCheckBox* check;
    QCheckBox* starts;
    QCheckBox* contains;
    QLineEdit* value;
    QToolButton* button;
  };
  std::array<DetailLine, 3> Linee{};
  QCheckBox* Raggruppa;
  QCheckBox* ParteCodice;
  QSpinBox* Lunghezza;
  QLabel* LunghezzaLabel;
  QCheckBox* CampiAggiuntivi;
  QCheckBox* SoloColonne;
  QCheckBox* SoloRighe;
  QCheckBox* Sommare;
  QGroupBox* Importo;
  QButtonGroup* ImportoScelta;
  // Bottom bar.
  QPushButton* OK;
  QPushButton* Annulla;
  QPushButton* Help;
  QToolButton* Memorizza;
  QToolButton* Carica;

  int lastNumber() const { return lastNumber_; }
  int partyCode() const { return partyCode_; }

  void BollettarioClick();
  void PiuBollettariClick();
  void TuttiBollettariClick();
  // The check list while "Utilizza più bollettari" is ticked, the radio group while it is not.
  void UpdateSeriesControls();
  void UltimiClick(int button);
  void StepClick(int delta);
  void PeriodoChange();
  void TabellaClick(int which);
  void CercaParteClick();
  void SalvaDefaultClick();
  void MemorizzaClick();
  void CaricaClick();
  void AnnoChange();
  void PhaseBoxExit(QLineEdit* box);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMainPanel(QWidget* panel);
  QWidget* buildOtherFilters();
  QWidget* buildDetailTab();
  void fillSeries();
  void fillFieldLists();
  void refreshQuestionCaptions();
  void setStepUnit(DateStepUnit unit);
  void applyModeStart(bool collectedAndUnloadedOnly);
  void showDetailOptions();
  void storeDetailOptions();
  void refreshPhaseLabels();
  int seriesRadioIndex() const;
  void setSeriesRadioIndex(int index);
  QString seriesMask() const;
  ShownControls shownControls() const;
  // The value tables the filter offers (its "..." buttons) are shown to be changed only to a user
  // who may change what the summary lists.
  bool tablesReadOnly() const;

  SummaryMode mode_ = SummaryMode::Summary;
  int kind_ = 1;
  int year_ = 0;
  int series_ = 0;
  // The parameters of the kind and series, read with the number range.
  documents::DocumentParameters params_;
  int lastNumber_ = 0;
  int partyCode_ = -1;
  bool allSeries_ = false;
  bool updating_ = false;
  int rangeYear_ = -1, rangeKind_ = -1, rangeSeries_ = -1;
  QString helpPage_;
};

void InstallSummaryFilterForm();

}  // namespace summaries
