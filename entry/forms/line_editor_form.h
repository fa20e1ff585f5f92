#pragma once
// TFormMfat3 ("Dati dettaglio documento"): the line editor. Its grid shows the editor's lines
// model (entry/line_editor_grid.h); what each control shows, whether it is visible or enabled
// and its caption come from the set-up (entry/line_editor_setup.h), applied by control name.
// Created once and kept for the run.
#include <QDialog>
#include <QSet>
#include <QStringList>
#include <array>
#include <optional>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "entry/line_editor.h"
#include "entry/line_editor_columns.h"
#include "entry/line_editor_setup.h"
#include "entry/long_description_lines.h"
#include "entry/purchase_posting.h"

class QAbstractButton;
class QTimer;

namespace masters {
class TFrameVsFt;
}

namespace entry {

class TFrameDatPnco;
class TotalsLockGroup;

class TFormMfat3 : public QDialog {
 public:
  explicit TFormMfat3(QWidget* parent = nullptr);

  // The prepared document into the controls: states by name, headings, widths, totals, roundings.
  void ShowPreparedDocument();
  // The set-up's control states applied to the widgets, menu items and pages of those names.
  void ApplyControlStates();
  // The line editor's side help n into RichEdit1p (-1 reloads the last page).
  void ShowEditorHelp(int n);
  // The four category combos from the row's category cells.
  void ShowRowCategories(int row);
  // The running totals into the "Totali" page.
  void ShowTotals();
  // "Riporta l'Imposta:" with its choice and "memorizza" as the deadline code asks.
  void ShowVatSplitChoice();
  // "Calcola" as the deadline code and the instalment calculation ask.
  void ShowInstalmentButton();
  // The totals as the "Totali" page shows them (for the proof print).
  ProofTotals ShownTotals() const;
  // Ends the showing: the close code, with what the command asks of the editing cycle.
  void CloseLineEditor(const LineEditorClose& closing);
  int closeCode() const { return closing_.code; }
  const LineEditorClose& closing() const { return closing_; }
  // The showing ends: the pending edits are recomputed and the window lets go of the lines.
  void done(int result) override;
  // Esc: the window closes as "Annulla" closes it (the loop then asks about unsaved changes).
  void reject() override;
  // The page shown (kPageTotals ...).
  int ShownPage() const;
  // "Scadenze" in front, its grid focused: the instalments to correct.
  void ShowDeadlinesPage();
  // The roundings as the "Vari" page holds them taken into the header, the totals shown again.
  void RefreshRoundings();

  // The cursor in the program's rows (1..) and grid columns.
  int CurrentRow() const;
  int CurrentColumn() const;
  void SetCursor(int column, int row);
  // After a command changed the lines: totals, row commands, states, title.
  void RefreshAfterLinesChanged();
  // The rows edited since the last recalculation recomputed now (a command reads them).
  void FlushPendingEdits();
  // The length label for the cell at the column (only the description column shows one), its
  // text as it stands or as typed so far; over the width it turns aqua, beeps while the text
  // grows and, typed with "Apertura auto", goes on in the long-description window.
  void ShowDescriptionLength(int column, const QString& text, bool typed);
  void ShowTitle();
  // The line grid's widths: the frozen ones when there are (unless forced), else shared out.
  void SetColumnWidths(bool force);
  // "Blocca e Memorizza" and "Automatica" of the column widths.
  void SaveColumnWidths();
  void ResetColumnWidths();
  // The commands the table runs on the window.
  void ShowDocumentLogOrLineHistory(bool log);
  void MoveRows(bool down);
  void UpdateRowMoveButtons();
  void EditPostingNoteData();
  void SetDateToDocumentDate(bool registration);
  void SetEnterStopColumn();
  void AssignTotal();
  void PrintLabels();
  void OpenDocumentFolder();
  void ShowPartyPriceList();
  void EditCategories(int list);
  PurchasePostingForm PostingForm() const;
  void KeepPostingFrame() const;

  QMenuBar* MainMenu1;
  QMenu* PopupMenu1;
  QWidget* Panel_Reso;  // the credit-note banner
  QWidget* Panel1;
  // The tool bar in two rows, so that every tool shows at the window's size on a small screen.
  QToolBar* ToolBar1;
  QToolBar* ToolBar2;
  QTableView* JvSg;
  QLabel* Label_Lung = nullptr;  // "Lung. " + the description's length + "/" + the wrap width
  QTabWidget* PageControl1;
  // "Totali".
  QGroupBox* GroupBox_Totali;
  std::array<QLabel*, 6> TotalValues{};
  QGroupBox* GroupBox_Analisi;
  std::array<QLabel*, 4> CategoryLabels{};
  std::array<QComboBox*, 4> CategoryCombos{};
  QLabel *Label9, *Label10, *Label_InfoCli1;
  QCheckBox *CheckBox_Foto, *CheckBox_Colori, *CheckBox_ss;
  masters::TFrameVsFt* FrameVsFt1;  // the row article's photo ("Panel_Foto")
  // "Vari".
  QGroupBox* GroupBox4;
  QLineEdit *DateTimePicker1, *DateTimePicker2;
  QSpinBox *SpinEdit_NumR, *SpinEdit_Pos;
  QPushButton *Button_Su, *Button_Giu;
  // "Prima Nota".
  TFrameDatPnco* FrameDatPnco1;
  TotalsLockGroup* TotalsLock;  // " Modifica Totali "
  QTableWidget* JvSg_Arrot;
  QLineEdit* Edit_ArrtoTot;
  std::array<QCheckBox*, 4> PostingBoxes{};
  // "Scadenze".
  QLineEdit* Edit1;
  std::array<QRadioButton*, 2> RadioGroup2{};  // " Calcolo rate ": "automatico", "manuale"
  QComboBox* ComboBox_Iva1rata;
  QPushButton* Button3_CalcSc;
  QTableView* JvSg_scad;
  QTextEdit* RichEdit1p;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The grid's columns follow its viewport, which settles its width after the window's own
  // resize (the layout, a scroll bar that comes or goes).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The page of that number (kPageTotals ...) in front.
  void showPage(int page);
  // The parts made from the commands table, the touch pages and the grid's keys
  // (line_editor_form_parts.cpp).
  void buildMenus();
  void buildToolBar();
  QWidget* buildButtonPanel();
  void connectCommands();
  void installGridInput();
  void installPageInput();
  QWidget* buildTouchPage(int page);  // kPageTouch or kPageKeyboard
  void pageShown(int page);
  void leaveTouchMode();
  // The grids' look by the settings and the document's kind, at each opening.
  void applyGridLook(int documentKind);
  void layTouchKeys();  // in touch mode, the keypad laid out again by its size
  QWidget* buildInfoPage();
  QWidget* buildSummaryPage();
  QWidget* buildCashBookPage();
  void applyShowRules();
  void showDates();
  QWidget* buildTotalsPage();
  QWidget* buildVariousPage();
  QWidget* buildDeadlinesPage();
  QWidget* buildOptionsPage();
  void sizeColumns();
  int cellWidthNeed(int column, int row) const;
  EditorColumnWidthTable leastColumnWidths() const;
  void widenColumnsFor(const QList<int>& rows);
  void fitDescriptionColumn(bool fill);
  void showPhotoFrame();
  void showArticlePhoto();
  bool roomBesidePhoto() const;
  void showRoundingGrid();
  void showColumnCaptions(int column);
  void showScheduleName();
  void fitRoundingGrid();
  void applyTotalsLockState();
  void applyStates(const ControlStates& states);
  QAbstractButton* recordTick(QAbstractButton* box, const char* name);
  QCheckBox* recordedCheck(const char* name, const QString& caption);
  void redoStockMarkers();
  void markRows();  // column 22 of every used row
  void lineEdited(int row);
  void showRowInfo(bool totals);
  void continueInLongDescription();
  LineEditorClose closing_;
  int descriptionLength_ = 0;           // the length the label showed last
  bool longDescriptionQueued_ = false;  // "Apertura auto" is about to open the window
  bool recalculating_ = false;
  bool recalculationQueued_ = false;
  bool fittingColumns_ = false;  // the window itself is sizing the columns
  // The description's frozen width: it gives way while the grid is too narrow for it (a window
  // not yet laid out, a smaller window) and takes it back when there is room.
  std::optional<int> frozenDescription_;
  QTimer* recalculation_ = nullptr;
  QSet<int> editedRows_;
  QStringList recordedTicks_;  // the boxes of recordTick
  QMetaObject::Connection linesEdited_;
  QMetaObject::Connection rowChanged_;
  QMetaObject::Connection cellChanged_;
  core::LoadedWindowPosition position_;
};

// The one line editor of the run.
TFormMfat3& LineEditorForm();
// Installs the window behind OpenLineEditor.
void InstallLineEditorForm();

}  // namespace entry
