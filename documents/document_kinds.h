#pragma once
// The document kinds: their codes and letters, the kind sets, the names of the files and
// tables each kind uses, and the colour of its tables. Everything works on the current
// kind (Doc().CurrentDocKind) unless a kind is given.
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace documents {

struct Rec_TestFatt2v;

enum DocumentKind : int {
  kSalesInvoice = 1,
  kSalesDdt = 2,
  kClientOrder = 3,
  kQuote = 4,
  kPurchaseInvoice = 5,
  kPurchaseDdt = 6,
  kSupplierOrder = 7,
  kRetailSale = 30,
};

// A kind outside the table: the message goes to the debug log and is shown as an error.
// Numbers: "(T=" kind " n=" value ")"; returns value. The first form names the current kind.
int WarnUnknownDocumentKind(int value);
int WarnUnknownDocumentKindOf(int kind, int value);
QChar WarnUnknownDocumentKindLetter(QChar fallback);
QString WarnUnknownDocumentKindText(const QString& fallback);

// A set of kinds (a 256-bit set); a kind above 255 is in none.
bool IsDocumentKindIn(int kind, std::initializer_list<int> kinds);
bool IsCurrentDocumentKindIn(std::initializer_list<int> kinds);

bool IsSupplierDocument();
bool IsSupplierDocumentKind(int kind);  // 5, 6, 7
bool IsClientDocumentKind(int kind);    // 1, 2, 3, 4, 30
bool IsClientDocument();
bool HasGoodsDestination();
bool HasGoodsDestinationOf(int kind);
bool IsDeliveredQuantityTracked();
bool IsDeliveredQuantityTrackedOf(int kind);
bool IsEInvoiceDocumentKind();
bool IsEInvoiceDocumentKindOf(int kind);  // the same of the kind given

QString GetDocumentTypeCode();                         // "FT", "DT", "OC", "PR", "FF", "DF", "OF"; 30 "FT"
QString DocumentTypeCodeOf(int kind);                  // the same for a kind given
QChar GetDocumentTypeLetter();                         // 'F', 'D', 'O', 'P', 'U', 'Q', 'R'; 30 'V'
QChar DocumentTypeLetterOf(int kind);                  // the same for a kind given
QString GetDocumentFilePrefix();                       // code + "_"
QString GetAnswersPrefix();                            // "RisFat" ...
QString GetDocumentParametersBaseName(int kind);       // "SysFat" ... (30 and others: warning, "SysPre")
bool HasOwnDocumentParameters(int kind);               // 1 to 7: a parameters file of its own
QString GetImportParametersName();                     // "ImpFat" ... + series letter
QString ImportParametersNameOf(int kind, int series);  // the same of the kind and series (0..11) given
QString GetAnswerTableFileName(int n);                 // answer table n of the kind and series
// The same for a kind (and series, index 0..11) given.
QString AnswersPrefixOf(int kind);
QString AnswerTableFileNameOf(int kind, int series, int n);

// One of seven values: for kinds 4, 3, 2, 5, 6, 7 its own, for any other kind the seventh.
template <class T>
T SelectByDocumentKind(int kind, T quote, T order, T ddt, T purchaseInvoice, T purchaseDdt, T supplierOrder, T other) {
  switch (kind) {
    case kQuote: return quote;
    case kClientOrder: return order;
    case kSalesDdt: return ddt;
    case kPurchaseInvoice: return purchaseInvoice;
    case kPurchaseDdt: return purchaseDdt;
    case kSupplierOrder: return supplierOrder;
    default: return other;
  }
}

bool IsKindFlagSet(const QString& flags);
void SetKindFlag(QString& flags, bool value);

QString GetDocumentParametersFileName(int kind);             // documents folder + base + series letter + ".dat"
QString DocumentParametersFileNameOf(int kind, int series);  // the same of the series given (index 0..11)
QString GetEmailTextsFileName();
QString EmailTextsFileNameOf(int kind, int series);  // the same of the kind and series given (index 0..11)
// The names (no folder, no extension) of every e-mail texts file a company may keep in the Sys
// folder, of each kind and series, whether there or not.
QStringList EveryEmailTextsBaseName();
QString GetWorkPhaseTableName(int n);
QString WorkPhaseTableNameOf(int kind, int n);  // the same for a kind given
QString GetDocumentNamesTableFileName();
QString GetPartySeriesName(const QString& text);
QString GetInvoiceFileStem();
QString InvoiceFileStemOf(const Rec_TestFatt2v& h);  // the same of the header given
QString GetShownDestinationText(const QString& text);

// Windows colour value ($BBGGRR) of the tables of a kind.
int GetDocumentKindColor(int kind);

}  // namespace documents
