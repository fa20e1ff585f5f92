#pragma once
// The state of the summary filter dialog as its configuration files keep it: 63 values, one a
// line, then 60 empty lines and the marker "ScNfilVx9Ukj"; the named configurations (key
// "~17") and the locked filter file of a kind (code + "_DatiRiep.dat" in the system data).
#include <QDate>
#include <QString>
#include <QStringList>

#include "summaries/summary_filter.h"

namespace summaries {

// The dialog's controls in file order (the line numbers of the file are in the .cpp).
struct SummaryFilterControls {
  int firstFieldIndex = 0;
  bool searchChecked = false;  // "che contengono su"
  bool detail = false;         // "Dettaglio documento"
  bool category = false;       // "Per Categoria"
  QString firstValue;
  QDate firstDate, secondDate;
  QDate collectionFrom, collectionTo;
  bool periodAll = true, periodNumbers = false, periodDates = false;  // "tutti", "da N.", "da data"
  bool collectedButton = false, notCollectedButton = false;           // "Incassati", "NON incassati"
  int einvoiceIndex = 0, stateIndex = 0, collectedIndex = 0, seriesIndex = 0, unloadedIndex = 0;
  double firstNumber = 1, lastNumber = 0, year = 0;
  QString workType, workPhase;
  int phaseDoneIndex = 0;
  bool margin = false, conaiOnly = false, exempt = false, notExempt = false, conaiAll = false, vat = false;
  bool multiSeries = false;  // "Utilizza più bollettari"
  QString seriesMask;        // 'S' or 'N' per series
  bool exact = false;        // "esattamente"
  int printedIndex = 0, pdfIndex = 0, mailIndex = 0, pecIndex = 0;
  bool codeFilter = false;
  QString codeText;
  bool codeStarts = false, codeContains = false;
  bool descriptionFilter = false;
  QString descriptionText;
  bool descriptionStarts = false, descriptionContains = true;
  bool recipientFilter = false;
  QString recipientText;
  bool recipientStarts = false, recipientContains = true;
  int amountIndex = 1;
  bool grouping = false, partialCode = false, extraFields = false;
  double prefixLength = 0;
  bool showOtherFilters = false;
  bool sumPerDocument = false;
  bool onlySignificantColumns = true;
  int creditNoteIndex = 0;
  bool onlySignificantRows = true;
  int secondFieldIndex = 0;
  bool secondSearchChecked = false;  // "e su"
  QString secondValue;

  bool operator==(const SummaryFilterControls&) const = default;
};

inline constexpr int kFilterFileValueLines = 63;

// Which controls the dialog shows when it is confirmed (a hidden control counts as unset).
struct ShownControls {
  bool pec = true, einvoice = true, creditNote = true;
  bool search = true;        // "che contengono su" and the first field list
  bool secondSearch = true;  // "e su" and the second field list
  bool phase = false;        // "Fase" (visible and checked)
  int phaseMode = 0;
  bool party = false;  // the party box visible and checked
  int partyCode = -1;
  bool margin = false, conai = false, exempt = false, notExempt = false, vat = false;
  bool detail = false, category = false;
  bool collectedButton = false, notCollectedButton = false;  // visible and chosen
  bool exactMatch = false;
};

// The filter of a confirmed dialog: period, tri-states, work phases, search text and fields,
// series letters, the options of the run; currentYear is the year box's. Empty SeriesLetters
// means no series was chosen (the dialog then answers false).
SummaryFilter ConfirmedFilter(const SummaryFilterControls& controls, const ShownControls& shown, int currentYear,
                              SummaryOptions& options);
// With "Utilizza più bollettari" the letters of the ticked series, else the radio group's one.
QString SeriesLettersOf(bool multiSeries, const QString& seriesMask, int seriesIndex);

// The lines of a configuration file.
QStringList SummaryFilterFileLines(const SummaryFilterControls& controls);
// Reads the lines in order into controls (the last number, line 21, is read and ignored); a bad
// number becomes 0 and sets badNumber.
void ReadSummaryFilterLines(const QStringList& lines, SummaryFilterControls& controls, bool& badNumber);

// Whole files: a blank name does nothing; a file that cannot be written or read is reported and
// skipped (false); bad numbers are reported once with the file name.
bool SaveSummaryFilterFile(const QString& fileName, const SummaryFilterControls& controls);
bool LoadSummaryFilterFile(const QString& fileName, SummaryFilterControls& controls);

// The locked filter file of a kind: its code + "_DatiRiep.dat" in the system data.
QString LockedFilterFileNameOf(int kind);
// 'S' at the kind's position of SummaryFilterLockFlags.
bool FilterLockedForKind(int kind);
void SetFilterLockForKind(int kind, bool locked);

}  // namespace summaries
