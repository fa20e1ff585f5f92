// Posting a retail sale: stock, cash book, payments, points, log and number.
#include "retail/retail_sale_posting.h"

#include <QLocale>
#include <QTime>
#include <array>
#include <cmath>

#include "accounts/cash_book_posting.h"
#include "core/clock.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/date_text.h"
#include "core/held_message_boxes.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/tables_payment.h"
#include "core/tables_state.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_lines.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "entry/purchase_posting.h"
#include "masters/search.h"
#include "retail/cash_till.h"
#include "retail/fiscal_receipt.h"
#include "retail/loyalty_points.h"
#include "retail/retail_parameters.h"
#include "retail/retail_sale.h"
#include "retail/retail_sale_files.h"
#include "retail/sale_line_pricing.h"
#include "retail/voucher_choice.h"
#include "storage/archive_types.h"
#include "storage/check_characters.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "warehouse/stock_update_journal.h"
#include "warehouse/warehouse_services.h"

namespace retail {

namespace {

constexpr int kClientTaxCodeField = 10;  // clients: "Codice Fiscale"
constexpr int kClientPointsField = 67;   // clients: "Punti Fedeltà"
constexpr int kClientLotteryField = 68;  // clients: "Codice Lotteria scontrino"
constexpr int kSaleLogModule = 2;

int LeadingCategoryNumber(const QString& text) {
  return text.trimmed().section(QLatin1Char('-'), 0, 0).trimmed().toInt();
}

QString CleanCode(const QString& code) { return QString(code).remove(QLatin1Char(' ')).toUpper(); }

// The amounts of a receipt of several payments as the customer paid them. The register closes a
// receipt with what is still due on the first payment without amount (cash short of the total,
// then "Carta" left empty): that payment holds the rest of the sale's total, so that the books
// add up to the receipt. Nothing is added once the others paid it all, nor to a return, whose
// refund short of the total is booked as change.
std::array<double, 3> PaidAmounts(const ReceiptPaymentRecord& r, int count, double total) {
  std::array<double, 3> amounts = {r.amounts[0], r.amounts[1], r.amounts[2]};
  count = qBound(1, count, 3);
  double paid = 0;
  for (int i = 0; i < count; ++i) paid += amounts[std::size_t(i)];
  const double rest = std::round((total - paid) * 100) / 100;
  if (total <= 0 || rest <= 0) return amounts;
  for (int i = 0; i < count; ++i)
    if (amounts[std::size_t(i)] == 0) {
      amounts[std::size_t(i)] = rest;
      break;
    }
  return amounts;
}

struct PostingRun {
  RetailSaleState& sale;
  QString numberText;
  QString base;  // "Vendita n." + number + " " + description + " "
  QString documentText;
  int firstPosting = 0;
  QString failedAccounts;
  QDate date;
  double total = 0;

  void report(const QString& text, bool ok) const {
    if (ok) return;
    const QString full = text + QStringLiteral(" [Scarico: ") + sale.reference + QStringLiteral(" N=") +
                         QString::number(sale.saleNumber) + QLatin1Char(']');
    core::ShowError(QStringLiteral("§§§ Nell'aggiornamento ") + full +
                    QStringLiteral(" Esegui successivamente l'aggiornamento"));
    core::AddModuleLog(
        kSaleLogModule,
        QStringLiteral("§§§ Errore nell'aggiornamento ") + full + core::FormatJournalNumberRangeTag(firstPosting), 47);
  }

  void post(int account, const QString& code, double amount, const QString& description, bool payment) {
    accounts::CashBookEntry e;
    e.day = date.day();
    e.month = date.month();
    e.year = date.year();
    e.account = account;
    e.code = code;
    e.amount = amount;
    e.description = description;
    e.payment = payment;
    e.warnZero = payment;
    e.incoming = payment;
    SalePosting().postCashBook(e, failedAccounts);
  }

  void postPayment(int kind, double amount) {
    if (amount == 0) return;
    const RetailParameters& p = RetailParams();
    int account = sale.postingLines[3].account;
    QString code = sale.postingLines[3].code;
    if (p.RetailPaymentPosting && kind >= 0 && kind <= 5) {
      account = p.RetailPaymentAccounts[std::size_t(kind)];
      code = p.RetailPaymentMovementCodes[std::size_t(kind)];
    }
    post(account, code, amount, base + QStringLiteral("(Inc)-") + core::GetCustomPaymentName(kind), true);
  }

  // A cash payment absorbs the change once.
  void postSalePayment(int kind, double amount, double& change) {
    const RetailParameters& p = RetailParams();
    const bool cash =
        kind == 0 || (p.PreviewPrintDirect && p.PreviewUseDefaultPayment && kind == p.RetailDefaultPayment);
    if (cash && change > 0 && change <= amount) {
      amount -= change;
      change = 0;
    }
    postPayment(kind, amount);
  }
};

}  // namespace

SalePostingHooks& SalePosting() {
  // Installed once for the run.
  static SalePostingHooks hooks{
      [](const documents::Document& sale, const documents::StockUpdateRequest& r) {
        return warehouse::UpdateStockOfDocument(sale, r);
      },
      [](const accounts::CashBookEntry& e, QString& failed) { return accounts::PostCashBookEntry(e, failed); }};
  return hooks;
}

bool CheckBeforeSalePosting() {
  const RetailSaleState& s = RetailSale();
  // An empty sale posts nothing: no question whose "Sì" would store it as the last sale.
  if (UsedSaleRows(s.grid) == 0) return false;
  if (s.cashBookPostings) {
    for (int i = 0; i < 3; ++i)
      if (s.postingLines[i].checked && (s.postingLines[i].account == 0 || s.postingLines[i].code.trimmed().isEmpty())) {
        if (!core::AskYesNo(QStringLiteral("Conti Prima Nota non definiti. Continuo"), core::DefaultButton::No))
          return false;
        break;
      }
    // "Sì" goes on without a code, never without an account: the sale would stand without its lines.
    QStringList missing;
    for (int i = 0; i < 3; ++i)
      if (s.postingLines[i].checked && s.postingLines[i].account <= 0)
        missing << QString::fromLatin1(entry::kCashBookLineCaptions[i]);
    if (!missing.isEmpty()) {
      core::ShowError(entry::UndefinedCashBookAccountsText(missing, QStringLiteral("vendita non registrata")));
      return false;
    }
  }
  if (ComputeSaleTotals(s.grid, s.isReturn).total == 0 &&
      !core::AskYesNo(QStringLiteral("Totale vendita = 0. Continuo")))
    return false;
  return true;
}

namespace {

// The sale as the next start names it when its posting was stopped half-way, and how to redo it
// once it was put back.
QString SaleRunName(const RetailSaleState& s, const QString& numberText) {
  return QStringLiteral("Vendita al dettaglio n.") + numberText + QStringLiteral(" del ") +
         core::DateText(s.saleDate.day(), s.saleDate.month(), s.saleDate.year());
}
QString SaleRedoText(const RetailSaleState& s) {
  return s.importingOffLine ? QStringLiteral(", da importare di nuovo")
                            : QStringLiteral(", da ricaricare con \"Carica ultima Vendita effettuata\"");
}

// The posting, with what "Aggiorna" writes before it (the copies): every write of the sale, from
// the copies to the log line and the next sale's number, stands or goes together, so that a sale
// is never left with its stock and no cash book (nor the reverse), its copy sent to the main
// station without its posting, or its number given again after a stop.
bool PostSale(const std::function<bool()>& copies) {
  RetailSaleState& s = RetailSale();
  LoyaltyState& l = Loyalty();
  ReceiptFormState& receipt = ReceiptState();
  if (UsedSaleRows(s.grid) == 0) return false;  // nothing to post, nor to keep as the last sale
  if (s.isReturn) {
    l.VoucherNumber = 0;
    l.VoucherText.clear();
  }
  PostingRun run{
      s, SaleNumberText(s.saleNumber, s.saleOperator), {}, {}, core::Tables().NextCashBookEntryNumber, {}, s.saleDate,
      0};
  // The boxes of the files the sale writes are held while it is written: a full disk failing each
  // of them tells the cashier once, with the sale's own box; each error is in the error log.
  core::HeldMessageBoxes writersBoxes;
  // Before the sale's journal: a sale put back at the next start is found here to be posted again.
  if (!s.importingOffLine && !StoreLastSale()) {
    writersBoxes.drop();
    run.report(QStringLiteral("della vendita"), false);
    return false;
  }
  warehouse::WarehouseRunJournal journal(SaleRunName(s, run.numberText), SaleRedoText(s));
  if (!journal.begun()) {
    writersBoxes.drop();
    run.report(QStringLiteral("della vendita"), false);
    return false;
  }
  // Stopped or not whole, the sale stays on the screen as it was, a voucher's prices included.
  const SaleGrid gridBefore = s.grid;
  const double factorBefore = receipt.ReceiptDiscountFactor;
  const auto putBack = [&] {
    writersBoxes.release();  // what putting the sale back meets is told as it comes
    journal.undo();
    documents::FreeDocumentLines();
    s.grid = gridBefore;
    receipt.ReceiptDiscountFactor = factorBefore;
    // The numbers its postings took are free again, as the counters' file says once put back.
    if (journal.own()) core::Tables().NextCashBookEntryNumber = run.firstPosting;
    return false;
  };
  // Not whole: nothing of the sale stays, and the box says it is to be posted again.
  const auto fail = [&](const QString& text) {
    writersBoxes.drop();
    putBack();
    run.report(text, false);
    return false;
  };
  if (copies && !copies()) return fail(QStringLiteral("della vendita"));
  const bool addPoints = core::SystemData().LoyaltyCardsEnabled && s.addPoints && !s.cardCode.trimmed().isEmpty();
  // 2. A voucher not yet applied lowers every price; never below nothing.
  if (addPoints && l.VoucherNumber > 0 && !l.VoucherApplied && GetVoucherValue(l.VoucherNumber) != 0) {
    const double total = ComputeSaleTotals(s.grid, s.isReturn).total;
    const double factor = total == 0 ? 1 : qMax(0.0, 1 - GetVoucherValue(l.VoucherNumber) / total);
    receipt.ReceiptDiscountFactor = factor;
    if (factor != 1)
      for (SaleRow& row : s.grid.rows) {
        if (row[kSalePrice].trimmed().isEmpty()) continue;
        row[kSalePrice] =
            core::FormatNumber(core::SystemData().SalePriceFormat, true,
                               core::TextToFloatDef0(row[kSalePrice], core::SystemData().SalePriceFormat) * factor);
        RecalcSaleRow(row);
      }
  }
  const SaleTotals totals = ComputeSaleTotals(s.grid, s.isReturn);
  run.total = totals.total;
  SaleGridToLines(s.grid, false);
  if (documents::Doc().CurrentDocLines == nullptr) return putBack();
  documents::CheckZeroVatLines();
  if (SalePricing().CurrencyConversions != 0 &&
      !core::AskYesNo(QStringLiteral("C'è stata una conversione Euro-Lire, confermi Aggiornamento")))
    return putBack();
  if (!documents::CheckLineVatValuesInTable() &&
      !core::AskYesNo(QStringLiteral("Confermi ugualmente lo scarico dei prodotti")))
    return putBack();
  const QLocale locale;
  const QTime time = s.storedTime > 0 && s.importingOffLine ? QTime(0, 0).addMSecs(int(s.storedTime * 86400000.0))
                                                            : core::Now().time();
  const QString description = SaleJournalDescription(locale.toString(time, QLocale::ShortFormat));
  run.documentText = run.numberText.trimmed().isEmpty() ? QString() : QStringLiteral("V-") + run.numberText;
  run.base = QStringLiteral("Vendita n.") + run.numberText + QLatin1Char(' ') + description + QLatin1Char(' ');

  documents::StockUpdateRequest stock;
  stock.partyText = description;
  stock.numberText = run.documentText;
  stock.movementKind = 5;
  stock.warnNegativeStock = documents::DocParams().DocWarnNegativeStock;  // the sale's parameters, loaded by the screen
  stock.day = s.saleDate.day();
  stock.month = s.saleDate.month();
  stock.year = s.saleDate.year();
  stock.clientCode1 = LeadingCategoryNumber(s.clientCategories[0]);
  stock.clientCode2 = LeadingCategoryNumber(s.clientCategories[1]);
  stock.clientCode3 = LeadingCategoryNumber(s.clientCategories[2]);
  stock.province = s.province;
  stock.postcode = s.postcode;
  stock.zone = s.zone;
  stock.town = s.town;
  stock.newClient = s.newClient;
  stock.moveStock = s.moveStock;
  stock.postJournal = true;
  stock.negateQuantities = s.isReturn;
  stock.updateStatistics = true;
  // The sale screen edits its lines in the session; they move the stock as the value of the sale.
  // A sale whose stock did not move is not posted at all: it stays to be posted again.
  if (!SalePosting().updateStock(documents::CurrentDocumentValue(), stock))
    return fail(QStringLiteral("del Magazzino"));
  if (s.cashBookPostings) {
    const double amounts[] = {totals.total - totals.tax, totals.tax, totals.total};
    const QString tags[] = {QStringLiteral("(Imp)"), QStringLiteral("***IVA***"), QStringLiteral("(Tot)")};
    for (int i = 0; i < 3; ++i)
      if (s.postingLines[i].checked)
        run.post(s.postingLines[i].account, s.postingLines[i].code, amounts[i], run.base + tags[i], false);
  }
  if (s.postingLines[3].checked || (RetailParams().RetailPaymentPosting && s.paymentFlag)) {
    const ReceiptPaymentRecord& r = receipt.ReceiptPayments;
    double change = r.change;
    if (receipt.ReceiptPaymentCount > 1) {
      const std::array<double, 3> amounts = PaidAmounts(r, receipt.ReceiptPaymentCount, run.total);
      for (int i = 0; i < receipt.ReceiptPaymentCount && i < 3; ++i)
        run.postSalePayment(r.kinds[i], amounts[std::size_t(i)], change);
    } else {
      // The kind the register was told on the sale's receipt, else the payment combo's.
      const int kind = s.receiptPaymentKind >= 0 ? s.receiptPaymentKind : qMax(0, s.paymentIndex);
      const double amount = r.amounts[0] == 0 ? run.total : r.amounts[0];
      run.postSalePayment(kind, amount, change);
    }
    if (change > 0) run.postPayment(0, -change);
  }
  // A cash book not whole undoes the stock too: posted again, the sale would move it twice.
  const auto cashBookFailed = [&] {
    return fail(QStringLiteral("della Prima Nota [conti:") + run.failedAccounts + QLatin1Char(']'));
  };
  if (!run.failedAccounts.isEmpty()) return cashBookFailed();

  QString pointsText;
  if (addPoints) {
    double voucherPoints = 0;
    double points = 0;
    if (s.isReturn) {
      points = -ComputeLoyaltyPoints(std::fabs(run.total));
    } else {
      voucherPoints = GetVoucherPoints(l.VoucherNumber);
      points = ComputeLoyaltyPoints(run.total) - voucherPoints;
    }
    if (points != 0) {
      pointsText = QStringLiteral(" (Punti da aggiungere ") + core::FormatNumber(10, false, points) +
                   QStringLiteral(") -> ") + s.pointsText;
      storage::PArchivio clients = storage::ClientsArchive();
      if (clients && clients->PElemtr == nullptr) FindLoyaltyCardClient(s.cardCode, false);
      const bool added =
          clients && clients->PElemtr &&
          storage::AddToElementNumericPredefinedField(clients->PElemtr, clients, kClientPointsField, points);
      if (!added) {
        core::ShowError(QStringLiteral("Non sono riuscito ad aggiornare i Punti di: ") + s.cardCode + pointsText);
        core::AddModuleLog(kSaleLogModule,
                           QStringLiteral("Vendita al dettaglio n.") + run.numberText + QStringLiteral(" \"") +
                               s.reference + QStringLiteral("\" *** Errore Punti non assegnati *** ") + pointsText,
                           48);
      }
    }
    const core::SystemDataState& sd = core::SystemData();
    run.post(sd.LoyaltyAccount, sd.LoyaltyPointsCode, points, s.cashBookPostings ? run.base : run.documentText, false);
    if (l.VoucherNumber > 0 && voucherPoints > 0)
      run.post(sd.LoyaltyAccount, sd.LoyaltyVoucherCode, voucherPoints,
               l.VoucherText + QStringLiteral(" -> ") + description, false);
    if (!run.failedAccounts.isEmpty()) return cashBookFailed();
  }
  core::AddModuleLog(kSaleLogModule,
                     QStringLiteral("Vendita al dettaglio n.") + run.numberText + QStringLiteral(" \"") + s.reference +
                         QLatin1Char('"') + core::FormatJournalNumberRangeTag(run.firstPosting) + pointsText,
                     48);
  // The next sale's number is remembered with the sale itself: after a stop the next start neither
  // gives this number again nor skips one. A sale of an off-line station keeps that station's number.
  core::CustomisationState& c = core::Customisation();
  const int keptNumber = c.RetailSaleNumber;
  if (!s.importingOffLine) c.RetailSaleNumber = s.saleNumber + 1;
  if ((!s.importingOffLine && !core::SaveCustomisationNumbers()) || !journal.finish()) {
    c.RetailSaleNumber = keptNumber;
    return fail(QStringLiteral("della vendita"));
  }
  ++s.saleNumber;
  documents::FreeDocumentLines();
  l.VoucherNumber = 0;
  l.VoucherText.clear();
  l.VoucherApplied = false;
  receipt.ReceiptPaymentCount = 1;
  receipt.ReceiptPayments = ReceiptPaymentRecord{};
  ResetRetailSale();
  s.posted = true;
  if (!s.importingOffLine) core::NotifyJournalEntries(run.firstPosting);
  return true;
}

}  // namespace

bool PostRetailSale() { return PostSale({}); }

bool UpdateRetailSale() {
  if (!CheckBeforeSalePosting()) return false;
  // A sale whose off-line or history copy could not be written is not posted: it stays on the
  // screen to be posted again, and no posted sale is missing from the main station or the history.
  const bool posted = PostSale([] {
    if (core::SystemData().OffLineMode == 1 && !SaveSaleToHistory(false)) return false;
    if (RetailParams().RetailKeepHistory && !SaveSaleToHistory(true)) return false;
    SaveSaleLines(documents::GetLinesClipboardFileName(), {});
    return true;
  });
  if (posted) ClearLoyaltyState();
  return posted;
}

bool PrintRetailReceipt(bool fromTouch) {
  RetailSaleState& s = RetailSale();
  LoyaltyState& l = Loyalty();
  ReceiptState().ReceiptPaymentCount = 1;
  SaleGridToLines(s.grid, false);
  int payment = s.paymentIndex;
  const int keptVoucher = l.VoucherNumber;
  const QString keptText = l.VoucherText;
  ReceiptState().SaleIsReturn = s.isReturn;
  const QString total =
      core::FormatNumber(core::SystemData().AmountFormat, false, ComputeSaleTotals(s.grid, s.isReturn).total);
  CashForm().CashPrintedFromPreview = false;
  // A preview printed from the touch cash form counts as the receipt (no fiscal one was asked).
  const bool printed =
      PrintFiscalReceipt(total, s.cardCode, s.lotteryCode, payment, fromTouch) || CashForm().CashPrintedFromPreview;
  if (!printed) {  // the register did not take it: the sale stays, nothing is posted
    l.VoucherNumber = keptVoucher;
    l.VoucherText = keptText;
    // What was typed on a receipt not sent was paid to no one: "Aggiorna" books the whole total.
    ReceiptState().ReceiptPaymentCount = 1;
    ReceiptState().ReceiptPayments = ReceiptPaymentRecord{};
    return false;
  }
  // The sale is posted with the payment kind its receipt gave the register, whatever the combo says.
  s.receiptPaymentKind = qMax(0, payment);
  const double factor = ReceiptState().ReceiptDiscountFactor;
  if (factor != 1) {
    l.VoucherApplied = true;
    for (SaleRow& row : s.grid.rows) {
      if (row[kSalePrice].trimmed().isEmpty()) continue;
      const int code = core::SystemData().SalePriceFormat;
      row[kSalePrice] = core::FormatNumber(code, true, core::TextToFloatDef0(row[kSalePrice], code) * factor);
      RecalcSaleRow(row);
    }
  }
  if (core::Customisation().ReceiptUnloadStock) {
    const int kept = s.paymentIndex;
    s.paymentIndex = payment;
    UpdateRetailSale();
    if (s.paymentIndex == payment) s.paymentIndex = kept;
  }
  return true;
}

namespace {
// The customer data of the sale from a client element, which becomes the card holder.
void TakeClient(storage::PArchivio clients, storage::PuntElem e) {
  clients->PElemtr = e;
  RetailSaleState& s = RetailSale();
  auto field = [&](int predefined) { return storage::GetElementPredefinedField(clients, e, predefined).trimmed(); };
  s.reference = (field(1) + QLatin1Char(' ') + field(2)).trimmed();
  s.address = field(3);
  s.town = field(4);
  s.province = field(5);
  s.postcode = field(6);
  s.zone = field(7);
  s.cardCode = field(kClientTaxCodeField).isEmpty() ? field(9) : field(kClientTaxCodeField);
  s.pointsText = field(kClientPointsField);
  s.lotteryCode = field(kClientLotteryField);
  Loyalty().LoyaltyClientName = s.reference;
  Loyalty().LoyaltyClientPoints = core::TextToFloatDef0(s.pointsText, 0);
}
}  // namespace

bool FindLoyaltyCardClient(const QString& code, bool autoAdd) {
  const QString wanted = CleanCode(code);
  if (wanted.isEmpty()) return false;
  storage::PArchivio clients = storage::ClientsArchive();
  if (!clients) return false;
  for (storage::PuntElem e = clients->PE; e; e = e->Psucc) {
    if (CleanCode(storage::GetElementPredefinedField(clients, e, kClientTaxCodeField)) != wanted) continue;
    TakeClient(clients, e);
    RetailSale().cardCode = wanted;
    if (autoAdd) RetailSale().addPoints = true;
    if (autoAdd && core::Customisation().RetailSaleShowVouchers) ChooseSaleVoucher();  // "Vis.Buoni"
    return true;
  }
  return false;
}

bool PickSaleClient() { return PickSaleParty(storage::ClientsArchive()); }

bool PickSaleContact() { return core::IsCustomArchivesEnabled() && PickSaleParty(storage::ContactsArchive()); }

bool PickSaleParty(storage::PArchivio archive) {
  ClearLoyaltyState();
  QString value;
  if (!archive || !masters::PickArchiveFieldValue(1, archive, RetailSale().reference, value, false) ||
      !archive->PElemtr)
    return false;
  TakeClient(archive, archive->PElemtr);
  if (core::Customisation().RetailSaleShowVouchers) ChooseSaleVoucher();
  return true;
}

bool ChooseSaleVoucher() {
  const bool chosen = ChooseLoyaltyVoucher();
  if (RetailSale().isReturn) {
    Loyalty().VoucherNumber = 0;
    Loyalty().VoucherText.clear();
  }
  return chosen;
}

bool EnteredLoyaltyCard(int row, const QString& text) {
  if (!core::SystemData().LoyaltyCardsEnabled || !storage::IsValidTaxCode(text)) return false;
  if (!FindLoyaltyCardClient(text, true)) return false;
  SaleGrid& grid = RetailSale().grid;
  if (row >= 1 && row <= grid.count()) grid.row(row)[kSaleCode].clear();
  return true;
}

}  // namespace retail
