#pragma once
// The tools that work on the document summary's list as shown: the checks of numbering and
// dates, hiding and reversing rows, grouping the rows of one party, the transfer routes the
// popup menu offers, and the per-summary settings file "Pst__".
#include <QList>
#include <QString>
#include <QStringList>

#include "summaries/summary_list.h"

namespace summaries {

struct DocumentSummaryState;

// "Num.": consecutive rows with "Doc." must have numbers rising by 1 (falling with the inverse
// order) and dates not going back; the message names the failing pairs. Reads only the list.
QString CheckSummaryNumbering(const SummaryList& list, bool inverseOrder);

// The check of duplicate electronic file names: rows with the same value in a column (the file
// names) listed as "(" + first Doc. + "-" + Doc. of the next row with that value + ") ".
QString DuplicateValuePairs(const SummaryList& list, SummaryColumn id);
// "Controlla" with "Nome" on the electronic file names: the result message (modes 3 and 6
// check "Documento Elettronico" and "Documento da Conservare", the others "File XML").
QString CheckElectronicFileNames(const SummaryList& list, SummaryMode mode);
// "Controlla" with "Nome" outside modes 3 and 6: each row's document read as a value (one that
// cannot be read is reported and passed over) and its party looked up in the clients (or
// suppliers) archive; a party not found, or whose VAT number (else fiscal code) differs from the
// row's, is listed. The result message.
QString CheckSummaryPartyNames(const SummaryList& list, int kind);
// The hint of "Controlla": what the ticked checks ("Num." numbering, "Nome" names) will verify
// in the mode, with or without the electronic-invoice columns; empty when neither is ticked.
QString SummaryCheckHint(bool numbering, bool names, SummaryMode mode, bool electronicColumns);

// The CONAI filter: 0 "tutti" keeps rows with a contribution or an exemption percentage,
// 1 "esenti" rows with the percentage, 2 "non esenti" rows without it and with a contribution.
void FilterConaiRows(SummaryList& list, int choice);

// "Calcola N.colli": the parcels of each listed document read as a value (the sum of its lines'
// Ncolli) into "Colli"; returns the sum. A document that cannot be read is reported and passed over.
double CountSummaryParcels(SummaryList& list, int kind);

// "Nascondi riga": the rows below move up by one and the last is emptied.
void HideSummaryRow(SummaryList& list, int row);
// "Inverti": the used rows in reverse order.
void ReverseSummaryRows(SummaryList& list);
// "Raggruppa": every later row of the same "Nome" merged into the first; the rows left with a
// blank "Nome" removed.
void GroupSummaryRowsByParty(SummaryList& list);
// The last row holding a "Doc." or a "Nome" (0 when none).
int LastUsedSummaryRow(const SummaryList& list);

// "Ordina": the used rows sorted on a column, as numbers, dates or texts.
enum class SortKind { Text, Number, Date };
enum class SortOrder { Ascending, Descending };
SortKind SortKindOf(SummaryColumn id);
void SortSummaryRows(SummaryList& list, int column, SortKind kind, SortOrder order);
// The sort the summary makes when it opens, by the kind's "Nel riepilogo ordinare in modo
// automatico i documenti per" (DocSummarySortOrder): 1 by "Data" as dates, 2 by "Nome" as texts,
// 3 by the document number column as numbers, any other set value by "Doc."; 0 keeps the
// gathered order.
void SortSummaryByParameter(SummaryList& list, int summarySortOrder, SortOrder order);
// "Trova": the first row after fromRow (wrapping) holding the phrase (case-insensitive); -1 when none.
int FindInSummaryRows(const SummaryList& list, const QString& phrase, int fromRow);

// The user's column order: the default column number shown at each position (an entry of the
// saved text that is not a valid number keeps its position), and the text saved from it.
QList<int> ColumnOrderRows(int count, const QString& savedOrder);
QString ColumnOrderText(const QList<int>& numbers);

// The transfer menus of the popup menu in mode 1 for a kind, given the transfer-routes text
// (an "N" at route position i refuses route i; positions past the end are allowed).
struct TransferMenus {
  bool toOrders = false, toTransportDocuments = false, toInvoices = false;
  bool partialToTransportDocuments = false, partialToInvoices = false;
};
TransferMenus OfferedTransferMenus(int kind, const QString& routesMask);
// The transfer code of a route from kind to the target kind (-1 when none), and the
// duplication code of a kind.
int TransferCode(int fromKind, int toKind);
int DuplicationCode(int kind);

// The settings file of one summary.
struct SummarySettings {
  bool customOrder = false;
  bool automaticWidths = true;
  bool printTotals = false;
  int totalsPrintChoice = 0;
  int analysisPeriod = 0;
  int analysisValues = 0;
  QString columnOrder;
  bool commissionOnTaxable = true;
  bool onlyCollected = false;
  QString fixedCommissionPercent;
  bool priceMinusMinimum = false;
  bool onlyLineAmounts = false;
  int commissionPercentKind = 0;
  int agentChoice = 0;
  int headerRowPercent = 0;
  bool highlightNotSentByPec = false;
  int headerRowFixed = 0;
  bool hideFirstColumn = false;
  int lineColumnPercent = 0;
  bool commissionOnWeight = false;
};
struct SummarySettingsKey {
  int kind = 1;
  QString seriesLetter;
  SummaryMode mode = SummaryMode::Summary;
  bool withholding = false, conai = false, conaiExemption = false, vatBreakdown = false;
};
inline constexpr char kSummarySettingsVersion[] = "Vesione310317";
// "Pst__" + kind + series + "_" + mode + "_R" "_C" "_E" "_I" in the company's system folder.
QString SummarySettingsFile(const SummarySettingsKey& key);
QStringList SummarySettingsLines(const SummarySettings& s);
// Reads the lines into s; unreadable numbers are reported only for the current version.
void ReadSummarySettingsLines(const QStringList& lines, SummarySettings& s, const QString& fileName);
// False (reported) when the file cannot be written; a missing file leaves the defaults.
bool SaveSummarySettings(const SummarySettingsKey& key, const SummarySettings& s);
void LoadSummarySettings(const SummarySettingsKey& key, SummarySettings& s);
// The settings file's key of an open summary (kind, first series letter, mode, layout switches).
SummarySettingsKey SummarySettingsKeyOf(const DocumentSummaryState& state);

// The colours of a list cell (Windows values 0x00BBGGRR): the last search hit green and its row
// light green, a rejected e-invoice in the marked-row colour, else rows alternating white and the
// sales table colour with "Totale" a little darker; the text red for documents not yet sent by
// PEC (when asked) or not yet posted / transferred, else "Data" navy and "Totale" maroon.
struct SummaryColourContext {
  int kind = 1;
  int hitRow = 0, hitColumn = 0;    // the last "Trova" hit (0: none)
  bool highlightUnsentPec = false;  // "Evidenzia le FE i non inviati tramite pec"
  quint32 salesTable = 0;           // the sales table colour
};
struct SummaryCellColours {
  quint32 background = 0xFFFFFF;
  quint32 font = 0;  // black
};
SummaryCellColours SummaryCellColoursOf(const SummaryList& list, const SummaryColourContext& context, int row,
                                        int column);
// The first column of the row that holds the phrase (upper-cased), 0 when none.
int FoundSummaryColumn(const SummaryList& list, int row, const QString& phrase);

}  // namespace summaries
