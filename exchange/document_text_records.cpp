// The document's header and detail text records: their fields, the export and the reading back.
#include "exchange/document_text_records.h"

#include <QStringList>

#include "core/date_text.h"
#include "core/date_text_parse.h"
#include "core/field_lists.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/number_format.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lines.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/header_answers.h"
#include "exchange/exchange_document_helpers.h"
#include "masters/masters_services.h"
#include "storage/archive_names.h"

namespace exchange {
namespace {

using Header = documents::Rec_TestFatt2v;
using DetailRecord = documents::Rec_DettFatt2v;
using EData = documents::EInvoiceData;

// ---- The header's fields by kind ---------------------------------------------------------------

const std::pair<int, QString Header::*> kHeaderTexts[] = {
    {2, &Header::NomeDoc},      {3, &Header::DestFattNom1}, {4, &Header::DestFattNom2}, {5, &Header::DestFattInd},
    {6, &Header::Cap},          {7, &Header::DestFattCit},  {8, &Header::Prov},         {9, &Header::Zona},
    {10, &Header::DestMercNom}, {11, &Header::DestMercInd}, {12, &Header::DestMercCit}, {17, &Header::PartitaIva},
    {18, &Header::CodiceFisc},  {42, &Header::TipoIncasso}};
// A member pointer must match the exact type of its member, hence one table for each type. A field
// added to a table is both written by HeaderValue and read by ApplyHeaderFields; its number must
// not appear in another table, because the first match wins on export.
const std::pair<int, qint32 Header::*> kHeaderIntegers[] = {
    {13, &Header::CodCli1},     {14, &Header::CodCli2}, {15, &Header::CodCli3}, {25, &Header::SCONTO2PERC},
    {26, &Header::SCONTO3PERC}, {28, &Header::Listino}, {40, &Header::COPASC9}};
const std::pair<int, double Header::*> kHeaderDoubles[] = {{24, &Header::ScontoPerc1},  {27, &Header::ScontoPercAgg},
                                                           {29, &Header::TrasportoDoc}, {31, &Header::SPEVARIE},
                                                           {33, &Header::SPEBOLLI},     {43, &Header::ImpIncasso}};
// Single-precision members: widened to double for the export and narrowed back when read, so
// digits beyond float precision in a file are lost.
const std::pair<int, float Header::*> kHeaderFloats[] = {
    {30, &Header::IVATRASP},    {32, &Header::IVAVARIE},   {34, &Header::PercRitAcc},    {35, &Header::PercImpRit},
    {36, &Header::PercContrb3}, {37, &Header::IvaContrb3}, {39, &Header::PercEsenzCONAI}};
const std::pair<int, bool Header::*> kHeaderFlags[] = {{19, &Header::NotaCreditoOk},
                                                       {21, &Header::FatturaPaOk},
                                                       {22, &Header::FE_SemplificataOk},
                                                       {23, &Header::SplitPaymentOk}};
// These two are not plain copies of a member: the first maps to two values of TipoDocForn2, the
// second is narrowed to a byte.
inline constexpr int kDeferredField = 20, kContributionKindField = 38;

// The dates: day and month may be bytes, years are 16-bit.
template <class D>
struct DateFields {
  // Pointers to members, not values: one entry says where a date lives in any header, and D is the
  // width of its day and month.
  D Header::*day;
  D Header::*month;
  quint16 Header::*year;
};
const std::pair<int, DateFields<quint16>> kWideDates[] = {{16, {&Header::DGG, &Header::DMM, &Header::DAA}},
                                                          {41, {&Header::IncG, &Header::IncM, &Header::IncA}}};
// Kept apart from the wide dates because the day and month are single bytes here; the year has the
// same type in both.
const std::pair<int, DateFields<quint8>> kByteDates[] = {{44, {&Header::CpG, &Header::CpM, &Header::CpA}},
                                                         {45, {&Header::RgG, &Header::RgM, &Header::RgA}}};

// ---- The e-invoice data's fields ---------------------------------------------------------------

const std::pair<int, int EData::*> kEInvoiceIndexes[] = {{61, &EData::Cb_TipDoc4}, {83, &EData::Cb_TipoPag6},
                                                         {85, &EData::Cb_TipRit4}, {86, &EData::Cb_CasPag4},
                                                         {87, &EData::Cb_TpCas4},  {88, &EData::Cb_EsCas4}};
// Together with the indexes, the grids and the three single fields 76, 79 and 81, this covers the
// numbers 61 to 89 without gaps or repeats, in step with the caption list of HeaderFieldCaption.
const std::pair<int, QString EData::*> kEInvoiceTexts[] = {
    {62, &EData::Ed_21162},     {63, &EData::Cbt_Divisa4},   {72, &EData::Ed_Rif_126},  {73, &EData::Ed_CodUf1},
    {74, &EData::Ed_NumInvio1}, {75, &EData::Ed_ProgrFile1}, {77, &EData::Ed_TitOnor6}, {78, &EData::Ed_NumEori6},
    {80, &EData::Ed_IT6},       {82, &EData::Ed_PecCl1},     {89, &EData::Ed_RifAmm4}};
struct EInvoiceGridField {
  int n;
  documents::EInvoiceTable EData::*grid;
  bool EData::*box;  // null: the grid has no box
  // First column that goes through the text. Columns before it are neither written nor read.
  int start;
};
// Only the causale has no box and is always written. The payments grid starts at column 1, as its
// column 0 is a row number that ApplyEInvoiceFields generates again.
const EInvoiceGridField kEInvoiceGrids[] = {
    {64, &EData::StringGrid_Causale, nullptr, 0},          {65, &EData::StringGrid_218, &EData::CheckBox_218, 0},
    {66, &EData::StringGrid_212, &EData::CheckBox_212, 0}, {67, &EData::StringGrid_216, &EData::CheckBox_216, 0},
    {68, &EData::StringGrid_213, &EData::CheckBox_213, 0}, {69, &EData::StringGrid_214, &EData::CheckBox_214, 0},
    {70, &EData::StringGrid_215, &EData::CheckBox_215, 0}, {71, &EData::StringGrid_217, &EData::CheckBox_217, 0},
    {84, &EData::StringGrid_242, &EData::CheckBox_24, 1}};
inline constexpr int kSendCountField = 76, kNaturalPersonField = 79, kPublicAdministrationField = 81;
// The same number as the last entry of the grid table; the reader uses it to recognise the grid
// whose rows need numbering.
inline constexpr int kPaymentsField = 84;
// Six deadline pairs take 154 to 165, the even numbers being dates and the odd ones amounts. The
// answers must fit in the 33 numbers from 121 to 153, because HeaderValue tests their range first
// and would hide the deadlines.
inline constexpr int kFirstAnswerField = 121, kFirstDeadlineField = 154, kDeadlinePairs = 6;

// ---- The detail's fields -----------------------------------------------------------------------

const std::pair<int, QString DetailRecord::*> kDetailTexts[] = {
    {1, &DetailRecord::CODART}, {2, &DetailRecord::DSCR}, {4, &DetailRecord::UM3}};
const std::pair<int, double DetailRecord::*> kDetailReals[] = {
    {3, &DetailRecord::QTA1},       {5, &DetailRecord::PRZ},        {6, &DetailRecord::IVA3},
    {7, &DetailRecord::CstUlt},     {8, &DetailRecord::SC1},        {11, &DetailRecord::Ncolli},
    {21, &DetailRecord::Numero},    {22, &DetailRecord::Larghezza}, {23, &DetailRecord::Altezza3},
    {24, &DetailRecord::Profondita}};
// Every number here and in the table of reals is also accepted by IsNumericDetailField, so a new
// numeric field has to be added there too if it is to be cleaned.
const std::pair<int, qint32 DetailRecord::*> kDetailIntegers[] = {
    {9, &DetailRecord::SC2},       {10, &DetailRecord::SC_3},     {12, &DetailRecord::CodProd0},
    {13, &DetailRecord::CodProd1}, {14, &DetailRecord::CodProd2}, {15, &DetailRecord::CodProd3}};
// Six extra columns follow, numbers 31 to 36, stored in ColAgg at 1 to 6.
inline constexpr int kFirstExtraColumnField = 31;

// ---- Writing values ----------------------------------------------------------------------------

QString TextValue(const QString& text) { return QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')); }
QString RealValue(double value) { return core::FormatNumber(17, false, value); }
QString FlagValue(bool value) { return value ? QStringLiteral("S") : QStringLiteral("N"); }

// Field n of the header as the export writes it.
QString HeaderValue(const Header& h, const EData& d, int sendCounter, int n) {
  // The tables are searched in turn and the first match returns. Their numbers do not overlap, so
  // the order of the loops does not matter. Tabs inside texts become spaces, since a tab separates
  // the fields of a record.
  for (const auto& [k, m] : kHeaderTexts)
    if (k == n) return TextValue(h.*m);
  for (const auto& [k, m] : kHeaderIntegers)
    if (k == n) return QString::number(h.*m);
  for (const auto& [k, m] : kHeaderDoubles)
    if (k == n) return RealValue(h.*m);
  for (const auto& [k, m] : kHeaderFloats)
    if (k == n) return RealValue(double(h.*m));
  for (const auto& [k, m] : kHeaderFlags)
    if (k == n) return FlagValue(h.*m);
  for (const auto& [k, f] : kWideDates)
    if (k == n) return core::DateText(h.*f.day, h.*f.month, h.*f.year);
  for (const auto& [k, f] : kByteDates)
    if (k == n) return core::DateText(h.*f.day, h.*f.month, h.*f.year);
  for (const auto& [k, m] : kEInvoiceIndexes)
    if (k == n) return QString::number(d.*m);
  for (const auto& [k, m] : kEInvoiceTexts)
    if (k == n) return TextValue(d.*m);
  // A grid whose box is not ticked gives an empty text even if its rows are filled, and reading
  // that back leaves the box clear.
  for (const EInvoiceGridField& g : kEInvoiceGrids)
    if (g.n == n) return GridToText(g.box == nullptr || d.*g.box, d.*g.grid, g.start);
  switch (n) {
    case 1: return TextValue(h.ALFN_FATT2);
    case kDeferredField: return FlagValue(h.TipoDocForn2 == 10);
    case kContributionKindField: return QString::number(h.TpContributi_123);
    case kSendCountField: return QString::number(qMax(1, sendCounter));
    case kNaturalPersonField: return FlagValue(d.CheckBox_Fis6);
    case kPublicAdministrationField: return FlagValue(d.RadioButton_UPA6);
    default: break;
  }
  // RISPOSTE3 counts from 1: field 121 is answer 1.
  if (n >= kFirstAnswerField && n < kFirstAnswerField + documents::kHeaderQuestions)
    return TextValue(h.RISPOSTE3[n - kFirstAnswerField + 1]);
  // Bar field 0 is the count, so field 154 takes bar field 1, the first date, and 155 takes bar
  // field 2, its amount.
  if (n >= kFirstDeadlineField && n < kFirstDeadlineField + 2 * kDeadlinePairs)
    // The deadline text starts with the count, which is not written.
    return TextValue(core::GetBarField(h.sScadDoc, n - kFirstDeadlineField + 1));
  // Numbers with no meaning, such as 46 to 60, give an empty value rather than being left out, so
  // the fields after them keep their column.
  return {};
}

// Same scheme as HeaderValue for a document line; the unused numbers 16 to 20 and 25 to 30 come
// out empty.
QString DetailValue(const DetailRecord& l, int n) {
  for (const auto& [k, m] : kDetailTexts)
    if (k == n) return TextValue(l.*m);
  for (const auto& [k, m] : kDetailReals)
    if (k == n) return RealValue(l.*m);
  for (const auto& [k, m] : kDetailIntegers)
    if (k == n) return QString::number(l.*m);
  if (n >= kFirstExtraColumnField && n < kFirstExtraColumnField + 6)
    return TextValue(l.ColAgg[n - kFirstExtraColumnField + 1]);
  return {};
}

// Each record opens with its type and the document number: type "01" and number 125 give "01",
// tab, "125", tab. These two columns are why field n stands in column n + 2 of the default layout.
QString RecordStart(const QString& type, int number) {
  return type + QLatin1Char('\t') + QString::number(number) + QLatin1Char('\t');
}

// ---- Reading values ----------------------------------------------------------------------------

struct HeaderReader {
  // Held by reference, so the source must outlive the reader; it is meant for the length of one
  // record.
  const DocumentFieldSource& source;
  bool cleaning;
  // Field numbers count from 1 and the layout's rows from 0, hence the n - 1 in each of these
  // readers.
  QString text(int n) const { return ReadDocumentField(source, n - 1, false); }
  // Cleaning is applied only where the caller asks for it and the field is one of 13 to 15; the
  // other whole numbers are read as they stand.
  int integer(int n) const { return ReadDocumentIntField(source, n - 1, cleaning && IsNumericHeaderField(n)); }
  double real(int n) const { return ReadDocumentRealField(source, n - 1, false); }
  bool flag(int n) const { return ReadDocumentFlagField(source, n - 1); }
  // An empty or partial date is completed from the program's current date.
  template <class D>
  void date(int n, Header& h, const DateFields<D>& f) const {
    quint16 day = 0, month = 0, year = 0;
    // A text that cannot be parsed sets all three parts to zero, so no half-read date reaches the
    // header.
    if (!core::ParseDateText(ReadDocumentDateText(source, n - 1), day, month, year)) day = month = year = 0;
    // D may be a byte; a day or month of a parsed date fits in it, while the year keeps its 16
    // bits.
    h.*f.day = D(day);
    h.*f.month = D(month);
    h.*f.year = year;
  }
};

// Assigns the fields without asking whether the file had them, so values already in the header are
// replaced. The document number goes through its own setter instead of a plain assignment.
void ApplyHeaderFields(const HeaderReader& r, Header& h) {
  documents::SetDocumentNumberTextOf(h, r.text(1));
  for (const auto& [k, m] : kHeaderTexts) h.*m = r.text(k);
  for (const auto& [k, m] : kHeaderIntegers) h.*m = r.integer(k);
  for (const auto& [k, m] : kHeaderDoubles) h.*m = r.real(k);
  for (const auto& [k, m] : kHeaderFloats) h.*m = float(r.real(k));
  for (const auto& [k, m] : kHeaderFlags) h.*m = r.flag(k);
  for (const auto& [k, f] : kWideDates) r.date(k, h, f);
  for (const auto& [k, f] : kByteDates) r.date(k, h, f);
  // The flag is turned back into the two values of TipoDocForn2; the export writes "S" for 10
  // alone, so any other value comes back as 11.
  h.TipoDocForn2 = r.flag(kDeferredField) ? 10 : 11;
  h.TpContributi_123 = quint8(r.integer(kContributionKindField));
}

// Only the pairs with a date count; dates and amounts stay as read.
void ApplyDeadlines(const HeaderReader& r, Header& h) {
  QString pairs;
  int count = 0;
  for (int k = 0; k < kDeadlinePairs; ++k) {
    const QString date = r.text(kFirstDeadlineField + 2 * k);
    // A pair without a date is dropped together with its amount, and the later pairs move up. With
    // dates in pairs 1 and 3 only, the text holds the count 2, then the first pair, then the
    // third.
    if (date.isEmpty()) continue;
    ++count;
    pairs += core::MakeBarField(date) + core::MakeBarField(r.text(kFirstDeadlineField + 2 * k + 1));
  }
  // The count has to come first, as HeaderValue relies on it when it picks the pairs by position.
  // Without dates the text is empty, not a count of zero.
  h.sScadDoc = count > 0 ? core::MakeBarField(QString::number(count)) + pairs : QString();
}

void ApplyAnswers(const HeaderReader& r, Header& h, const documents::DocumentParameters& params) {
  for (int j = 1; j <= documents::kHeaderQuestions; ++j) {
    // The zero-based layout row of the field: answer 1 is field 121 and so row 120.
    const int row = kFirstAnswerField + j - 2;
    h.RISPOSTE3[j] = r.text(kFirstAnswerField + j - 1);
    const QString question = DocumentFieldParameter(r.source.layout, row);
    // A question written in the layout wins; otherwise the one of the document parameters is used,
    // so each answer is stored beside the question it belongs to.
    h.DOMANDE3[j] = question.isEmpty() ? params.DocParamQuestions[j] : question;
  }
}

void ApplyEInvoiceFields(const HeaderReader& r, EData& d, int& sendCounter) {
  for (const auto& [k, m] : kEInvoiceIndexes) d.*m = r.integer(k);
  for (const auto& [k, m] : kEInvoiceTexts) d.*m = r.text(k);
  for (const EInvoiceGridField& g : kEInvoiceGrids) {
    // FillGridFromText reports whether the field held any text, and that alone sets the box: an
    // empty field clears it.
    const bool filled = FillGridFromText(d.*g.grid, r.text(g.n), g.start);
    if (g.box != nullptr) d.*g.box = filled;
    // The payment rows are numbered from 1 in column 0, which the text does not carry. Rows
    // without cells are passed over, since they have no column 0 to write.
    if (g.n == kPaymentsField)
      for (int i = 0; i < (d.*g.grid).rows.size(); ++i)
        if (!(d.*g.grid).rows[i].isEmpty()) (d.*g.grid).rows[i][0] = QString::number(i + 1);
  }
  // The counter is never below 1, the same floor the export applies, so an empty or zero field
  // counts as the first sending.
  sendCounter = qMax(1, r.integer(kSendCountField));
  d.CheckBox_Fis6 = r.flag(kNaturalPersonField);
  d.RadioButton_UPA6 = r.flag(kPublicAdministrationField);
}

}  // namespace

// Gives the caption of a header field by its number, which must mean the same here as in
// HeaderValue and the readers. A number without a field gives an empty caption.
QString HeaderFieldCaption(int n, const documents::DocumentParameters& kindParameters) {
  const documents::ExpenseLabels& labels = documents::Labels();
  // Built once and then shared, so only fixed wording may go in. The captions that depend on
  // labels or parameters are composed below on each call.
  static const QStringList kFixed = {
      QStringLiteral("Numero Documento"),       QStringLiteral("Nome Documento"),
      QStringLiteral("Nome Destinatario"),      QStringLiteral("Cont. Nome Destinatario"),
      QStringLiteral("Indirizzo Destinatario"), QStringLiteral("CAP Destinatario"),
      QStringLiteral("Città Destinatario"),     QStringLiteral("Provincia Destinatario"),
      QStringLiteral("Zona Destinatario"),      QStringLiteral("Nome Dest. Merce"),
      QStringLiteral("Indirizzo Dest. Merce"),  QStringLiteral("Città Dest. Merce")};
  if (n >= 1 && n <= 12) return kFixed.at(n - 1);
  // Fields 13 to 15 are the three client categories, whose names are looked up by an index from 0
  // to 2.
  if (n >= 13 && n <= 15) return masters::GetCategoryListCaption(n - 13);
  switch (n) {
    case 16: return QStringLiteral("Data doc.");
    case 17: return QStringLiteral("Partita IVA");
    case 18: return QStringLiteral("Codice Fiscale");
    case 19: return QStringLiteral("Nota di Credito S/N");
    case 20: return QStringLiteral("Doc. Differito S/N");
    case 21: return QStringLiteral("Fattura Elettronica S/N");
    case 22: return QStringLiteral("Fattura El. Semplificata S/N");
    case 23: return QStringLiteral("Split Payment S/N");
    case 24: return QStringLiteral("Sconto 1 %");
    case 25: return QStringLiteral("Sconro 2 %");
    case 26: return QStringLiteral("Sconto 3 %");
    case 27: return QStringLiteral("Sconto Aggiuntivo");
    case 28: return QStringLiteral("Listino");
    case 29: return labels.TransportLabel;
    case 30: return QStringLiteral("IVA ") + labels.TransportLabel;
    case 31: return labels.OtherExpensesLabel;
    case 32: return QStringLiteral("IVA ") + labels.OtherExpensesLabel;
    case 33: return labels.StampDutyLabel;
    case 34: return labels.WithholdingLabel + QStringLiteral(" %");
    case 35: return QStringLiteral("% Imp. sogetto a Ritenuta");
    case 36: return labels.ContributionsLabel + QStringLiteral(" %");
    case 37: return QStringLiteral("IVA ") + labels.ContributionsLabel;
    case 38: return QStringLiteral("Tipo Contributi");
    case 39: return QStringLiteral("% esenzione CONAI");
    case 40: return QStringLiteral("Codice scadenze");
    case 41: return QStringLiteral("Data Incasso");
    case 42: return QStringLiteral("Descrizione Incasso");
    case 43: return QStringLiteral("Importo Incasso");
    case 44: return QStringLiteral("Data Consegna");
    case 45: return QStringLiteral("Data Registrazione");
    default: break;
  }
  // The order is the numbering: entry 0 is field 61 and the last of the 29 is field 89, so an
  // entry inserted in the middle would shift all the captions after it.
  static const QStringList kEInvoice = {QStringLiteral("Tipo Documento"),
                                        QStringLiteral("Imposta di bollo"),
                                        QStringLiteral("Divisa"),
                                        QStringLiteral("Causale"),
                                        QStringLiteral("Tabella DDT"),
                                        QStringLiteral("Tabella Ordine Acquisto"),
                                        QStringLiteral("Tabella Fatture Collegate"),
                                        QStringLiteral("Tabella Contratto"),
                                        QStringLiteral("Tabella Convenzione"),
                                        QStringLiteral("Tabella Ricezione"),
                                        QStringLiteral("Tabella SAL"),
                                        QStringLiteral("Rif. Amministrazione 1.2.6"),
                                        QStringLiteral("Codice Uff./SdI"),
                                        QStringLiteral("Cl - Progressivo invio"),
                                        QStringLiteral("Cl - Progressivo file"),
                                        QStringLiteral("Cl - N. Invio"),
                                        QStringLiteral("Cl - Titolo Onorifico"),
                                        QStringLiteral("Cl - Numero codice EORI"),
                                        QStringLiteral("Cl - Persona Fisica"),
                                        QStringLiteral("Cl - Paese"),
                                        QStringLiteral("Cl - Fattura verso PA S/N"),
                                        QStringLiteral("Cl - pec"),
                                        QStringLiteral("Pagamento - Condizioni"),
                                        QStringLiteral("Tabella Pagamenti"),
                                        QStringLiteral("Tipo Ritenuta d'acconto"),
                                        QStringLiteral("Causale Pagamento della ritenuta"),
                                        QStringLiteral("Tipo Cassa Previdenza"),
                                        QStringLiteral("Natura eventuale esenzione IVA"),
                                        QStringLiteral("Riferimento Amministrazione")};
  if (n >= 61 && n <= 89) return kEInvoice.at(n - 61);
  if (n >= kFirstAnswerField && n < kFirstAnswerField + documents::kHeaderQuestions)
    return documents::QuestionLabelOf(kindParameters, n - kFirstAnswerField + 1);
  if (n >= kFirstDeadlineField && n < kFirstDeadlineField + 2 * kDeadlinePairs) {
    // Two fields make a pair, and the remainder tells the date from the amount: for 157 the offset
    // is 3, which gives pair 2 and, being odd, its amount.
    const int pair = (n - kFirstDeadlineField) / 2 + 1;
    return ((n - kFirstDeadlineField) % 2 == 0 ? QStringLiteral("Data Scadenza ")
                                               : QStringLiteral("Importo Scadenza ")) +
           QString::number(pair);
  }
  return {};
}

// Captions of the line fields by number. The dimension fields 21 to 24 have none, so they give an
// empty text although DetailValue writes them.
QString DetailFieldCaption(int n) {
  switch (n) {
    case 1: return QStringLiteral("Codice ") + storage::GetArticleNameSingular();
    case 2: return QStringLiteral("Descrizione ") + storage::GetArticleNameSingular();
    case 3: return QStringLiteral("Quantità");
    case 4: return QStringLiteral("Unità di misura");
    case 5: return QStringLiteral("Prezzo Unitario");
    case 6: return QStringLiteral("Aliquota IVA");
    case 7: return QStringLiteral("Costo Unitario");
    case 8: return QStringLiteral("Sconto 1 %");
    case 9: return QStringLiteral("Sconto 2 %");
    case 10: return QStringLiteral("Sconto 3 %");
    case 11:
      // The same field is shown under another name when delivered quantities are tracked; the
      // value still goes to and from Ncolli.
      return documents::IsDeliveredQuantityTracked() ? QStringLiteral("Consegnato") : QStringLiteral("Numero Colli");
    // The category captions do not follow the field order: field 12 asks for index 6, while 13 to
    // 15 ask for 3 to 5.
    case 12: return masters::GetCategoryListCaption(6);
    case 13: return masters::GetCategoryListCaption(3);
    case 14: return masters::GetCategoryListCaption(4);
    case 15: return masters::GetCategoryListCaption(5);
    default: break;
  }
  if (n >= kFirstExtraColumnField && n < kFirstExtraColumnField + 6)
    return storage::GetExtraColumnTitle(QStringLiteral("Colonna aggiuntiva "), n - kFirstExtraColumnField + 1);
  return {};
}

// Not a list of all numeric fields: it names the ones that may be cleaned before conversion, here
// just the three category codes.
bool IsNumericHeaderField(int n) { return n >= 13 && n <= 15; }
// Covers the fields of the two numeric tables and leaves out the texts: code 1, description 2 and
// unit of measure 4.
bool IsNumericDetailField(int n) { return n == 3 || (n >= 5 && n <= 15) || (n >= 21 && n <= 24); }

// Reverse of GridToText: rows end with "§" and cells with a bar. It writes over the cells it finds
// a text for and does not clear the others, and an empty text leaves the grid untouched and
// returns false.
bool FillGridFromText(documents::EInvoiceTable& grid, const QString& text, int start) {
  if (text.isEmpty()) return false;
  // Keeps the first column inside the grid, and at 0 for a grid without columns, in which case the
  // inner loop does nothing.
  const int first = qBound(0, start, qMax(0, grid.columns - 1));
  QString rest = text;
  // Stops at 301 rows, so a longer text is cut there instead of growing the grid without limit.
  for (int row = 0; row < 301 && !rest.isEmpty(); ++row) {
    QString cells = core::TakeField(rest, QStringLiteral("§"));
    while (grid.rows.size() <= row) grid.rows << QStringList(grid.columns, QString());
    QStringList& target = grid.rows[row];
    while (target.size() < grid.columns) target << QString();
    // Ends at whichever runs out first: cells beyond the last column are ignored, and columns
    // without a cell keep their value.
    for (int column = first; column < grid.columns && !cells.isEmpty(); ++column)
      target[column] = core::TakeBarField(cells);
  }
  return true;
}

QString GridToText(bool on, const documents::EInvoiceTable& grid, int start) {
  if (!on) return {};
  QString text;
  for (int row = 0; row < grid.rows.size(); ++row) {
    QString line;
    // Counts the cells written. An empty cell is just its bar, so three empty cells make a line of
    // three characters, equal to the count, and such a row is recognised as blank.
    int bars = 0;
    for (int column = qMax(0, start); column < grid.columns; ++column, ++bars)
      line += core::MakeBarField(grid.cell(row, column));
    // Blank rows are not written, so after reading back the filled rows stand next to each other.
    // A "§" inside a cell becomes a space, because it would otherwise end the row early.
    if (line.size() > bars) text += line.replace(QStringLiteral("§"), QStringLiteral(" ")) + QStringLiteral("§");
  }
  return text;
}

// Fills the header from one record. The e-invoice part does not go straight into it: it passes
// through the shared current e-invoice data and is stored in the header at the end.
void ApplyHeaderRecordTo(Header& h, const documents::DocumentParameters& parameters, const DocumentFieldSource& source,
                         bool numericCleaning) {
  const HeaderReader r{source, numericCleaning};
  ApplyHeaderFields(r, h);
  ApplyDeadlines(r, h);
  ApplyAnswers(r, h, parameters);
  ApplyEInvoiceFields(r, einvoice::CurrentEInvoiceData(), einvoice::CurrentEInvoiceSendCounter());
  // Has to come after the fields are applied, as it turns the current e-invoice data into the text
  // kept in the header; called earlier, it would store the previous contents.
  einvoice::WriteDocumentEInvoiceData(h.sFattutaPa);
}

// Reads one line record into a new node and puts it at the end of the chain, so the lines keep the
// order in which the records are read.
void AppendDetailRecordTo(documents::LineChain lines, const DocumentFieldSource& source, bool numericCleaning) {
  documents::ARTC* node = documents::NewDocumentLine();
  DetailRecord& l = node->REC;
  // Unlike the header, where reals are never cleaned, here both reals and whole numbers are, when
  // the caller asks for it.
  const auto clean = [numericCleaning](int n) { return numericCleaning && IsNumericDetailField(n); };
  for (const auto& [k, m] : kDetailTexts) l.*m = ReadDocumentField(source, k - 1, false);
  for (const auto& [k, m] : kDetailReals) l.*m = ReadDocumentRealField(source, k - 1, clean(k));
  for (const auto& [k, m] : kDetailIntegers) l.*m = ReadDocumentIntField(source, k - 1, clean(k));
  // Extra column 1 is field 31, so its zero-based row is 30, which is 31 + 1 - 2.
  for (int c = 1; c <= 6; ++c) l.ColAgg[c] = ReadDocumentField(source, kFirstExtraColumnField + c - 2, false);
  // Linked in only once filled; from here on the node belongs to the chain.
  documents::AppendLineTo(lines, node);
}

// Gives one "01" record for the header and then one "02" record for each line, in the order of the
// chain. A document without lines still gives its header record.
QStringList DocumentTextRecords(const documents::Document& document) {
  const Header& h = document.head();
  // The e-invoice values are exported from the shared current data, so this document's must be
  // loaded first. The call replaces whatever was current before, and it is not put back
  // afterwards.
  einvoice::LoadDocumentEInvoiceData(h.sFattutaPa);
  const EData& data = einvoice::CurrentEInvoiceData();
  const int sendCounter = einvoice::CurrentEInvoiceSendCounter();
  QStringList records;
  QString header = RecordStart(QStringLiteral("01"), h.NumDoc);
  // Every field ends with a tab, the last and the empty ones included, so the columns stay in
  // place whatever the document holds.
  for (int n = 1; n <= kExportedHeaderFields; ++n) header += HeaderValue(h, data, sendCounter, n) + QLatin1Char('\t');
  records << header;
  for (const documents::ARTC* node = document.lines.first(); node; node = node->Pasucc) {
    QString detail = RecordStart(QStringLiteral("02"), h.NumDoc);
    for (int n = 1; n <= kExportedDetailFields; ++n) detail += DetailValue(node->REC, n) + QLatin1Char('\t');
    records << detail;
  }
  return records;
}

bool ExportDocumentCsv(const documents::Document& document, const QString& fileName) {
  if (!core::WriteTextLines(fileName, DocumentTextRecords(document))) {
    // The result is set by hand because WriteTextLines only returns success or failure, while the
    // check that follows works on the I/O result.
    core::SetIOResult(core::IOWriteFault);
    core::CheckWriteIOResult(QStringLiteral("ExportDocumentCsv"));
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Scrittura su "), fileName);
    return false;
  }
  // Reached only after a successful write, so a document whose file failed is not noted as
  // exported.
  NoteExportedDocumentNumber(document.ref.number, false);
  return true;
}

// Builds the layout that matches the program's own export: each field in its natural place, read
// in full and without any starting value of its own.
FieldLayout DefaultDocumentFieldLayout(int fieldCount, int kind) {
  FieldLayout layout{LayoutColumnsOf(LayoutForm::Documents, kind), {}};
  for (int n = 1; n <= fieldCount; ++n) {
    // The row must exist with all its columns before setCell is used on it, so the blank row is
    // added first.
    layout.rows << QStringList(layout.columns.roles.size(), QString());
    const int row = n - 1;
    layout.setCell(row, LayoutColumn::Number, QString::number(n));
    // The record type and the document number take the first two columns, so field 1 is found in
    // column 3.
    layout.setCell(row, LayoutColumn::Position, QString::number(n + 2));
    layout.setCell(row, LayoutColumn::Length, QStringLiteral("9999"));
    layout.setCell(row, LayoutColumn::Read, QStringLiteral("S"));
    layout.setCell(row, LayoutColumn::Initial, QStringLiteral("N"));
  }
  return layout;
}

}  // namespace exchange
