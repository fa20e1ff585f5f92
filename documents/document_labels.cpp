// Names, titles and phrases of the document kinds.
#include "documents/document_labels.h"

#include "core/field_lists.h"
#include "core/text_utils.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters_state.h"
#include "documents/document_records.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"

namespace documents {

namespace document_labels {
// Builds the Italian words that name document kinds, single documents, header charges and the
// fulfilled state. The words for sales kinds pass through SalesKindTitle, which puts the user's
// own title before the standard word, while purchase kinds have fixed words. Functions without a
// kind or parameters work from the current document, and their counterparts ending in Of take
// these as arguments. The charge labels are different: they are stored in one shared
// ExpenseLabels, which LoadExpenseLabels must fill before Labels() shows the custom texts.
int Kind() { return Doc().CurrentDocKind; }
}  // namespace document_labels

using namespace document_labels;

QString SalesKindTitle(int kind, const QString& standard) {
  const QString title = UserKindTitle(kind);
  return title.isEmpty() ? standard : title;
}

// The user has one title per kind, so a title set for quotes answers both here and in
// GetQuotesLabel. Only the standard words tell singular from plural.
QString GetQuoteLabel() { return SalesKindTitle(kQuote, QStringLiteral("Preventivo")); }
QString GetQuotesLabel() { return SalesKindTitle(kQuote, QStringLiteral("Preventivi")); }
// The supplier test comes first, so a title the user gave to sales invoices does not rename a
// supplier document. The order and DdT labels below follow the same rule.
QString GetInvoiceLabel() {
  return IsSupplierDocument() ? QStringLiteral("Fattura") : SalesKindTitle(kSalesInvoice, QStringLiteral("Fattura"));
}
QString GetInvoicesLabel() {
  return IsSupplierDocument() ? QStringLiteral("Fatture") : SalesKindTitle(kSalesInvoice, QStringLiteral("Fatture"));
}
QString GetOrderLabel() {
  return IsSupplierDocument() ? QStringLiteral("Ordine") : SalesKindTitle(kClientOrder, QStringLiteral("Ordine"));
}
QString GetOrdersLabel() {
  return IsSupplierDocument() ? QStringLiteral("Ordini") : SalesKindTitle(kClientOrder, QStringLiteral("Ordini"));
}
QString GetDdtLabel() {
  return IsSupplierDocument() ? QStringLiteral("DdT") : SalesKindTitle(kSalesDdt, QStringLiteral("DdT"));
}
QString GetDdtsLabel() { return GetDdtLabel(); }
QString GetClientOrdersLabel() {
  const QString standard = QStringLiteral("Ordini ") + ClientsPluralName();
  return IsSupplierDocument() ? standard : SalesKindTitle(kClientOrder, standard);
}

// There is no supplier test here: the caption names the sales kind itself, whichever document is
// current.
QString GetDdtKindLabel() { return SalesKindTitle(kSalesDdt, QStringLiteral("DdT ") + ClientsPluralName()); }
QString GetInvoiceKindLabel() {
  return SalesKindTitle(kSalesInvoice, QStringLiteral("Fatture ") + ClientsPluralName());
}

QString GetDocumentKindName(int subKind) { return GetDocumentKindNameOf(Kind(), subKind); }

// The sub-kind matters for purchase invoices alone. With kPurchaseInvoice, 10 gives "Fattura
// Differita", 11 gives "Fattura Immediata", and a number without a case of its own, such as
// kKindNameOnly (-1), gives "Fattura".
QString GetDocumentKindNameOf(int kind, int subKind) {
  QString name;
  switch (kind) {
    case kSalesInvoice:
    // A retail sale has no title of its own here and borrows the one of the sales invoice.
    case kRetailSale: name = SalesKindTitle(kSalesInvoice, QStringLiteral("Fattura")); break;
    case kSalesDdt: name = SalesKindTitle(kSalesDdt, QStringLiteral("DdT")); break;
    case kClientOrder: name = SalesKindTitle(kClientOrder, QStringLiteral("Ordine")); break;
    case kQuote: name = SalesKindTitle(kQuote, QStringLiteral("Preventivo")); break;
    case kPurchaseInvoice:
      switch (subKind) {
        case 0: name = QStringLiteral("Ordine"); break;
        case 1: name = QStringLiteral("Ddt acquisto"); break;
        case 2:
        case 10: name = QStringLiteral("Fattura Differita"); break;
        case 3:
        case 11: name = QStringLiteral("Fattura Immediata"); break;
        default: name = QStringLiteral("Fattura"); break;
      }
      break;
    case kPurchaseDdt: name = QStringLiteral("Ddt"); break;
    case kSupplierOrder: name = QStringLiteral("Ordine"); break;
    default: name = WarnUnknownDocumentKindText(QStringLiteral("Doc. di Acquisto")); break;
  }
  // The known kinds give a word in every case, so this fallback covers only an empty answer for an
  // unknown kind.
  return name.isEmpty() ? QStringLiteral("Documento") : name;
}

QString GetDocumentKindPluralNameOf(int kind) {
  switch (kind) {
    case kSalesInvoice: return GetInvoicesLabel();
    case kSalesDdt: return GetDdtsLabel();
    case kClientOrder: return GetOrdersLabel();
    case kQuote: return GetQuotesLabel();
    case kPurchaseInvoice:
    case kRetailSale: return QStringLiteral("Fatture");
    case kPurchaseDdt: return QStringLiteral("DdT");
    case kSupplierOrder: return QStringLiteral("Ordini");
    default: return WarnUnknownDocumentKindText(QStringLiteral("Preventivi"));
  }
}

QString GetDocumentKindPluralName() { return GetDocumentKindPluralNameOf(Kind()); }
// The limit matters for titles chosen by the user: the longest standard plural, "Preventivi", has
// 10 characters and fits within the 12.
QString GetDocumentKindShortPluralName(int kind) { return core::LeftCharacters(GetDocumentKindPluralNameOf(kind), 12); }

QString GetDocumentKindTitle() { return GetDocumentKindTitle(Kind()); }

QString GetDocumentKindTitle(int kind) {
  switch (kind) {
    case kSalesInvoice:
    case kRetailSale: return SalesKindTitle(kSalesInvoice, QStringLiteral("Fatture Emesse"));
    case kSalesDdt: return SalesKindTitle(kSalesDdt, QStringLiteral("DdT di Vendita"));
    case kClientOrder: return GetClientOrdersLabel();
    case kQuote: return GetQuotesLabel();
    case kPurchaseInvoice: return QStringLiteral("Fatture di Acquisto");
    case kPurchaseDdt: return QStringLiteral("DdT di Acquisto");
    case kSupplierOrder: return QStringLiteral("Ordini Fornitori");
    default: return WarnUnknownDocumentKindText(QStringLiteral("Preventivi"));
  }
}

// Only sub-kinds 3 and 11 count as immediate; any other number, 0 included, gives the deferred
// wording. A purchase invoice with 11 becomes "Fatture di Acquisto Immediata". A retail sale
// shares the sales invoice's title but gets no timing.
QString DocumentKindTitleWithTimingOf(int kind, const Rec_TestFatt2v& h) {
  QString title = GetDocumentKindTitle(kind);
  if (IsDocumentKindIn(kind, {kSalesInvoice, kPurchaseInvoice})) {
    const int sub = h.TipoDocForn2;
    title += (sub == 3 || sub == 11) ? QStringLiteral(" Immediata") : QStringLiteral(" Differita");
  }
  return title;
}

QString AddPluralPreposition(const QString& label) {
  const QString u = label.trimmed().toUpper();
  // The first letter is judged before the last, so "Ordini" gives "negli Ordini" without reaching
  // the test on the ending. H is treated as a vowel.
  if (!u.isEmpty() && QStringLiteral("AEHIOU").contains(u.front())) return QStringLiteral("negli ") + label;
  // The last letter of the trimmed label decides: "Fatture" gives "nelle Fatture" and "DdT" falls
  // through to "nei DdT". The isEmpty tests keep front() and back() from being called on an empty
  // text.
  if (!u.isEmpty() && (u.back() == QLatin1Char('A') || u.back() == QLatin1Char('E')))
    return QStringLiteral("nelle ") + label;
  return QStringLiteral("nei ") + label;
}

QString GetInOrdersPhrase() { return AddPluralPreposition(GetOrdersLabel()); }
QString GetInDdtsPhrase() { return AddPluralPreposition(GetDdtsLabel()); }
QString GetInInvoicesPhrase() { return AddPluralPreposition(GetInvoicesLabel()); }

QString GetFulfilledLabel() { return FulfilledLabelOf(DocParams()); }
QString GetFulfilledPluralLabel() { return FulfilledPluralLabelOf(DocParams()); }

// The alternative word has no plural of its own: when set, it replaces both "Evaso" here and
// "Evasi" in the function below.
QString FulfilledLabelOf(const DocumentParameters& p) {
  const QString w = p.DocFulfilledAlternative.trimmed();
  return w.isEmpty() ? QStringLiteral("Evaso") : w;
}
QString FulfilledPluralLabelOf(const DocumentParameters& p) {
  const QString w = p.DocFulfilledAlternative.trimmed();
  return w.isEmpty() ? QStringLiteral("Evasi") : w;
}

ExpenseLabels& Labels() { return core::StateOf<ExpenseLabels>(); }

// The labels do not follow a change of the current kind by themselves; this has to run again after
// one.
void LoadExpenseLabels() { LoadExpenseLabelsOf(Doc().CurrentDocKind, DocParams()); }

// Writes into the same ExpenseLabels that Labels() returns, so loading another kind replaces the
// labels of the current document.
void LoadExpenseLabelsOf(int kind, const DocumentParameters& p) {
  QString custom = DocAmountLabels(!IsSupplierDocumentKind(kind));
  // Each call takes the next field off the front of custom, so the order of the calls below is the
  // order of the fields in the stored text. With the fields "Porto", blank and "Bolli", transport
  // becomes "Porto", the other expenses keep their standard word and stamp duty becomes "Bolli".
  auto next = [&](const QString& standard) {
    const QString field = core::TakeBarFieldTrimmed(custom);
    return field.isEmpty() ? standard : field;
  };
  ExpenseLabels& l = Labels();
  l.TransportLabel = next(QStringLiteral("Trasporto"));
  l.OtherExpensesLabel =
      next(ConaiOnWeightActiveOf(p) ? QStringLiteral("Contr. CONAI") : QStringLiteral("Spese Varie"));
  l.StampDutyLabel = next(QStringLiteral("Spese bolli"));
  l.WithholdingLabel = next(QStringLiteral("Ritenuta d'Acc."));
  // The contribution kind chooses only the standard word; a custom fifth field still replaces it.
  const int contribution = p.DocContributionKind;
  l.ContributionsLabel = next(contribution == 1   ? QStringLiteral("INPS")
                              : contribution == 2 ? QStringLiteral("Enasarco")
                                                  : QStringLiteral("Contributi"));
}

}  // namespace documents
