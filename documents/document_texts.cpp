// Texts made from the current document: state letters, output flags, references, names by
// side, column titles, deadlines, the log descriptor and date texts.
#include "documents/document_texts.h"

#include <QStringList>
#include <cmath>

#include "core/date_text.h"
#include "core/number_format.h"
#include "core/program_log.h"
#include "core/system_data.h"
#include "core/tables_state.h"
#include "core/text_utils.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"
#include "documents/document_value.h"
#include "storage/archive_names.h"

namespace documents {

namespace document_texts {

// Letters of the set bits 1..n of a state, joined.
QString LettersOfBits(int state, const char* letters) {
  QString result;
  // Letter 0 stands for bit value 1, letter 1 for 2, letter 2 for 4 and so on, so state 5 with
  // "meps" gives "mp". The loop ends with the letters, and higher bits of the state are ignored.
  for (int bit = 0; letters[bit]; ++bit)
    if (state & (1 << bit)) result += QLatin1Char(letters[bit]);
  return result;
}

// Caption of category list n: 3 "Categoria A", 4 "Categoria B", 5 "Cat. C o Magazzino",
// 6 "Cat. Merceologica".
QString CategoryListCaption(int n) {
  switch (n) {
    case 3: return QStringLiteral("Categoria A");
    case 4: return QStringLiteral("Categoria B");
    case 5: return QStringLiteral("Cat. C o Magazzino");
    case 6: return QStringLiteral("Cat. Merceologica");
    default: return {};
  }
}

QString ExtraColumnCaption(int n) { return storage::GetExtraColumnTitle(QStringLiteral("Colonna agg. "), n); }

// The deadlines of sScadDoc: count, then date and amount of each.
struct Deadline {
  QString date, amount;
};
QList<Deadline> ParseDeadlines(const QString& text) {
  const QStringList fields = text.split(QLatin1Char('|'));
  // The stored count is not relied on: a text that is not a number gives 0, and a count larger
  // than the list is held to the number of fields.
  const int count = qBound(0, fields.value(0).trimmed().toInt(), int(fields.size()));
  QList<Deadline> result;
  // Deadline i has its date in field 1 + 2i and its amount in field 2 + 2i: in "2|d1|a1|d2|a2" the
  // second pair is fields 3 and 4. The list ends where a date field is missing, while a missing
  // amount only becomes empty.
  for (int i = 0; i < count && 1 + 2 * i < fields.size(); ++i)
    result.append({fields.value(1 + 2 * i).trimmed(), fields.value(2 + 2 * i).trimmed()});
  return result;
}

QString CutWithEllipsis(const QString& text, int maxLength) {
  if (core::CharacterCount(text) <= maxLength) return text;
  // The ellipsis takes 4 characters of the limit: a limit of 20 keeps 16 characters of text.
  // Callers should give a limit of at least 4.
  return core::LeftCharacters(text, maxLength - 4) + QStringLiteral(" ...");
}

}  // namespace document_texts

using namespace document_texts;

QString FormatDocumentStatusLetters(int state, const QString& text) {
  return DocumentStatusLettersOf(Doc().CurrentDocKind, state, text);
}

QString DocumentStatusLettersOf(int kind, int state, const QString& text) {
  switch (kind) {
    case kSalesInvoice:
    case kPurchaseInvoice:
      // States 1 to 14 of an invoice are shown as letters even when a text is given. From 15 up
      // the text wins, and letters are used only without one: state 20 gives "p" with an empty
      // text, else the text itself.
      if (state > 0 && (state <= 14 || text.isEmpty())) return LettersOfBits(state, "meps");
      return state > 0 ? text : QString();
    case kClientOrder:
    case kQuote:
    // Orders and quotes ignore the text given: state 6 is "df", and zero or a negative state is
    // empty.
    case kSupplierOrder: return state > 0 ? LettersOfBits(state, "odfvn") : QString();
    default: return state > 0 ? text : QString();
  }
}

QString FormatTransferReference(bool useState, int state) {
  return TransferReferenceOf(Doc().CurrentDocKind, DocHeader(), useState, state);
}

QString TransferReferenceOf(int kind, const Rec_TestFatt2v& h, bool useState, int state) {
  // In the other kinds ImpIncasso holds the number of the target document, so 0 means that there
  // is no reference to show.
  if (IsDocumentKindIn(kind, {kSalesInvoice, kPurchaseInvoice}) || h.ImpIncasso == 0) return {};
  QString target = QStringLiteral("nel doc.");
  if (useState) {
    // A negative state asks for the one stored in the header. Only a single letter names the
    // target: state 2 of an order gives "d" and "nel DdT", while state 3 gives "od" and keeps the
    // general "nel doc.".
    const QString letters = DocumentStatusLettersOf(kind, state < 0 ? h.ScaricatoMag : state, QString());
    if (letters == QLatin1String("o"))
      target = QStringLiteral("nell'Ordine");
    else if (letters == QLatin1String("d"))
      target = QStringLiteral("nel DdT");
    else if (letters == QLatin1String("f"))
      target = QStringLiteral("nella Fattura");
  }
  // The target's number is kept in a floating-point field, hence the rounding to a whole number
  // before it is printed.
  QString result = QStringLiteral("il ") + core::DateText(h.IncG, h.IncM, h.IncA) + QLatin1Char(' ') + target +
                   QStringLiteral(" N. ") + QString::number(qint64(std::nearbyint(h.ImpIncasso)));
  QString collection = h.TipoIncasso;
  // A TipoIncasso made only of spaces must not leave a bare slash after the number; with "A" and
  // number 12 the text ends in "N. 12/A".
  collection.remove(QLatin1Char(' '));
  if (!collection.isEmpty()) result += QLatin1Char('/') + collection;
  return result;
}

QString FormatDocumentSentFlags(int flags) {
  // A value outside 1 to 15 shows nothing at all, even when some of its low bits are set.
  if (flags < 1 || flags > 15) return {};
  QString result;
  if (flags & 1) result += QStringLiteral("st ");
  if (flags & 2) result += QStringLiteral("pdf ");
  if (flags & 4) result += QStringLiteral("@ ");
  // The fourth flag is named by the present system option, so changing that option also changes
  // what older documents show.
  if (flags & 8) result += core::SystemData().SendEInvoiceViaPortal ? QStringLiteral("cp") : QStringLiteral("pec");
  // The first three marks carry their own trailing space: flags 5 builds "st @ " and returns "st
  // @".
  return result.trimmed();
}

QString GetEInvoiceStatusName(int state) {
  switch (state) {
    case 1: return QStringLiteral("Scartata");
    case 2: return QStringLiteral("Mancata consegna");
    case 3: return QStringLiteral("Consegnata");
    case 4: return QStringLiteral("Decorrenza termini");
    case 5: return QStringLiteral("Acquisita dal SdI");
    default: return {};
  }
}

QString GetReturnDocumentName() {
  if (IsCurrentDocumentKindIn({kSalesInvoice, kPurchaseInvoice})) return QStringLiteral("Nota di Credito");
  if (IsCurrentDocumentKindIn({kSalesDdt, kPurchaseDdt})) return QStringLiteral("DdT di Reso");
  return {};
}

QString GetVatAmountCaption(bool included) {
  return included ? QStringLiteral("Importo iva c.") : QStringLiteral("Importo iva e.");
}

// Kinds not listed here count as the purchase side, so a new sales kind must be added to this list
// for TextBySide and ValueBySide to treat it as one.
bool IsSalesSideKind() {
  return IsCurrentDocumentKindIn({kSalesInvoice, kSalesDdt, kClientOrder, kQuote, kRetailSale});
}
QString TextBySide(const QString& salesText, const QString& purchaseText) {
  return IsSalesSideKind() ? salesText : purchaseText;
}
double ValueBySide(double a, double b) { return IsSalesSideKind() ? a : b; }

QString GetPrintModuleName() {
  const DocumentParameters& p = DocParams();
  switch (p.DocDefaultPrintModule) {
    case 2: return p.DocPrintModule2;
    case 3: return p.DocPrintModule3;
    case 4: return p.DocPrintModule4;
    case 5: return p.DocPrintModule5;
    case 6: return p.DocPrintModule6;
    // Module 1 also serves for a setting outside 2 to 6.
    default: return p.DocPrintModule1;
  }
}

int GetDeadlineScheduleNumber(bool salesSide) { return DeadlineScheduleNumberOf(DocParams(), salesSide); }

int DeadlineScheduleNumberOf(const DocumentParameters& params, bool salesSide) {
  if (salesSide) return 1;
  const int n = params.DocSupplierScheduleNumber;
  // Sales deadlines use schedule 1. For purchases a setting outside 1 to 9999 falls back to
  // schedule 2, which keeps the two sides apart.
  return (n >= 1 && n <= 9999) ? n : 2;
}

QString GetColumnTitleByLetter(QChar letter) {
  // Letters are matched in upper case only. A character outside Latin-1 becomes 0 and so gets an
  // empty title.
  switch (letter.toLatin1()) {
    case 'A': return QStringLiteral("Codice");
    case 'B': return QStringLiteral("Descrizione");
    case 'C': return QStringLiteral("Quantità");
    case 'D': return QStringLiteral("Sconto");
    case 'E': return QStringLiteral("Prezzo");
    case 'F': return QStringLiteral("Importo");
    case 'G': return QStringLiteral("IVA");
    case 'H': return QStringLiteral("U.M.");
    case 'I': return QStringLiteral("N.Colli");
    case 'J': return CategoryListCaption(6);
    case 'K': return CategoryListCaption(3);
    case 'L': return CategoryListCaption(4);
    case 'M': return CategoryListCaption(5);
    case 'N': return QStringLiteral("Costo");
    case 'O':
    case 'P':
    case 'Q':
    // O to R give the extra columns 1 to 4, and S and T go on with 5 and 6.
    case 'R': return ExtraColumnCaption(letter.toLatin1() - 'O' + 1);
    case 'S': return ExtraColumnCaption(5);
    case 'T': return ExtraColumnCaption(6);
    default: return {};
  }
}

QString GetRetailColumnTitleByLetter(QChar letter) {
  switch (letter.toLatin1()) {
    case 'I': return CategoryListCaption(6);
    case 'J': return CategoryListCaption(3);
    case 'K': return CategoryListCaption(4);
    case 'L': return CategoryListCaption(5);
    case 'M': return ExtraColumnCaption(1);
    case 'N': return ExtraColumnCaption(2);
    case 'O':
    case 'P':
    case 'Q':
    // M and N already took the extra columns 1 and 2, so O is 3 and R is 6.
    case 'R': return ExtraColumnCaption(letter.toLatin1() - 'O' + 3);
    case 'S': return QStringLiteral("Costo");
    // T needs its own empty case: through the default it would get the title of extra column 6
    // from the common layout.
    case 'T': return {};
    default: return GetColumnTitleByLetter(letter);
  }
}

QString FormatDocumentDeadlines(int maxLength) { return FormatDeadlinesText(DocHeader().sScadDoc, maxLength); }

QString FormatDeadlinesText(const QString& deadlines, int maxLength) {
  QString text;
  for (const Deadline& d : ParseDeadlines(deadlines))
    text += d.date + QStringLiteral(" - ") + d.amount + QStringLiteral("; ");
  // The separators are shortened before any text is given up: "01/03/2024 - 100,00; " has 21
  // characters and, for a limit of 20, becomes "01/03/2024 100,00; " with 19, which needs no cut.
  if (text.size() > maxLength) text.replace(QStringLiteral(" - "), QStringLiteral(" "));
  return CutWithEllipsis(text, maxLength);
}

QString FormatDocumentDeadlineDates(int maxLength) { return FormatDeadlineDatesText(DocHeader().sScadDoc, maxLength); }

QString FormatDeadlineDatesText(const QString& deadlines, int maxLength) {
  QStringList dates;
  for (const Deadline& d : ParseDeadlines(deadlines)) dates << d.date;
  return CutWithEllipsis(dates.join(QStringLiteral(" - ")), maxLength);
}

// The export text has no leading count, and amounts lose their inner spaces: "2|d1|1 000|d2|50"
// becomes "d1|1000|d2|50". A missing amount leaves an empty field, so dates and amounts keep
// alternating.
QString FormatDeadlinesForExport(const QString& text) {
  QStringList parts;
  for (const Deadline& d : ParseDeadlines(text)) {
    QString amount = d.amount;
    amount.remove(QLatin1Char(' '));
    parts << d.date << amount;
  }
  return parts.join(QLatin1Char('|'));
}

QString FormatDocumentDescriptor() {
  // The numbering option comes from the parameters now loaded, which suits the current document
  // only. For another document the overloads below look it up by kind and series or take it from
  // the caller.
  return FormatDocumentDescriptorOf(CurrentDocumentRef(), DocHeader(), AlphanumericNumbering());
}

QString FormatDocumentDescriptorOf(const DocumentRef& ref, const Rec_TestFatt2v& h) {
  return FormatDocumentDescriptorOf(ref, h, AlphanumericNumberingOf(ref.kind, ref.series));
}

QString FormatDocumentDescriptorOf(const DocumentRef& ref, const Rec_TestFatt2v& h, bool alphanumericNumbers) {
  // The text starts with a space because the log functions append it straight to the event. ND is
  // the internal number with series and year, NF the printed number.
  return QStringLiteral(" [") + DocumentKindTitleWithTimingOf(ref.kind, h) + QStringLiteral(" ND=") +
         core::FormatInteger(ref.number) + SeriesSuffixOf(ref.series) + QLatin1Char('/') + QString::number(ref.year) +
         QStringLiteral(" NF=") + DocumentNumberTextOf(h, alphanumericNumbers) + QStringLiteral(" - ") +
         DocumentPartyNameOf(h) + QLatin1Char(']') + DocumentLinkTagOf(ref) + QStringLiteral(" {PN=") +
         QString::number(core::Tables().NextCashBookEntryNumber - 1) + QLatin1Char('}');
}

// The descriptor is built from the editing session at the moment of the call, so the event must be
// logged before another document becomes current. LogDocumentEventOf does not depend on the
// session's document.
void LogDocumentEvent(const QString& text) { core::AddModuleLog(2, text + FormatDocumentDescriptor(), 38); }

void LogRunEvent(const QString& text, const QString& runDocuments) {
  // Without documents to name, the text is logged alone, with no empty brackets.
  core::AddModuleLog(2, runDocuments.isEmpty() ? text : text + QStringLiteral(" [") + runDocuments + QLatin1Char(']'),
                     38);
}

void LogDocumentEventOf(const DocumentRef& ref, const Rec_TestFatt2v& h, const QString& text) {
  LogDocumentEventOf(ref, h, text, AlphanumericNumberingOf(ref.kind, ref.series));
}

void LogDocumentEventOf(const DocumentRef& ref, const Rec_TestFatt2v& h, const QString& text,
                        bool alphanumericNumbers) {
  core::AddModuleLog(2, text + FormatDocumentDescriptorOf(ref, h, alphanumericNumbers), 38);
}

QString DocumentDateText() {
  const Rec_TestFatt2v& h = DocHeader();
  return core::DateText(h.DGG, h.DMM, h.DAA);
}

QString DeliveryDateText() {
  const Rec_TestFatt2v& h = DocHeader();
  return core::DateText(h.RgG, h.RgM, h.RgA);
}

// This is the number that addresses the key record; the printed one in the header can differ by
// offset and suffix.
QString InternalNumberText() { return QString::number(Doc().CurrentDocNumber); }

}  // namespace documents
