// Cancelling an invoice or a DdT with its postings: the stock and the warehouse journal, the
// statement of account, the deadlines and the cash book are asked to take back what the
// document posted, all of it under one posting journal with the document's posted mark cleared
// last, then the document itself is deleted.
#include "documents/posting_cancellation.h"

#include <functional>
#include <vector>

#include "core/date_text.h"
#include "core/field_lists.h"
#include "core/messages.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/ui_port.h"
#include "documents/cash_book_lines.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_cancellation.h"
#include "documents/document_choice.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_links.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/posting_hooks.h"
#include "documents/posting_journal.h"
#include "storage/element_list.h"

namespace documents {

StockUpdateRequest DocumentStockRequestOf(const Document& document, const DocumentParameters& params) {
  const Rec_TestFatt2v& h = document.head();
  StockUpdateRequest r;
  r.partyText = DocumentPartyNameOf(h);
  r.numberText = DocumentNumberWithSeriesOf(h, document.ref.number, document.ref.series, params.DocAlphanumericNumber);
  r.day = h.DGG;
  r.month = h.DMM;
  r.year = h.DAA;
  r.clientCode1 = h.CodCli1;
  r.clientCode2 = h.CodCli2;
  r.clientCode3 = h.CodCli3;
  r.province = h.Prov;
  r.postcode = h.Cap;
  r.zone = h.Zona;
  r.town = h.DestFattCit;
  r.newClient = h.NuovoCli;
  r.warnNegativeStock = params.DocWarnNegativeStock;
  return r;
}

namespace posting_cancellation {

bool IsSalesKind(int kind) { return !IsDocumentKindIn(kind, {kPurchaseInvoice, kPurchaseDdt, kSupplierOrder}); }

storage::PArchivio PartyArchive(int kind) {
  return IsSalesKind(kind) ? storage::ClientsArchive() : storage::SuppliersArchive();
}

// The document chosen in the dialog as read, and its kind's parameters: the editing session
// is not touched.
struct ChosenDocument {
  DocumentReadResult read;
  DocumentParameters params;
  Document& document() { return *read.document; }
  Rec_TestFatt2v& head() { return read.document->head(); }
};

// The chosen document's number with its series, as its kind's parameters show it (as it was posted).
QString NumberTextOf(const ChosenDocument& chosen) {
  const Document& document = *chosen.read.document;
  return DocumentNumberWithSeriesOf(document.head(), document.ref.number, document.ref.series,
                                    chosen.params.DocAlphanumericNumber);
}

// The chosen document read whole with its kind's parameters, its party located and its totals
// computed; false when it could not be read or is not there.
bool ReadChosenDocument(const PostingCancellation& c, ChosenDocument& chosen) {
  // Layouts assigned to a parameter file that had none are written back, as the session's load did.
  chosen.params = ReadDocumentParametersOf(c.kind, c.series, NewLayouts::WriteToFile);
  chosen.read = ReadDocument({c.kind, c.year, c.series, c.number}, chosen.params);
  if (!chosen.read) {
    if (!chosen.read.missing) core::ShowError(chosen.read.failure);
    return false;
  }
  if (!IsLiveState(chosen.document().key.STATO1)) return false;
  storage::PArchivio archive = PartyArchive(c.kind);
  archive->PElemtr = storage::FindElementByCode(archive->PE, chosen.head().NOMECLIFATT);
  RecalculateDocumentTotalsOf(chosen.document(), chosen.params);
  return true;
}

// Marks the document as no longer posted, written at once (also when it is deleted next: a stop
// before its deletion leaves it not posted, as its postings are); false when the write failed.
bool ClearPostedState(ChosenDocument& chosen) {
  Rec_TestFatt2v& h = chosen.head();
  if (h.ScaricatoMag == 0) return true;
  h.ScaricatoMag = 0;
  return SaveReadDocumentHeader(chosen.read);
}

StockUpdateRequest StockTakeBack(const ChosenDocument& chosen, int movementKind, bool movesAsInvoice) {
  const Document& document = *chosen.read.document;
  const Rec_TestFatt2v& h = document.head();
  StockUpdateRequest r = DocumentStockRequestOf(document, chosen.params);
  r.movementKind = movementKind;
  // As the document was posted: an invoice that followed transport documents moved no stock.
  const bool invoice = movementKind == 1 || movementKind == 4;
  const bool immediate = h.TipoDocForn2 == 1 || h.TipoDocForn2 == 3 || h.TipoDocForn2 == 11;
  r.moveStock = !invoice || immediate;
  r.postJournal = movesAsInvoice;
  r.deferredInvoice = invoice && !immediate;
  r.negateQuantities = !h.NotaCreditoOk;
  r.updateStatistics = false;
  return r;
}

// Each take-back answers what of it could not be written, as the failure box names it ("del
// Magazzino"), or nothing when every write of it was made.
using TakeBackStep = std::function<QString()>;

QString FailedUnless(TakenBack taken, const QString& what) { return taken == TakenBack::Failed ? what : QString(); }

// The stock of the chosen document taken back, with its kind's warning on negative stock (nothing
// of it stays when a write of it fails).
QString TakeBackStock(ChosenDocument& chosen, int movementKind, bool movesAsInvoice) {
  const Document& document = chosen.document();
  StockUpdateRequest request = StockTakeBack(chosen, movementKind, movesAsInvoice);
  request.warnNegativeStock = chosen.params.DocWarnNegativeStock;
  return UpdateDocumentStock(document, request) ? QString() : QStringLiteral("del Magazzino");
}

// The warehouse journals of its year a take-back purges of the document's movements: an invoice's
// ".a" journal, with the ".q" one before it for movement kinds 4 and 1; a DdT's ".q" journal.
enum class PurgedJournals { WarehouseOnly, QuantityThenWarehouse, QuantityOnly };

QString PurgeJournalsOf(ChosenDocument& chosen, int movementKind, PurgedJournals journals) {
  const Document& document = chosen.document();
  const JournalPurge purge{.year = document.ref.year,
                           .movementKind = movementKind,
                           .documentNumberText = NumberTextOf(chosen),
                           .partyText = DocumentPartyNameOf(document.head())};
  return FailedUnless(journals == PurgedJournals::QuantityOnly
                          ? PurgeJournal(purge, true)
                          : PurgeJournals(purge, journals == PurgedJournals::QuantityThenWarehouse),
                      QStringLiteral("dei movimenti di magazzino"));
}

QString TakeBackStatement(const PostingCancellation& c, ChosenDocument& chosen) {
  const Rec_TestFatt2v& h = chosen.head();
  QString description = QStringLiteral("Ns ") + h.NomeDoc;
  if (h.NomeDoc.trimmed().isEmpty())
    description = h.NotaCreditoOk ? QStringLiteral("Ns Nota di Credito") : QStringLiteral("Ns Fattura");
  storage::PArchivio archive = PartyArchive(c.kind);
  const StatementMovement movement{.archive = archive,
                                   .party = archive->PElemtr,
                                   .day = h.DGG,
                                   .month = h.DMM,
                                   .year = h.DAA,
                                   .documentYear = c.year,
                                   .description = description,
                                   .reference = h.ALFN_FATT2,
                                   .number = c.number,
                                   .series = c.series};
  const TakenBack taken = TakeBackStatementMovement(movement);
  if (taken == TakenBack::NotFound) core::ShowWarning(QStringLiteral("E/C non trovato"));
  return FailedUnless(taken, QStringLiteral("dell'Estratto Conto"));
}

QString TakeBackDeadlinesOf(const PostingCancellation& c, ChosenDocument& chosen) {
  const Document& document = chosen.document();
  const Rec_TestFatt2v& h = document.head();
  return FailedUnless(
      TakeBackDeadlines(
          DeadlineScheduleNumberOf(chosen.params, IsSalesKind(c.kind)), DocumentPartyNameOf(h),
          QStringLiteral(" F ") + NumberTextOf(chosen) + QStringLiteral(" del ") + core::DateText(h.DGG, h.DMM, h.DAA)),
      QStringLiteral("delle Scadenze"));
}

// The document's cash-book lines found by what its posting wrote for it (cash_book_lines.h) on
// each ticked row's account and code; none found is said, as a statement movement not found is.
// A line that could not be taken back stops there, naming its account.
QString TakeBackCashBook(const PostingCancellation& c, ChosenDocument& chosen) {
  const Rec_TestFatt2v& h = chosen.head();
  int day = 0, month = 0, year = 0;
  DocumentCompetenceDateOf(h, day, month, year);
  const QString label = CashBookDocumentLabelOf(h, chosen.document().ref.series);
  struct Removal {
    int row;
    CashBookLine line;
    bool allMatching;  // by cost centre, when the kind's category splits the taxable amount
  };
  // The reversal before the VAT line, whose text it holds.
  std::vector<Removal> removals = {{0, CashBookLine::Taxable, true}};
  if (h.SplitPaymentOk) removals.push_back({1, CashBookLine::VatReversal, false});
  removals.push_back({1, CashBookLine::Vat, false});
  removals.push_back({2, CashBookLine::Total, false});
  bool anyRow = false, found = false;
  for (const Removal& r : removals) {
    const CashBookPostingRow& row = c.rows[std::size_t(r.row)];
    if (!row.on) continue;
    anyRow = true;
    const TakenBack taken = TakeBackCashBookEntries({.day = day,
                                                     .month = month,
                                                     .year = year,
                                                     .account = row.account.toInt(),
                                                     .code = row.code,
                                                     .description = CashBookLineTextOf(label, r.line),
                                                     .allMatching = r.allMatching,
                                                     .cashBookCategory = chosen.params.DocCashBookCategory});
    if (taken == TakenBack::Failed)
      return QStringLiteral("della Prima Nota [conto ") + row.account.trimmed() + QLatin1Char(']');
    found = taken == TakenBack::Removed || found;
  }
  if (anyRow && !found)
    core::ShowWarning(QStringLiteral("Prima Nota non trovata: nessuna registrazione di ") + label.trimmed() +
                      QStringLiteral(" del ") + core::DateText(day, month, year) +
                      QStringLiteral(" sui conti indicati"));
  return {};
}

QString NotTakenBackText(const PostingCancellation& c, const ChosenDocument& chosen, const QString& failed,
                         bool putBack) {
  const Document& document = *chosen.read.document;
  const DocumentRef& ref = document.ref;
  return (c.postingsOnly ? QStringLiteral("Cancellazione degli aggiornamenti non eseguita (")
                         : QStringLiteral("Cancellazione del documento non eseguita (")) +
         JournalDocumentList({{ref.kind, ref.year, ref.series, ref.number}}) + QStringLiteral(" - ") +
         DocumentPartyNameOf(document.head()) + QStringLiteral("): errore nell'aggiornamento ") + failed +
         (putBack ? QStringLiteral(". Non è stato cambiato nulla: il documento resta contabilizzato come prima.")
                  : QStringLiteral(". Il documento resta contabilizzato: ciò che era già stato tolto viene rimesso al "
                                   "prossimo aggiornamento o alla prossima apertura del programma."));
}

// The take-backs of the chosen document as one run under its posting journal, the posted mark
// cleared last: each write noted before it is made, so that the run is whole or put back (at once
// when a write fails, at the next start when the program stops half-way) and the document never
// shows as not posted while any of its postings stand. False when it was not whole: the user was
// told which step failed (or, when the journal could not begin, why nothing was done).
// A document whose save failed after its posting has no posted mark on file to clear: its files
// hold it as it was before the posting.
enum class StoredMark { Clear, NotSaved };

bool TakeBackWhole(const PostingCancellation& c, ChosenDocument& chosen, const std::vector<TakeBackStep>& steps,
                   StoredMark mark = StoredMark::Clear) {
  const DocumentRef& ref = chosen.document().ref;
  PostingJournal journal;
  journal.NoteDocument({ref.kind, ref.year, ref.series, ref.number});
  // Named at the next start when the program stopped half-way: its postings stand again.
  journal.NoteRunName(QStringLiteral("Cancellazione degli aggiornamenti"),
                      QStringLiteral(", da ripetere: il documento è di nuovo contabilizzato"));
  if (!journal.Begin()) return false;
  const auto check = [&journal](const QString& failed) {
    return failed.isEmpty() && journal.failed() ? QStringLiteral("del registro degli aggiornamenti") : failed;
  };
  QString failed;
  for (const TakeBackStep& step : steps)
    if (!(failed = check(step())).isEmpty()) break;
  if (failed.isEmpty() && mark == StoredMark::Clear)
    failed = check(ClearPostedState(chosen) ? QString() : QStringLiteral("del documento"));
  bool putBack = true;
  if (failed.isEmpty()) {
    if (journal.Finish()) {
      if (mark == StoredMark::Clear)
        KeepShownCopyOf(chosen.document());  // an editor session holding it takes the saved header
      return true;
    }
    failed = QStringLiteral("del documento");  // the writes made as the journal goes
  } else {
    putBack = journal.Undo();
  }
  const QString text = NotTakenBackText(c, chosen, failed, putBack);
  LogDocumentEventOf(ref, chosen.head(), QStringLiteral("§§§ ") + text, chosen.params.DocAlphanumericNumber);
  core::ShowError(text);
  return false;
}

// The take-backs of an invoice's postings the choice ticks, in the order they are made.
std::vector<TakeBackStep> InvoiceTakeBackSteps(const PostingCancellation& c, ChosenDocument& chosen, int movementKind) {
  const Rec_TestFatt2v& h = chosen.head();
  std::vector<TakeBackStep> steps;
  if (c.warehouse) {
    const bool movesAsInvoice = !chosen.params.DocWarehouseOnlyImmediate || h.TipoDocForn2 == 3 || h.TipoDocForn2 == 11;
    steps.push_back(
        [&chosen, movementKind, movesAsInvoice] { return TakeBackStock(chosen, movementKind, movesAsInvoice); });
    steps.push_back([&chosen, movementKind] {
      return PurgeJournalsOf(chosen, movementKind,
                             movementKind == 4 || movementKind == 1 ? PurgedJournals::QuantityThenWarehouse
                                                                    : PurgedJournals::WarehouseOnly);
    });
  }
  if (c.statement) steps.push_back([&c, &chosen] { return TakeBackStatement(c, chosen); });
  if (c.deadlines && h.COPASC9 != 300) steps.push_back([&c, &chosen] { return TakeBackDeadlinesOf(c, chosen); });
  if (c.cashBook) steps.push_back([&c, &chosen] { return TakeBackCashBook(c, chosen); });
  return steps;
}

// The take-backs of a DdT's postings: its stock, then its movements in the quantity journal.
std::vector<TakeBackStep> TransportTakeBackSteps(ChosenDocument& chosen, int movementKind) {
  return {[&chosen, movementKind] { return TakeBackStock(chosen, movementKind, chosen.params.DocDdtMovesLikeInvoice); },
          [&chosen, movementKind] { return PurgeJournalsOf(chosen, movementKind, PurgedJournals::QuantityOnly); }};
}

// The end of both cancellations: the message or the deletion, and the log line.
void FinishCancellation(const PostingCancellation& c, ChosenDocument& chosen, bool deleteEInvoiceFiles, int logCode,
                        const LinkedDeletion& links) {
  const Document& document = chosen.document();
  const QString party = DocumentPartyNameOf(document.head());
  QString logText;
  if (c.postingsOnly) {
    core::ShowMessageText(QStringLiteral("Cancellazione degli aggiornamenti terminata"));
    logText =
        QStringLiteral("Cancellazione solo aggiornamenti ") + GetDocumentKindTitle(c.kind) + QStringLiteral(" N.");
  } else {
    DeleteDocumentRangeOf(document.ref, c.number, c.number, deleteEInvoiceFiles);
    FinishLinkedDeletion(links);
    logText = QStringLiteral("Cancellazione aggiornamenti e ") + GetDocumentKindTitle(c.kind) + QStringLiteral(" N.");
  }
  core::AddModuleLog(2,
                     logText + QString::number(c.number) + QLatin1Char('/') + SeriesLetterFromIndex(c.series) +
                         QLatin1Char('-') + QString::number(c.year) + QStringLiteral(" di ") + party +
                         DocumentLinkTagOf(document.ref),
                     logCode);
}

}  // namespace posting_cancellation

using namespace posting_cancellation;

CashBookPostingRows DefaultCashBookPostingRows(bool salesSide) {
  const QString code = salesSide ? QStringLiteral("EIF01") : QStringLiteral("UPF01");
  return {CashBookPostingRow{true, QStringLiteral("04"), code}, CashBookPostingRow{true, QStringLiteral("05"), code},
          CashBookPostingRow{true, salesSide ? QStringLiteral("06") : QStringLiteral("07"), code}};
}

CashBookPostingRows ParseCashBookPostingRows(const QString& text, bool salesSide) {
  if (text.trimmed().isEmpty()) return DefaultCashBookPostingRows(salesSide);
  QString rest = text;
  CashBookPostingRows rows;
  for (CashBookPostingRow& row : rows) {
    const QString flag = core::TakeBarFieldTrimmed(rest);
    row.on = flag.startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
    row.account = core::TakeBarFieldTrimmed(rest);
    row.code = core::TakeBarFieldTrimmed(rest);
  }
  return rows;
}

QString PostingSettingsTextOf(int kind, const Rec_TestFatt2v& h) {
  // A sales invoice posted to the cash book holds the rows its posting used: its lines are there.
  return kind == kSalesInvoice && h.sRegPnotaDoc.trimmed().isEmpty() ? core::SystemData().InvoicePostingAccounts
                                                                     : h.sRegPnotaDoc;
}

int InvoiceMovementKind(int kind, int subKind) {
  if (kind == kSalesInvoice) return subKind == 10 ? 3 : 4;
  if (kind == kPurchaseInvoice) return subKind == 10 ? 0 : 1;
  return -1;
}

int TransportMovementKind(int kind) {
  if (kind == kSalesDdt) return 3;
  if (kind == kPurchaseDdt) return 0;
  return -1;
}

namespace posting_cancellation {

// Before anything is taken back: a document tied to others by transfers is named and confirmed.
bool ConfirmTiedDocument(const PostingCancellation& c, LinkedDeletion& links) {
  if (c.postingsOnly) return true;
  return ConfirmDeletingLinkedDocumentsOf({c.kind, c.year, c.series, c.number}, c.number, c.number, links);
}

}  // namespace posting_cancellation

void CancelInvoiceAndPostings(const PostingCancellation& c) {
  LinkedDeletion links;
  if (!ConfirmTiedDocument(c, links)) return;
  core::Ui().setBusyCursor(true);
  ChosenDocument chosen;
  const bool read = ReadChosenDocument(c, chosen);
  // Not read: no sub-kind, and only the kind tells an invoice.
  const int movementKind = InvoiceMovementKind(c.kind, read ? chosen.head().TipoDocForn2 : 0);
  if (movementKind < 0) {
    core::Ui().setBusyCursor(false);
    core::ShowWarning(QStringLiteral("Non si tratta di un documento fattura (") + QString::number(c.kind) +
                      QLatin1Char(')'));
  }
  bool whole = true;
  if (read && movementKind >= 0 && CheckDocumentAccessOf(chosen.head(), true)) {
    const Rec_TestFatt2v& h = chosen.head();
    const bool anyBox = c.warehouse || c.statement || c.cashBook || c.deadlines;
    const bool takeBack =
        anyBox &&
        (h.ScaricatoMag != 0 ||
         core::AskYesNo(QStringLiteral("Documento:\"") + DocumentPartyNameOf(h) +
                            QStringLiteral("\" non contabilizzato. Confermi l’eliminazione della contabilizzazione"),
                        core::DefaultButton::No));
    if (takeBack) whole = TakeBackWhole(c, chosen, InvoiceTakeBackSteps(c, chosen, movementKind));
  }
  core::Ui().setBusyCursor(false);
  if (movementKind < 0) return;
  if (!read) {
    core::ShowMessageText(QStringLiteral("Nessun documento cancellato"));
    return;
  }
  // Not whole: nothing was taken back, and the user was told; the document stays.
  if (!whole) return;
  FinishCancellation(c, chosen, c.deleteXml, 29, links);
}

void CancelTransportDocumentAndPostings(const PostingCancellation& c) {
  LinkedDeletion links;
  if (!ConfirmTiedDocument(c, links)) return;
  core::Ui().setBusyCursor(true);
  ChosenDocument chosen;
  const bool read = ReadChosenDocument(c, chosen);
  const int movementKind = TransportMovementKind(c.kind);
  bool whole = true;
  if (read && CheckDocumentAccessOf(chosen.head(), true) && movementKind >= 0 && chosen.head().ScaricatoMag != 0)
    whole = TakeBackWhole(c, chosen, TransportTakeBackSteps(chosen, movementKind));
  core::Ui().setBusyCursor(false);
  if (!read) {
    core::ShowMessageText(QStringLiteral("Nessun documento cancellato"));
    return;
  }
  if (!whole) return;
  FinishCancellation(c, chosen, false, 30, links);
}

bool TakeBackPostingOfUnsavedDocument(const PostingCancellation& c, const Document& document) {
  ChosenDocument chosen;
  chosen.params = ReadDocumentParametersOf(c.kind, c.series);
  chosen.read.document = document;
  storage::PArchivio archive = PartyArchive(c.kind);
  archive->PElemtr = storage::FindElementByCode(archive->PE, chosen.head().NOMECLIFATT);
  RecalculateDocumentTotalsOf(chosen.document(), chosen.params);
  const int invoiceKind = InvoiceMovementKind(c.kind, chosen.head().TipoDocForn2);
  const int transportKind = TransportMovementKind(c.kind);
  if (invoiceKind < 0 && transportKind < 0) return false;
  core::Ui().setBusyCursor(true);
  const bool whole = TakeBackWhole(
      c, chosen,
      invoiceKind >= 0 ? InvoiceTakeBackSteps(c, chosen, invoiceKind) : TransportTakeBackSteps(chosen, transportKind),
      StoredMark::NotSaved);
  core::Ui().setBusyCursor(false);
  return whole;
}

}  // namespace documents
