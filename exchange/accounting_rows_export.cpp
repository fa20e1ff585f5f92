// The accounting rows export: one document row and one row per VAT bucket, tab after every
// field, and the party's master-data row once per export in the "Anagraf_" file.
#include <QFileInfo>

#include "core/date_text.h"
#include "core/number_format.h"
#include "core/tables_vat.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters_state.h"
#include "documents/document_texts.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "documents/vat_routines.h"
#include "exchange/edi_fixed_record.h"
#include "exchange/exchange_document_helpers.h"
#include "exchange/traf2000_export.h"
#include "exchange/traf2000_export_common.h"

namespace exchange {

namespace {

// A row of numbered fields (from 1), every one followed by a tab.
class TabRow {
 public:
  // Starts with count empty fields. Those never set still go out as empty columns, so the later
  // ones keep their position.
  explicit TabRow(int count) : fields_(count) {}
  // The field must lie between 1 and the count given to the constructor. A negative maxLength
  // keeps the whole value; otherwise the text is cut to its first maxLength characters. Returning
  // the row itself lets the calls be chained.
  TabRow& set(int field, const QString& value, int maxLength = -1) {
    fields_[field - 1] = maxLength < 0 ? value : value.left(maxLength);
    return *this;
  }
  TabRow& number(int field, double value) {
    return set(field, core::FormatNumber(10, true, value).remove(QLatin1Char(' ')));
  }
  // The join puts tabs between the fields and the last one is added by hand, so a row of 55 fields
  // holds exactly 55 tabs.
  QString line() const { return fields_.join(QLatin1Char('\t')) + QLatin1Char('\t'); }

 private:
  QStringList fields_;
};

QString RowDate(int day, int month, int year) {
  // Day 0 stands for no date and leaves the column empty. Otherwise day and month are padded to
  // two digits and the year to four: 5, 3, 2024 becomes 05/03/2024.
  if (day == 0) return {};
  return QStringLiteral("%1/%2/%3")
      .arg(day, 2, 10, QLatin1Char('0'))
      .arg(month, 2, 10, QLatin1Char('0'))
      .arg(year, 4, 10, QLatin1Char('0'));
}

QStringList DocumentRows(const documents::Document& document, const documents::DocumentParameters& parameters,
                         int sequence) {
  const documents::Rec_TestFatt2v& h = document.head();
  const bool sales = !documents::IsSupplierDocumentKind(document.ref.kind);
  // The letter opens the codes of fields 3 and 23, here and in the VAT rows: "V05" and "V1" for a
  // sale, "A05" and "A1" for a purchase.
  const QString side = sales ? QStringLiteral("V") : QStringLiteral("A");
  // The same text goes into the first field of the document row and of its VAT rows, which ties
  // them together; a sequence of 0 leaves it empty in all of them.
  const QString seq = sequence == 0 ? QString() : QString::number(sequence);
  const QString registered = RowDate(h.RgG, h.RgM, h.RgA);
  QString kindText;
  if (h.NotaCreditoOk)
    kindText = sales ? QStringLiteral("Nota di Credito emessa") : QStringLiteral("Nota di Credito su acquisti");
  else
    kindText = sales ? QStringLiteral("Fattura emessa") : QStringLiteral("Fattura acquisti");
  const bool cash = h.TpIvaPerCassa != 0;
  // Used twice: alone in field 10, cut to 10 characters, and in field 20 followed by a bar and the
  // year, cut to 15. Number 123 of 2024 gives "123|2024".
  const QString number = documents::DocumentNumberTextOf(h, parameters.DocAlphanumericNumber);
  TabRow doc(55);
  doc.set(1, seq)
      .set(2, QStringLiteral("1"))
      .set(3, side + QStringLiteral("05"))
      .set(4, QStringLiteral("0"))
      .set(5, QStringLiteral("0"))
      .set(6, registered)
      .set(9, RowDate(h.DGG, h.DMM, h.DAA))
      .set(10, number, 10)
      .set(12, kindText, 40)
      .set(14, cash ? QStringLiteral("1") : QStringLiteral("0"))
      .set(15, cash ? QStringLiteral("0") : QString())
      .set(19, QStringLiteral("0"))
      .set(20, number + QLatin1Char('|') + QString::number(h.DAA), 15)
      .set(21, documents::FormatDeadlinesForExport(h.sScadDoc), 100)
      .set(23, side + QStringLiteral("1"))
      .set(26, !sales && h.SplitPaymentOk ? QStringLiteral("V1") : QString())
      .number(27, h.TotaleRitAcc)
      .number(28, documents::ContributionDeductedFromTotalOf(h, parameters.DocManageWithholding))
      .set(35, QStringLiteral("0"))
      .set(36, ExportItemAnswerOf(h, 1), 12)
      .set(37, ExportItemAnswerOf(h, 2), 8)
      .set(38, h.PartitaIva.isEmpty() ? h.CodiceFisc : h.PartitaIva, 16)
      .number(40, documents::DocumentTotalAmountOf(h, parameters));
  QStringList rows{doc.line()};
  const QString contra = ExportItemAnswerOf(h, 3);
  // Repeats the answer four times so that a short list of accounts is used in rotation: "A$B"
  // gives A, B, A, B and so on, hence A for the first VAT row, B for the second and A again for
  // the third.
  const QStringList contraParts =
      QStringList{contra, contra, contra, contra}.join(QLatin1Char('$')).split(QLatin1Char('$'));
  // Row 1 is the document row, so the VAT rows count from 2.
  int row = 2, part = 0;
  for (int i = 1; i <= documents::kVatBuckets; ++i) {
    // An empty bucket is skipped before row and part advance, so the row numbers have no gaps and
    // no contra account is used up on it.
    if (h.TOTALI_IMP[i] == 0) continue;
    TabRow vat(37);
    vat.set(1, seq)
        .set(2, QString::number(row++))
        .set(3, side + QStringLiteral("05"))
        .set(6, registered)
        .set(17, QStringLiteral("2"))
        .set(18, contraParts.value(part++), 12)
        .number(22, h.TOTALI_IMP[i])
        .number(23, h.TOTALI_IMP[i] * core::GetVatRateOfCode(h.ALQ_IVA[i]) / 100)
        .set(27, documents::FormatVatCodeLabel(h.ALQ_IVA[i]), 4);
    rows << vat.line();
  }
  return rows;
}

// Identifies a party by the first of these that is not blank: VAT number, tax code, name. The VAT
// number is put in capitals so that the same number typed in small letters is not taken for
// another party.
QString PartyKey(const documents::Rec_TestFatt2v& h) {
  if (!h.PartitaIva.trimmed().isEmpty()) return h.PartitaIva.trimmed().toUpper();
  if (!h.CodiceFisc.trimmed().isEmpty()) return h.CodiceFisc.trimmed();
  return (h.DestFattNom1 + h.DestFattNom2).trimmed();
}

QString MasterDataRow(const documents::Rec_TestFatt2v& h) {
  const QString typeAndNature = ExportItemAnswerOf(h, 5);
  // The answer holds type and nature around a dollar sign: "2$5" gives type 2 and nature 5, a
  // plain "2" gives type 2 and nature 0. Text that is not a number counts as 0, which leaves its
  // column empty.
  const qsizetype dollar = typeAndNature.indexOf(QLatin1Char('$'));
  const int type = typeAndNature.left(dollar < 0 ? typeAndNature.size() : dollar).trimmed().toInt();
  const int nature = dollar < 0 ? 0 : typeAndNature.mid(dollar + 1).trimmed().toInt();
  TabRow r(56);
  r.set(1, ExportItemAnswerOf(h, 4), 8)
      .set(2, h.CodiceFisc, 16)
      .set(3, QStringLiteral("0"))
      .set(4, QStringLiteral("0"))
      .set(5, QStringLiteral("0"))
      .set(6, type == 0 ? QString() : QString::number(type))
      .set(7, type < 4 ? h.DestFattNom1 : QString(), 40)
      .set(8, type < 4 ? h.DestFattNom2 : QString(), 20)
      .set(9, type > 3 ? h.DestFattNom1 + QLatin1Char(' ') + h.DestFattNom2 : QString(), 60)
      .set(16, type > 3 ? h.PartitaIva : QString(), 11)
      .set(18, nature == 0 ? QString() : QString::number(nature))
      .set(19, h.DestFattInd, 89)
      .set(21, h.DestFattCit, 62)
      .set(22, h.Prov, 2)
      .set(24, h.Cap, 5);
  return r.line();
}

}  // namespace

bool ExportAccountingRows(const documents::Document& document, const documents::DocumentParameters& parameters,
                          storage::PArchivio, const QString& path, const QString& partiesPath, int sequence,
                          bool append, AccountingRowsRun& run) {
  // The document's rows come first: when they cannot be written, neither its number nor its party
  // is noted.
  if (!WriteExportFile(path, EncodeEdiRecords(DocumentRows(document, parameters, sequence)), append)) return false;
  NoteExportedDocumentNumber(document.ref.number, false);
  const QString key = PartyKey(document.head());
  // The bars on both sides keep key 123 from being found inside 41234. Only the closing bar is
  // appended below, so the list needs a bar in front of its first key for that key to be found. A
  // party with no key gets no row, which is not an error.
  if (key.isEmpty() || run.writtenParties.contains(QLatin1Char('|') + key + QLatin1Char('|'))) return true;
  run.writtenParties += key + QLatin1Char('|');
  return WriteExportFile(partiesPath, EncodeEdiRecords({MasterDataRow(document.head())}), append);
}

}  // namespace exchange
