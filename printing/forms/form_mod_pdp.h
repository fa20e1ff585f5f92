#pragma once
// "Modifica Parametri" (TFormModPdP): the print layout editor. One grid per section of the
// layout, the shapes' grid, and the pages "Dimensioni" (sheet, detail band, the commands on the
// whole layout), "Immagini" and "Preferenze". Created once and kept for the run; each editing
// starts from the file and "OK" hands the grids and pages back to the layout in memory.
#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "core/forms/widget_classes.h"
#include "printing/layout_editor.h"
#include "printing/layout_editor_commands.h"
#include "printing/pdp_layout.h"

namespace printing {

class EditorTabStyle;

class TFormModPdP : public QDialog {
 public:
  explicit TFormModPdP(QWidget* parent = nullptr);
  // Shows the layout in memory (LayoutEditor() grids, PdpLayout() values) modally; on "OK" the
  // pages and grids are stored back and true is returned.
  bool Edit(const LayoutEditRequest& request);
  // Everything Edit does before showing: caption, tabs of the use, the controls filled, the
  // field at the request's point selected.
  void Prepare(const LayoutEditRequest& request);
  // The window's controls from the editor state and the layout, and back.
  void FillFromModel();
  void StoreToModel();

  QTabWidget* PageControl1 = nullptr;
  std::array<QTableWidget*, kEditorTabCount> Grids{};
  std::array<QWidget*, kEditorTabCount> GridPages{};
  QWidget* TabDimensioni = nullptr;
  QWidget* TabImmagini = nullptr;
  QWidget* TabPreferenze = nullptr;

  // Row and cell commands.
  QPushButton* ButtonCarattere = nullptr;
  QPushButton* ButtonAllinea = nullptr;
  QPushButton* ButtonDisegno = nullptr;
  QPushButton* ButtonColore = nullptr;
  QPushButton* ButtonDuplica = nullptr;
  QPushButton* ButtonCancella = nullptr;
  QCheckBox* CheckBoxTaglia = nullptr;
  QPushButton* ButtonCopia = nullptr;
  QPushButton* ButtonAggiungi = nullptr;
  QPushButton* ButtonIncolla = nullptr;
  QPushButton* ButtonAdatta = nullptr;
  QPushButton* ButtonAttiva = nullptr;
  QPushButton* ButtonDisattiva = nullptr;
  QToolButton* ButtonPreset = nullptr;
  QPushButton* ButtonPosizioni = nullptr;
  QPushButton* ButtonDefault = nullptr;
  QPushButton* ButtonDescrizioni = nullptr;
  QCheckBox* CheckBoxSposta = nullptr;
  QCheckBox* CheckBoxIncollaNome = nullptr;
  QPushButton* ButtonImporta = nullptr;
  QPushButton* ButtonOk = nullptr;
  QPushButton* ButtonAnnulla = nullptr;
  QPushButton* ButtonHelp = nullptr;
  QPushButton* ButtonCalcolatrice = nullptr;
  QTextBrowser* HelpCostanti = nullptr;
  QTextBrowser* HelpNomi = nullptr;
  QLabel* LabelAnagrafica = nullptr;  // "Campi dell'anagrafica ... da stampare nel documento"

  // "Dimensioni": the sheet and the area and font commands.
  QLineEdit* EditAltezza = nullptr;
  QComboBox* ComboCampoAgg = nullptr;
  QCheckBox* CheckBoxRiquadri = nullptr;
  QCheckBox* CheckBoxRileva = nullptr;
  QLabel* LabelMinX = nullptr;
  QLabel* LabelMinY = nullptr;
  QLabel* LabelSegue = nullptr;
  QLineEdit* AreaDaX = nullptr;
  QLineEdit* AreaAX = nullptr;
  QLineEdit* AreaDaY = nullptr;
  QLineEdit* AreaAY = nullptr;
  QCheckBox* AreaX = nullptr;
  QCheckBox* AreaY = nullptr;
  QRadioButton* AreaTrasla = nullptr;
  QRadioButton* AreaRiduci = nullptr;
  QRadioButton* AreaAzzera = nullptr;
  QLabel* AreaLabelX = nullptr;
  QLabel* AreaLabelY = nullptr;
  QLineEdit* AreaAmountX = nullptr;
  QLineEdit* AreaAmountY = nullptr;
  QPushButton* AreaButton = nullptr;
  QLineEdit* FontName = nullptr;
  QPushButton* FontButton = nullptr;
  QRadioButton* FontTutti = nullptr;
  QRadioButton* FontDettaglio = nullptr;
  QPushButton* FontAssegna = nullptr;
  QLineEdit* SizePercent = nullptr;
  QRadioButton* SizeRiduci = nullptr;
  QRadioButton* SizeAumenta = nullptr;
  QPushButton* SizeButton = nullptr;
  QPushButton* ButtonCortesia = nullptr;
  QPushButton* ButtonCentra = nullptr;
  QPushButton* ButtonFineDettaglio = nullptr;
  QPushButton* ButtonPdf = nullptr;

  // "Immagini".
  std::array<QCheckBox*, kLayoutImages> ImageEnabled{};
  std::array<QLineEdit*, kLayoutImages> ImageFile{};
  std::array<QWidget*, kLayoutImages> ImageBoxes{};
  QCheckBox* CheckBoxPercorso = nullptr;
  QCheckBox* CheckBoxFotoClFor = nullptr;

  // "Preferenze".
  QLineEdit* EditDescrizione = nullptr;

  // Runs the command on the layout with the grids and pages stored first, then shows the result.
  void RunOnLayout(const std::function<void(PdpLayoutState&)>& command);
  void RunOnGrids(const std::function<void(LayoutEditorState&)>& command);
  // The grid cell as typed (program rows and columns).
  QString Cell(EditorTab tab, int row, int column) const;
  void SetCell(EditorTab tab, int row, int column, const QString& text);
  void SelectCell(EditorTab tab, int row, int column);
  int RowCountOf(EditorTab tab) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  QWidget* buildGridPage(EditorTab tab);
  QWidget* buildCommandBar();
  // The pages of values, each made for a scrolling area.
  QWidget* buildDimensionsPage();
  QWidget* buildPicturesPage();
  QWidget* buildPreferencesPage();
  void gridsToState();
  void stateToGrids();
  void fillPages();
  void storePages();
  void updateCommands();
  void updateAreaPanel();
  void updateDependentControls();
  void cellEntered(EditorTab tab, int row, int column);
  void cellDoubleClicked(EditorTab tab, int row, int column);
  void chooseFont();
  void chooseAlignment();
  void chooseColour();
  void chooseShapeKind();
  void pickFromTable(const QString& title, const QString& table, int column, const QString& columnTitle = {});
  void importClick();
  void browsePicture(int index);
  void fitColumns();
  void fitGridColumns(QTableWidget& grid) const;  // to the texts, without the edge
  // The tabs share the window's width while each gets more than 75 pixels of it, and stand side
  // by side with less room beside their captions where the window is narrow.
  void fitTabWidths();
  // Whole texts count in the columns' widths: a window of 1,200 pixels of its screen or more, or
  // as wide as its screen lets it be.
  bool wideEnoughForWholeTexts() const;
  // The constants' row printed for split-payment documents (as typed in "Preferenze") stands out.
  void markSplitPaymentRow();
  EditorTab currentGridTab(bool& isGrid) const;

  // How each control of the pages loads from and stores into the layout.
  struct Binding {
    std::function<void()> load, store;
  };
  struct Binder;
  std::vector<Binding> bindings_;
  LayoutEditRequest request_;
  bool filling_ = false;
  bool fitted_ = true;
  std::array<int, 4> loaded_{};
  QLineEdit* EditSplitRow = nullptr;
  int markedSplitRow_ = 0;
  bool wideFit_ = true;                 // the columns were fitted to whole texts (wideEnoughForWholeTexts)
  EditorTabStyle* tabStyle_ = nullptr;  // the tab bar's, owned by the window
};

// A push button with its hint, as the layout windows make them.
QPushButton* HintedButton(const QString& caption, const QString& hint, QWidget* parent);

// Installs the editor behind EditPdpLayout, created on first use and kept for the run.
void InstallLayoutEditorForm();

}  // namespace printing
