#pragma once
// The document header editor ("Dati testata documento"): the state it keeps for the line
// editor's loop, its exit codes, the new header, the reference and title texts, the grid colour,
// editability and the showing itself. What each control shows and writes back is in
// header_fields.h; the recipient in document_recipient.h; the additional data in
// header_additional_data.h. The window (TFormMfat1, entry/forms/header_editor_form.h) installs
// itself behind HeaderEditorWindow. The editor never writes document files: the loop saves.
#include <QString>

#include "core/state.h"

namespace entry {

// "Modifica dei Documenti trasferiti" of the document parameters: 0 "Libera", 1 "Sbloccabile",
// 2 "Sempre bloccata".
inline constexpr int kTransferredEditAlwaysLocked = 2;

// Exit codes the loop adds to its mode.
enum HeaderExitCode : int {
  kHeaderGoToLines = 2,  // "&Dettaglio"
  kHeaderSave = 10,      // "Salva" and "e continua"
  kHeaderPrint = 30,     // "Stampa"
  kHeaderClose = -10,    // "Annulla"/"Chiudi" or the window closed
};

struct HeaderEditorState {
  bool DocumentEditable = true;
  bool DocumentModified = false;   // the caption shows " [modific.]"
  int HeaderExitCode = 0;          // of the last showing
  bool SaveAndContinue = false;    // "e continua": the loop saves and stays
  quint8 HeaderPrintedValue = 0;   // shown value of StampatoDoc3
  quint8 HeaderUnloadedValue = 0;  // shown value of ScaricatoMag
  QString DocumentReferenceText;   // number and date, for titles
  QString HeaderTitleText;
  int DocumentGridColour = 0;              // $BBGGRR
  bool PartyChosenInRun = false;           // SelectDocumentParty chose the recipient in this run
  bool DuplicatePrevious = false;          // load the lines of the recipient's previous document
  bool PartyNoteApplies = false;           // the recipient's note is for this kind: the line editor shows it
  bool ProtectedNoticeShown = false;       // a key refused by the protected document was explained
  bool UpdateCommittedQuantities = false;  // "Aggiorna Impegnato": the save moves the order's committed quantities
  double PartyCreditLimit = 0;             // field 18 of the recipient
  double PartyBalance = 0;                 // field 14 of the recipient
  // Remembered between showings.
  int FlagsGroupWidth = 180;
  bool AdditionalOnPartyChange = false;  // "Dati Ag."
  bool DestinationOnRefresh = false;     // "Dest.M."
  bool UnlockTicked = false;             // "Modifica" (CheckBox6): status flags and locked documents
  bool ShowAdditionalTicked = false;     // "Visualizza dati aggiuntivi" of an electronic document
};
HeaderEditorState& HeaderEditor();

// NumDoc := CurrentDocNumber; with resetDates the dates take the working date; the default
// number; the status flags and the payment cleared, the shown flags too.
void PrepareNewHeader(bool resetDates);
// "Libera" edit mode, or neither unloaded nor (kinds 2, 6) transferred, or the unlock box.
void UpdateDocumentEditable(bool unloadedTicked, bool collectedTicked);
// 16567778 for a credit note, else the sales or purchase grid colour.
void SetDocumentGridColour();
// Number text (with the series suffix when all digits) + " del " + the date.
void BuildDocumentReference();
// "Dati testata " + name + reference + " di " + party (+ destination) (+ " [modific.]").
QString BuildHeaderTitle();
// Sets DocumentModified and rebuilds the title.
void MarkHeaderModified();
// Sunday or one of the fixed holidays: the date picker turns red.
bool IsHolidayDate(int day, int month, int year);
// "Controlla": the documents of the year (and, by the parameters, of the year before) searched
// for one like the current; quietly only a hit is reported. The number found, 0 when none.
int CheckDuplicateDocument(bool quiet);
// The link "Ritenuta d'acconto": after the question, withholding is managed for this kind's
// documents from now on. True when switched on.
bool ActivateWithholding();
// The position file's name of the editor: form name + "_" + kind + series letter.
QString HeaderWindowPositionName();
// "Assegna il numero di default al documento": the default number for the document's
// progressive; returns its text.
QString AssignDefaultHeaderNumber();
// The help page of the kind.
QString HeaderHelpPage(int kind);

class HeaderEditorWindow {
 public:
  virtual ~HeaderEditorWindow() = default;
  // Fills the controls from the header, shows the form modally, writes the controls back
  // as the button asks; returns the exit code.
  virtual int run() = 0;
};
void InstallHeaderEditorWindow(HeaderEditorWindow* window);  // not owned; nullptr removes it

// Shows the editor and adds its exit code to mode (-10 without a window); captions renamed
// while it was open are stored afterwards.
void ShowHeaderEditor(int& mode);

}  // namespace entry
