// Posting to the cash book.
#include "accounts/cash_book_posting.h"

#include <QList>
#include <array>
#include <map>
#include <memory>
#include <utility>

#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_store.h"
#include "accounts/journal_counters.h"
#include "accounts/movement_codes.h"
#include "accounts/text_append.h"
#include "core/char_filters.h"
#include "core/custom_parameters_state.h"
#include "core/field_lists.h"
#include "core/invoice_posting_defaults.h"
#include "core/messages.h"
#include "core/multi_user.h"
#include "core/number_format_parse.h"
#include "core/number_format_rounding.h"
#include "core/packed_date.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/workstation.h"
#include "documents/document_parameters.h"
#include "documents/document_records.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_routines.h"
#include "documents/posting_journal.h"
#include "documents/posting_uses.h"
#include "masters/analysis_categories.h"

namespace accounts {

namespace {

bool CostCentreCategoryOn(int category) { return category >= 1 && category <= 4; }

// The movement code of a line by the article's category of the chosen list.
QString CostCentreMovementCode(const documents::Rec_DettFatt2v& line, int category, const QString& postingCode) {
  struct Source {
    int list;
    qint32 documents::Rec_DettFatt2v::*product;
  };
  static constexpr Source kSources[] = {{6, &documents::Rec_DettFatt2v::CodProd0},
                                        {3, &documents::Rec_DettFatt2v::CodProd1},
                                        {4, &documents::Rec_DettFatt2v::CodProd2},
                                        {5, &documents::Rec_DettFatt2v::CodProd3}};
  if (!CostCentreCategoryOn(category)) return {};
  const Source& s = kSources[category - 1];
  return CostCentreCodeFromCategoryText(
      masters::GetCategoryText(s.list, line.*(s.product), masters::CategoryTextForm::Stored), postingCode);
}

QString CostCentreReferencePrefix(const documents::Rec_DettFatt2v& line, int column) {
  if (!core::SystemData().CostCentresInCashBook || column < 1 || column > 6) return {};
  const QString value = line.ColAgg[column];
  return core::IsFilled(value) ? QLatin1Char('<') + value + QStringLiteral("> ") : QString();
}

// One record per line of the posting's document with a non-zero amount, split as its kind's
// parameters say.
QStringList CostCentreRecordLines(const AppendedPosting& p, const documents::Document& document,
                                  const documents::CostCentreSplit& split, int packedDate, const QString& description) {
  const documents::Rec_TestFatt2v& header = document.head();
  const double factor = documents::HeaderDiscountFactorOf(header);
  const double sign = p.amount >= 0 ? 1 : -1;
  QStringList lines;
  for (const documents::ARTC* node = document.lines.first(); node != nullptr; node = node->Pasucc) {
    const double amount = factor * documents::LineAmount(node->REC, header.DAA) * sign;
    if (!core::IsNonZero(amount)) continue;
    QString code = CostCentreMovementCode(node->REC, split.category, p.code);
    if (code.isEmpty()) code = p.code;
    lines += PostingRecordLines(packedDate, amount,
                                CostCentreReferencePrefix(node->REC, split.referenceColumn) + description, code,
                                p.progressive);
  }
  return lines;
}

QString MirrorCode(const CashBookEntry& e, int account) {
  const core::SystemDataState& sys = core::SystemData();
  QString code = (e.incoming ? sys.CollectionsIncomeCode : sys.CollectionsPaymentCode).left(5).trimmed().toUpper();
  if (code.isEmpty()) code = e.code.left(5);
  if (code == QLatin1String("CONTO"))
    code =
        (e.incoming ? QLatin1Char('E') : QLatin1Char('U')) + QStringLiteral("%1").arg(account, 4, 10, QLatin1Char('0'));
  return code;
}

}  // namespace

documents::CostCentreSplit CostCentreSplitOf(const documents::DocumentParameters& parameters) {
  return {.category = parameters.DocCashBookCategory, .referenceColumn = parameters.DocCashBookReferenceColumn};
}

QString CostCentreCodeFromCategoryText(const QString& categoryText, const QString& postingCode) {
  const qsizetype open = categoryText.indexOf(QLatin1Char('['));
  const qsizetype close = categoryText.indexOf(QLatin1Char(']'));
  QString code;
  if (open >= 0 && close > open) code = core::TrimUpper(categoryText.mid(open + 1, close - open - 1));
  if (code.size() == 5) return code;
  if (code.isEmpty() || code.size() > 5 || postingCode.isEmpty()) return {};
  return postingCode.left(5 - code.size()) + code;
}

bool AppendPosting(const AppendedPosting& p) {
  if (p.account <= 0 || (core::IsBlank(p.code + p.description) && core::IsZero(p.amount))) return false;
  ParkedActiveAccount parked;
  ActivateAccountNumber(p.account, true);
  const QString code = ActiveAccountCode();
  const QString fileName = GetPostingFileName(p.month, p.year);
  core::ArchiveFileLock lock(fileName, QStringLiteral("Il conto ") + code + QStringLiteral(" di Prima Nota"),
                             core::LockQuestion::OwnLabel);
  if (!lock) return false;
  const int date = core::PackDate(p.day, p.month, p.year);
  const QString description = core::TrimThenRemoveControls(p.description);
  const bool split = p.costCentres && p.document != nullptr && p.split;
  const QStringList lines = split ? CostCentreRecordLines(p, *p.document, *p.split, date, description)
                                  : PostingRecordLines(date, p.amount, description, p.code, p.progressive);
  if (!AppendTextLinesChecked(fileName, lines)) return false;
  // The month's totals, under the same lock; a balance file that cannot be read is not
  // overwritten (its message is shown) and is rebuilt from the postings by the card.
  if (!ActiveCard().ActiveAccountSingleFile &&
      AddToBatchBalances(code, p.year, p.month, IsIncomeCode(p.code), p.amount))
    return true;
  if (!ActiveCard().ActiveAccountSingleFile && LoadBalances(code, p.year)) {
    CashBookStoreState& s = CashBookStore();
    (IsIncomeCode(p.code) ? s.MonthIncome : s.MonthExpense)[p.month] += p.amount;
    // Totals that could not be saved leave the posting not whole: its caller is told.
    return SaveBalances(code, p.year);
  }
  return true;
}

namespace cash_book_batch {

struct Balances {
  bool usable = false;  // false: its file could not be read and is left as it is
  std::array<double, 13> income{}, expense{};
};

struct Batch {
  std::map<std::pair<QString, int>, Balances> balances;  // by account code and year
};

// The batch of the running posting journal. The journal's write before it goes holds it: the
// batch ends with that write, or with the journal put back.
std::weak_ptr<Batch>& Pending() {
  static std::weak_ptr<Batch> batch;
  return batch;
}

std::shared_ptr<Batch> Running() { return Pending().lock(); }

// Each balance file the batch changed, written whole; false at the first that could not be.
bool WriteBalances(const Batch& batch) {
  CashBookStoreState& s = CashBookStore();
  for (const auto& [key, b] : batch.balances) {
    if (!b.usable) continue;
    s.MonthIncome = b.income;
    s.MonthExpense = b.expense;
    if (!SaveBalances(key.first, key.second)) return false;
  }
  return true;
}

}  // namespace cash_book_batch

bool DeferJournalCountersWrite() { return cash_book_batch::Running() != nullptr; }

bool AddToBatchBalances(const QString& code, int year, int month, bool income, double amount) {
  const std::shared_ptr<cash_book_batch::Batch> batch = cash_book_batch::Running();
  if (batch == nullptr) return false;
  auto [at, added] = batch->balances.try_emplace({code, year});
  cash_book_batch::Balances& b = at->second;
  if (added && LoadBalances(code, year)) {
    b.usable = true;
    b.income = CashBookStore().MonthIncome;
    b.expense = CashBookStore().MonthExpense;
  }
  if (b.usable) (income ? b.income : b.expense)[size_t(month)] += amount;
  return true;
}

void PostDocumentCashBookEntries(const QList<CashBookEntry>& entries, QString& failedAccounts) {
  documents::PostingJournal* journal = documents::PostingJournal::Running();
  if (journal != nullptr && !core::WS().MultiUserMode && cash_book_batch::Running() == nullptr) {
    // The balances are written by the journal just before it goes, as the numbers are: one that
    // cannot be written puts back the run's every posting, so none stands with totals not saved.
    auto batch = std::make_shared<cash_book_batch::Batch>();
    cash_book_batch::Pending() = batch;
    journal->WriteBeforeFinish(QStringLiteral("SLD"), [batch] { return cash_book_batch::WriteBalances(*batch); });
  }
  // One line that fails puts the document's others back: a document is in the cash book whole or
  // not at all, so posting it again, as its box says, posts each line once.
  const qint64 mark = journal != nullptr ? journal->mark() : -1;
  const std::shared_ptr<cash_book_batch::Batch> batch = cash_book_batch::Running();
  const auto balancesBefore = batch != nullptr ? batch->balances : decltype(batch->balances){};
  QString failed;
  for (const CashBookEntry& e : entries) PostCashBookEntry(e, failed);
  if (!failed.isEmpty() && journal != nullptr && journal->UndoSince(mark) && batch != nullptr)
    batch->balances = balancesBefore;
  failedAccounts += failed;
}

namespace cash_book_posting {

// An account as a failure list names it: a blank and its label between double quotes.
QString FailureLabel(const QString& label) { return QStringLiteral(" \"") + label + QLatin1Char('"'); }

// The label PostCashBookEntry gives the entry's account: its own text, else the account's name.
QString EntryAccountLabel(const CashBookEntry& e) {
  if (e.account > 0) return e.accountText.isEmpty() ? GetAccountNameByNumber(e.account) : e.accountText;
  const QString text = e.accountText.trimmed();
  return text.mid(2).isEmpty() ? GetAccountNameByNumber(text.left(3).toInt()) : text.mid(2);
}

}  // namespace cash_book_posting

QString OtherEntryAccounts(const QList<CashBookEntry>& entries, const QString& named) {
  QString others;
  const auto add = [&](const QString& label) {
    const QString listed = cash_book_posting::FailureLabel(label);
    if (!named.contains(listed) && !others.contains(listed)) others += listed;
  };
  for (const CashBookEntry& e : entries) {
    add(cash_book_posting::EntryAccountLabel(e));
    const int mirror = core::SystemData().CollectionsAccountNumber;
    if ((e.twin || e.payment) && core::SystemData().AutoCollectionPaymentAccount && mirror > 0)
      add(GetAccountNameByNumber(mirror));
  }
  return others;
}

QString PostCashBookEntry(const CashBookEntry& e, QString& failedAccounts) {
  const bool twin = e.twin || e.payment;
  const bool warnZero = e.warnZero || e.payment;
  QString accountText = e.accountText;
  if (twin && warnZero && core::IsZero(e.amount))
    core::ShowWarning(QStringLiteral("Attenzione. Reg. con importo = 0 su \"") + accountText + QLatin1Char('"'));
  int account = e.account;
  if (account <= 0) {
    accountText = accountText.trimmed();
    account = core::TextToIntOrWarn(accountText.left(3));
    accountText = accountText.mid(2);
  }
  if (accountText.isEmpty()) accountText = GetAccountNameByNumber(account);
  // The number is taken before anything is written: a posting that then fails uses it up. A
  // number the counters file could not keep leaves the posting not whole, as a failed write does.
  const TakenProgressive progressive = TakeJournalProgressive(true);
  AppendedPosting p{
      .day = e.day,
      .month = e.month,
      .year = e.year,
      .account = account,
      .progressive = progressive.number,
      .code = e.code,
      .description = e.description,
      .amount = e.amount,
      .costCentres = e.costCentres && e.document != nullptr && e.split && CostCentreSplitOn(e.split->category),
      .document = e.document,
      .split = e.split};
  if (!AppendPosting(p) || !progressive.saved) failedAccounts += cash_book_posting::FailureLabel(accountText);
  if (!twin) return {};
  const QString twinText =
      e.omitAccountInTwin ? QString() : (e.incoming ? QStringLiteral(" su ") : QStringLiteral(" da ")) + accountText;
  // "Aggiornare in modo automatico il conto di prima nota "Incassi/Pagamenti"" unticked: the
  // collections and payments are not mirrored there (the text still names the account used).
  if (!core::SystemData().AutoCollectionPaymentAccount) return twinText;
  p.account = core::SystemData().CollectionsAccountNumber;
  p.code = MirrorCode(e, account);
  p.description = e.description + twinText;
  p.costCentres = false;
  // Without an account to mirror on the mirror is silently left out; one not written whole fails
  // as the posting does.
  if (!AppendPosting(p) && p.account > 0)
    failedAccounts += cash_book_posting::FailureLabel(GetAccountNameByNumber(p.account));
  return twinText;
}

QString BuildDefaultSalesPostingSettings() {
  return documents::BuiltInPostingString(documents::PostingUse::SalesInvoice);
}

void EnsureSalesPostingSettings() {
  QString& setting = core::SystemData().InvoicePostingAccounts;
  setting = core::UsableInvoicePostingAccounts(setting, core::Customisation().LegacyInvoicePostingAccounts);
}

}  // namespace accounts
