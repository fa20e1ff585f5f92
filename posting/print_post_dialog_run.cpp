// The print-and-post loop: selection of the documents, postings in their order, the print.
#include "posting/print_post_dialog_run.h"

#include <QDate>
#include <QSet>
#include <optional>
#include <utility>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_posting.h"
#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "core/io_check.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "documents/cash_book_lines.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_files.h"
#include "documents/document_gross_amounts.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_texts.h"
#include "documents/einvoice_data_marks.h"
#include "documents/posting_cancellation.h"
#include "documents/posting_hooks.h"
#include "documents/posting_journal.h"
#include "entry/line_editor_deadlines.h"
#include "entry/posting_rights.h"
#include "masters/customer_price_list.h"
#include "posting/print_post_dialog_output.h"
#include "printing/detail_lines.h"
#include "printing/document_print_engine.h"
#include "printing/layout_editor_slots.h"
#include "printing/layout_print_state.h"
#include "printing/print_run.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace posting {

PrintPostState& PrintPost() { return core::StateOf<PrintPostState>(); }
PrintPostMemoryState& PrintPostMemory() { return core::StateOf<PrintPostMemoryState>(); }

namespace {

// Installed once for the run by the window, outside the reset state.
PrinterChoice& InstalledPrinterChoice() {
  static PrinterChoice choice;
  return choice;
}

// The failures of one document; cleared for each document so that one failure does not
// count against the documents after it.
struct DocumentPostingResults {
  bool warehouse = false, statement = false, deadlines = false, cashBook = false;
  QString cashBookFailures;
  QString cashBookPutBack;  // the document's other accounts, whose lines went with the failed one
};

// A failure shown to the user is kept among the run's.
void ShowRunFailure(const QString& text) {
  PrintPost().ShownFailures.append(text);
  core::ShowError(text);
}

// A line of the run's log naming the run's document (the editing session may hold another).
void LogRunEvent(const documents::Document& document, const QString& text) {
  documents::LogDocumentEventOf(document.ref, document.head(), text, PrintPostParameters().DocAlphanumericNumber);
}

void ReportFailure(const documents::Document& document, const QString& what, bool show) {
  LogRunEvent(document, QStringLiteral("§§§ Errore nell'aggiornamento ") + what);
  if (!show) return;
  const documents::Rec_TestFatt2v& h = document.head();
  ShowRunFailure(QStringLiteral("§§§ Nell'aggiornamento ") + what + QStringLiteral(" [ ND=") +
                 QString::number(h.NUM_FATT) + documents::SeriesSuffixOf(document.ref.series) + QLatin1Char('/') +
                 QString::number(h.DAA) + QStringLiteral(" - ") + documents::DocumentPartyNameOf(h) +
                 QStringLiteral("] Esegui successivamente l'aggiornamento"));
}

// The document's own client (located when the run read it), whatever element is current now.
storage::PuntElem ClientOf(const documents::Document& document) {
  const storage::PArchivio clients = storage::ClientsArchive();
  return clients ? storage::FindElementByCode(clients->PE, document.head().NOMECLIFATT) : nullptr;
}

// The postings take the kind's parameters from the run: the session may hold another kind.
bool PostStatement(const documents::Document& document, int sign, const documents::DocumentParameters& p) {
  const documents::Rec_TestFatt2v& h = document.head();
  QString description = !h.NomeDoc.isEmpty() ? QStringLiteral("Ns ") + h.NomeDoc
                        : h.NotaCreditoOk    ? QStringLiteral("Ns Nota di Credito")
                                             : QStringLiteral("Ns Fattura");
  if (core::SystemData().DeadlinesInStatements && !h.NotaCreditoOk) {
    const QString deadlines = documents::FormatDeadlinesText(h.sScadDoc, 100);
    if (!deadlines.isEmpty()) description += QStringLiteral(" [") + deadlines + QLatin1Char(']');
  }
  storage::PArchivio clients = storage::ClientsArchive();
  documents::StatementMovement m;
  m.archive = clients;
  m.party = ClientOf(document);
  m.day = h.DGG;
  m.month = h.DMM;
  m.year = h.DAA;
  m.documentYear = h.DAA;
  m.description = description;
  m.reference = documents::DocumentNumberTextOf(h, p.DocAlphanumericNumber);
  m.debit = sign * h.TOT_FATTURA;
  m.credit = h.TrasfIncass ? sign * (h.TOT_FATTURA - h.ImpIncasso) : 0;
  m.number = document.ref.number;
  m.series = document.ref.series;
  return accounts::PostStatementMovement(m);
}

// " - ABI " + ABI + " CAB " + CAB of the document's client, each only when filled.
QString ClientBankText(const documents::Document& document) {
  const storage::PArchivio clients = storage::ClientsArchive();
  const storage::PuntElem client = ClientOf(document);
  if (!client) return {};
  QString text;
  const QString abi =
      storage::GetElementField(clients, client, storage::GetPredefinedFieldNumber(clients, storage::kClientAbiCode))
          .trimmed();
  const QString cab =
      storage::GetElementField(clients, client, storage::GetPredefinedFieldNumber(clients, storage::kClientCabCode))
          .trimmed();
  if (!abi.isEmpty()) text += QStringLiteral(" - ABI ") + abi;
  if (!cab.isEmpty()) text += QStringLiteral(" CAB ") + cab;
  return text;
}

bool PostDeadlines(const documents::Document& document, int sign, const documents::DocumentParameters& p) {
  const documents::Rec_TestFatt2v& h = document.head();
  accounts::DocumentDeadlines d;
  d.collectionDate = h.TrasfIncass ? core::PackDateOrZero(h.IncG, h.IncM, h.IncA) : 0;
  if (core::SystemData().RibaDataInDeadlines) {
    d.suffix = QStringLiteral(" - ") + h.DestFattInd + QStringLiteral(" - ") + h.Cap + QLatin1Char(' ') +
               h.DestFattCit + QLatin1Char(' ') + h.Prov;
    if (!h.PartitaIva.isEmpty()) d.note += QStringLiteral("P.IVA ") + h.PartitaIva;
    if (!h.CodiceFisc.isEmpty()) d.note += QStringLiteral(" C.F. ") + h.CodiceFisc;
    d.note += ClientBankText(document);
  } else {
    const int field = core::SystemData().DeadlineNoteExtraField;
    if (field >= 1 && field <= 33) d.note = h.RISPOSTE3[field];
  }
  d.deadlinesText = h.sScadDoc;
  d.partyText = documents::DocumentPartyNameOf(h);
  d.numberText =
      documents::DocumentNumberWithSeriesOf(h, document.ref.number, document.ref.series, p.DocAlphanumericNumber);
  d.sign = sign;
  d.day = h.DGG;
  d.month = h.DMM;
  d.year = h.DAA;
  d.issued = true;
  d.collected = h.TrasfIncass;
  d.schedule = 1;
  return accounts::AppendDocumentDeadlines(d);
}

// Lines A, B (with the split-payment reversal) and C of the cash book; failures collected, and
// the other accounts whose lines a failure put back. False when no line is ticked: nothing is posted.
bool PostCashBook(const documents::Document& document, int sign, const documents::DocumentParameters& p,
                  QString& failures, QString& putBack) {
  const documents::Rec_TestFatt2v& h = document.head();
  const entry::CashBookFrameLines& lines = PrintPost().choices.cashBookLines;
  int day = 0, month = 0, year = 0;
  documents::DocumentCompetenceDateOf(h, day, month, year);
  const double vat = sign * h.TOT_IMPOSTA;
  // Before the withholding and a contribution taken off the total, each added back once.
  const documents::GrossAmounts amounts = documents::GrossAmountsOf(h, p.DocManageWithholding);
  const double gross = sign * amounts.gross;
  // Described as the cancellation of the document's postings finds them again.
  using documents::CashBookLine;
  const QString label = documents::CashBookDocumentLabelOf(h, document.ref.series);
  const auto text = [&label](CashBookLine line) { return documents::CashBookLineTextOf(label, line); };
  const QString suffix = h.SplitPaymentOk ? QStringLiteral(" [Split Payment]") : QString();
  QList<accounts::CashBookEntry> entries;
  auto post = [&](const entry::CashBookFrameLine& line, double amount, const QString& description, bool costCentres) {
    accounts::CashBookEntry e;
    e.day = day;
    e.month = month;
    e.year = year;
    e.account = line.account;
    e.code = line.code;
    e.amount = amount;
    e.description = description;
    e.costCentres = costCentres;
    e.document = &document;  // the split takes the lines as read, not the session's
    e.split = accounts::CostCentreSplitOf(p);
    entries.append(e);
  };
  if (lines[entry::kFrameTaxable].ticked)
    post(lines[entry::kFrameTaxable], sign * amounts.taxable, text(CashBookLine::Taxable) + suffix, true);
  if (lines[entry::kFrameVat].ticked && (!core::SystemData().CashVatScheme || h.TpIvaPerCassa == 0)) {
    post(lines[entry::kFrameVat], vat, text(CashBookLine::Vat) + suffix, false);
    if (h.SplitPaymentOk) post(lines[entry::kFrameVat], -vat, text(CashBookLine::VatReversal), false);
  }
  if (lines[entry::kFrameTotal].ticked)
    post(lines[entry::kFrameTotal], gross, text(CashBookLine::Total) + suffix, false);
  if (entries.isEmpty()) return false;
  accounts::PostDocumentCashBookEntries(entries, failures);
  // One line that fails takes the document's others with it: the box names them too.
  if (!failures.isEmpty()) putBack = accounts::OtherEntryAccounts(entries, failures);
  return true;
}

struct RunFrame {
  int movementKind = -1;
  quint8 allowedTargets = 0xFF;  // the books the user may post to, asked as the run starts
  int first = 0, last = 0, step = 1;
  QString verb;
  QStringList withoutLines;  // the documents not posted for having no lines, told at the run's end
};

void SetPostedBits(documents::Document& document, quint8 bits) {
  document.head().ScaricatoMag = bits;
  document.key.ScaricatoMag = bits;
}

enum class Posted { No, Yes, Failed };

RunLayouts::NotDone NeitherPrintedNorPosted() {
  return {QStringLiteral("non stampato né contabilizzato il documento"),
          QStringLiteral("non stampati né contabilizzati i documenti")};
}

// The targets the run posts its documents to, as bits of ScaricatoMag; 0 when it posts nothing.
quint8 RunTargets(const RunFrame& run, PrintPostFlags flags) {
  const PrintPostChoices& c = PrintPost().choices;
  if (!flags.post) return 0;
  quint8 targets = 0;
  if (run.movementKind >= 0 && (c.warehouse || flags.warehouseOnly)) targets |= kPostedWarehouseBit;
  if (run.movementKind == 4 && !flags.warehouseOnly) {
    if (c.statement) targets |= kPostedStatementBit;
    if (c.cashBook) targets |= kPostedCashBookBit;
    if (c.deadlines) targets |= kPostedDeadlinesBit;
  }
  return targets & run.allowedTargets;
}

bool PostingWanted(const RunFrame& run, PrintPostFlags flags) { return RunTargets(run, flags) != 0; }

// A cash-book line ticked with no account cannot be posted, and the documents' other postings
// would stand without it: the run then prints and posts nothing, and names the lines and the page
// where their accounts are chosen. False when it refuses.
bool CashBookLinesHaveAccounts(const RunFrame& run, PrintPostFlags flags) {
  if ((RunTargets(run, flags) & kPostedCashBookBit) == 0) return true;
  // The run posts lines A, B and C: no payment line.
  const QStringList missing = entry::FrameLinesWithoutAccount(PrintPost().choices.cashBookLines, false);
  if (missing.isEmpty()) return true;
  ShowRunFailure(entry::UndefinedCashBookAccountsText(
      missing, flags.noPrint ? QStringLiteral("nessun documento contabilizzato")
                             : QStringLiteral("nessun documento stampato né contabilizzato")));
  return false;
}

// The targets a document is posted to already: any mark of a transport document is its warehouse's.
quint8 PostedTargetsOf(const documents::Document& document) {
  const quint8 bits = document.head().ScaricatoMag;
  return document.ref.kind == documents::kSalesDdt ? (bits != 0 ? quint8(kPostedWarehouseBit) : quint8(0)) : bits;
}

// A document of the selection as a question before the run names it.
struct SelectedDocument {
  int number = 0;
  QString party;
  quint8 posted = 0;
  QString series;  // its suffix
  // Instalments that do not add up to the amount to pay, unless the user let them stand at its save.
  std::optional<entry::InstalmentShortfall> shortfall;
  // Number, series and party: N. 3/B "Rossi".
  QString name() const {
    return QStringLiteral("N. ") + QString::number(number) + series + QStringLiteral(" \"") + party + QLatin1Char('"');
  }
};

// The documents of the selection the run would post (every filter of the loop: the number list,
// the documents an earlier step made, a live document with its party, the period, the user's
// access, its layout when it is given the run's, and its lines), read without a trace: no message,
// no price list updated (the run does that as it reaches each); a layout that cannot be read is
// kept for the run's box.
QList<SelectedDocument> PostableDocuments(const RunFrame& run, PrintPostFlags flags, RunLayouts* layouts) {
  const documents::DocumentRef files = RunDocumentRef(0);
  documents::DocumentFilesReader reader(files.kind, files.year, files.series, PrintPostParameters());
  QList<SelectedDocument> documents;
  for (int number = run.first; number <= run.last; ++number) {
    if ((flags.only && !flags.only->contains(number)) || !PassesNumberList(number)) continue;
    const documents::DocumentReadResult read = reader.read(number);
    if (!read) continue;
    const documents::Document& document = *read.document;
    const documents::Rec_TestFatt2v& h = document.head();
    QString file;
    if (document.key.STATO1 != 'N' || h.NOMECLIFATT <= 0 || !PassesPeriodOf(h) || !documents::MayAccessDocument(h) ||
        (layouts != nullptr && layouts->layoutOf(document, file) == nullptr) || document.lines.empty())
      continue;
    documents.append({number, documents::DocumentPartyNameOf(h), PostedTargetsOf(document),
                      documents::SeriesSuffixOf(document.ref.series),
                      entry::InstalmentsLetStand(document.ref, h)
                          ? std::nullopt
                          : entry::InstalmentsNotAddingUp(h.sScadDoc, h.TOT_FATTURA)});
  }
  return documents;
}

// The questions before a run read its documents once: a cancelled print asks to post only, then
// the run asks to post again, both over the same documents.
using PostableList = std::optional<QList<SelectedDocument>>;
const QList<SelectedDocument>& PostableDocumentsOnce(PostableList& known, const RunFrame& run, PrintPostFlags flags,
                                                     RunLayouts* layouts) {
  if (!known) known = PostableDocuments(run, flags, layouts);
  return *known;
}

// The names of a question's documents, one a line; a long list ends with how many more.
QString DocumentNames(const QList<SelectedDocument>& documents) {
  constexpr int kNamesShown = 20;
  QStringList names;
  for (const SelectedDocument& d : documents.mid(0, kNamesShown)) names << d.name();
  if (documents.size() > kNamesShown)
    names << QStringLiteral("... e altri ") + QString::number(documents.size() - kNamesShown);
  return names.join(QLatin1Char('\n'));
}

// Before any document is posted: the documents the run would post again to a target they are
// posted to already, named in one question, "No" as default ("Senza conferma" ticked: not asked).
// The numbers the user lets post again; each other posts only to the targets it is not posted to.
QSet<int> ConfirmPostingAgain(const RunFrame& run, PrintPostFlags flags, RunLayouts* layouts, PostableList& known) {
  const quint8 targets = RunTargets(run, flags);
  // A warehouse-only run saves no marks: it is the reserved command that unloads again.
  if (targets == 0 || flags.warehouseOnly) return {};
  QList<SelectedDocument> again;
  for (const SelectedDocument& d : PostableDocumentsOnce(known, run, flags, layouts))
    if ((d.posted & targets) != 0) again.append(d);
  QSet<int> numbers;
  for (const SelectedDocument& d : again) numbers.insert(d.number);
  if (again.isEmpty() || PrintPost().choices.withoutConfirmation) return numbers;
  const bool one = again.size() == 1 && !PrintPost().selection.severalDocuments;
  const QString question =
      one ? QStringLiteral("Documento:\"") + again[0].party + QStringLiteral("\" già scaricato. Confermi nuovo scarico")
          : QStringLiteral("Documenti già scaricati:\n") + DocumentNames(again) +
                QStringLiteral("\nConfermi nuovo scarico");
  return core::AskYesNo(question, core::DefaultButton::No) ? numbers : QSet<int>{};
}

// Before any document is posted: the documents whose deadlines the run would post from
// instalments that do not add up to the amount to pay, named in one question whose "Sì" (the
// default) stops the run, nothing printed or posted, so that they are corrected on their
// "Scadenze" page. False when the run stops.
bool ConfirmInstalmentsAsTheyAre(const RunFrame& run, PrintPostFlags flags, RunLayouts* layouts, PostableList& known,
                                 const QSet<int>& postAgain) {
  if ((RunTargets(run, flags) & kPostedDeadlinesBit) == 0) return true;
  QStringList named;
  for (const SelectedDocument& d : PostableDocumentsOnce(known, run, flags, layouts)) {
    const bool postsDeadlines = (d.posted & kPostedDeadlinesBit) == 0 || postAgain.contains(d.number);
    if (d.shortfall && postsDeadlines)
      named << QStringLiteral("Documento ") + d.name() + QStringLiteral(": ") +
                   entry::InstalmentShortfallText(*d.shortfall);
  }
  if (named.isEmpty()) return true;
  constexpr int kNamesShown = 20;
  const qsizetype more = named.size() - kNamesShown;
  if (more > 0) named = named.mid(0, kNamesShown) << QStringLiteral("... e altri ") + QString::number(more);
  return !core::AskYesNo(named.join(QLatin1Char('\n')) +
                             QStringLiteral(".\nAnnullare stampa e contabilizzazione per correggere le rate nella "
                                            "pagina \"Scadenze\"?"),
                         core::DefaultButton::Si);
}

// "Annulla" in the printer dialog: the run may still post without printing, when a posting box is
// ticked and the kind posts on print. Asked naming what is posted, "No" as default, and only when a
// document of the selection would be posted: one whose layout cannot be read is neither printed
// nor posted (told, as a run tells it).
bool ConfirmUpdateOnly(RunFrame run, PrintPostFlags flags, RunLayouts& layouts, PostableList& known) {
  const PrintPostChoices& c = PrintPost().choices;
  if (!(c.warehouse || c.statement || c.deadlines || c.cashBook) || !c.postOnPrint) return false;
  if (GetSelectedNumberRange(run.first, run.last)) return false;
  flags.noPrint = true;
  if (!PostingWanted(run, flags)) return false;
  const QList<SelectedDocument>& documents = PostableDocumentsOnce(known, run, flags, &layouts);
  if (documents.isEmpty()) {
    layouts.tellUnread(NeitherPrintedNorPosted());
    return false;
  }
  const QString what = documents.size() == 1 ? QStringLiteral("il documento ") + documents[0].name() +
                                                   QStringLiteral(" viene solo aggiornato, senza essere stampato")
                                             : QStringLiteral("i documenti\n") + DocumentNames(documents) +
                                                   QStringLiteral("\nvengono solo aggiornati, senza essere stampati");
  return core::AskYesNo(QStringLiteral("Stampa annullata: ") + what + QStringLiteral(".\nConfermi solo aggiornamento"),
                        core::DefaultButton::No);
}

// The run's flags for one document: a document with no lines posts nothing (it would give the
// cash book three entries of 0,00 and the statement an empty movement), which the run's log says
// and the run's end tells; it still prints.
PrintPostFlags PostableDocumentFlags(RunFrame& run, PrintPostFlags flags, const documents::Document& document) {
  if (!PostingWanted(run, flags) || !document.lines.empty()) return flags;
  LogRunEvent(document, QStringLiteral("Documento senza righe: non contabilizzato"));
  run.withoutLines.append(QString::number(document.ref.number) + documents::SeriesSuffixOf(document.ref.series));
  flags.post = false;
  return flags;
}

void TellDocumentsWithoutLines(const QStringList& numbers) {
  if (numbers.isEmpty()) return;
  core::ShowWarning(numbers.size() == 1 ? QStringLiteral("il documento ") + numbers.first() +
                                              QStringLiteral(" non ha righe: non è stato contabilizzato")
                                        : QStringLiteral("i documenti ") + numbers.join(QStringLiteral(", ")) +
                                              QStringLiteral(" non hanno righe: non sono stati contabilizzati"));
}

// Posts the document to `targets` (bits of ScaricatoMag) under the run's journal, its postings
// made from the document as read (a value) and its marks set on that value, saved after: Yes when
// posting took place, Failed when the stock update failed (undone, nothing marked).
Posted PostDocument(const RunFrame& run, quint8 targets, PrintPostFlags flags, documents::Document& document,
                    const documents::DocumentParameters& parameters, documents::PostingJournal& journal) {
  if (targets == 0) return Posted::No;
  const documents::Rec_TestFatt2v& h = document.head();
  const int sign = h.NotaCreditoOk ? -1 : 1;
  const documents::DocumentRef& ref = document.ref;
  journal.NoteDocument({ref.kind, ref.year, ref.series, ref.number});
  // A journal that cannot begin (its box names the document) stops the run: nothing is posted unnoted.
  if (!journal.Begin()) {
    ReportFailure(document, QStringLiteral("del documento"), false);
    return Posted::Failed;
  }
  DocumentPostingResults done;
  const auto to = [targets](PostedBit bit) { return (targets & bit) != 0; };
  if (to(kPostedWarehouseBit)) {
    documents::WarnDeferredInvoiceUnloadOf(ref.kind, h);
    done.warehouse = documents::UpdateDocumentStock(document, StockRequestOf(document, run.movementKind, parameters));
    if (!done.warehouse) {
      // A failed write (a full disk) stops the run: what this document moved goes back, it
      // stays not posted, and the user is told.
      journal.Undo();
      ReportFailure(document, QStringLiteral("del Magazzino"), true);
      return Posted::Failed;
    }
  }
  if (to(kPostedStatementBit)) {
    done.statement = PostStatement(document, sign, parameters);
    if (!done.statement) ReportFailure(document, QStringLiteral("dell'Estratto Conto"), false);
  }
  // A journal that could not note a write stops the document's postings: they all go back.
  if (to(kPostedDeadlinesBit) && !journal.failed()) {
    done.deadlines = PostDeadlines(document, sign, parameters);
    if (!done.deadlines) ReportFailure(document, QStringLiteral("delle Scadenze"), true);
  }
  if (to(kPostedCashBookBit) && !journal.failed()) {
    // No row ticked posts nothing: said so, and the document is not marked posted to the cash book.
    // One line that fails puts the document's others back: none of them stands.
    done.cashBook = PostCashBook(document, sign, parameters, done.cashBookFailures, done.cashBookPutBack);
    if (!done.cashBook)
      ReportFailure(document, QStringLiteral("della Prima Nota [nessun conto da movimentare]"), true);
    else if (!done.cashBookFailures.isEmpty())
      ReportFailure(
          document,
          QStringLiteral("della Prima Nota [conti:") + done.cashBookFailures + QLatin1Char(']') +
              (done.cashBookPutBack.isEmpty() ? QString()
                                              : QStringLiteral(" [annullate anche le registrazioni sui conti:") +
                                                    done.cashBookPutBack + QLatin1Char(']')),
          true);
  }
  // A warehouse-only run saves no marks: the document stays as stored.
  if (!flags.warehouseOnly) {
    quint8 bits = h.ScaricatoMag;
    if (done.warehouse) bits |= kPostedWarehouseBit;
    if (done.statement) bits |= kPostedStatementBit;
    if (done.cashBook && done.cashBookFailures.isEmpty()) bits |= kPostedCashBookBit;
    if (done.deadlines) bits |= kPostedDeadlinesBit;
    SetPostedBits(document, bits);
    if (to(kPostedCashBookBit))
      document.head().sRegPnotaDoc = entry::CashBookFrameText(PrintPost().choices.cashBookLines);
  }
  if (PrintPost().selection.severalDocuments) {
    if (run.step < 1 || ref.number % run.step == 0)
      core::UpdateWaitProgress(run.verb + QStringLiteral(" documento ") + QString::number(ref.number),
                               ref.number - run.first + 1, run.last - run.first + 1);
    core::WaitSeconds(0.6);
  }
  LogRunEvent(document, flags.warehouseOnly ? QStringLiteral("Scarico da st solo il Magazzino")
                                            : QStringLiteral("Scarico da st"));
  return Posted::Yes;
}

// The header and key of a document as read, to put back when its marks were not saved.
struct StoredMarks {
  documents::FileRec_TestFatt2v header;
  documents::FILEKEY_TESTFATT2f key;
  bool fromMirror = false;
};

// The marks of a posted document saved with its postings: the run's journal goes only after
// them, so a stop before leaves the document wholly not posted, and the value as stored. False
// when the writes the journal makes as it goes (the cash book's totals and numbers) failed: the
// document's postings were all put back, and the user is told.
bool SavePostedMarks(PrintPostFlags flags, documents::PostingJournal& journal, documents::DocumentReadResult& read,
                     const StoredMarks& before) {
  const auto putBack = [&] {
    read.document->header = before.header;
    read.document->key = before.key;
    read.fromMirror = before.fromMirror;
    documents::KeepShownCopyOf(*read.document);
  };
  // A note its journal could not write (the journal cut back) stops the run there: Finish undoes it.
  if (!flags.warehouseOnly && !journal.failed() && !SaveDocumentMarks(read) && !journal.failed()) {
    journal.Undo();
    putBack();
    return true;
  }
  if (journal.Finish()) return true;
  putBack();
  ReportFailure(*read.document, QStringLiteral("del documento"), true);
  return false;
}

// Prints the document as saved (its posted marks included) with the layout read for the run;
// only a print that succeeded marks it printed.
void PrintDocument(documents::DocumentReadResult& read, const QString& layoutFile,
                   const printing::PdpLayoutState& layout, PrintPostFlags flags) {
  printing::PrintRun().PrintCopies = PrintPost().choices.copies;
  const printing::PrintOutcome outcome =
      printing::PrintDocumentWithLayout(*read.document, {.layoutName = layoutFile,
                                                         .device = printing::PrintDeviceKind::Printer,
                                                         .showMessages = true,
                                                         .mergeEqualLines = PrintPost().choices.mergeEqualLines,
                                                         .callerKind = printing::LayoutCaller::Document,
                                                         .layout = &layout,
                                                         .parameters = &PrintPostParameters()});
  if (outcome != printing::PrintOutcome::Printed) return;
  PrintPost().AnyDocumentPrinted = true;
  bool changed = false;
  documents::MarkDocumentOutputOf(*read.document, documents::kOutputPrinted, changed);
  if (changed && !flags.warehouseOnly) SaveDocumentMarks(read);
}

// The window's parameters: its own value, of its kind and series, whatever the editor holds.
struct WindowParametersState {
  documents::DocumentParameters parameters;
};

}  // namespace

void LoadPrintPostParameters() {
  const PrintPostScope& scope = PrintPost().scope;
  core::StateOf<WindowParametersState>().parameters = documents::ReadDocumentParametersOf(scope.kind, scope.series);
}

documents::DocumentParameters& PrintPostParameters() { return core::StateOf<WindowParametersState>().parameters; }

printing::LayoutSlotParameters PrintPostLayoutParameters() {
  const PrintPostScope scope = PrintPost().scope;
  const QString file = documents::DocumentParametersFileNameOf(scope.kind, scope.series);
  return {.parameters = &PrintPostParameters(),
          .kind = scope.kind,
          .reload = [] { LoadPrintPostParameters(); },
          .save = [file] { return documents::SaveDocumentParametersOf(PrintPostParameters(), file); }};
}

bool SaveDocumentMarks(documents::DocumentReadResult& read) {
  if (!documents::SaveReadDocumentHeader(read)) return false;
  documents::KeepShownCopyOf(*read.document);
  return true;
}

documents::DocumentRef RunDocumentRef(int number) {
  const PrintPostScope& scope = PrintPost().scope;
  return {scope.kind, scope.year, scope.series, number};
}

documents::DocumentFilesReader OpenRunFiles() {
  const documents::DocumentRef files = RunDocumentRef(0);
  // A company without the mirror copy gets it from the main files before a mark is saved to both.
  documents::EnsureMirrorFilesOf(files);
  return documents::DocumentFilesReader(files.kind, files.year, files.series, PrintPostParameters());
}

documents::Document ShownDocument(int number) {
  documents::DocumentReadResult read = documents::ReadDocument(RunDocumentRef(number), PrintPostParameters());
  if (read) return std::move(*read.document);
  documents::Document empty;
  empty.ref = RunDocumentRef(number);
  return empty;
}

documents::DocumentReadResult ReadSelectedDocument(documents::DocumentFilesReader& reader, int number) {
  if (!PassesNumberList(number)) return {};
  documents::DocumentReadResult read = LoadDocumentForPrint(reader, number);
  if (read && !(PassesPeriodOf(read.document->head()) && documents::MayAccessDocument(read.document->head())))
    read.document.reset();
  return read;
}

void InstallPrinterChoice(PrinterChoice choice) { InstalledPrinterChoice() = std::move(choice); }

const QStringList& PrintPeriodNames() {
  static const QStringList names = {
      QStringLiteral(" < Qualsiasi > "), QStringLiteral("Gennaio"),       QStringLiteral("Febbraio"),
      QStringLiteral("Marzo"),           QStringLiteral("Aprile"),        QStringLiteral("Maggio"),
      QStringLiteral("Giugno"),          QStringLiteral("Luglio"),        QStringLiteral("Agosto"),
      QStringLiteral("Settembre"),       QStringLiteral("Ottobre"),       QStringLiteral("Novembre"),
      QStringLiteral("Dicembre"),        QStringLiteral("I° Trimestre"),  QStringLiteral("II° Trimestre"),
      QStringLiteral("III° Trimestre"),  QStringLiteral("IV° Trimestre"), QStringLiteral("Intero Anno"),
      QStringLiteral("Avantieri"),       QStringLiteral("Ieri"),          QStringLiteral("Oggi"),
      QStringLiteral("Domani"),          QStringLiteral("Dopodomani")};
  return names;
}

namespace {
constexpr int kFirstQuarter = 13, kWholeYear = 17, kFirstDay = 18;
}

bool GetSelectedNumberRange(int& first, int& last) {
  PrintPostState& s = PrintPost();
  const PrintPostSelection& sel = s.selection;
  const bool listInUse = sel.numberListShown && sel.numberListTicked && !core::IsBlank(sel.numberList);
  s.PeriodOrListSelected = (sel.periodShown && sel.period > 0) || listInUse;
  if (s.PeriodOrListSelected && listInUse) {
    first = sel.lastDocumentNumber;
    last = 1;
    for (const QString& word : sel.numberList.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const int n = word.toInt();
      if (n > 0 && n < first) first = n;
      if (n > last) last = n;
    }
  } else if (s.PeriodOrListSelected) {
    first = 1;
    last = sel.lastDocumentNumber;
  } else if (sel.severalDocuments) {
    first = sel.fromNumber;
    last = sel.toNumber;
  } else {
    first = last = sel.singleNumber;
  }
  return last < first;
}

bool PassesNumberList(int number) {
  const PrintPostSelection& sel = PrintPost().selection;
  if (!sel.numberListShown || !sel.numberListTicked) return true;
  return (QLatin1Char(' ') + sel.numberList + QLatin1Char(' '))
      .contains(QLatin1Char(' ') + QString::number(number) + QLatin1Char(' '));
}

bool PassesPeriodOf(const documents::Rec_TestFatt2v& h) {
  const PrintPostState& s = PrintPost();
  const int period = s.selection.periodShown ? s.selection.period : 0;
  if (!s.PeriodOrListSelected || period <= 0) return true;
  if (period <= 12) return h.DMM == period;
  if (period < kWholeYear) {
    const int quarter = period - kFirstQuarter;
    return h.DMM > quarter * 3 && h.DMM <= quarter * 3 + 3;
  }
  if (period == kWholeYear) return true;
  const QDate wanted = core::GetReferenceDate().addDays(period - kFirstDay - 2);
  return QDate(h.DAA, h.DMM, h.DGG) == wanted;
}

documents::DocumentReadResult LoadDocumentForPrint(documents::DocumentFilesReader& reader, int number) {
  documents::DocumentReadResult read = reader.read(number);
  if (!read) {
    // A number not (or no longer) used is passed by; a document that cannot be read is told.
    if (!read.missing) ShowRunFailure(read.failure);
    return read;
  }
  documents::Document& document = *read.document;
  const documents::Rec_TestFatt2v& h = document.head();
  if (document.key.STATO1 != 'N' || h.NOMECLIFATT <= 0) {
    read.document.reset();
    return read;
  }
  const bool client = documents::IsClientDocumentKind(document.ref.kind);
  storage::PArchivio archive = client ? storage::ClientsArchive() : storage::SuppliersArchive();
  if (archive && archive->PE) documents::LocateDocumentPartyOf(archive, document, h.NOMECLIFATT, false);
  const bool found = archive && archive->PE && archive->PElemtr != nullptr;
  // The client's own prices follow what was sold to him, when the kind updates them on output.
  const documents::DocumentParameters& p = PrintPostParameters();
  if (client && found && !h.NotaCreditoOk && p.DocUpdatePriceListsOnPrint && p.DocUpdateCustomPriceLists > 0)
    masters::UpdateCustomerPriceListFrom(h.NOMECLIFATT, p.DocUpdateCustomPriceLists, document.lines.first(), h.DGG,
                                         h.DMM, h.DAA);
  return read;
}

int PostingMovementKind(int kind) { return kind == 1 ? 4 : kind == 2 ? 3 : -1; }

documents::StockUpdateRequest StockRequestOf(const documents::Document& document, int movementKind) {
  return StockRequestOf(document, movementKind, PrintPostParameters());
}

documents::StockUpdateRequest StockRequestOf(const documents::Document& document, int movementKind,
                                             const documents::DocumentParameters& p) {
  const documents::Rec_TestFatt2v& h = document.head();
  const int kind = document.ref.kind;
  documents::StockUpdateRequest r = documents::DocumentStockRequestOf(document, p);
  r.movementKind = movementKind;
  // A deferred invoice does not move quantities: its transport documents did.
  r.moveStock = kind == 2 || h.TipoDocForn2 != 10;
  r.postJournal = (kind == 1 && (!p.DocWarehouseOnlyImmediate || h.TipoDocForn2 == 3 || h.TipoDocForn2 == 11)) ||
                  (kind == 2 && p.DocDdtMovesLikeInvoice);
  r.negateQuantities = h.NotaCreditoOk;
  r.warnNegativeStock = p.DocWarnNegativeStock;
  r.deferredInvoice = h.TipoDocForn2 == 10;
  r.updateStatistics = true;
  return r;
}

bool PrintAndPostDocuments(RunLayout layout, PrintPostFlags flags) {
  PrintPostState& s = PrintPost();
  s.ShownFailures.clear();
  const int firstEntry = core::Tables().NextCashBookEntryNumber;
  RunFrame run;
  run.movementKind = PostingMovementKind(s.scope.kind);
  // Posting changes the documents and each book it writes: asked once, before anything is done.
  run.allowedTargets = entry::CheckPostingBits(s.scope.kind, RunTargets(run, flags));
  if (!CashBookLinesHaveAccounts(run, flags)) return false;
  run.verb = s.UpdateOnlyRun ? QStringLiteral("Aggiorno") : QStringLiteral("Stampo");
  RunLayouts layouts(layout, printing::PrintDeviceKind::Printer);
  // A document whose layout cannot be read is neither printed nor posted, also when the user
  // cancels its print to post it only.
  const bool layoutNeeded = !flags.noPrint;
  PostableList postable;
  if (!flags.noPrint && !flags.skipPrintDialog && InstalledPrinterChoice() && !InstalledPrinterChoice()()) {
    if (!ConfirmUpdateOnly(run, flags, layouts, postable)) return true;
    flags.noPrint = true;
  }
  if (GetSelectedNumberRange(run.first, run.last)) return true;
  const QSet<int> postAgain = ConfirmPostingAgain(run, flags, layoutNeeded ? &layouts : nullptr, postable);
  if (!ConfirmInstalmentsAsTheyAre(run, flags, layoutNeeded ? &layouts : nullptr, postable, postAgain)) return true;
  if (run.first == run.last && !s.selection.severalDocuments)
    core::ShowWaitMessage(run.verb + QStringLiteral(" documento ") + QString::number(run.first));
  else
    core::ShowWaitMessageWith(run.verb + QStringLiteral(" documenti da "),
                              QString::number(run.first) + QStringLiteral(" a ") + QString::number(run.last));
  run.step = std::clamp((run.last - run.first + 1) / 30, 1, 5);
  // Each document is read once, as a value, from the run's files opened at the first read, and
  // posted by the window's parameters: the editing session's document and parameters are not touched.
  const documents::DocumentParameters& parameters = PrintPostParameters();
  documents::DocumentFilesReader reader = OpenRunFiles();
  for (int number = run.first; number <= run.last; ++number) {
    if (flags.only && !flags.only->contains(number)) continue;
    documents::DocumentReadResult read = ReadSelectedDocument(reader, number);
    if (!read) continue;
    // A document whose print cannot start is not posted either: told at the end of the run.
    QString layoutFile;
    const printing::PdpLayoutState* printLayout = layoutNeeded ? layouts.layoutOf(*read.document, layoutFile) : nullptr;
    if (layoutNeeded && printLayout == nullptr) continue;
    const PrintPostFlags documentFlags = PostableDocumentFlags(run, flags, *read.document);
    quint8 targets = RunTargets(run, documentFlags);
    // Not let post again, a document posts only to the targets it is not posted to yet; a
    // warehouse-only run (which saves no marks) unloads again.
    if (!flags.warehouseOnly && !postAgain.contains(number)) targets &= quint8(~PostedTargetsOf(*read.document));
    documents::PostingJournal journal;
    const StoredMarks before{read.document->header, read.document->key, read.fromMirror};
    const Posted posted = PostDocument(run, targets, documentFlags, *read.document, parameters, journal);
    if (posted == Posted::Failed) break;
    // A write that failed at the end stops the run, as a failed stock update does.
    if (posted == Posted::Yes && !SavePostedMarks(flags, journal, read, before)) break;
    if (!flags.noPrint) PrintDocument(read, layoutFile, *printLayout, flags);
  }
  core::HideWaitMessage();
  TellDocumentsWithoutLines(run.withoutLines);
  if (PostingWanted(run, flags))
    layouts.tellUnread(NeitherPrintedNorPosted());
  else
    layouts.tellUnread({QStringLiteral("non stampato il documento"), QStringLiteral("non stampati i documenti")});
  core::NotifyJournalEntries(firstEntry);
  return true;
}

void ApplyPrintOptions(const PrintPostChoices& choices) {
  core::Customisation().PrintHideWeight = choices.hideWeight;
  printing::DetailRun().HidePrices = choices.hideDetailPrices;
  printing::LayoutPrint().PrintHideTotals = choices.hideTotals;
}

QString LayoutSlotFile(int slot) {
  return printing::ModuleLayoutNameOf(PrintPostParameters(), std::clamp(slot, 1, printing::kLayoutSlots), false, true);
}

int CurrentLayoutSlot() {
  const int kind = PrintPost().scope.kind;
  return printing::ModuloPageHoldsKind(kind) ? printing::CurrentLayoutSlotOf(PrintPostParameters(), kind)
                                             : PrintPost().choices.layoutSlot;
}

QString LayoutFileOf(RunLayout layout, const documents::Document& document) {
  if (layout.slot > 0) return LayoutSlotFile(layout.slot);
  return LayoutSlotFile(printing::AutomaticLayoutSlotOf(PrintPostParameters(), PrintPost().scope.kind, document.head(),
                                                        CurrentLayoutSlot()));
}

QString PreviewLayoutFileOf(const documents::Document& document) {
  const int slot = printing::AutomaticLayoutSlotOf(PrintPostParameters(), PrintPost().scope.kind, document.head(),
                                                   CurrentLayoutSlot());
  return printing::PreviewLayoutNameOf(PrintPostParameters(), std::clamp(slot, 1, printing::kLayoutSlots));
}

RunLayouts::RunLayouts(RunLayout layout, printing::PrintDeviceKind device) : layout_(layout), device_(device) {}
RunLayouts::~RunLayouts() = default;

const printing::PdpLayoutState* RunLayouts::layoutOf(const documents::Document& document, QString& file) {
  file = LayoutFileOf(layout_, document);
  auto [at, added] = read_.try_emplace(file);
  if (added) {
    auto layout = std::make_unique<printing::PdpLayoutState>();
    if (printing::ReadPrintLayout(file, device_, *layout)) at->second = std::move(layout);
  }
  if (at->second) return at->second.get();
  // Met again by the run after a question before it, a document is named once.
  QStringList& passedBy = unread_[file];
  const QString name = QString::number(document.ref.number) + documents::SeriesSuffixOf(document.ref.series);
  if (!passedBy.contains(name)) passedBy.append(name);
  return nullptr;
}

void RunLayouts::tellUnread(const NotDone& notDone) const {
  if (unread_.empty()) return;
  QStringList lines;
  for (const auto& [file, numbers] : unread_)
    lines << QStringLiteral("Parametri foglio non definiti (") + file + QStringLiteral("): ") +
                 (numbers.size() == 1 ? notDone.one : notDone.several) + QLatin1Char(' ') +
                 numbers.join(QStringLiteral(", "));
  lines << QStringLiteral("Scegliere il modulo di stampa nella pagina \"Modulo\".");
  ShowRunFailure(lines.join(QLatin1Char('\n')));
}

QList<int> ExtraLayoutSlots() {
  const PrintPostChoices& c = PrintPost().choices;
  const int kind = PrintPost().scope.kind;
  // The "Modulo" page's boxes once it is loaded for this kind, else the kind's flags read at opening.
  const bool page = printing::ModuloPageHoldsKind(kind);
  const int selected = CurrentLayoutSlot();
  const int flags = page ? printing::ExtraLayoutFlags(printing::ModuloPage().extra) : c.extraLayoutFlags;
  QList<int> slots;
  for (int slot = 1; slot <= printing::kLayoutSlots; ++slot)
    if (slot != selected && (flags & printing::ExtraLayoutFlag(slot)) != 0) slots.append(slot);
  return slots;
}

bool PrintSelectionWithExtraLayouts() {
  PrintPostState& s = PrintPost();
  s.UpdateOnlyRun = false;
  s.AnyDocumentPrinted = false;
  if (!PrintAndPostDocuments(CurrentLayout(), {.post = s.choices.postOnPrint})) return false;
  // The extra copies go only where the main run printed: a cancelled or failed run prints none.
  if (!s.AnyDocumentPrinted) return true;
  for (const int slot : ExtraLayoutSlots()) PrintAndPostDocuments({.slot = slot}, {.skipPrintDialog = true});
  return true;
}

}  // namespace posting
