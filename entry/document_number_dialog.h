#pragma once
// The document number dialog ("Numero Documento"): year, receipt-book series and progressive
// number of the document about to be written or opened, with the gap checks, the run of
// repeated insertions, the quick entry with a preset party and the cancellation of a posted
// document's updates. DocumentNumberDialog holds what the window shows and does what its
// controls do; the window (TFormNumFat, entry/forms/document_number_form.h) installs itself
// behind DocumentNumberWindow.
#include <QString>
#include <QStringList>

#include "core/state.h"

namespace entry {

// Kept between calls.
struct NumberDialogState {
  bool RepeatedInsertMode = false;  // a run of insertions, ended by the editor's loop
  bool RepeatedSameParty = false;   // the run keeps its client or supplier
  int RepeatedPartyCode = 0;        // internal code of the run's party (0 none), set by the recipient choice
  int RepeatedSeriesIndex = -1;
  int RepeatedYear = -1;
  bool QuickPartyRequested = false;     // "Rapido" was pressed
  bool OpenedForEInvoice = false;       // the editor was opened with its electronic-invoice flag
  bool ConfirmedSavedDocument = false;  // confirmed on a number chosen that a saved document holds ("Modifica")
};
NumberDialogState& NumberDialog();

// What the window shows.
struct NumberDialogView {
  QString caption;
  int number = 0;           // SpinEdit1
  int year = 0;             // SpinEdit2
  QStringList seriesItems;  // RadioGroup1
  int seriesIndex = 0;
  bool seriesVisible = false;        // RadioGroup1 and "Default"
  bool changeNumberVisible = false;  // CheckBox_Mod "cambia N."
  bool changeNumber = false;
  bool numberEnabled = false;
  bool updateCounterVisible = false;  // BitBtn3
  bool repeatVisible = false;         // CheckBox2
  bool repeat = false;
  bool samePartyVisible = false;  // CheckBox1
  bool sameParty = false;
  QString samePartyCaption;
  bool showAnywayVisible = false;  // CheckBox3
  bool showAnyway = false;
  QString showAnywayCaption = QStringLiteral("Visualizza comunque");
  QString partyName;  // Label3_VisCli
  QString dateLabel;  // Label4
  bool dateLabelVisible = false;
  bool dateLabelIsPrevious = false;   // "Data doc. precedente" (maroon)
  QString documentName;               // Label_NomeDoc
  bool cancelUpdatesVisible = false;  // Button_CancAgg
  bool cancelUpdatesEnabled = false;
  bool postedWarningVisible = false;  // Label_agg
  bool quickVisible = false;          // Button_Rapido
  QString okCaption = QStringLiteral("Inserisci");
  QString okHint;
  bool okEnabled = false;
};

inline const QString kPostedWarning = QStringLiteral(
    "ATTENZIONE! Il documento è già stato contabilizzato. Per modificarlo è necessario cancellare gli "
    "aggiornamenti effettuati attraverso il tasto \"Cancella Aggiornamenti\".");

struct NumberDialogOptions {
  bool reviewMode = false;  // an existing document is opened
  bool keepNumber = false;  // the current number stays (no next number computed)
  bool allowRepeat = false;
  int expectedParty = 0;  // the client or supplier the caller expects, 0 none
  QString helpPage;
};

class DocumentNumberDialog {
 public:
  // Opening, steps 1-4: the view filled for the current kind.
  explicit DocumentNumberDialog(NumberDialogOptions options);

  NumberDialogView view;  // the window writes the user's values here before each call below

  void seriesOrYearChanged();
  void refresh();  // number changed, "Visualizza comunque" clicked
  void changeNumberClicked() { refresh(); }
  void repeatClicked() { refresh(); }
  void okClicked() { accepted_ = true; }
  void quickClicked();
  void updateCounterClicked();  // "Aggiorna numero progressivo"
  void defaultClicked();        // "Default"
  void cancelUpdatesClicked();  // "Cancella  Aggiornamenti"
  void helpClicked() const;
  // Closing: the identity set and the run remembered; true when accepted. A new document accepted
  // under the proposed number in the working year after a new year began (the window opened
  // before midnight) moves the working year and takes the new year's next number.
  bool finish();

  int proposedNumber() const { return proposed_; }
  const QString& helpPage() const { return options_.helpPage; }
  bool accepted() const { return accepted_; }

 private:
  void store(bool withChecks);
  void recomputeNumber();
  NumberDialogOptions options_;
  int proposed_ = 0;
  bool accepted_ = false;
  bool found_ = false;
  bool partyHidden_ = false;
  int foundParty_ = 0;
};

class DocumentNumberWindow {
 public:
  virtual ~DocumentNumberWindow() = default;
  // Shows the dialog modally until it closes; the dialog's accepted() tells how.
  virtual void run(DocumentNumberDialog& dialog) = 0;
};
void InstallDocumentNumberWindow(DocumentNumberWindow* window);  // not owned; nullptr removes it

// True when the user accepted (OK or "Rapido"): CurrentDocNumber, CurrentDocYear and the
// current series are set and the kind's parameters loaded. Without a window: false.
bool ShowDocumentNumberDialog(const NumberDialogOptions& options);

}  // namespace entry
