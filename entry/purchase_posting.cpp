// Posting of a purchase document from the line editor.
#include "entry/purchase_posting.h"

#include "core/field_lists.h"
#include "core/messages.h"
#include "core/number_format_padding.h"
#include "core/number_format_parse.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "documents/cash_book_lines.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "documents/posting_cancellation.h"
#include "documents/posting_journal.h"
#include "entry/cash_book_hooks.h"
#include "entry/deadline_hooks.h"
#include "entry/document_recipient.h"
#include "entry/header_editor.h"
#include "entry/line_costs.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_grid_lines.h"
#include "entry/posting_rights.h"
#include "storage/archive_types.h"

namespace entry {

// Posts the current purchase document to the warehouse, the statement of account, the deadlines
// and the cash book, in that order. RunPostingCommand asks and checks, then PostDocument narrows
// the switches to the permitted books, rebuilds the document from the grid and calls one helper
// per book. The helpers read the shared current document, so the rebuild has to come first, and
// they send their requests through the installed services. A failed book is reported and the next
// ones still run; the header's posting state then gains the bits of those that succeeded.
bool PurchasePostingServices::updateStock(const documents::Document& document,
                                          const documents::StockUpdateRequest& request) {
  return documents::UpdateDocumentStock(document, request);
}
bool PurchasePostingServices::postStatement(const documents::StatementMovement& movement) {
  return documents::PostStatementMovement(movement);
}
bool PurchasePostingServices::appendDeadlines(const documents::DocumentDeadlines& deadlines) {
  return AppendDeadlinesToSchedule(deadlines);
}
// There is no return value: PostCashBook reads a failure from failedAccounts being non-empty.
void PurchasePostingServices::postCashBookEntries(const QList<documents::CashBookEntry>& entries,
                                                  QString& failedAccounts) {
  PostDocumentEntriesToCashBook(entries, failedAccounts);
}

namespace {

// A null pointer means the defaults member is used, so the helpers call Services() without a
// check. Only the pointer is kept: an installed object must live until it is replaced.
struct PostingServicesSlot {
  PurchasePostingServices defaults;
  PurchasePostingServices* installed = nullptr;
};
PostingServicesSlot& ServicesSlot() { return core::StateOf<PostingServicesSlot>(); }
PurchasePostingServices& Services() {
  PostingServicesSlot& slot = ServicesSlot();
  return slot.installed != nullptr ? *slot.installed : slot.defaults;
}

double ReadTotal(const QString& text) { return core::TextToFloatOrWarn(text, core::SystemData().TotalsFormat); }

bool PostWarehouse(const PurchaseMovementFlags& flags) {
  documents::WarnDeferredInvoiceUnload();
  // The lines rebuilt from the grid are what the editor saves next: the stock moves by them.
  const documents::Document document = documents::CurrentDocumentValue();
  const documents::Rec_TestFatt2v& h = document.head();
  documents::StockUpdateRequest r = documents::DocumentStockRequestOf(document, documents::DocParams());
  // On an invoice, type 3 gives movementKind 1 and deferredInvoice false; type 10 gives
  // movementKind 0 and deferredInvoice true.
  r.movementKind = flags.invoiceMovement ? 1 : 0;
  // Stock and journal are steered apart: an invoice of type 2 carries no goods, yet still posts
  // the journal unless DocWarehouseOnlyImmediate is set.
  r.moveStock = flags.carriesGoods;
  r.postJournal = flags.movesAsInvoice;
  r.updateStatistics = true;
  // A credit note is turned round here by its quantities; the other books get a sign of -1
  // instead.
  r.negateQuantities = h.NotaCreditoOk;
  r.deferredInvoice = h.TipoDocForn2 == 10;
  return Services().updateStock(document, r);
}

bool PostStatement(storage::PArchivio parties, storage::PuntElem party, double total, int sign) {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  QString description = QStringLiteral("V/s ");
  if (!h.NomeDoc.trimmed().isEmpty())
    description += h.NomeDoc;
  else
    description += h.NotaCreditoOk ? QStringLiteral("Nota di Credito") : QStringLiteral("Fattura");
  // The deadlines go into the description as text only, and a credit note leaves them out.
  if (core::SystemData().DeadlinesInStatements && !h.NotaCreditoOk) {
    const QString deadlines = documents::FormatDocumentDeadlines(100);
    if (!deadlines.isEmpty()) description += QStringLiteral(" [") + deadlines + QLatin1Char(']');
  }
  documents::StatementMovement m;
  m.archive = parties;
  m.party = party;
  m.day = h.DGG;
  m.month = h.DMM;
  m.year = h.DAA;
  m.documentYear = documents::Doc().CurrentDocYear;
  m.description = description;
  m.reference = documents::GetDocumentNumberText();
  m.debit = 0;
  // A credit note stays on the credit side with a negative amount: a total of 122.00 is sent as
  // -122.00, and debit remains 0.
  m.credit = sign * total;
  m.number = documents::Doc().CurrentDocNumber;
  m.series = documents::GetCurrentSeriesIndex();
  return Services().postStatement(m);
}

bool PostDeadlines(const PurchasePostingForm& form, int sign) {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  documents::DocumentDeadlines d;
  d.deadlinesText = form.deadlinesText;
  d.partyText = documents::GetDocumentPartyName();
  d.numberText = documents::FormatDocumentNumberWithSeries();
  d.schedule = form.deadlineSchedule;
  d.collected = h.TrasfIncass;
  // The collection date is read only when TrasfIncass is set; otherwise 0 is sent, whatever the
  // header's date fields hold.
  d.collectionDate = h.TrasfIncass ? core::PackDate(h.IncG, h.IncM, h.IncA) : 0;
  d.day = h.DGG;
  d.month = h.DMM;
  d.year = h.DAA;
  d.sign = sign;
  const int answer = core::SystemData().DeadlineNoteExtraField;
  // The setting is used directly as an index, so the range test guards the read; a setting of 0
  // adds no note.
  if (answer >= 1 && answer <= documents::kHeaderQuestions) d.note = h.RISPOSTE3[answer];
  return Services().appendDeadlines(d);
}

// The cash-book entries of the ticked frame lines.
QList<documents::CashBookEntry> CashBookEntriesOf(const PurchasePostingForm& form, double taxable, double vat,
                                                  double total, int sign) {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  QList<documents::CashBookEntry> entries;
  // One entry is reused for all lines. The lambda below replaces the account, code, amount and
  // description, while the date and the payment flag carry over from one line to the next.
  documents::CashBookEntry e;
  documents::GetDocumentCompetenceDate(e.day, e.month, e.year);
  // Described as the cancellation of the invoice's postings finds them again.
  using documents::CashBookLine;
  const QString base = documents::CashBookDocumentLabelOf(h, documents::GetCurrentSeriesIndex());
  auto post = [&](const CashBookFrameLine& line, double amount, const QString& description) {
    e.account = line.account;
    e.code = line.code;
    e.amount = amount;
    e.description = description;
    entries.append(e);
  };
  const CashBookFrameLines& f = form.frame;
  if (f[kFrameTaxable].ticked)
    post(f[kFrameTaxable], sign * taxable, documents::CashBookLineTextOf(base, CashBookLine::Taxable));
  // The VAT line is held back only when both the system setting and the document's own
  // TpIvaPerCassa are on; the split-payment reversal is then held back with it.
  if (f[kFrameVat].ticked && !(core::SystemData().CashVatScheme && h.TpIvaPerCassa != 0)) {
    // With VAT of 22.00 and split payment, an invoice writes 22.00 and then -22.00 on the same
    // account and code; a credit note writes -22.00 and then 22.00.
    post(f[kFrameVat], sign * vat, documents::CashBookLineTextOf(base, CashBookLine::Vat));
    // Split payment: the VAT is paid by the buyer to the treasury, so it is taken back at once.
    if (h.SplitPaymentOk)
      post(f[kFrameVat], -sign * vat, documents::CashBookLineTextOf(base, CashBookLine::VatReversal));
  }
  if (f[kFrameTotal].ticked)
    post(f[kFrameTotal], sign * total, documents::CashBookLineTextOf(base, CashBookLine::Total));
  if (h.TrasfIncass && f[kFramePayment].visible && f[kFramePayment].ticked) {
    // The payment carries the collection date instead of the competence date. This overwrites the
    // shared entry, so the payment must stay the last line posted.
    e.day = h.IncG;
    e.month = h.IncM;
    e.year = h.IncA;
    e.payment = true;
    post(f[kFramePayment], sign * total, base + QStringLiteral("(Pag)"));
  }
  return entries;
}

// What the cash-book posting did: whole, or not (the accounts that failed, when known); a journal
// that could not begin said so itself.
struct CashBookPosted {
  bool whole = true;
  bool journalBegun = true;
  QString failedAccounts;
};

// The ticked frame lines posted together under a posting journal naming the document: a line that
// cannot be written, or the month totals and numbers the journal writes as it goes, put every line
// back, so the document is in the cash book whole or not at all.
CashBookPosted PostCashBook(const PurchasePostingForm& form, double taxable, double vat, double total, int sign) {
  const QList<documents::CashBookEntry> entries = CashBookEntriesOf(form, taxable, vat, total, sign);
  CashBookPosted posted;
  // With no line to write, the posting counts as whole and no journal is opened.
  if (entries.isEmpty()) return posted;
  const documents::DocumentState& d = documents::Doc();
  documents::PostingJournal journal;
  journal.NoteDocument({d.CurrentDocKind, d.CurrentDocYear, documents::GetCurrentSeriesIndex(), d.CurrentDocNumber});
  // With journalBegun false the caller still logs the failure but shows no second error.
  if (!journal.Begin()) return {.whole = false, .journalBegun = false};
  Services().postCashBookEntries(entries, posted.failedAccounts);
  // A failed line put the others back; the journal then goes with nothing of the document.
  const bool finished = journal.Finish();
  // Either sign of failure is enough: Finish returning false, or an account listed as failed.
  posted.whole = finished && posted.failedAccounts.isEmpty();
  return posted;
}

}  // namespace

CashBookFrameLines ParseCashBookFrameText(const QString& text) {
  // Fields are taken off the front of this copy, so each line must read its flag, account and code
  // in just this order. The text holds nothing about visible, which keeps its default of true.
  QString rest = text;
  CashBookFrameLines lines;
  for (CashBookFrameLine& line : lines) {
    const QString flag = core::TakeBarFieldTrimmed(rest);
    line.ticked = flag.isEmpty() || flag.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    // toInt gives 0 for an empty or non-numeric field, which is the value for no account; "07"
    // gives 7.
    line.account = core::TakeBarFieldTrimmed(rest).toInt();
    line.code = core::TakeBarFieldTrimmed(rest);
  }
  return lines;
}

QString CashBookFrameText(const CashBookFrameLines& lines) {
  QString text;
  // A ticked line with account 7 and code AB becomes "S|07|AB|". Account 0 is written as an empty
  // field, which the parser reads back as 0.
  for (const CashBookFrameLine& line : lines)
    text += core::MakeBarField(line.ticked ? QStringLiteral("S") : QStringLiteral("N")) +
            core::MakeBarField(line.account > 0 ? core::IntToTwoDigits(line.account) : QString()) +
            core::MakeBarField(line.code);
  return text;
}

void InstallPurchasePostingServices(PurchasePostingServices* services) { ServicesSlot().installed = services; }

void ReportPostingFailure(const QString& what, bool succeeded, bool show) {
  if (succeeded) return;
  if (show) {
    const documents::Rec_TestFatt2v& h = documents::DocHeader();
    core::ShowError(QStringLiteral("§§§ Nell'aggiornamento ") + what + QStringLiteral(" [ ND=") +
                    documents::GetDocumentNumberText() + documents::GetSeriesSuffix() + QLatin1Char('/') +
                    QString::number(h.DAA) + QStringLiteral(" - ") + documents::GetDocumentPartyName() +
                    QStringLiteral("] Esegui successivamente l'aggiornamento"));
  }
  documents::LogDocumentEvent(QStringLiteral("§§§ Errore nell'aggiornamento ") + what);
}

PurchaseMovementFlags ComputePurchaseMovementFlags(int kind, int purchaseType) {
  const documents::DocumentParameters& p = documents::DocParams();
  const bool immediate = purchaseType == 3 || purchaseType == 11;
  PurchaseMovementFlags f;
  // A transport document carries goods whatever its type; for an invoice only types 1, 3 and 11
  // do.
  f.carriesGoods = kind == documents::kPurchaseDdt || purchaseType == 1 || immediate;
  // With DocWarehouseOnlyImmediate set, an invoice of type 2 does not move as an invoice but one
  // of type 3 does; with it off, every type above 1 does. A transport document depends on
  // DocDdtMovesLikeInvoice alone.
  f.movesAsInvoice =
      (kind == documents::kPurchaseInvoice && purchaseType > 1 && (!p.DocWarehouseOnlyImmediate || immediate)) ||
      (kind == documents::kPurchaseDdt && p.DocDdtMovesLikeInvoice);
  f.isPurchaseInvoice = kind == documents::kPurchaseInvoice && purchaseType > 1;
  // Unlike isPurchaseInvoice, this leaves out type 10.
  f.invoiceMovement = purchaseType > 1 && purchaseType != 10 && kind != documents::kPurchaseDdt;
  return f;
}

quint8 ComputePostingState(quint8 before, const PostingSwitches& s, const PostingOutcome& o) {
  const std::pair<PostingBit, bool> bits[] = {
      {kPostedWarehouse, s.warehouse && o.warehouseOk},
      {kPostedStatement, s.statement && o.statementOk},
      {kPostedCashBook, s.cashBook && o.cashBookOk},
      {kPostedDeadlines, s.deadlines && o.deadlinesOk},
  };
  // The state starts from 0 and not from before, so only the four bits listed can come through. A
  // statement posted earlier keeps its bit even if this run leaves it unticked or fails on it.
  quint8 state = 0;
  for (const auto& [bit, done] : bits) {
    if ((before & bit) != 0 || done) state |= bit;
  }
  return state;
}

bool CheckPostingAccountsDefined(const CashBookFrameLines& frame, bool paid) {
  for (int row = kFrameTaxable; row < kFrameRows; ++row) {
    const CashBookFrameLine& line = frame[std::size_t(row)];
    if (!line.ticked || (row == kFramePayment && !paid)) continue;
    // The first incomplete line decides: the question is asked once, its answer is returned and
    // later lines are not looked at.
    if (line.account <= 0 || line.code.trimmed().isEmpty())
      return core::AskTranslatedYesNo(QStringLiteral("Conti Prima Nota non definiti. Continuo"),
                                      core::DefaultButton::No);
  }
  return true;
}

QString UndefinedCashBookAccountsText(const QStringList& lines, const QString& nothingDone) {
  return QStringLiteral("Conti Prima Nota non definiti (") + lines.join(QStringLiteral(", ")) + QStringLiteral("): ") +
         nothingDone + QStringLiteral(".\nScegliere il conto di ogni riga spuntata nella pagina \"Prima Nota\".");
}

QStringList FrameLinesWithoutAccount(const CashBookFrameLines& frame, bool paid) {
  QStringList missing;
  for (int row = kFrameTaxable; row < kFrameRows; ++row) {
    const CashBookFrameLine& line = frame[std::size_t(row)];
    // Only the account is tested here. A missing movement code is left to the question in
    // CheckPostingAccountsDefined, where the user may go on.
    if (line.ticked && line.account <= 0 && (row != kFramePayment || paid))
      missing << QString::fromLatin1(kCashBookLineCaptions[row]);
  }
  return missing;
}

namespace purchase_posting {

// The form's switches as posting bits; the warehouse alone for a warehouse-only posting.
quint8 WantedBits(bool warehouseOnly, const PostingSwitches& s) {
  if (warehouseOnly) return kPostedWarehouse;
  return quint8((s.warehouse ? kPostedWarehouse : 0) | (s.statement ? kPostedStatement : 0) |
                (s.cashBook ? kPostedCashBook : 0) | (s.deadlines ? kPostedDeadlines : 0));
}

QStringList BooksNotPosted(const PostingOutcome& o) {
  QStringList books;
  const std::pair<bool, const char*> tried[] = {
      {o.warehouseTried && !o.warehouseOk, "Magazzino"},
      {o.statementTried && !o.statementOk, "Estratto Conto"},
      {o.deadlinesTried && !o.deadlinesOk, "Scadenze"},
      {o.cashBookTried && !o.cashBookOk, "Prima Nota"},
  };
  for (const auto& [failed, name] : tried)
    if (failed) books << QString::fromLatin1(name);
  return books;
}

}  // namespace purchase_posting

PostingOutcome PostDocument(bool warehouseOnly, const PurchasePostingForm& asked) {
  PostingOutcome o;
  // Only the books the user may change are posted, and nothing when the kind may not be changed.
  const quint8 wanted = purchase_posting::WantedBits(warehouseOnly, asked.switches);
  const quint8 allowed = CheckPostingBits(documents::Doc().CurrentDocKind, wanted);
  // Only a request refused in full stops here. A form with no switch ticked has wanted 0 and goes
  // on without writing a book.
  if (wanted != 0 && allowed == 0) return o;
  // The posting writes the books and then the save stores the document as it stands, so the
  // instalments are asked about here, once, before the first write.
  if (GoBackToCorrectInstalments(documents::CurrentDocumentRef(), asked.deadlinesText, ReadTotal(asked.totalText)))
    return {.result = kPostingBackToDeadlines};
  // The switches are narrowed on a copy, so the book tests and ComputePostingState below both see
  // only the permitted books.
  PurchasePostingForm form = asked;
  form.switches.warehouse = form.switches.warehouse && (allowed & kPostedWarehouse) != 0;
  form.switches.statement = form.switches.statement && (allowed & kPostedStatement) != 0;
  form.switches.cashBook = form.switches.cashBook && (allowed & kPostedCashBook) != 0;
  form.switches.deadlines = form.switches.deadlines && (allowed & kPostedDeadlines) != 0;
  // Read before any book is written, because NotifyJournalEntries needs the number from which this
  // posting started.
  const int firstEntryNumber = core::Tables().NextCashBookEntryNumber;
  DistributeCommercialCost();
  // The rebuild follows the cost distribution, so the lines posted include whatever that step put
  // in the grid.
  RebuildDocumentFromGrid();
  if (documents::CountDocumentLines() == 0) return o;

  documents::Rec_TestFatt2v& h = documents::DocHeader();
  const int kind = documents::Doc().CurrentDocKind;
  const PurchaseMovementFlags flags = ComputePurchaseMovementFlags(kind, h.TipoDocForn2);
  // A warehouse-only posting ignores the form's warehouse switch, so its permission is tested
  // directly.
  if ((warehouseOnly && (allowed & kPostedWarehouse) != 0) || form.switches.warehouse) {
    o.warehouseTried = true;
    o.warehouseOk = PostWarehouse(flags);
    ReportPostingFailure(QStringLiteral("del Magazzino"), o.warehouseOk, true);
  }
  const double taxable = ReadTotal(form.taxableText);
  const double vat = ReadTotal(form.vatText);
  const double total = ReadTotal(form.totalText);
  // A transport document or an invoice of type 1 stops at the warehouse, even with the other
  // switches ticked.
  if (flags.isPurchaseInvoice && !warehouseOnly) {
    const int sign = h.NotaCreditoOk ? -1 : 1;
    // The document's own party, never the one another road (an import, a search) left current.
    const storage::PArchivio parties = RecipientArchive();
    // Stays null without an archive or a usable NOMECLIFATT. Only the statement needs the party,
    // so deadlines and cash book go on without it.
    storage::PuntElem party = nullptr;
    if (parties != nullptr && h.NOMECLIFATT > 0 && h.NOMECLIFATT != documents::kNoPartyLookup) {
      documents::LocateDocumentParty(parties, h.NOMECLIFATT, false);
      // The lookup leaves its result in the archive's current element, so it is copied at once,
      // before another search can move it.
      party = parties->PElemtr;
    }
    if (form.switches.statement && party != nullptr) {
      o.statementTried = true;
      o.statementOk = PostStatement(parties, party, total, sign);
      ReportPostingFailure(QStringLiteral("dell'Estratto Conto"), o.statementOk, true);
    }
    if (form.switches.deadlines) {
      o.deadlinesTried = true;
      o.deadlinesOk = PostDeadlines(form, sign);
      ReportPostingFailure(QStringLiteral("delle Scadenze"), o.deadlinesOk, true);
    }
    if (form.switches.cashBook) {
      o.cashBookTried = true;
      const CashBookPosted posted = PostCashBook(form, taxable, vat, total, sign);
      o.failedAccounts = posted.failedAccounts;
      o.cashBookOk = posted.whole;
      // A journal that could not begin told the user which run holds the document.
      ReportPostingFailure(o.failedAccounts.isEmpty()
                               ? QStringLiteral("della Prima Nota")
                               : QStringLiteral("della Prima Nota [conti:") + o.failedAccounts + QLatin1Char(']'),
                           o.cashBookOk, posted.journalBegun);
    }
  }
  // The rebuilt lines are released only after the last book, since the warehouse posting takes its
  // document from them.
  documents::FreeDocumentLines();
  if (warehouseOnly) {
    documents::LogDocumentEvent(QStringLiteral("Carico del solo Magazzino"));
  } else {
    // Only a full posting updates the state; a warehouse-only one leaves ScaricatoMag as it was.
    // The header editor's copy is set with it so that the two agree.
    h.ScaricatoMag = ComputePostingState(h.ScaricatoMag, form.switches, o);
    HeaderEditor().HeaderUnloadedValue = h.ScaricatoMag;
    documents::LogDocumentEvent(QStringLiteral("Contabilizzazione"));
    // A book that failed was told on its own; the last word must not then read as a whole posting.
    const QStringList notPosted = purchase_posting::BooksNotPosted(o);
    // Called before the failure test, so entries that were written are announced even when another
    // book failed. The plain success message appears only if this call told the user nothing.
    const bool entriesTold = core::NotifyJournalEntries(firstEntryNumber);
    if (!notPosted.isEmpty())
      core::ShowError(QStringLiteral("Contabilizzazione non completa: non aggiornati ") +
                      notPosted.join(QStringLiteral(", ")) +
                      QStringLiteral(". Esegui successivamente l'aggiornamento"));
    else if (!entriesTold)
      core::ShowTranslatedMessage(QStringLiteral("Contabilizzazione effettuata"));
  }
  // Done even when a book failed: the bits left off in ScaricatoMag show what remains to be
  // posted.
  o.result = kPostingDone;
  return o;
}

PostingOutcome RunPostingCommand(const PurchasePostingForm& form, bool paid) {
  if (form.askConfirmation && !core::AskTranslatedYesNo(QStringLiteral("Confermi Contabilizzazione"))) return {};
  // The frame's accounts matter only to a posting that writes the cash book.
  if (form.switches.cashBook && !CheckPostingAccountsDefined(form.frame, paid)) return {};
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  // PostDocument writes the cash book only for a purchase invoice, so a transport document with
  // the switch ticked is not stopped for missing accounts.
  if (form.switches.cashBook &&
      ComputePurchaseMovementFlags(documents::Doc().CurrentDocKind, h.TipoDocForn2).isPurchaseInvoice) {
    // This check comes after the question above and cannot be overridden: a "yes" there lets a
    // missing code pass, but not a missing account.
    const QStringList missing = FrameLinesWithoutAccount(form.frame, paid);
    if (!missing.isEmpty()) {
      core::ShowError(UndefinedCashBookAccountsText(missing, QStringLiteral("documento non contabilizzato")));
      return {};
    }
  }
  return PostDocument(false, form);
}

}  // namespace entry
