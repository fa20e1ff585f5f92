#pragma once
// The logic of the transfer dialog (TFormTrasfD): the settings it starts from for a mode, its
// texts, which controls it shows, the number range it proposes and the entry that opens it or
// runs a transfer of one document without it. The window installs itself behind
// InstallTransferDialog; with none installed the dialog answers "closed".
#include <QString>
#include <functional>

#include "documents/transfer_modes.h"
#include "documents/transfer_settings.h"

namespace documents {

// The texts the dialog shows for its mode (and the copy and partial ticks).
struct TransferDialogTexts {
  QString caption;          // "Trasferimento", "Duplicazione" or "Copia"
  QString title;            // Label5: verb + partial suffix + ":   " + the mode's title
  QString newDocuments;     // GroupBox2
  QString sourceSeries;     // caption of the source series group
  QString targetSeries;     // caption of the target series group
  QString stateGroup;       // RadioGroup1
  QString partial;          // CheckBox3_Parz
  QString groupByParty;     // CheckBox4_Raggr
  QString parties;          // GroupBox1
  QString severalSeries;    // CheckBox_PiuBol
  QString listButton;       // BitBtn4
  QString runButton;        // BitBtn1
  QString splitByCategory;  // CheckBox_Sudd2
  QString sourceSeriesHint, targetSeriesHint, severalSeriesHint, listButtonHint, runButtonHint;
};
TransferDialogTexts TransferDialogTextsFor(const TransferSettings& s);

// Which controls show (and are enabled) for the settings; hidden option boxes are unticked.
struct TransferDialogView {
  bool numberControls = false, quickRange = false, dateControls = false, yearControls = false;
  bool stateFilter = false, parties = false, partySelection = false;
  bool overrideBox = false, parameterGroup = false, answerRow = false;
  bool sortChoices = false, addToDocument = false, wholeCopy = false, sameDeadlineCode = false, sameDestination = false;
  bool newDate = false, startNumberEnabled = false, detectNumber = false, yearWarning = false;
  bool partial = false, splitByCategory = false, seriesLetters = false, invertSeries = false;
  bool sourceCheckList = false, sourceRadio = false, targetSeries = false, severalSeries = false;
  bool listButton = false, runButton = false;
  QString startNumberLabel;  // "a partire dal Numero" or "aggiungi al Numero"
};
TransferDialogView TransferDialogViewOf(TransferSettings& s, int selectedParties);

// The settings the dialog opens with for the mode: working year, default series, grouping in
// transfer modes, the proposed date range and new-document date, the saved options, the
// number range and the next free number of the target.
TransferSettings InitialTransferSettings(TransferMode mode);
// "da".."a" after a change of series, year or dates.
void ResetTransferNumberRange(TransferSettings& s);
// The quick date labels Label7_gg, Label7_mm, Label7_aa: the date range becomes the given day,
// its month (first to last day) or its year.
enum class QuickDateRange { Today, ThisMonth, ThisYear };
void SetQuickDateRange(TransferSettings& s, QuickDateRange range, int day, int month, int year);
// The target's next free number in its series and the year of the new-document date.
int NextTransferTargetNumber(const TransferSettings& s);
// The group " Parametri trasferimento " shows the four transfer parameters the run takes without
// "Cambiare i parametri relativi al trasferimento": the target kind's (its series) when the system
// data say so, else the source kind's (the first series ticked).
void ShowTransferParametersInForce(TransferSettings& s);
// The question of the run button ("Confirmi il trasferimento del documento N. 7"), empty when
// the button does nothing (no number range).
QString TransferConfirmationText(const TransferSettings& s);

// The modal dialog: returns when it closes.
using TransferDialogOpener = std::function<void(TransferSettings&)>;
void InstallTransferDialog(TransferDialogOpener opener);

// Action 0 opens the dialog on the mode; 1 transfers, 2 duplicates and 3 partially transfers
// the document `number` of `year` from the source series into the target series without it,
// into the target's next free number. Both kinds are asked as a change first. The caller's
// document context is kept. True when a run made a document.
bool StartDocumentTransfer(TransferMode mode, int action, int number, int year, int targetSeries, int sourceSeries);

}  // namespace documents
