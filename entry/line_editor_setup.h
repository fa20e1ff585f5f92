#pragma once
// What the line editor ("Dati dettaglio documento") shows for the document being edited: the
// commands, pages, boxes and labels visible or enabled by kind and side, the captions that carry
// the archives' names, the posting options of the "Vari" page, the counterpart's VAT and note,
// the title and the page it opens on. The window applies these states to its controls by name.
#include <QMap>
#include <QString>
#include <optional>

#include "core/state.h"
#include "entry/amount_edit_mode.h"

namespace entry {

// The state of one control (a widget, a menu item or a toolbar button) by its name; a value
// left unset leaves the control as it is.
struct ControlState {
  std::optional<bool> visible;
  std::optional<bool> enabled;
  std::optional<bool> checked;
  std::optional<QString> caption;
  std::optional<QString> hint;
  std::optional<int> textColour;  // 0x00BBGGRR; -1 the default colour
  std::optional<int> value;       // a spin box's number
};
using ControlStates = QMap<QString, ControlState>;

// The pages of the bottom page control, in their order.
enum EditorPage : int {
  kPageTotals = 1,  // "Totali"
  kPageInfo,        // "Info"
  kPageVarious,     // "Vari"
  kPageCashBook,    // "Prima Nota"
  kPageDeadlines,   // "Scadenze"
  kPageSummary,     // "Riepilogo"
  kPageTouch,       // "Touch-screen"
  kPageKeyboard,    // "Tastiera"
  kPageOptions,     // "Parametri"
};

// The control name of a page ("TabSheet_Totali" ...).
QString EditorPageName(int page);

struct LineEditorSetupState {
  bool EditorSalesSide = true;
  bool StockFieldMapped = false;
  bool EditorAllowsSaveElsewhere = false;  // set by the editing cycle: the document is on file
  bool MasterEntryShowing = false;         // the master-record form is open under the editor
  // The page each side's editor was left on in this run; 0 until then: the settings' page.
  int SalesStartPage = 0;
  int PurchaseStartPage = 0;
  int StartPage = kPageTotals;
  bool DeadlinesPageNext = false;  // the next opening shows "Scadenze" (instalments to correct)
  int ActiveWarehouse = 0;
  bool PersonalPriceListInUse = false;
  bool PartyChosenAnew = false;  // the counterpart was just chosen in the header editor
  double DocumentVatRate = 0;    // the counterpart's "IVA sui documenti"
  bool VatApplies = false;
  bool Paid = false;
  int LastLineRow = 0;        // of the last RefreshRowCommands
  bool FewLines = true;       // the document has at most 100 lines
  int CategoryLoadSeen = -1;  // the category lists' load count of the last captions
  QString Title;
  ControlStates Controls;
};
LineEditorSetupState& LineEditorSetup();

// Reading back a control's state (the set-up's own record of it).
bool IsControlChecked(const QString& name);
bool IsControlVisible(const QString& name);  // visible unless set hidden
// "Trasforma in maiuscolo codice e descrizione digitata" as the editor's box stands now.
bool UpperCaseTypedTicked();
// The warehouse a line takes when it names none: with several warehouses the number of the one
// the stored code makes active, else 0 (none active, or a single stock).
int ActiveLineWarehouse();
// "Mag." with several warehouses: the warehouse new lines take ("Attivo: " + its name), or none
// active; and "Scelta Magazzino Attivo", which chooses it and shows it.
void ShowActiveWarehouse();
void ChooseLineEditorActiveWarehouse();

void PrepareLineEditor();
void SetArchiveCaptions();
// The linked files of the document on the "Vari" page: "Documenti collegati: ..." and the buttons
// (and menu items) that open the file of the position chosen and the document's PDF, shown only
// when that file is there.
void ShowLinkedFileControls();
// The party's master record may be opened from the editors: the master-record form is not
// already open under them (a document reached from a record's statement of account).
bool PartyRecordMayBeOpened();
void ApplyEditability();
int RefreshRowCommands();
void ApplyPostingOptions();
void UpdatePostButton();
void LoadPostingDefaults();
void SetPaymentLabel(bool paid);
void LoadCounterpartInfo();
void SetEditorTitle(bool modified);
// "sempre" of "Nascondi dati" shows only while "Nascondi dati" is ticked.
void ShowHideAlwaysBox();
// The amount-edit boxes from a mode, and the mode the boxes give back.
void SetAmountEditMode(AmountEditMode mode);
AmountEditMode AmountEditModeOfBoxes();
// The tab width of the bottom page control for a form width.
int EditorTabWidth(int formWidth);

}  // namespace entry
