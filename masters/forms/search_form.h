#pragma once
// TFormRicer, "Ricerca": the modal dialog in which the user builds a search of up to three
// terms, runs it, looks at the result in the grid and confirms a choice. Created once and
// reused by every search entry; it only drives the search logic.
#include <QDialog>
#include <array>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "masters/search_dialog.h"
#include "storage/archive_types.h"

namespace masters {

class TResultsGrid;
class TFrameVsFt;

class TFormRicer : public QDialog, public SearchDialog {
  Q_OBJECT
 public:
  explicit TFormRicer(QWidget* parent = nullptr);
  ~TFormRicer() override;

  // SearchDialog
  void prepareWindow() override;
  void runModal() override;
  void refreshControls() override;
  void refreshGrid() override;
  void closeDialog() override;
  int textWidth(const QString& text) const override;
  int titleWidth(const QString& text) const override;
  std::function<int(const QString&)> cellWidthMeasure() const override;
  int gridClientWidth() const override;
  int gridClientHeight() const override;

  struct TermRow {
    QComboBox* field = nullptr;      // ComboBox3_campo...
    QComboBox* condition = nullptr;  // ComboBox1_condz...
    QComboBox* value = nullptr;      // ComboBox2_sRic...
    QToolButton* table = nullptr;    // SpeedButton2...
  };
  std::array<TermRow, 3> terms;
  QPushButton *Button_and, *Button_and3, *Label_tutti;
  QLabel *Label1, *Label2, *Label7, *Label8, *Label3, *Label5, *Label4, *Label6, *Label_Tempo, *Label_Pos;
  QGroupBox *RadioGroup_gia, *RadioGroup1_Attv, *GroupBox2;
  std::array<QRadioButton*, 2> stockButtons{};
  std::array<QRadioButton*, 3> activeButtons{};
  QPushButton *BitBtn1, *BitBtn2, *BitBtn9, *Button_RicAll, *Button_Inc, *Button_IncVai, *Button_RicGruppi,
      *Button_disb, *Button_RicRapida;
  QPushButton *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn7, *SpeedButton1, *SpeedButton3, *Button_trovE, *Button_succE,
      *Button_OptCol, *Button_Ord, *JvXPButton1, *JvXPButton2, *BitBtn6,
      *SpeedButton6;  // the bill-of-materials explosion tree
  QCheckBox *CheckBox1, *CheckBox_RicA1, *CheckBox_Blocca, *CheckBox_VisFoto, *CheckBox_VisColr, *CheckBox3,
      *CheckBox_RicCat, *CheckBox_dpl, *CheckBox2, *CheckBox_Otmz, *CheckBox_VisArtCmp, *CheckBox4;
  QPushButton *BitBtn_Prec, *BitBtn_Succ, *Button_SavConf, *Button_LegConf, *Button_DefConf, *Button_InsFoto,
      *Button_ExpFoto;
  QTabWidget* PageControl1;
  TResultsGrid* DrawGrid1;
  QWidget* Panel_VisFoto;
  TFrameVsFt* FrameVsFt1;
  QMenuBar* MainMenu1;
  // Menu items whose state follows the buttons.
  QAction *Selezionaunosolo1, *Cercasuglielementiintabella1, *Sceglituttiglielementiintabella1,
      *Scegliglielementiselezionati1, *MostraPrecedenteRicerca1, *MostraRicercaSuccessiva1, *Ordinairisultati1,
      *VisualizzaFoto1, *RicercaperGruppi1, *abellaassociataalcampo1, *Analisidaticampo1, *Creatabellaassalcampo1;

 public Q_SLOTS:
  void BitBtn1Click();  // "Ricerca su archivio"
  void BitBtn2Click();  // "Ricerca su tabella"
  void BitBtn9Click();  // "Vis. tutti"
  void Button_RicAllClick();
  void Button_IncClick();
  void Button_IncVaiClick();
  void Button_andClick();
  void Button_and3Click();
  void BitBtn3Click();
  void BitBtn5Click();
  void BitBtn7Click();
  void SpeedButton1Click();
  void SpeedButton3Click();
  void SpeedButton6Click();
  void Button_OrdClick();
  void Button_OptColClick();
  void Button_trovEClick();
  void Button_succEClick();
  void Larghezzacolonnedidefault2Click();
  void Analisidaticampo1Click();
  void Creatabellaassalcampo1Click();
  void Copia1Click();
  void Button_RicGruppiClick();
  void Button_disbClick();
  void Button_RicRapidaClick();
  void BitBtn6Click();  // "Catalogo"
  void BitBtn_PrecClick();
  void BitBtn_SuccClick();
  void Button_SavConfClick();
  void Button_LegConfClick();
  void Button_DefConfClick();
  void Button_InsFotoClick();
  void Button_ExpFotoClick();
  void VisualizzaFoto1Click();
  void AssegnavaloreDatoattivo1Click();
  void RicercaquestoDato1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // A click on "valore" (Label7) refreshes the states of the terms.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  core::LoadedWindowPosition place_;  // the size and place read by the last entry
  void buildTermRow(int term, QGridLayout* layout, int row);
  void readControls();
  void onChooserChanged();
  void afterSearchCommand();
  void afterMarks();
  void refreshFieldChoosers();
  void updatePosLabel();
  void layOutBeforeShowing() const;
  void buildMenus();
  void refreshMenuStates();
  void layOutPhotoPanel();
  void placePhotoPanel();
  void showRowPhoto();
  void assignActiveCell(bool withValue);
  bool updating_ = false;
  int fullPanelHeight_ = 0;
  QWidget* Panel_ric = nullptr;
};

// The one search form of the program, created on first use and installed for the entries.
TFormRicer* SearchForm();
// Opens the search over an archive (multiple choice and "Nuovo" offered); true when confirmed.
bool OpenArchiveSearch(storage::PArchivio archive);

}  // namespace masters
