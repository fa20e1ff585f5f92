#pragma once
// TFormVenDet, "Vendita al dettaglio": the sale grid over RetailSale() (23 columns, the fields in
// the layout's order), the pages "Totali", "Dati " and "Prima Nota", and the commands of the
// sale, its receipt, its files and its line tools.
#include <QDialog>
#include <QList>
#include <functional>
#include <optional>
#include <utility>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"

namespace masters {
class TFrameVsFt;
}

namespace retail {

class TFormVenDet : public QDialog {
 public:
  TFormVenDet();
  // The grid and the pages from RetailSale(); the totals refreshed.
  void showSale();
  // The pages back into RetailSale() (the grid is kept by every edit).
  void readPages();
  void refreshTotals();
  // A cell of the screen edited (as the cursor leaves it or on Enter).
  void cellEdited(int gridRow, int column);
  // A code typed on a row without description; true when it put an article in the row.
  bool enterCode(int row, const QString& typed);

  QTableWidget* Grid;
  QTabWidget* Pages;
  QLabel* LabelImponibile;
  QLabel* LabelImposta;
  QLabel* LabelEsente;
  QLabel* LabelTotale;
  QLabel* LabelSconto;
  QLabel* LabelQuantita;
  QLabel* LabelReso;
  QComboBox* ComboPagamento;
  QCheckBox* CheckPagamento;
  QCheckBox* CheckReso;
  QComboBox* ComboRif;
  QLineEdit* EditCodiceFiscale;
  QSpinBox* SpinNumero;
  QPushButton* ButtonListino;
  QPushButton* ButtonAnalisi = nullptr;  // the cost analysis of the rows
  QToolBar* Tools = nullptr;
  QAction* QuickSearchTool = nullptr;
  QAction* CalcTool = nullptr;
  // The receipt commands (the buttons "Scontrino" and the menu item "Stampa Scontrino").
  QList<QObject*> ReceiptCommands;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void buildMenus();
  void useCalculator();
  QWidget* buildTotalsPage();
  QWidget* buildDataPage();
  QWidget* buildPostingPage();
  QWidget* buildOptionsPage();
  QWidget* buildInfoPage();
  QWidget* buildKeypadPage();
  void keypad(const QString& key);
  void keypadEdit(const std::function<void(QString&)>& edit);
  bool keypadFresh_ = true;
  void refreshInfo();
  void enterPressed();
  bool articlePutByCode_ = false;  // the last cell's rules put articles in through a code or a search
  // The grid focused on the code cell of the first free row: the screen opens, and comes back
  // after a posting, with the keys of a typed or scanned code making a new line.
  void readyForCode();
  // A posting command ("Aggiorna", touch "Scarica", "Azzera"), then the screen ready for the next
  // code.
  void runPosting(const std::function<void()>& posting);
  // How a command of the menus, the tool bar and the touch page runs: the sale shown again after
  // it, then ready for the next code too (a posting), or it runs the screen's steps itself.
  enum class Runs { Shown, Posting, Itself };
  void runCommand(Runs runs, const std::function<void()>& command);
  // "Scontrino", touch "Scontrino" and "Stampa Scontrino": the receipt sent as a posting command,
  // every receipt command disabled until it is done, so a second tap does not send it again.
  void runReceipt(bool fromTouch);
  bool sendingReceipt_ = false;
  // "Modifica dati colonna" and the pastes work on the grid's cells, then the rows are read back.
  void readGrid();
  void pasteIntoGrid(const std::function<void()>& paste);
  // "Incolla da appunti - Sostituendo" / "- Aggiungendo": the rows' costs come in as typed.
  void pasteRows(bool append);
  void editColumn();
  QLabel* infoCaptions_[5];
  QLabel* infoValues_[5];
  // The row and code last warned of as missing from the archive: one warning per row reached.
  QString missingWarnedFor_;
  void showRowStock(int r, const QString& code, bool found);
  QLabel* prices_[5];
  void writeRow(int r);
  int fieldOf(int column) const;
  int columnOf(int field) const;
  void run(const std::function<void()>& command);  // pages read, command, sale shown again
  // The menus' item of that caption run, as a click on it runs it (the short captions of the
  // grid's menu and the tool bar are the same commands).
  void triggerMenuItem(const QString& caption);
  bool filling_ = false;
  QLineEdit* address_;
  QLineEdit* town_;
  QLineEdit* province_;
  QLineEdit* postcode_;
  QLineEdit* zone_;
  QLineEdit* lottery_;
  QLineEdit* points_;
  QCheckBox* addPoints_;
  QCheckBox* newClient_;
  QCheckBox* insertTime_;
  core::TypedDateEdit* date_;
  QLineEdit* categories_[3];
  QCheckBox* cashBook_;
  QCheckBox* moveStock_;
  QCheckBox* postingChecks_[4];
  QSpinBox* postingAccounts_[4];
  QLineEdit* postingCodes_[4];
  core::LoadedWindowPosition position_;

  // The article tools: quick search, article views, column widths, quantity summary, the
  // " Analisi Vendite " group, photos, warehouses, the article made from a row, and the "Info"
  // page's further figures.
 public:
  void applyColumnShares();
  QAction* QuickSearchAction = nullptr;
  QAction* CreateFromRowAction = nullptr;
  QAction* ViewArticleActions[2] = {};
  QAction* PhotoActions[3] = {};      // "Visualizza Foto", "Catalogo Foto", the "Stampa" menu's "Visualizza Foto"
  QList<QAction*> BomActions;         // "Distinta Base", "D.B.": only on a row whose article is found
  QAction* BomGraphAction = nullptr;  // "Grafico Esplosione D.B.": the found article's own bill
  // The " Analisi Vendite " group and the photo beside the pages: shown only while it has
  // something to show (an article found, or the archive's photos), else the pages take its width.
  QWidget* SidePanel = nullptr;
  QGroupBox* AnalysisBox = nullptr;
  // "Cod Cliente 1" to "3" on the "Dati " page: the client category lists' names; a click edits the list.
  QPushButton* ClientCategoryCaptions[3] = {};
  QComboBox* AnalysisCombos[4] = {};
  QCheckBox* CheckFoto = nullptr;
  QLabel* LabelMagazzini = nullptr;
  QLabel* LabelFornitori = nullptr;
  QLabel* LabelMag = nullptr;  // the active warehouse
  // "Restano": the stock the current row leaves; red with " <=== " when there is not enough.
  QLabel* RemainingCaption = nullptr;
  QLabel* RemainingValue = nullptr;
  QLabel* MinimumStockValue() const { return infoValues_[2]; }
  QAction* QuantitySummaryAction = nullptr;
  QPushButton* PickContactButton = nullptr;
  QCheckBox* CheckVisBuoni = nullptr;
  QTextBrowser* HelpPanel = nullptr;

 private:
  void buildArticleTools(QMenuBar* bar);
  QWidget* buildSidePanel();
  void buildInfoFigures(QGridLayout* grid);
  void addColumnWidthCommands(QMenu& menu);
  void refreshArticleTools(int r, bool found);
  bool articleToolClicked(QObject* watched, QEvent* event);
  int infoRow_ = 1;  // the row whose article the information shows
  QPushButton* analysisCaptions_[4] = {};
  masters::TFrameVsFt* photo_ = nullptr;
  QLabel* figureCaptions_[13] = {};
  QLabel* figures_[13] = {};
  QLabel* infoTotal_ = nullptr;
  QString lastNoteCode_;

  // The touch pages "Touch-screen" and "Tastiera", and the enlarged grid while a touch page is shown.
 public:
  QLabel* TouchTotal = nullptr;
  QLabel* TouchQuantity = nullptr;
  QLabel* TouchClient = nullptr;
  QGroupBox* IssueGroup = nullptr;
  QLabel* PointsLabel = nullptr;    // "Punti: 0": the points of the card holder, a click the vouchers
  QLabel* PointsCaption = nullptr;  // "Punti ", shown with the loyalty cards
  bool touchMode() const;
  void showDataPage();

 private:
  QWidget* buildTouchPage();
  QWidget* buildKeyboardPage();
  void pageShown();
  void refreshTouch();
  void touchCellClicked(int column);
  void touchEnter();
  int normalRowHeight_ = 0;
  int normalFontSize_ = 0;
  QString normalFontFamily_;
  bool widthsApplied_ = false;
  bool sharesInUse_ = false;                            // the columns follow the grid's width (no saved widths)
  std::optional<std::pair<int, int>> cursorAfterShow_;  // row from 1 and column a command leaves the cursor on
  bool cardTaken_ = false;                              // the code just typed was a loyalty card
};

void InstallRetailSaleForm();

}  // namespace retail
