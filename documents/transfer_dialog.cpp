// The transfer dialog's starting settings, texts, visible controls and number range, and the
// entry that opens it or runs one document without it.
#include "documents/transfer_dialog.h"

#include "core/access_rights.h"
#include "core/packed_date.h"
#include "core/packed_date_calendar.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_labels.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store_numbers.h"
#include "documents/document_transfer.h"
#include "documents/transfer_candidates.h"
#include "documents/transfer_journal.h"
#include "documents/transfer_parameter_file.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/master_file_hooks.h"

namespace documents {

namespace transfer_dialog {

// Counted from zero: 6 is the seventh category list, whose caption ends up in the text of the
// split option.
constexpr int kProductCategoryList = 6;

// The static is built on the first call and returned by reference, so InstallTransferDialog can
// assign through it. Until then the std::function is empty and tests false, which
// StartDocumentTransfer relies on before calling it.
TransferDialogOpener& Opener() {
  static TransferDialogOpener opener;  // the window, installed once for the run
  return opener;
}

// The series count and default series of a kind.
struct KindSeries {
  // A kind starts as one series with index 0; indexes run from 0 to count - 1.
  int count = 1, defaultSeries = 0;
};
// The default is capped at the last existing index, so a default that points past the series in
// use still selects one: with 3 series and a default of 5 the result is 2.
KindSeries SeriesOf(int kind) { return {SeriesCountOf(kind), qMin(DefaultSeriesOf(kind), SeriesCountOf(kind) - 1)}; }

// The infinitive, for use inside longer captions and hints; button texts use the imperative built
// in TransferDialogTextsFor. The capital form serves captions such as " Trasferire i documenti ...
// ".
QString Verb(TransferRunKind k, bool capital) {
  return capital ? ChooseTransferText(k, QStringLiteral("Trasferire"), QStringLiteral("Duplicare"),
                                      QStringLiteral("Copiare"))
                 : ChooseTransferText(k, QStringLiteral("trasferire"), QStringLiteral("duplicare"),
                                      QStringLiteral("copiare"));
}

// The year matters for February: 29 in 2024, 28 in 2023.
int LastDayOf(int month, int year) { return core::DaysInMonth(month, year); }

}  // namespace transfer_dialog

using namespace transfer_dialog;

// Depends on the settings and the configured labels and changes neither, so it can be called again
// whenever the mode or the copy, partial or add ticks change. One table row supplies the words
// tied to the mode; the verb, suffix and party name are then combined with it.
TransferDialogTexts TransferDialogTextsFor(const TransferSettings& s) {
  const TransferMode m = s.mode;
  // The whole-copy tick is passed along with the mode because it can change the verb while the
  // mode stays the same.
  const TransferRunKind run = RunKindOf(m, s.wholeCopy);
  const bool duplicates = IsDuplicationMode(m);
  const QString quotes = GetQuotesLabel(), orders = GetOrdersLabel(), ddts = GetDdtsLabel(),
                invoices = GetInvoicesLabel();
  const QString arrow = QStringLiteral("  -->  ");
  const QString fromOrders = QStringLiteral(" dal bollettario ") + orders + QLatin1Char(' ');
  const QString fromQuotes = QStringLiteral(" dal bollettario ") + quotes + QLatin1Char(' ');
  const QString intoDdt = QStringLiteral(" nel bollettario dei DdT "),
                intoInvoices = QStringLiteral(" nel bollettario delle Fatture ");
  const QString salesDdt = QLatin1Char(' ') + ddts + QStringLiteral(" di Vendita"),
                salesInvoices = QStringLiteral("le Fatture di Vendita ");
  struct Row {
    QString title, group, source, target;
  };
  // Row order is the mode number: six sales transfers, four sales duplications, three purchase
  // transfers, three purchase duplications. A new or moved mode needs its row at the same
  // position, or the dialog describes another mode; a row left out at the end would give empty
  // texts without a compile error.
  const Row rows[kTransferModes] = {
      {quotes + arrow + orders, orders + QStringLiteral(" Clienti "), fromQuotes,
       QStringLiteral(" nel bollettario ") + orders + QLatin1Char(' ')},
      {quotes + arrow + ddts, salesDdt, fromQuotes, intoDdt},
      {quotes + arrow + invoices, salesInvoices, fromQuotes, intoInvoices},
      {orders + arrow + ddts, salesDdt, fromOrders, intoDdt},
      {orders + arrow + invoices, salesInvoices, fromOrders, intoInvoices},
      {ddts + arrow + invoices, salesInvoices, QStringLiteral(" dal bollettario ") + ddts, intoInvoices},
      {quotes, quotes + QLatin1Char(' '), fromQuotes, QStringLiteral(" nel bollettario ") + quotes + QLatin1Char(' ')},
      {orders + QStringLiteral(" dei Clienti"), orders + QStringLiteral(" Clienti "), fromOrders,
       QStringLiteral(" nel bollettario ") + orders + QLatin1Char(' ')},
      {GetDocumentKindPluralNameOf(2).isEmpty() ? QStringLiteral("Documenti di Trasporto")
                                                : GetDocumentKindPluralNameOf(2),
       salesDdt, QStringLiteral(" dal bollettario ") + ddts, intoDdt},
      {GetDocumentKindPluralNameOf(1).isEmpty() ? QStringLiteral("Fatture Emesse") : GetDocumentKindPluralNameOf(1),
       salesInvoices, QStringLiteral(" dal bollettario ") + invoices, intoInvoices},
      {QStringLiteral("Ordini  -->  Ddt"), QStringLiteral(" DdT di Acquisto"),
       QStringLiteral(" dal bollettario degli Ordini "), intoDdt},
      {QStringLiteral("Ordini  -->  Fatture"), QStringLiteral("le Fatture di Acquisto "),
       QStringLiteral(" dal bollettario degli Ordini "), intoInvoices},
      {QStringLiteral("DdT  -->  Fatture"), QStringLiteral("le Fatture di Acquisto "),
       QStringLiteral(" dal bollettario dei DdT  "), intoInvoices},
      {QStringLiteral("Ordini a Fornitori"), QStringLiteral("gli Ordini Fornitori "),
       QStringLiteral(" dal bollettario degli Ordini "), QStringLiteral(" nel bollettario degli Ordini ")},
      {QStringLiteral("Documenti di Trasporto"), QStringLiteral(" DdT di Acquisto"),
       QStringLiteral(" dal bollettario dei DdT  "), intoDdt},
      {QStringLiteral("Fatture di Acquisto"), QStringLiteral("le Fatture di Acquisto "),
       QStringLiteral(" dal bollettario delle Fatture"), intoInvoices},
  };
  // The index is the number of the mode that TransferModeFromNumber gives back, not the raw value
  // held in the settings.
  const Row& row = rows[TransferModeNumber(TransferModeFromNumber(TransferModeNumber(m)))];
  const QString verb =
      ChooseTransferText(run, QStringLiteral("Trasferisci"), QStringLiteral("Duplica"), QStringLiteral("Copia"));
  // Duplications and whole copies get no suffix even if the partial tick is still set. A partial
  // supplier order to DdT gives the title "Trasferisci (Parz.):   Ordini  -->  Ddt"; a DdT to
  // invoice mode says "(Prova)" instead.
  const QString suffix = (s.partial && !duplicates && !s.wholeCopy)
                             ? (IsDdtToInvoiceMode(m) ? QStringLiteral(" (Prova)") : QStringLiteral(" (Parz.)"))
                             : QString();
  const QString party = IsSupplierMode(m) ? QStringLiteral("Fornitore") : QStringLiteral("Cliente");
  TransferDialogTexts t;
  t.caption =
      ChooseTransferText(run, QStringLiteral("Trasferimento"), QStringLiteral("Duplicazione"), QStringLiteral("Copia"));
  t.title = verb + suffix + QStringLiteral(":   ") + row.title;
  t.newDocuments = (s.addToDocument ? QStringLiteral(" Aggiornare ") : QStringLiteral(" Generare ")) + row.group;
  t.sourceSeries = row.source;
  t.targetSeries = row.target;
  t.stateGroup = QLatin1Char(' ') + Verb(run, true) + QStringLiteral(" i documenti ... ");
  // The comparison depends on the enum order: the modes up to QuoteToInvoice are those that start
  // from quotes. DdT sources are tested first, and what remains is worded for orders; duplications
  // land there too, but their partial box is hidden.
  t.partial = IsDdtToInvoiceMode(m)                 ? QStringLiteral("Trasferimento di prova ") + ddts
              : (m <= TransferMode::QuoteToInvoice) ? QStringLiteral("Trasferimento parziale ") + quotes
                                                    : QStringLiteral("Trasferimento parziale ") + orders;
  t.groupByParty = QStringLiteral("Raggruppa i documenti per lo stesso ") + party;
  t.parties = QStringLiteral(" Per ") + (IsSupplierMode(m) ? QStringLiteral("Fornitori") : QStringLiteral("Clienti")) +
              QLatin1Char(' ');
  t.severalSeries = verb + QStringLiteral(" da più bollettari");
  t.listButton = QStringLiteral("Seleziona documenti da ") + Verb(run, true) + suffix;
  t.runButton = verb + suffix;
  t.sourceSeriesHint = QStringLiteral("Bollettari da dove prendere i documenti da ") + Verb(run, true);
  t.targetSeriesHint =
      QStringLiteral("Bollettario dove creare i nuovi documenti ") +
      ChooseTransferText(run, QStringLiteral("Trasferiti"), QStringLiteral("Duplicati"), QStringLiteral("Copiati"));
  t.severalSeriesHint = QStringLiteral("Indica se ") + Verb(run, false) +
                        QStringLiteral(" i documenti da più bollettari nel bollettario destinazione");
  t.listButtonHint = QStringLiteral("Consente di selezionare manualmente i documenti da ") + Verb(run, false);
  t.runButtonHint = QStringLiteral("Consente di ") + Verb(run, false) +
                    QStringLiteral(" i documenti contenuti nell’intervallo specificato");
  // The product category is the seventh list; the user may have renamed it.
  t.splitByCategory = QStringLiteral("Suddividere i documenti generati in base alla \"") +
                      storage::CategoryListCaption(kProductCategoryList) + QLatin1Char('"');
  return t;
}

// Takes the settings by writable reference because it also clears options whose box disappears.
// Order matters inside: flags computed after the clearing read the corrected options, so moving
// them up would show controls for a choice that no longer holds.
TransferDialogView TransferDialogViewOf(TransferSettings& s, int selectedParties) {
  const TransferMode m = s.mode;
  const bool transfer = !IsDuplicationMode(m);
  const KindSeries source = SeriesOf(TransferModeOf(m).sourceKind);
  const KindSeries target = SeriesOf(TransferModeOf(m).targetKind);
  TransferDialogView v;
  v.numberControls = s.byNumber;
  // A range ending at 1 or below has nothing to shorten, so the quick controls stay hidden.
  v.quickRange = s.byNumber && s.toNumber > 1;
  v.dateControls = s.byDate;
  v.yearControls = !s.byDate;
  v.stateFilter = v.parties = transfer;
  v.partySelection = transfer && !s.allParties;
  v.overrideBox = transfer;
  v.parameterGroup = transfer && s.overrideParameters;
  v.answerRow = v.parameterGroup && s.referencesMode == 2;
  v.sortChoices = s.sortProduced;
  // With a hand-picked party list, adding to an existing document is offered for exactly one
  // selected party; none or two hide it.
  v.addToDocument = transfer && !s.wholeCopy && (s.allParties || selectedParties == 1);
  v.wholeCopy = !s.group;
  // Both "same" options refine how documents are grouped, so they need grouping on, and they exist
  // for customers only.
  v.sameDeadlineCode = s.group && !IsSupplierMode(m);
  v.sameDestination = v.sameDeadlineCode;
  // Option boxes that become hidden are unticked.
  if (!v.addToDocument) s.addToDocument = false;
  // Must come before newDate, partial, splitByCategory and invertSeries, which all read this
  // option.
  if (!v.wholeCopy) s.wholeCopy = false;
  if (!v.sameDeadlineCode) s.sameDeadlineCode = false;
  if (!v.sameDestination) s.sameDestination = false;
  v.newDate = !s.wholeCopy && !s.addToDocument;
  v.startNumberEnabled = s.allowDateChange;
  v.detectNumber = s.allowDateChange && v.newDate;
  // Warns when the new documents would fall in another year than their sources, for example
  // sources of 2023 with a new date in 2024.
  v.yearWarning = v.newDate && v.yearControls && s.newYear != s.year;
  v.partial = transfer && !s.wholeCopy;
  v.splitByCategory = transfer && !s.wholeCopy && !s.addToDocument && !s.splitByColumn6;
  v.seriesLetters = transfer && source.count > 1;
  // Offered only for a whole copy in a duplication mode that takes one series by number and starts
  // from 1.
  v.invertSeries = s.wholeCopy && !transfer && !s.group && !s.byDate && !s.severalSeries && s.startNumber == 1;
  v.severalSeries = source.count > 1;
  v.sourceCheckList = s.severalSeries && source.count > 1;
  v.sourceRadio = !s.severalSeries && source.count > 1;
  v.targetSeries = target.count > 1;
  // Both ends count: 5 to 12 gives 8. A reversed range such as 10 to 7 gives -2, raised to 0, and
  // the open range up to 9999999 is capped at 99999.
  const int count = qBound(0, s.toNumber - s.fromNumber + 1, 99999);
  // The test on toNumber is needed as well: the empty range 0 to 0 would count as one document.
  v.listButton = s.toNumber > 0 && count > 0;
  v.runButton = v.listButton && !s.disabled;
  v.startNumberLabel = s.addToDocument ? QStringLiteral("aggiungi al Numero") : QStringLiteral("a partire dal Numero");
  return v;
}

// A whole copy stays in the source year; other runs number in the year of the new date, or in the
// source year when no new year is set. With sources of 2023 and a new date in 2024, a whole copy
// looks up 2023 and a transfer 2024; a last number of 41 proposes 42.
int NextTransferTargetNumber(const TransferSettings& s) {
  const int year = s.wholeCopy ? s.year : (s.newYear > 0 ? s.newYear : s.year);
  return LastUsedDocumentNumber(TransferModeOf(s.mode).targetKind, s.targetSeries, year) + 1;
}

// Overwrites the four values in the settings, so calling it with the override ticked would lose
// the user's own. The series must already be set, since they decide which parameters are read.
void ShowTransferParametersInForce(TransferSettings& s) {
  const TransferModeInfo& info = TransferModeOf(s.mode);
  const DocumentParameters p = core::SystemData().TransferUsesTargetParams
                                   ? ReadDocumentParametersOf(info.targetKind, s.targetSeries)
                                   : ReadDocumentParametersOf(info.sourceKind, FirstTransferSeries(s));
  s.referencesMode = p.DocTransferReferences;
  s.answerRow = p.DocTransferReferenceRow;
  s.additionalDataMode = p.DocTransferAdditionalData;
  s.mergeArticles = p.DocTransferGroupArticles;
}

// Reads the source series, ticks, dates and year, so those must be up to date first. The previous
// range is always replaced.
void ResetTransferNumberRange(TransferSettings& s) {
  int ticked = 0;
  for (bool t : s.tickedSeries) ticked += t ? 1 : 0;
  int d1 = 0, m1 = 0, y1 = 0, d2 = 0, m2 = 0, y2 = 0;
  core::UnpackDateKey(s.fromDateKey, d1, m1, y1);
  core::UnpackDateKey(s.toDateKey, d2, m2, y2);
  // Numbering belongs to one series and year, so no single last number fits several ticked series
  // or dates that cross a year end. The range is then left open from 1 to 9999999.
  if ((s.severalSeries && ticked > 1) || (s.byDate && y1 != y2)) {
    if (s.byDate) s.year = y1;
    s.fromNumber = 1;
    s.toNumber = 9999999;
    return;
  }
  // The one series ticked when several may be, else the series chosen.
  const int last = LastUsedDocumentNumber(TransferModeOf(s.mode).sourceKind, FirstTransferSeries(s), s.year);
  // A last number of 37 proposes 1 to 37. With no documents the range becomes 0 to 0, which keeps
  // the list and run buttons off in TransferDialogViewOf.
  s.fromNumber = last > 0 ? 1 : 0;
  s.toNumber = last;
}

// Changes only the two date keys; the number range has to be refreshed afterwards with
// ResetTransferNumberRange.
void SetQuickDateRange(TransferSettings& s, QuickDateRange range, int day, int month, int year) {
  switch (range) {
    case QuickDateRange::Today: s.fromDateKey = s.toDateKey = core::PackDateKey(day, month, year); break;
    case QuickDateRange::ThisMonth:
      s.fromDateKey = core::PackDateKey(1, month, year);
      // February 2024 gives the 1st to the 29th.
      s.toDateKey = core::PackDateKey(LastDayOf(month, year), month, year);
      break;
    case QuickDateRange::ThisYear:
      s.fromDateKey = core::PackDateKey(1, 1, year);
      s.toDateKey = core::PackDateKey(31, 12, year);
      break;
  }
}

// The steps depend on each other: series and dates first, then the saved options, then the
// parameters in force, and last the numbers, which are looked up from all of these.
TransferSettings InitialTransferSettings(TransferMode mode) {
  TransferSettings s;
  s.mode = mode;
  const KindSeries source = SeriesOf(TransferModeOf(mode).sourceKind);
  const KindSeries target = SeriesOf(TransferModeOf(mode).targetKind);
  s.year = qMax(1, core::TodayYear());
  s.targetSeries = target.defaultSeries;
  s.sourceSeries = source.defaultSeries;
  // One entry per series, its position being the series index. With three series and default 1 the
  // ticks are off, on, off.
  for (int i = 0; i < source.count; ++i) s.tickedSeries << (i == source.defaultSeries);
  s.group = !IsDuplicationMode(mode);
  // The month proposed: this one from the 15th (and in January), else the previous one.
  int month = core::TodayMonth(), year = core::TodayYear();
  // On 10 March the range is February, on 20 March it is March. January is kept as it is, so the
  // month never drops to 0 and the year needs no change.
  if (core::TodayDay() <= 14 && month != 1) --month;
  s.fromDateKey = core::PackDateKey(1, month, year);
  s.toDateKey = core::PackDateKey(LastDayOf(month, year), month, year);
  s.newDay = core::TodayDay();
  s.newMonth = core::TodayMonth();
  s.newYear = core::TodayYear();
  // Comes after the defaults above, so none of them can overwrite a saved option.
  LoadTransferParameters(s);
  if (!s.overrideParameters) ShowTransferParametersInForce(s);
  // Has to follow the loading, because the several-series and by-date options decide which range
  // is proposed.
  ResetTransferNumberRange(s);
  // Needs the target series and the new-document year, both set above.
  s.startNumber = NextTransferTargetNumber(s);
  return s;
}

// 7 to 7 asks "Confermi il trasferimento del documento N. 7"; a wider range is asked about without
// naming its numbers. A reversed range or a choice not made by number gives an empty text.
QString TransferConfirmationText(const TransferSettings& s) {
  if (!s.byNumber || s.fromNumber > s.toNumber) return {};
  const TransferRunKind run = RunKindOf(s.mode, s.wholeCopy);
  const QString what = ChooseTransferText(run, QStringLiteral("il trasferimento"), QStringLiteral("la duplicazione"),
                                          QStringLiteral("la copia"));
  return QStringLiteral("Confermi ") + what +
         (s.fromNumber == s.toNumber ? QStringLiteral(" del documento N. ") + QString::number(s.fromNumber)
                                     : QStringLiteral(" di tutti i documenti."));
}

// A later call replaces the window installed before; an empty function takes it away.
void InstallTransferDialog(TransferDialogOpener opener) { Opener() = std::move(opener); }

// The checks run from left to right and stop at the first refusal, so an interrupted transfer is
// put back before any settings or next numbers are read. Every refusal gives false.
bool StartDocumentTransfer(TransferMode mode, int action, int number, int year, int targetSeries, int sourceSeries) {
  bool made = false;
  RecParamDocAus context;
  // Saved before the year below is changed and restored at the single exit. A return added in
  // between would leave the caller on another document context.
  SaveDocumentContext(context);
  Doc().CurrentDocYear = core::TodayYear();
  const TransferModeInfo& info = TransferModeOf(mode);
  // A run takes every party's documents: a user kept to his own may not start one. The archives
  // are read again when another station changed them, so every party and article is known.
  if (core::CheckNoOwnDocumentsRestriction(true) &&
      core::CheckModuleAccess(GetDocumentAccessModule(info.sourceKind), true, true) &&
      core::CheckModuleAccess(GetDocumentAccessModule(info.targetKind), true, true) &&
      storage::EnsureArchivesLoaded(storage::AArtCliFor7) && RecoverInterruptedTransfer()) {
    TransferSettings s = InitialTransferSettings(mode);
    if (action == 0) {
      s.stateFilter = TransferStateFilter::NotTransferred;
      // With no window installed nothing happens here and the answer is false.
      if (Opener()) Opener()(s);
    } else {
      s.byNumber = true;
      // A range of one number limits the run to the requested document.
      s.fromNumber = s.toNumber = number;
      s.year = year;
      s.sourceSeries = sourceSeries;
      s.targetSeries = targetSeries;
      // The document was named explicitly, so its transfer state does not filter it out.
      s.stateFilter = TransferStateFilter::All;
      s.allParties = true;
      // Only 3 is told apart here; actions 1 and 2 differ by the mode the caller passes.
      s.partial = action == 3;
      // InitialTransferSettings may have loaded these options from an earlier dialog session. Left
      // on, they would group, split, copy or block a run whose user never saw them.
      s.severalSeries = s.disabled = s.group = s.splitByColumn6 = s.splitByCategory = s.wholeCopy = false;
      s.sameDeadlineCode = s.sameDestination = s.overrideParameters = s.addToDocument = false;
      s.openAfter = true;
      s.newDay = core::TodayDay();
      s.newMonth = core::TodayMonth();
      s.newYear = core::TodayYear();
      // Worked out again because the target series, the year and the whole-copy option may differ
      // from those used for the initial settings.
      s.startNumber = NextTransferTargetNumber(s);
      made = ExecuteDocumentTransfer(s, false);
    }
  }
  // Reached after a refusal, a closed dialog or a finished run alike.
  RestoreDocumentContext(context);
  return made;
}

}  // namespace documents
