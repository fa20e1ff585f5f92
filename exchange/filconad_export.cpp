// The FILCONAD export: the shared run, the catalogue values and the user-layout writer.
#include "exchange/filconad_export.h"

#include <cmath>
#include <functional>

#include "core/date_text.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/number_format_parse.h"
#include "core/small_choosers.h"
#include "core/tables_document.h"
#include "core/tables_vat.h"
#include "core/text_utils.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_numbers.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/line_pricing.h"
#include "documents/vat_routines.h"
#include "exchange/euritmo_common.h"
#include "exchange/euritmo_export.h"
#include "exchange/exchange_services.h"
#include "exchange/print_post_settings.h"

namespace exchange {

namespace filconad_export {

constexpr int kPlainNumberCode = 30, kNetPriceCode = 15;
// Positions in the header's RISPOSTE3 answers.
constexpr int kAnswerStore = 6, kAnswerCustomer = 27, kAnswerSupplier = 28, kAnswerLayout = 29;
constexpr int kSlotBarcode = 2, kSlotSupplierCode = 14;

QString Number(double value) { return core::FormatNumber(kPlainNumberCode, false, value); }
const documents::Rec_TestFatt2v& Head(const FilconadRun& run) { return run.document->head(); }
QString Answer(const FilconadRun& run, int n) { return Head(run).RISPOSTE3[n]; }
bool CreditNote(const FilconadRun& run) { return Head(run).NotaCreditoOk; }

QString DocumentDateText(const FilconadRun& run) {
  const documents::Rec_TestFatt2v& h = Head(run);
  return core::DateText(h.DGG, h.DMM, h.DAA);
}

// Alternative 1, 2 or 3 of a Default text cut at its first three commas; empty gives a blank.
QString Alternative(const QString& defaultText, int n) {
  // With "A,B,C", n = 2 gives "B"; with "A" alone it gives the blank, since value() returns an
  // empty text past the end of the list.
  const QString a = defaultText.split(u',').value(n - 1);
  return a.isEmpty() ? QStringLiteral(" ") : a;
}
// Must list exactly the codes whose case calls Alternative. RowValue uses it to keep the whole
// comma list out of the record when such a code yields nothing, as code 10 does in a header row.
bool TakesAlternative(int code) {
  return code == 313 || code == 10 || code == 12 || code == 13 || code == 21 || code == 47;
}

QString DocumentNumberValue(const LayoutFieldRow& row, const FilconadRun& run) {
  // A row of type "N" gets the bare number; other types get the document number as text, which
  // follows the alphanumeric setting.
  if (row.value(kColType).trimmed().toUpper() == QStringLiteral("N")) return QString::number(Head(run).NUM_FATT);
  return documents::DocumentNumberTextOf(Head(run), run.parameters.alphanumericNumbers);
}

// The value of a header code; empty for a code without value.
QString HeaderValue(int code, const LayoutFieldRow& row, FilconadRun& run) {
  const documents::Rec_TestFatt2v& h = Head(run);
  // Four VAT slots of four codes each: rate, label, taxable amount, tax. Code 326 is 5 past the
  // start, so 5 / 4 + 1 gives slot 2 and 5 % 4 = 1 gives its label.
  if (code >= 321 && code <= 336) {
    const int slot = (code - 321) / 4 + 1;
    switch ((code - 321) % 4) {
      case 0: return Number(h.ALQ_IVA[slot]);
      case 1: return documents::FormatVatCodeLabel(h.ALQ_IVA[slot]);
      case 2: return Number(h.TOTALI_IMP[slot]);
      default: return Number(documents::VatSlotTaxOf(h, slot));
    }
  }
  // Codes 349 to 381 are answers 1 to 33, so 376 reads answer 28.
  if (code >= 349 && code <= 381) return Answer(run, code - 348);
  // Shared by code 340, which writes it as it is, and code 347, which adds the tax. Code 339
  // repeats the same sum with TOT_SCONTOF added, so a change here has to be made there too.
  const double net = h.TOT_IMPONIBILE + h.TOT_NON_SOGG - h.SPEBOLLI + h.TotaleAcconti;
  switch (code) {
    // Empty when the row has a Default, because RowValue then writes that Default; the fixed text
    // serves rows without one. Codes 314 and 1 work the same way.
    case 301: return row.value(kColDefault).trimmed().isEmpty() ? QStringLiteral("01") : QString();
    case 302: return QString::number(run.counter);
    case 303: return DocumentNumberValue(row, run);
    case 304: return DocumentDateText(run);
    case 305: return run.ddtNumber;
    case 306: return run.ddtDate;
    case 307: return run.supplierCode;
    case 309: return Answer(run, kAnswerCustomer);
    case 310: return run.cooperativeCode;
    case 311: return run.storeCode;
    case 313: {
      const int kind = run.document->ref.kind;
      // The credit note is tested before the kind, so a credit note of kind 1 still takes the
      // first alternative.
      return Alternative(row.value(kColDefault), CreditNote(run) ? 1 : (kind == 1 || kind == 5) ? 2 : 3);
    }
    case 314: return row.value(kColDefault).trimmed().isEmpty() ? QStringLiteral("EUR") : QString();
    case 316: return Number(h.TOT_FATTURA);
    case 317: return Number(h.TOT_IMPONIBILE);
    case 318: return Number(h.TOT_IMPOSTA);
    case 319: return Number(h.TOT_SCONTOF);
    case 320: return Number(h.TOT_NON_SOGG);
    case 337: {
      // The discount is measured against the amount before it was taken off: 90 taxable and 10
      // discount give 10 / 100, so 10 percent. A zero sum gives 0 instead of a division by zero.
      const double divisor = h.TOT_IMPONIBILE + h.TOT_SCONTOF;
      return Number(core::IsZero(divisor) ? 0 : h.TOT_SCONTOF / divisor * 100);
    }
    case 338: return Number(documents::SumLineParcels(run.document->lines.first()));
    case 339: return Number(h.TOT_IMPONIBILE + h.TOT_SCONTOF + h.TOT_NON_SOGG - h.SPEBOLLI + h.TotaleAcconti);
    case 340: return Number(net);
    case 341: return Number(h.TotaleMerce);
    case 342: return Number(h.TotalePeso);
    case 343: return Number(documents::SumLineQuantitiesFrom(run.document->lines.first()));
    case 344: return Number(h.TotaleAcconti);
    case 345: return Number(h.TotaleOmaggio);
    case 346: return Number(documents::TotalWithSplitPaymentVatOf(h));
    case 347: return Number(net + h.TOT_IMPOSTA);
    case 348: return Number(h.TOT_FATTURA - h.TOT_NON_SOGG);
    case 382:
      // Asked while no header is written yet, with the current counter as the proposal. The answer
      // stays in the run, so after 57 the next DdT header is numbered 58 without a question.
      if (!run.headerWritten)
        run.counter = core::PromptNumber(QStringLiteral("Filconad"), QStringLiteral("Numero Progressivo"), run.counter);
      return QString::number(run.counter);
    case 383: return core::DateText(h.RgG, h.RgM, h.RgA);
    case 384: return h.DestFattNom1;
    case 385: return h.DestFattNom2;
    case 386: return h.DestFattInd;
    case 387: return h.Cap + u' ' + h.DestFattCit + u' ' + h.Prov;
    case 388: return h.Cap;
    case 389: return h.DestFattCit;
    case 390: return h.Prov;
    case 391: return h.DestMercNom;
    case 392: return h.DestMercInd;
    case 393: return h.DestMercCit;
    case 394: return h.NomeDoc;
    case 395: return h.PartitaIva;
    case 396: return h.CodiceFisc;
    default: return QString();
  }
}

// No price, or a free gift by the written document's year.
bool FreeLine(const FilconadRun& run, const documents::Rec_DettFatt2v& l) {
  return core::IsZero(l.PRZ) || documents::IsGiftLine(l.DSCR, Head(run).DAA);
}
QString Slot(const documents::Rec_DettFatt2v& l, int slot) { return documents::GetArticleFieldByCode(l.CODART, slot); }

QString LineValue(int code, const LayoutFieldRow& row, FilconadRun& run) {
  // Header codes are valid in a detail row as well, so a line can repeat document, DdT or store
  // data.
  if (code >= 300) return HeaderValue(code, row, run);
  // Line codes have no value until a builder has set the current line; RowValue then falls back on
  // the Default where the code allows it.
  if (run.line == nullptr) return QString();
  const documents::Rec_DettFatt2v& l = *run.line;
  const double rate = core::GetVatRateOfCode(l.IVA3);
  // Codes 26 to 31 read ColAgg 1 to 6, and codes 34 to 38 on the next line read article fields 6
  // to 10.
  if (code >= 26 && code <= 31) return l.ColAgg[code - 25];
  if (code >= 34 && code <= 38) return Slot(l, code - 28);
  const QString def = row.value(kColDefault);
  switch (code) {
    case 1: return def.trimmed().isEmpty() ? QStringLiteral("02") : QString();
    case 2: return QString::number(run.counter);
    case 3: return core::StripProductionLot(l.CODART);
    case 4: return l.DSCR;
    case 5: return l.UM3;
    case 6: return Number(l.QTA1);
    case 7: return Number(run.netPrice);
    // Keeps the sign of the quantity and multiplies by the net price already rounded in
    // FilconadNetPrice.
    case 8: return Number(l.QTA1 * run.netPrice);
    case 9: return Slot(l, 42);
    case 10: return Alternative(def, core::IsZero(rate) ? 1 : 2);
    case 11: return Number(rate);
    // A free line in a credit note takes the first alternative, as the credit note is tested
    // first.
    case 12: return Alternative(def, CreditNote(run) ? 1 : FreeLine(run, l) ? 2 : 3);
    case 13: return Alternative(def, FreeLine(run, l) ? 1 : 2);
    case 14: return DocumentNumberValue(row, run);
    case 21: return Alternative(def, CreditNote(run) ? 1 : 2);
    case 22: return Number(l.PRZ);
    case 23: return DocumentDateText(run);
    case 24: return documents::GetArticleBarcodeByCode(l.CODART);
    case 25: return Slot(l, kSlotSupplierCode);
    case 33: return Number(l.Ncolli);
    case 39: return Slot(l, 79);
    case 40: return Slot(l, 48);
    case 41: return Slot(l, 50);
    case 42: return Slot(l, 51);
    case 43: return Slot(l, 53);
    case 44: return Slot(l, 56);
    case 45: return Slot(l, 63);
    case 46: return Slot(l, 82);
    // Pairs with code 48, which writes the quantity without its sign: for -3 a layout can show 3
    // there and the return here through the first alternative. Code 6 keeps the minus.
    case 47: return Alternative(def, l.QTA1 < 0 || CreditNote(run) ? 1 : 2);
    case 48: return Number(std::fabs(l.QTA1));
    default: return QString();
  }
}

using ValueOf = QString (*)(int, const LayoutFieldRow&, FilconadRun&);

// The path of every user-layout field: the row's name gives the code, valueOf the value, the
// Default fills in for an empty one, and FormatLayoutField shapes the result by the row's format.
// HeaderValue or LineValue is passed in by the record being written.
QString RowValue(const LayoutFieldRow& row, FilconadRun& run, int numericOption, ValueOf valueOf) {
  bool bad = false;
  const int code = LayoutRowCode(row.value(kColName), bad);
  QString value = valueOf(code, row, run);
  if (value.isEmpty() && !TakesAlternative(code)) value = row.value(kColDefault);
  bool cut = false;
  const QString field = FormatLayoutField(value, FormatOfRow(row), numericOption, run.error, &cut);
  // A cut value is still returned, so the record can be completed, but the note makes
  // WriteFilconadRecords refuse the document. The size of the formatted field is reported as its
  // width.
  if (cut)
    run.overflows.note(row.value(kColName).trimmed(), value.trimmed(),
                       QString::number(field.size()) + QStringLiteral(" caratteri"));
  return field;
}

// One record of a user layout: every row to the last with a Lunghezza.
bool AppendLayoutRecord(const LayoutRecordDefinition& record, FilconadRun& run, int numericOption, ValueOf valueOf) {
  // The result tells whether the layout uses this record, not whether text was added: a used
  // record without any sized row returns true and appends nothing. The header step of
  // BuildCustomFilconadRecords relies on this to set headerWritten.
  if (!record.used) return false;
  const int n = record.lastUsedRow();
  if (n == 0) return true;
  QString text;
  for (int r = 0; r < n; ++r) text += RowValue(record.rows[r], run, numericOption, valueOf);
  run.records << text;
  return true;
}

}  // namespace filconad_export
using namespace filconad_export;

void ChooseFilconadTarget(const documents::Rec_TestFatt2v& h, FilconadRun& run) {
  const FilconadOptions f = CurrentFilconadOptions();
  QString codes = f.FilconadSupplierCode;
  run.layoutType = f.FilconadLayoutType;
  // With several supplier codes the document decides, not the settings: both the codes and the
  // layout type come from its own answers, and a blank type answer means type 0.
  if (f.EdiMultipleSupplierCodes) {
    codes = h.RISPOSTE3[kAnswerSupplier];
    const QString layout = h.RISPOSTE3[kAnswerLayout];
    run.layoutType = core::IsBlank(layout) ? 0 : core::TextToIntOrWarn(layout.trimmed());
  }
  // "123|456" gives supplier 123 and cooperative 456; without the bar the cooperative code is
  // empty.
  const QStringList parts = codes.split(u'|');
  run.supplierCode = parts.value(0);
  run.cooperativeCode = parts.value(1);
}

// From "12/05/2024 PV 0123" the store code is "0123", while ddtDate keeps the whole text. The
// fixed and Coop builders shorten it afterwards; a user layout gets it as it stands through code
// 306. A date without "PV" returns to the store in the answers, so the previous DdT's store does
// not carry over. run.document must be set, because the answers are read from its header.
void SetDdtReference(FilconadRun& run, const QString& number, const QString& date) {
  const qsizetype at = date.indexOf(QStringLiteral("PV"), 0, Qt::CaseInsensitive);
  run.storeCode = at < 0 ? Answer(run, kAnswerStore) : date.mid(at + 2, 30).trimmed();
  run.ddtNumber = number.trimmed();
  run.ddtDate = date.trimmed();
}

// Discounts come off first, then the VAT when prices of the kind include it: 12.20 with a factor
// of 1.22 gives 10.00. A zero factor gives 0 instead of a division by zero. Rounding comes last,
// and the line amounts are computed from the rounded price.
double FilconadNetPrice(const documents::Rec_DettFatt2v& line, int kind) {
  double price = line.PRZ * documents::ComputeDiscountFactor(line.SC1, line.SC2, line.SC_3);
  if (documents::ArePricesVatInclusiveOf(kind)) {
    const double factor = core::GetVatFactorOfCode(line.IVA3);
    price = core::IsZero(factor) ? 0 : price / factor;
  }
  return core::RoundByFormat(kNetPriceCode, false, price);
}

QString GetLayoutHeaderValue(const LayoutFieldRow& row, FilconadRun& run, int numericOption) {
  return RowValue(row, run, numericOption, &HeaderValue);
}

QString GetLayoutLineValue(const LayoutFieldRow& row, FilconadRun& run, int numericOption) {
  return RowValue(row, run, numericOption, &LineValue);
}

void BuildCustomFilconadRecords(const documents::Document& document, const FilconadLayout& layout, FilconadRun& run) {
  run.document = &document;
  run.counter = 0;
  run.headerWritten = false;
  const auto header = [&] {
    // Raised before the record is built, so the first header carries 1 and code 382 proposes 1.
    // The detail rows after it read the same number.
    ++run.counter;
    if (AppendLayoutRecord(layout.records[kHeaderRecord], run, layout.numericOption, &HeaderValue))
      run.headerWritten = true;
  };
  int lineNumber = 0;
  for (const documents::ARTC* node = document.lines.first(); node != nullptr; node = node->Pasucc) {
    ++lineNumber;
    QString number, date;
    if (core::ParseDeliveryNoteReference(node->REC.DSCR, true, true, number, date)) {
      SetDdtReference(run, number, date);
      header();
      continue;
    }
    // Article lines ahead of any DdT reference open a header with no DdT number or date and the
    // store from the answers.
    if (!run.headerWritten) {
      SetDdtReference(run, QString(), QString());
      header();
    }
    run.line = &node->REC;
    run.netPrice = FilconadNetPrice(node->REC, document.ref.kind);
    // Ties cut fields to their line while the detail is built; cuts in header and totals records
    // are noted without one.
    run.overflows.line = QStringLiteral("riga ") + QString::number(lineNumber);
    AppendLayoutRecord(layout.records[kDetailRecord], run, layout.numericOption, &LineValue);
    run.overflows.line.clear();
  }
  run.line = nullptr;
  // Written once, after the last line and also for a document without lines. It reads header
  // codes, so DdT data and counter are those of the last header.
  AppendLayoutRecord(layout.records[kTotalsRecord], run, layout.numericOption, &HeaderValue);
}

namespace filconad_export {

// The question, then the records written; the file is created even without records.
bool WriteFilconadRecords(const documents::Document& document, const QString& documentLabel, const QString& question,
                          const FilconadRun& run, const std::function<void()>& build) {
  // The question comes before the build, so a No leaves the run untouched and code 382 does not
  // ask for its number. The run is const here, but build fills that same run through the caller's
  // reference, which is why its overflows, negative lines and records are read after the call.
  const QString path = GetFilconadFileName(documentLabel, run.parameters.fileSuffix);
  if (!core::AskYesNo(question + QLatin1Char('"') + path + QLatin1Char('"'))) return false;
  build();
  // A number cut to its field would be read as another: nothing of the document is written.
  if (run.overflows.any()) {
    ReportNumberOverflows(document.head(), run.parameters.alphanumericNumbers, run.overflows);
    return false;
  }
  // A warning only: the file is still written. The user-layout builder does not fill this list, so
  // the message concerns the fixed and Coop types.
  if (!run.negativeLines.isEmpty())
    core::ShowWarning(QStringLiteral("Il tracciato record non può riportare quantità negative (righe ") +
                      run.negativeLines.join(QStringLiteral(", ")) + QLatin1Char(')'));
  EdiExportRun edi;
  return WriteEdiFile(edi, document.ref.number, path, run.records, QStringLiteral("Fine scrittura su file"));
}

}  // namespace filconad_export
using namespace filconad_export;

bool ExportCustomFilconad(const documents::Document& document, const QString& documentLabel, FilconadRun& run) {
  const QString typeText = QStringLiteral("(Tipo = ") + QString::number(run.layoutType) + QLatin1Char(')');
  // User layouts are numbered from 101; both checks end the export before any question is asked.
  if (run.layoutType <= 100) {
    core::ShowError(QStringLiteral("Tipo Tracciato Record errato ") + typeText);
    return false;
  }
  const QString file = GetCustomLayoutFile(run.layoutType);
  if (file.isEmpty()) {
    core::ShowError(QStringLiteral("File Tracciato Record non definito ") + typeText);
    return false;
  }
  FilconadLayout layout;
  LoadFilconadLayout(file, layout, BuildFilconadFieldCatalogue(run.parameters.questions));
  // Set after the load, so it replaces whatever option the layout came with; it reaches
  // FormatLayoutField for every row.
  layout.numericOption = 3;
  return WriteFilconadRecords(document, documentLabel, QStringLiteral("Confermi esportazione su File "), run,
                              [&] { BuildCustomFilconadRecords(document, layout, run); });
}

bool WriteFixedFilconadFile(const documents::Document& document, const QString& documentLabel, FilconadRun& run) {
  // The message does not stop the export: if the user confirms, BuildFixedFilconadRecords goes on
  // with type 0.
  if (run.layoutType < 0 || run.layoutType > 10)
    core::ShowError(QStringLiteral("Tracciato Record non previsto = ") + QString::number(run.layoutType));
  return WriteFilconadRecords(document, documentLabel, QStringLiteral("Confermi esportazione su Filconad "), run,
                              [&] { BuildFixedFilconadRecords(document, run); });
}

bool WriteCoopFilconadFile(const documents::Document& document, const QString& documentLabel, FilconadRun& run) {
  return WriteFilconadRecords(document, documentLabel, QStringLiteral("Confermi esportazione su Filconad "), run,
                              [&] { BuildCoopFilconadRecords(document, run); });
}

// Settles parameters and target first, since the branches depend on both, then picks the writer by
// layout type. Types 9 and 6 must be caught before the last line, where the fixed writer would
// accept them and give them the type 0 layout. Type 9 leaves this format altogether and passes on
// just the parameters and the supplier code.
bool ExportFilconad(const documents::Document& document, const documents::DocumentParameters& parameters,
                    const QString& documentLabel) {
  FilconadRun run;
  run.parameters = ChainFileParametersOf(parameters);
  ChooseFilconadTarget(document.head(), run);
  if (run.layoutType == 9) return ExportEdiInvoiceForSupplierCode(document, run.parameters, run.supplierCode);
  if (run.layoutType == 6) return WriteCoopFilconadFile(document, documentLabel, run);
  if (run.layoutType > 100) return ExportCustomFilconad(document, documentLabel, run);
  return WriteFixedFilconadFile(document, documentLabel, run);
}

}  // namespace exchange
