// Collections and payments of documents: the checks and the run.
#include "accounts/document_collection.h"

#include <QRegularExpression>
#include <cmath>
#include <utility>
#include <vector>

#include "accounts/accounts_services.h"
#include "accounts/accounts_state.h"
#include "accounts/collection_amounts.h"
#include "accounts/deadline_store.h"
#include "accounts/journal_counters.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/library_routines.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/packed_date.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/tables_currency.h"
#include "core/tables_document.h"
#include "core/tables_state.h"
#include "documents/agent_commissions.h"
#include "documents/document_access.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_records.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_value.h"
#include "documents/posting_journal.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "storage/record_file.h"

namespace accounts {

namespace {

QString CollectionAmountText(double v) { return core::FormatNumber(core::SystemData().TotalsFormat, false, v); }
QString CollectionAmountOrBlank(double v) { return core::FormatNumber(core::SystemData().TotalsFormat, true, v); }
constexpr double kCollectionRoundingStep = 0.005;

// One entry of the document list, "n[/year[/series]]": the document it names, its year and series
// when left out those of `ref` (the entry before it, or the run's first document).
documents::DocumentRef ListedDocumentRef(const QString& entry, documents::DocumentRef ref) {
  const QStringList parts = entry.trimmed().split(u'/');
  ref.number = parts.value(0).trimmed().toInt();
  if (parts.size() > 1 && !parts[1].trimmed().isEmpty()) {
    ref.year = parts[1].trimmed().toInt();
    if (ref.year < 100) ref.year += 2000;
  }
  if (parts.size() > 2 && !parts[2].trimmed().isEmpty())
    ref.series = documents::SeriesIndexFromText(parts[2].trimmed());
  return ref;
}

struct RunTotals {
  double postedTotal = 0;
  double remaining = 0;
};

QString CollectionTypePart(const QString& type) {
  return type.trimmed().isEmpty() ? QString() : QStringLiteral("  (") + type.trimmed() + QStringLiteral(") ");
}

QString CollectionPartyWord(bool clientSide) {
  const bool longWords = AccountsServices().LongPartyWordsInCollections;
  return clientSide ? (longWords ? QStringLiteral("Cliente") : QStringLiteral("Cl"))
                    : (longWords ? QStringLiteral("Fornitore") : QStringLiteral("For"));
}

storage::PArchivio CollectionPartyArchive(bool clientSide) {
  return clientSide ? storage::ClientsArchive() : storage::SuppliersArchive();
}

// A movement of the collection in the party's statement, dated with the collection and linked to
// the document. False when it was not written; a party the archive does not hold is only told, as
// there is no statement to post to.
bool PostCollectionMovement(const CollectionRun& run, const documents::DocumentRef& document,
                            storage::PArchivio archive, storage::PuntElem party, const QString& description,
                            const QString& reference, double amount) {
  StatementMovement m;
  m.archive = archive;
  m.party = party;
  m.day = run.day;
  m.month = run.month;
  m.year = run.year;
  m.documentYear = document.year;
  m.description = description;
  m.reference = reference;
  (run.clientSide ? m.credit : m.debit) = amount;
  m.number = document.number;
  m.series = document.series;
  return accounts::PostStatementMovement(m) || party == nullptr;
}

// What a collection run wrote: whether every write was whole, and the parties' texts as they were
// before the run changed them in memory (put back with the files when the run is undone).
struct CollectionWrites {
  bool whole = true;
  std::vector<std::pair<storage::PuntElem, QString>> partyTextsBefore;
  void add(bool written) { whole = whole && written; }
  // A write failed, or one the run's journal could not note: the run writes nothing more.
  bool stopped() const {
    const documents::PostingJournal* journal = documents::PostingJournal::Running();
    return !whole || (journal != nullptr && journal->failed());
  }
};

// A party without its own payment type gets the side's default.
void FillPartyPaymentType(bool clientSide, storage::PArchivio archive, storage::PuntElem party,
                          CollectionWrites& writes) {
  if (archive == nullptr || party == nullptr || archive->DAT.NcIncPag <= 0) return;
  const int field = storage::GetPredefinedFieldNumber(archive, archive->DAT.NcIncPag);
  if (field <= 0 || !storage::GetElementField(archive, party, field).trimmed().isEmpty()) return;
  const auto& c = core::Customisation();
  const QString type = clientSide ? c.CollectionDescription : c.PaymentDescription;
  if (type.trimmed().isEmpty()) return;
  QString before;
  storage::GetElementText(party, before);
  writes.partyTextsBefore.emplace_back(party, before);
  writes.add(storage::SetElementFieldAndSave(party, archive, archive->DAT.NcIncPag, type));
}

// A cash-book posting of the collection; one on an account that was not written whole leaves the
// run not whole (one on no account, which the user chose to go on without, is left out).
QString PostCollectionEntry(const CashBookEntry& entry, CollectionWrites& writes) {
  if (writes.stopped()) return {};
  QString failed;
  const QString twinText = PostCashBookEntry(entry, failed);
  if (!failed.isEmpty() && entry.account > 0) writes.whole = false;
  return twinText;
}

// One document of a collection run: postNow posts its cash-book entries now (a grouped run posts
// once, at its first document); separate gives each document its own entries; last closes a
// separate run.
struct CollectionPostingStep {
  bool postNow = false;
  bool separate = false;
  bool last = false;
};

// The collection of one listed document, read whole (its commission is on its own lines) and its
// header saved by its own reference; the editing session is not touched. A document that cannot be
// read is told and left out; a write that fails leaves `writes` not whole.
void PostDocumentCollection(const CollectionRun& run, const documents::DocumentRef& ref, CollectionPostingStep step,
                            RunTotals& totals, CollectionWrites& writes) {
  if (ref.number < 1) {
    core::ShowError(QStringLiteral("Numero documento errato ") + QString::number(ref.number));
    return;
  }
  QString reference = run.invoiceNumbers.trimmed();
  if (reference.startsWith(u'-')) reference = reference.mid(1);
  documents::DocumentReadResult read = documents::ReadDocument(ref);
  if (!read) {
    core::ShowError(read.failure);
    return;
  }
  documents::Document& document = *read.document;
  if (!documents::MayAccessDocument(document.head())) return;
  documents::Rec_TestFatt2v& h = document.head();
  if (run.deletion && run.editExisting) {
    h.IncG = h.IncM = h.IncA = 0;
    h.TipoIncasso.clear();
    h.ImpIncasso = 0;
    h.TrasfIncass = false;
    writes.add(documents::SaveReadDocumentHeader(read));
    return;
  }
  h.IncG = run.day;
  h.IncM = run.month;
  h.IncA = run.year;
  const double sign = h.NotaCreditoOk ? -1 : 1;
  const double dueBefore = sign * h.TOT_FATTURA - h.ImpIncasso;
  QString dateText = core::DateText(h.DGG, h.DMM, h.DAA);
  double amount = run.amount;
  bool settled = run.settled;
  if (run.multiple) {
    if (step.separate || run.differentParties)
      reference = documents::DocumentNumberTextOf(h, run.parameters.DocAlphanumericNumber);
    const QList<CollectionShare> share = AllocateCollection({dueBefore}, totals.remaining, kCollectionRoundingStep);
    amount = share.value(0).taken;
    settled = share.value(0).settled;
    totals.remaining = std::max(0.0, totals.remaining - amount);
  }
  const double collectedBefore = h.ImpIncasso;
  h.TrasfIncass = settled;
  h.ImpIncasso = run.editExisting ? amount : h.ImpIncasso + amount;
  h.TipoIncasso = run.paymentType;
  const bool posting = (step.postNow || run.differentParties) && !run.editExisting;
  if (posting) {
    const QString sideWord = run.clientSide ? QStringLiteral("Inc.") : QStringLiteral("Pag.");
    const QString settledWord = settled ? QStringLiteral("a saldo") : QStringLiteral("in acconto");
    QString partyLabel;
    QString accountText;
    const double documentAmount = sign * h.TOT_FATTURA;
    if (step.postNow && run.cashBook) {
      partyLabel = CollectionPartyWord(run.clientSide) + QStringLiteral(": ") + documents::DocumentPartyNameOf(h);
      QString d = sideWord + QStringLiteral(" F ") + reference + QStringLiteral(" del ") + dateText +
                  (dateText.isEmpty() ? QString() : QuarterSuffix(h.DMM)) + u' ' + settledWord + QStringLiteral(" - ") +
                  partyLabel;
      if (step.separate)
        d += QStringLiteral(" Euro ") + CollectionAmountOrBlank(documentAmount);
      else
        d += CollectionTypePart(run.paymentType);
      CashBookEntry e;
      e.day = run.day;
      e.month = run.month;
      e.year = run.year;
      e.incoming = run.clientSide;
      e.account = run.account1;
      e.code = run.code1;
      e.description = d;
      e.accountText = run.account1Text;
      e.amount = step.separate ? 0 : run.account1Amount;
      e.twin = true;
      e.warnZero = !step.separate;
      accountText = PostCollectionEntry(e, writes);
      if (core::SystemData().CashVatScheme && h.TpIvaPerCassa == 1) {
        const CashVatPosting vat =
            CashVatForCollection(sign * collectedBefore, sign * amount, h.TOT_FATTURA, h.TOT_IMPOSTA);
        CashBookEntry v = e;
        v.account = core::SystemData().CashVatAccount;
        v.code = run.clientSide ? core::SystemData().CashVatSalesCode : core::SystemData().CashVatPurchaseCode;
        v.description = d + QStringLiteral("***IVA***");
        v.accountText.clear();
        v.amount = sign * std::abs(vat.vat);
        v.twin = v.warnZero = false;
        PostCollectionEntry(v, writes);
        if (h.SplitPaymentOk) {
          v.description = QStringLiteral("Split Payment -> ") + d + QStringLiteral("***IVA***");
          v.amount = -v.amount;
          PostCollectionEntry(v, writes);
        }
        if (vat.complete) h.TpIvaPerCassa = 2;
      }
      if (step.last) {
        CashBookEntry t = e;
        t.amount = run.account1Amount;
        t.description = CollectionPartyWord(run.clientSide) + QStringLiteral(": ") + run.partyName +
                        QStringLiteral(" ------------> TOTALE ") + CollectionTypePart(run.paymentType);
        t.twin = t.warnZero = true;
        PostCollectionEntry(t, writes);
      }
      if (run.secondAccount) {
        const bool sameLetter = !run.code1.isEmpty() && !run.code2.isEmpty() && run.code1.at(0) == run.code2.at(0);
        const bool twin = sameLetter && std::abs(h.ImpIncasso - (run.account1Amount + run.account2Amount)) < 1e-9;
        CashBookEntry s = e;
        s.account = run.account2;
        s.code = run.code2;
        s.accountText = run.account2Text;
        s.amount = step.separate ? 0 : run.account2Amount;
        s.twin = twin;
        if (!(step.separate && run.account1Text == run.account2Text)) PostCollectionEntry(s, writes);
        if (step.last) {
          s.amount = run.account2Amount;
          s.description = sideWord + u' ' + partyLabel + CollectionTypePart(run.paymentType);
          s.warnZero = true;
          PostCollectionEntry(s, writes);
        }
      }
    }
    if (writes.stopped()) return;
    if (run.commission && h.TOT_FATTURA != 0) {
      const double share = amount / (sign * h.TOT_FATTURA);
      for (const bool agent : {true, false})
        documents::PostAgentCommissionOf(document, agent, run.day, run.month, run.year, share, partyLabel,
                                         run.invoiceNumbers, run.paymentType);
    }
    storage::PArchivio archive = CollectionPartyArchive(run.clientSide);
    storage::PuntElem party = archive ? storage::FindElementByCode(archive->PE, h.NOMECLIFATT) : nullptr;
    if (run.statement && !writes.stopped()) {
      // Several clients: each is credited with what its own document took of the amount, whatever
      // the way of writing the run (there is no closing movement to carry the rest). One client:
      // the whole amount on its first document, or each document's, or the closing movement's.
      double statementAmount = amount;
      if (run.multiple && !run.differentParties) statementAmount = totals.remaining + amount;
      QString tail;
      if (step.separate) {
        if (run.amountPerDocument) {
          statementAmount = amount;
          totals.postedTotal += amount;
        } else {
          if (!run.differentParties) statementAmount = 0;
          tail = QStringLiteral(" Euro ") + CollectionAmountOrBlank(documentAmount);
        }
      }
      if (!run.multiple) statementAmount = run.amount;
      QString description = (run.markMovements && !step.separate ? QStringLiteral("> ") : QString()) + sideWord + u' ' +
                            reference + QStringLiteral(" del ") + dateText + u' ' + settledWord + tail;
      if (!step.separate) description += u' ' + h.TipoIncasso + accountText;
      writes.add(PostCollectionMovement(run, ref, archive, party, description, reference, statementAmount));
      FillPartyPaymentType(run.clientSide, archive, party, writes);
    }
    const documents::DocumentParameters& p = run.parameters;
    if (p.DocWithholdingSchedule && p.DocWithholdingDeadlineCode > 0 && p.DocManageWithholding && h.TotaleRitAcc != 0 &&
        !writes.stopped()) {
      int dd, mm, yy;
      core::UnpackDate(WithholdingDueDate(core::PackDate(run.day, run.month, run.year)), dd, mm, yy);
      const QString padded = reference.size() == 1 ? u'0' + reference : reference;
      const QString text = QStringLiteral("Il ") + core::DateText(run.day, run.month, run.year) + u' ' + sideWord +
                           u' ' + partyLabel + QStringLiteral(" - F ") + padded + QStringLiteral(" del ") + dateText +
                           QStringLiteral(" Euro ") + CollectionAmountText(documentAmount) + u' ' + settledWord;
      writes.add(AppendDeadline(p.DocWithholdingDeadlineCode, dd, mm, yy, text, QStringLiteral("RA.") + reference,
                                h.TotaleRitAcc, false, 0));
    }
    if (step.last && !run.differentParties && run.statement && !writes.stopped()) {
      const double total = run.amount;
      QString refs = run.invoiceNumbers.trimmed();
      if (refs.startsWith(u'-')) refs = refs.mid(1);
      const double value = run.amountPerDocument ? total - totals.postedTotal : total;
      writes.add(PostCollectionMovement(
          run, ref, archive, party,
          (run.markMovements ? QStringLiteral("> ") : QString()) + h.TipoIncasso + accountText +
              (run.amountPerDocument ? QStringLiteral(" Tot. Euro ") + CollectionAmountText(total) : QString()),
          refs, value));
    }
  }
  if (!writes.stopped()) writes.add(documents::SaveReadDocumentHeader(read));
}

}  // namespace

QString CollectionWord(bool clientSide) { return clientSide ? QStringLiteral("Incasso") : QStringLiteral("Pagamento"); }
QString CollectedWord(bool clientSide) { return clientSide ? QStringLiteral("incassato") : QStringLiteral("pagato"); }

QString QuarterSuffix(int month) {
  if (month < 1 || month > 12) return {};
  return QStringLiteral("-%1T").arg((month - 1) / 3 + 1);
}

bool CheckCollectionAmounts(CollectionCheck& c) {
  if (c.editExisting) return true;
  const QString paidWord = CollectedWord(c.clientSide);
  if (c.amount > 0 && c.due < 0 &&
      core::AskYesNo(QStringLiteral("Gli importi hanno segno diverso. Modifico il segno dell'importo ") + paidWord))
    c.amount = -c.amount;
  const bool differ = core::DiffersBeyondTolerance(c.amount, c.due);
  const bool exceeds = c.due >= 0 ? c.amount > c.due : c.amount < c.due;
  if (differ && exceeds &&
      !core::AskYesNo(QStringLiteral("L’importo ") + paidWord + QStringLiteral(" è maggiore di quello da ") +
                      (c.clientSide ? QStringLiteral("incassare") : QStringLiteral("pagare")) +
                      QStringLiteral(". Continuo")))
    return false;
  if (c.settled && differ) {
    const QString first = QStringLiteral("Gli importi non corrispondono (") + CollectionAmountText(c.amount) +
                          QStringLiteral(" <> ") + CollectionAmountText(c.due) + QStringLiteral("). ");
    if (core::AskYesNo(first + QStringLiteral("Posso effettuare la registrazione in Acconto")))
      c.settled = false;
    else if (!core::AskYesNo(first + QStringLiteral("Confermi registrazione a Saldo")))
      return false;
  } else if (!c.settled && !differ) {
    if (core::AskYesNo(QStringLiteral("Gli importi sono uguali. Confermi registrazione a Saldo")))
      c.settled = true;
    else if (!core::AskYesNo(QStringLiteral("Gli importi sono uguali. Confermi registrazione in Acconto")))
      return false;
  }
  if (c.secondAmountShown && c.secondAmountEmpty &&
      !core::AskYesNo(
          QStringLiteral("L’importo sul secondo conto non risulta definito. Confermi ugualmente la registrazione")))
    return false;
  return true;
}

bool CheckCollectionPostings(bool clientSide, int conversions, bool cashBook, int account, const QString& code) {
  if (conversions != 0 &&
      !core::AskYesNo(QStringLiteral("C'è stata una conversione Euro-Lire, confermi ") + CollectionWord(clientSide)))
    return false;
  if (cashBook && account <= 0 && !core::AskYesNo(QStringLiteral("Conto di prima nota non definito, continuo ")))
    return false;
  if (cashBook && code.trimmed().isEmpty() &&
      !core::AskYesNo(QStringLiteral("Codice movimento non definito, continuo ")))
    return false;
  return true;
}

PaymentTypeText SplitPaymentTypeText(const QString& text) {
  PaymentTypeText p;
  static const QRegularExpression bracket(QStringLiteral("\\[([^\\]]*)\\]"));
  QStringList parts;
  for (auto it = bracket.globalMatch(text); it.hasNext();) parts << it.next().captured(1).trimmed();
  const int open = int(text.indexOf(u'['));
  p.type = (open < 0 ? text : text.left(open)).trimmed();
  p.account1 = parts.value(0);
  p.code1 = parts.value(1);
  p.account2 = parts.value(2);
  p.code2 = parts.value(3);
  return p;
}

QString ComposePaymentTypeText(const PaymentTypeText& p, bool secondAccount) {
  QString t = p.type + QStringLiteral(" [") + p.account1 + QStringLiteral("] [") + p.code1 + u']';
  if (secondAccount) t += QStringLiteral(" [") + p.account2 + QStringLiteral("] [") + p.code2 + u']';
  return t;
}

namespace {

// The documents the run lists, each entry's year and series when left out those of the one before.
QList<documents::DocumentRef> ListedDocumentRefs(const CollectionRun& run) {
  QList<documents::DocumentRef> refs;
  documents::DocumentRef ref = run.document;
  for (const QString& entry : run.documentNumbers.split(u'-', Qt::SkipEmptyParts))
    refs << (ref = ListedDocumentRef(entry, ref));
  return refs;
}

// The run's documents noted and its journal begun: a collection stopped half-way is put back
// whole at the next start, and a document another run is posting is refused.
bool BeginCollectionJournal(const std::vector<documents::PostingJournal::Document>& listed,
                            documents::PostingJournal& journal) {
  for (const documents::PostingJournal::Document& d : listed) journal.NoteDocument(d);
  return journal.Begin();
}

// The listed documents as the journal and the messages name them.
std::vector<documents::PostingJournal::Document> JournalDocumentsOf(const QList<documents::DocumentRef>& refs) {
  std::vector<documents::PostingJournal::Document> listed;
  for (const documents::DocumentRef& ref : refs)
    if (ref.number > 0) listed.push_back({ref.kind, ref.year, ref.series, ref.number});
  return listed;
}

// A run not whole, put back with its files: the numbers it took are free again, and the parties'
// texts in memory are those of the files once more (the latest first, so each ends as it was).
void PutBackCollectionRun(const CollectionWrites& writes, const JournalCountersState& countersBefore, int firstEntry) {
  core::Tables().NextCashBookEntryNumber = firstEntry;
  JournalCounters() = countersBefore;
  for (auto it = writes.partyTextsBefore.rbegin(); it != writes.partyTextsBefore.rend(); ++it)
    storage::SetElementText(it->first, it->second);
}

QString CollectionNotMadeText(const CollectionRun& run,
                              const std::vector<documents::PostingJournal::Document>& listed) {
  const QString what = run.deletion && run.editExisting
                           ? QStringLiteral("Cancellazione dell'") + CollectionWord(run.clientSide).toLower() +
                                 QStringLiteral(" non registrata")
                           : CollectionWord(run.clientSide) + QStringLiteral(" non registrato");
  return what + QStringLiteral(" (") + documents::JournalDocumentList(listed) +
         QStringLiteral(
             "): non è stato possibile scrivere tutti i file (disco pieno o non scrivibile) e nulla è stato "
             "registrato. Eseguire di nuovo l'operazione.");
}

}  // namespace

bool RunDocumentCollection(const CollectionRun& run) {
  const QList<documents::DocumentRef> refs = ListedDocumentRefs(run);
  // The log names the last document collected.
  documents::DocumentRef last = run.document;
  if (!run.multiple)
    last = ListedDocumentRef(run.documentNumbers, run.document);  // the whole field names the one document
  else if (!refs.isEmpty())
    last = refs.last();
  const std::vector<documents::PostingJournal::Document> listed =
      JournalDocumentsOf(run.multiple ? refs : QList<documents::DocumentRef>{last});
  documents::PostingJournal journal;
  if (!BeginCollectionJournal(listed, journal)) return false;
  const int firstEntry = core::Tables().NextCashBookEntryNumber;
  const JournalCountersState countersBefore = JournalCounters();
  RunTotals totals;
  totals.remaining = run.amount;
  CollectionWrites writes;
  if (!run.multiple) {
    PostDocumentCollection(run, last, {.postNow = true}, totals, writes);
  } else {
    for (int i = 0; i < refs.size() && !writes.stopped(); ++i) {
      const bool lastOne = i == refs.size() - 1;
      if (run.grouped)
        PostDocumentCollection(run, refs[i], {.postNow = i == 0}, totals, writes);
      else
        PostDocumentCollection(run, refs[i], {.postNow = true, .separate = true, .last = lastOne}, totals, writes);
    }
  }
  // Not whole, the run is put back at once and told as not made: nothing of it is announced or logged.
  bool whole = !writes.stopped();
  if (whole)
    whole = journal.Finish();  // false: its last writes failed, and it put everything back
  else
    journal.Undo();
  if (!whole) {
    PutBackCollectionRun(writes, countersBefore, firstEntry);
    core::ShowError(CollectionNotMadeText(run, listed));
    return false;
  }
  core::NotifyJournalEntries(firstEntry);
  QString numbers = run.documentNumbers;
  numbers.replace(u'-', u' ');
  core::AddModuleLog(2,
                     CollectionWord(run.clientSide) +
                         (run.multiple ? QStringLiteral(" Multiplo -> doc. N. ") + run.documentNumbers
                                       : QStringLiteral(" -> doc. N. ")) +
                         run.invoiceNumbers + QStringLiteral(" di N. doc. ") + numbers + u' ' +
                         CollectionAmountText(run.amount) + documents::DocumentLinkTagOf(last) +
                         core::FormatJournalNumberRangeTag(firstEntry),
                     44);
  return true;
}

DocumentCollectionWindow& InstalledDocumentCollectionWindow() {
  static DocumentCollectionWindow window;  // the window, installed once for the run
  return window;
}

}  // namespace accounts

namespace accounts {

bool ShowDocumentCollection(const documents::DocumentRef& document, const DocumentCollectionRequest& request) {
  KeptActiveAccount keptAccount;
  const documents::DocumentRef first =
      ListedDocumentRef(request.documentNumbers.split(u'-', Qt::SkipEmptyParts).value(0), document);
  if (first.number <= 0 || !storage::EnsureArchivesLoaded(storage::AArtCliFor7)) return false;
  const auto& window = InstalledDocumentCollectionWindow();
  return window && window(first, request);
}

}  // namespace accounts
