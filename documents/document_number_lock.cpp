// Named locks of the document being edited, asked again or moved to the next number while
// another station holds them.
#include "documents/document_number_lock.h"

#include "core/messages.h"
#include "core/multi_user.h"
#include "core/workstation.h"
#include "documents/document_kinds.h"
#include "documents/document_series.h"
#include "documents/document_state.h"

namespace documents {

namespace document_number_lock_detail {

// Builds a lock name from the kind, year, series and number in the session state, then asks for it
// until it is granted, the user gives up or the lock file fails. DocumentNumberLock wraps this for
// one scope: its constructor computes the name and tries the lock, and its destructor frees it if
// it was obtained. The session's current number is both input and output, since moving on to the
// next document changes it.
QString LockPrefix(int kind) {
  switch (kind) {
    // Invoices and retail sales share one prefix, so the same year, series and number in both
    // kinds compete for the same lock.
    case kSalesInvoice:
    case kRetailSale: return QStringLiteral("KeyFat");
    case kSalesDdt: return QStringLiteral("KeyDdT");
    case kClientOrder: return QStringLiteral("KeyOrC");
    case kQuote: return QStringLiteral("KeyPre");
    case kPurchaseInvoice: return QStringLiteral("KeyDoF");
    case kPurchaseDdt: return QStringLiteral("KeyDFo");
    case kSupplierOrder: return QStringLiteral("KeyOrF");
    default: return WarnUnknownDocumentKindText(QStringLiteral("KeyPre"));
  }
}

// "La Fattura N.15/B.", "Il DdT N.3.", "L'Ordine N.7.", "Il Documento N.2."
QString LockSubject(int kind, int number) {
  const bool feminineOrElided = IsDocumentKindIn(kind, {1, 3, 5, 7});
  QString noun;
  if (IsDocumentKindIn(kind, {1, 5}))
    noun = QStringLiteral("a Fattura");
  else if (IsDocumentKindIn(kind, {2, 6}))
    noun = QStringLiteral("l DdT");
  else if (IsDocumentKindIn(kind, {3, 7}))
    noun = QStringLiteral("'Ordine");
  else
    noun = QStringLiteral("l Documento");
  return (feminineOrElided ? QStringLiteral("L") : QStringLiteral("I")) + noun + QStringLiteral(" N.") +
         QString::number(number) + GetSeriesSuffix() + QStringLiteral(".");
}

}  // namespace document_number_lock_detail

QString GetDocumentLockName() {
  const DocumentState& d = Doc();
  return document_number_lock_detail::LockPrefix(d.CurrentDocKind) + QString::number(d.CurrentDocYear) +
         GetCurrentSeriesLetter() + QString::number(d.CurrentDocNumber);
}

// The caller's name is updated with each move to the next number, so on success it is the name to
// unlock.
bool LockDocumentNumber(QString& name, bool offerNext) {
  using namespace document_number_lock_detail;
  if (!core::WS().MultiUserMode) return true;
  for (;;) {
    const QString subject = LockSubject(Doc().CurrentDocKind, Doc().CurrentDocNumber);
    if (core::LockNamedArchive(name)) return true;
    // A failure of the lock file itself ends the loop without a question, as there is no holder to
    // name.
    if (core::MU().NamedLockFileFailed) return false;
    const QString held =
        subject + QStringLiteral(" risulta occupato dalla postazione N° ") + core::MU().NamedLockHolder;
    if (offerNext) {
      if (!core::AskYesNo(held + QStringLiteral(".\r\n") +
                          QStringLiteral(" Vuoi inserire il documento successivo libero?")))
        return false;
      // The number goes up first because GetDocumentLockName reads it from the session: 15 held
      // elsewhere becomes 16, and the next turn asks for 16.
      Doc().CurrentDocNumber += 1;
      name = GetDocumentLockName();
    } else if (!core::AskYesNo(held + QStringLiteral(". Riprovo?"))) {
      return false;
    }
  }
}

DocumentNumberLock::DocumentNumberLock(bool offerNext) : name_(GetDocumentLockName()) {
  held_ = LockDocumentNumber(name_, offerNext);
}

DocumentNumberLock::~DocumentNumberLock() {
  // name_ may differ from the name first computed, as LockDocumentNumber received it by reference.
  if (held_) core::UnlockArchiveFile(name_);
}

}  // namespace documents
