// The TRAF2000 records of the current document: every field placed at its position of a
// 7000-character record of blanks.
#include "exchange/traf2000_export.h"

#include <cmath>

#include "core/field_lists.h"
#include "core/messages.h"
#include "core/number_format_rounding.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_gross_amounts.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters_state.h"
#include "documents/document_totals.h"
#include "documents/vat_routines.h"
#include "exchange/edi_fixed_record.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/print_post_settings.h"
#include "exchange/traf2000_export_common.h"

namespace exchange {

namespace {

constexpr int kTrafRecordLength = 7000;
constexpr double kStampDutyVat = -11;  // the VAT value the stamp duty is charged under

// One record of blanks, filled field by field at 1-based positions. A number longer than its
// field is noted in overflows by the field's name in the import manual, never cut.
class TrafRecord {
 public:
  explicit TrafRecord(NumberOverflows& overflows) : line_(kTrafRecordLength, QLatin1Char(' ')), overflows_(overflows) {}
  TrafRecord& put(int position, const QString& text) {
    line_.replace(position - 1, text.size(), text);
    return *this;
  }
  TrafRecord& left(int position, int width, const QString& text) {
    return put(position, core::FitTextLeft(text, width));
  }
  TrafRecord& right(int position, int width, const QString& text) {
    return put(position, core::FitTextRight(text, width));
  }
  TrafRecord& zeros(int position, int width, const QString& text, const char* field) {
    overflows_.fits(QLatin1String(field), text.trimmed(), width);
    return put(position, EdiRecord(QString()).zeros(width, text.trimmed()).line());
  }
  TrafRecord& number(int position, int width, qint64 value, const char* field) {
    return value == 0 ? *this : zeros(position, width, QString::number(value), field);
  }
  TrafRecord& amount(int position, int width, double value, const char* field) {
    bool fits = true;
    const QString text = TrafAmount(value, width, &fits);
    if (!fits)
      overflows_.note(QLatin1String(field), OverflowValueText(value),
                      QString::number(width) + QStringLiteral(" caratteri"));
    return put(position, text);
  }
  TrafRecord& date(int position, int day, int month, int year) {
    if (day == 0) return *this;
    return put(position, QStringLiteral("%1%2%3")
                             .arg(day, 2, 10, QLatin1Char('0'))
                             .arg(month, 2, 10, QLatin1Char('0'))
                             .arg(year, 4, 10, QLatin1Char('0')));
  }
  const QString& line() const { return line_; }

 private:
  QString line_;
  NumberOverflows& overflows_;
};

// The company code of both records; a blank one is the accounting program's first company.
QString CompanyCode() {
  const QString code = CurrentAccountingExportTables().TrafCompanyCode.trimmed();
  return code.isEmpty() ? QStringLiteral("00001") : code;
}

QString RevenueAccount(const documents::Rec_TestFatt2v& h, bool sales) {
  const QChar side = sales ? QLatin1Char('v') : QLatin1Char('a');
  QChar kind = QLatin1Char('i');
  if (h.NotaCreditoOk)
    kind = QLatin1Char('n');
  else if (h.TipoDocForn2 == 2 || h.TipoDocForn2 == 10)
    kind = QLatin1Char('d');
  QString account = MapAccountCode(QString(kind) + side);
  if (account.isEmpty()) account = MapAccountCode(QStringLiteral("r") + side);
  return account;
}

// The accounting code of a VAT value of the record; an exempt value without one is noted in
// unmapped (once) and its field stays blank.
QString VatCodeNoting(const AccountingVatKey& key, QStringList& unmapped) {
  const QString code = AccountingVatCodeOf(key);
  if (code.isEmpty() && !unmapped.contains(key.key)) unmapped << key.key;
  return code;
}

QString MainRecord(const documents::Document& document, const documents::DocumentParameters& parameters,
                   const AccountingParty& party, NumberOverflows& overflows, QStringList& unmappedVat) {
  const documents::Rec_TestFatt2v& h = document.head();
  const bool sales = !documents::IsSupplierDocumentKind(document.ref.kind);
  const documents::GrossAmounts amounts = documents::GrossAmountsOf(h, parameters.DocManageWithholding);
  const double total = amounts.total;
  const qint64 number = DocumentExportNumberOf(h);
  QString name = party.field(party.exportName);
  if (name.isEmpty()) name = (party.field(1) + QLatin1Char(' ') + party.field(2)).trimmed();
  const bool person = party.field(party.naturalPerson).startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
  TrafRecord r(overflows);
  r.right(1, 5, CompanyCode())
      .put(6, QStringLiteral("30"))
      .zeros(8, 5, party.field(party.exportCode), "TRF-COD-CLIFOR")
      .left(13, 32, name)
      .left(45, 30, party.field(3))
      .right(75, 5, party.field(6))
      .left(80, 25, party.field(4))
      .left(105, 2, party.field(5))
      .left(107, 16, party.field(10))
      .right(123, 11, party.field(9))
      .put(134, person ? QStringLiteral("S") : QStringLiteral("N"))
      .zeros(135, 2, QString::number(person ? SurnameLength(core::FitTextLeft(name, 32)) : 0), "TRF-DIVIDE")
      .right(268, 3, sales ? QStringLiteral("001") : QStringLiteral("011"));
  QString causal;
  if (h.NotaCreditoOk)
    causal = sales ? QStringLiteral("N.C. a Cliente") : QStringLiteral("N.C.a Fornitore");
  else
    causal = sales ? QStringLiteral("Fat. di Vendita") : QStringLiteral("Fat. d'Acqisto");
  r.left(271, 15, causal)
      .date(372, h.RgG, h.RgM, h.RgA)
      .date(380, h.DGG, h.DMM, h.DAA)
      .number(396, 5, number < 100000 ? number : 0, "TRF-NDOC")
      .right(401, 2, RegisterCodeOf(document.ref.series));
  for (int i = 1; i <= documents::kVatBuckets; ++i) {
    const int shift = 31 * (i - 1);
    r.amount(475 + shift, 12, h.TOTALI_IMP[i], "TRF-IMPONIB");
    if (h.ALQ_IVA[i] != 0 || h.TOTALI_IMP[i] != 0)
      r.right(487 + shift, 3, VatCodeNoting(AccountingVatKeyOf(h.ALQ_IVA[i]), unmappedVat));
    r.amount(495 + shift, 11, documents::VatSlotTaxOf(h, i), "TRF-IMPOSTA");
  }
  // The amount outside the four buckets (stamp duty, amounts not subject to VAT) takes the
  // fifth element of the manual's VAT table, with its exemption code and no tax, so taxable
  // amounts and taxes add up to the total.
  if (!core::IsZero(h.TOT_NON_SOGG)) {
    const int shift = 31 * documents::kVatBuckets;
    const bool onlyStampDuty = core::IsZero(h.TOT_NON_SOGG - h.SPEBOLLI);
    r.amount(475 + shift, 12, h.TOT_NON_SOGG, "TRF-IMPONIB");
    r.right(487 + shift, 3, VatCodeNoting(AccountingVatKeyOf(onlyStampDuty ? kStampDutyVat : 0), unmappedVat));
  }
  // A contribution taken off the total (an agent's Enasarco) is no revenue: it is declared at
  // TRF-RIT-PREV. Only a contribution added to the document is revenue of its own account, so
  // that the revenue and the VAT make up the total.
  const double deducted = documents::ContributionDeductedFromTotalOf(h, parameters.DocManageWithholding);
  const double addedContribution = h.TotaleContrb - deducted;
  r.amount(723, 12, total, "TRF-TOT-FATT")
      .zeros(735, 7, RevenueAccount(h, sales), "TRF-CONTO-RIC")
      .amount(742, 12, amounts.taxable - addedContribution, "TRF-IMP-RIC");
  if (addedContribution != 0)
    r.zeros(754, 7, MapAccountCode(sales ? QStringLiteral("cv") : QStringLiteral("ca")), "TRF-CONTO-RIC")
        .amount(761, 12, addedContribution, "TRF-IMP-RIC");
  r.number(6283, 6, number, "TRF-DOC6").put(6289, QStringLiteral("S"));
  if (!sales && h.TotaleRitAcc != 0)
    r.put(6290, std::fabs(h.PercRitAcc - 4) < 0.001 ? QStringLiteral("3") : QStringLiteral("1"));
  r.amount(6466, 12, h.TotaleRitAcc, "TRF-RIT-ACC").amount(6478, 12, deducted, "TRF-RIT-PREV");
  if (h.TotaleRitAcc != 0)
    r.zeros(6740, 7, MapAccountCode(sales ? QStringLiteral("av") : QStringLiteral("aa")), "TRF-CONTO");
  if (h.TotaleContrb != 0)
    r.zeros(6747, 7, MapAccountCode(sales ? QStringLiteral("pv") : QStringLiteral("pa")), "TRF-CONTO");
  r.put(6783, QStringLiteral("N"));
  QString cash = QStringLiteral("0");
  if (h.SplitPaymentOk)
    cash = QStringLiteral("4");
  else if (h.TpIvaPerCassa != 0)
    cash = QStringLiteral("1");
  return r.put(6962, cash).line();
}

QString WithholdingRecord(const documents::Rec_TestFatt2v& h, NumberOverflows& overflows) {
  const double base = h.PercRitAcc == 0 ? 0 : h.TotaleRitAcc * 100 / h.PercRitAcc;
  TrafRecord r(overflows);
  return r.right(1, 5, CompanyCode())
      .put(6, QStringLiteral("31"))
      .put(1912, QStringLiteral("1"))
      .amount(1913, 11, base, "TRF-RITA-IMPON")
      .zeros(1924, 4, QString::number(std::llround(double(h.PercRitAcc) * 100)), "TRF-RITA-ALIQ")
      .amount(1928, 10, h.TotaleRitAcc, "TRF-RITA-IMPRA")
      .amount(1938, 11, h.TotaleContrb, "TRF-RITA-PRONS")
      .line();
}

}  // namespace

int SurnameLength(const QString& name) {
  const qsizetype star = name.indexOf(QLatin1Char('*'));
  if (star >= 0) return int(star) + 1;
  const qsizetype blank = name.indexOf(QLatin1Char(' '));
  if (blank < 0) return 0;
  int length = int(blank) + 1;
  if (length < 4) {
    const qsizetype next = name.indexOf(QLatin1Char(' '), blank + 1);
    if (next > 0 && next - blank > 3) length += int(next - blank);
  }
  return length;
}

QString TrafAmount(double value, int width, bool* fits) {
  const qint64 cents = std::llround(std::fabs(value) * 100);
  if (fits != nullptr) *fits = true;
  if (cents == 0) return QString(width, QLatin1Char(' '));
  const QString digits = QString::number(cents);
  // The manual's numeric fields: right-aligned, the sign in the last position, none for +.
  const int room = value < 0 ? width - 1 : width;
  if (digits.size() > room && fits != nullptr) *fits = false;
  const QString aligned = digits.rightJustified(room, QLatin1Char('0'), true);
  return value < 0 ? aligned + QLatin1Char('-') : aligned;
}

QStringList BuildTraf2000Records(const documents::Document& document, const documents::DocumentParameters& parameters,
                                 storage::PArchivio partyArchive, NumberOverflows& overflows,
                                 QStringList* unmappedVat) {
  const AccountingParty party(partyArchive, document.head().NOMECLIFATT);
  QStringList unmapped;
  QStringList records{MainRecord(document, parameters, party, overflows, unmapped)};
  if (unmappedVat != nullptr) *unmappedVat = unmapped;
  if (document.head().TotaleRitAcc != 0) records << WithholdingRecord(document.head(), overflows);
  return records;
}

bool ExportTraf2000(const documents::Document& document, const documents::DocumentParameters& parameters,
                    storage::PArchivio partyArchive, const QString& path, bool append) {
  NumberOverflows overflows;
  QStringList unmappedVat;
  const QStringList records = BuildTraf2000Records(document, parameters, partyArchive, overflows, &unmappedVat);
  // A number cut to its field would post another amount: the document is not written.
  if (overflows.any()) {
    ReportNumberOverflows(document.head(), parameters.DocAlphanumericNumber, overflows);
    return false;
  }
  // An exemption without its code would be posted under no VAT code, or under one shared with
  // every other exemption: the document waits for the code.
  if (!unmappedVat.isEmpty()) {
    core::ShowError(DocumentCaptionOf(document.head(), parameters.DocAlphanumericNumber) +
                    QStringLiteral(": manca il codice IVA da esportare per ") + unmappedVat.join(QStringLiteral(", ")) +
                    QStringLiteral("\nIndicare nei \" Codici IVA (3 car.) \" della pagina \"Dati Esporta\" la natura "
                                   "(colonna \"IVA\") e il codice di esenzione del programma di contabilità (colonna "
                                   "\"Export\")\nDocumento non esportato"));
    return false;
  }
  if (!WriteExportFile(path, EncodeEdiRecords(records), append)) return false;
  NoteExportedDocumentNumber(document.ref.number, false);
  return true;
}

}  // namespace exchange
