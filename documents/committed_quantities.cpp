// Committed and incoming quantities of the articles, moved by the lines of open orders.
#include "documents/committed_quantities.h"

#include "core/messages.h"
#include "core/number_format.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "documents/document_kinds.h"
#include "documents/document_lookup.h"
#include "documents/document_state.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "storage/predefined_fields.h"
#include "storage/record_file.h"

namespace documents {

namespace committed_quantities_detail {

// The articles' record file open for writing for one scope.
class ArticlesRecordFile {
 public:
  // Opening can fail without an exception from this class, so isOpen() must be asked before any
  // record is read or written.
  explicit ArticlesRecordFile(storage::PArchivio archive)
      : archive_(archive), open_(storage::OpenArchiveFile(archive, true, false)) {}
  ~ArticlesRecordFile() {
    // Closes only what this object opened; a failed opening leaves nothing to close.
    if (open_) storage::CloseArchiveFile(archive_);
  }
  // A copy would close the same file a second time.
  ArticlesRecordFile(const ArticlesRecordFile&) = delete;
  ArticlesRecordFile& operator=(const ArticlesRecordFile&) = delete;
  bool isOpen() const { return open_; }

 private:
  storage::PArchivio archive_;
  bool open_;
};

// The wait window for one scope.
class WaitMessage {
 public:
  explicit WaitMessage(const QString& text) { core::ShowWaitMessage(text); }
  ~WaitMessage() { core::HideWaitMessage(); }
  WaitMessage(const WaitMessage&) = delete;
  WaitMessage& operator=(const WaitMessage&) = delete;
};

// Field 47 for customer orders, 49 for supplier orders, 0 for a kind that moves neither.
int OrderQuantityField(int kind) {
  // The result is a predefined field number, still to be translated into the archive's own field.
  // Zero also covers an order kind whose option is off or whose field is not mapped, so callers
  // need a single test.
  switch (kind) {
    case kClientOrder: return ManagesCommittedQuantity() ? kArtCommittedQuantity : 0;
    case kSupplierOrder: return ManagesIncomingQuantity() ? kArtIncomingQuantity : 0;
    default: return 0;
  }
}

// One line's quantity into the stored record of its article; true when the line counted.
bool ApplyLine(storage::PArchivio a, storage::PuntElem article, int field, double amount) {
  // Reads the stored record, adds and writes back at once. Two lines of the same article therefore
  // add up: from 10, lines of 3 and 2 give 13 and then 15.
  QString text;
  if (!storage::ReadElementInOpenArchive(a, article, text)) return false;
  double old = 0;
  if (!storage::GetNumericField(a, text, field, old)) return false;
  const double value = old + amount;
  // A sum that leaves the value as it was counts as applied but saves the write.
  if (value == old) return true;
  storage::SetField(a, text, core::FormatNumber(storage::GetFieldFormatCode(a, field, 17), true, value), field);
  article->NumCodAuto = -1;
  storage::UpdateElementInOpenArchive(a, article, text);
  return true;
}

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

}  // namespace committed_quantities_detail

// One option governs both quantities, but each needs its own mapped field, so customer orders may
// be managed while supplier orders are not.
bool ManagesCommittedQuantity() {
  return core::SystemData().ManageCommittedQuantity && ArticlesHaveField(kArtCommittedQuantity);
}

bool ManagesIncomingQuantity() {
  return core::SystemData().ManageCommittedQuantity && ArticlesHaveField(kArtIncomingQuantity);
}

bool IsCommittedQuantityOrder() { return IsCommittedQuantityOrderOf(Doc().CurrentDocKind); }
bool IsCommittedQuantityOrderOf(int kind) { return committed_quantities_detail::OrderQuantityField(kind) != 0; }

int AdjustArticleQuantityField(int predefined, int sign) {
  return AdjustArticleQuantityField(predefined, sign, Doc().CurrentDocLines);
}

int AdjustArticleQuantityField(int predefined, int sign, ARTC* lines) {
  using namespace committed_quantities_detail;
  storage::PArchivio a = storage::ArticlesArchive();
  // Declared before the wait message, so on every way out the message is hidden first and the file
  // closed after it.
  ArticlesRecordFile file(a);
  if (!file.isOpen()) return 0;
  WaitMessage wait(QStringLiteral("Aggiorno Impegnato"));
  // Tested before the field number is asked for; an unmapped field ends the call with no line
  // applied.
  if (!storage::IsPredefinedFieldMapped(a, predefined)) return 0;
  const int field = storage::GetPredefinedFieldNumber(a, predefined);
  int count = 0;
  for (ARTC* line = lines; line != nullptr; line = line->Pasucc) {
    if (line->REC.QTA1 == 0) continue;
    storage::PuntElem article = GetLineArticle(line);
    // A quantity of 5 adds 5 with sign 1 and takes 5 away with sign -1; a negative quantity moves
    // the article the other way. A line that cannot be applied is left out of the count and the
    // rest go on.
    if (article != nullptr && ApplyLine(a, article, field, sign * line->REC.QTA1)) ++count;
  }
  return count;
}

int AddOrderQuantitiesToArticles() {
  return AddOrderQuantitiesToArticlesOf(Doc().CurrentDocKind, Doc().CurrentDocLines);
}

int RemoveOrderQuantitiesFromArticles() { return RemoveOrderQuantitiesFromArticles(Doc().CurrentDocLines); }

// The kind is still that of the current document, even when the lines are others, so the chain
// given must belong to an order of that kind.
int RemoveOrderQuantitiesFromArticles(ARTC* lines) {
  return RemoveOrderQuantitiesFromArticlesOf(Doc().CurrentDocKind, lines);
}

int AddOrderQuantitiesToArticlesOf(int kind, ARTC* lines) {
  const int field = committed_quantities_detail::OrderQuantityField(kind);
  return field != 0 ? AdjustArticleQuantityField(field, 1, lines) : 0;
}

// The exact reverse of the addition only if it gets the same lines: taking out lines already
// edited would leave the difference in the articles.
int RemoveOrderQuantitiesFromArticlesOf(int kind, ARTC* lines) {
  const int field = committed_quantities_detail::OrderQuantityField(kind);
  return field != 0 ? AdjustArticleQuantityField(field, -1, lines) : 0;
}

bool IsOpenOrder(const Rec_TestFatt2v& h) { return !h.TrasfIncass && h.ScaricatoMag == 0; }

// `wasOpen` must be worked out with IsOpenOrder before the marks are changed, since the header
// read here already has the new ones. If an open order with a line of 5 is now fulfilled, 5 leaves
// the article; if it is reopened, 5 comes back.
int FollowOrderMarksInArticles(Document& order, bool wasOpen) {
  const bool open = IsOpenOrder(order.head());
  if (open == wasOpen || !IsCommittedQuantityOrderOf(order.ref.kind)) return 0;
  const int applied = open ? AddOrderQuantitiesToArticlesOf(order.ref.kind, order.lines.first())
                           : RemoveOrderQuantitiesFromArticlesOf(order.ref.kind, order.lines.first());
  // Logged for each change of state, even when no line could be applied.
  LogDocumentEventOf(order.ref, order.head(),
                     open ? QStringLiteral("Incrementa Impegnato") : QStringLiteral("Decrementa Impegnato"));
  return applied;
}

void CheckCommittedQuantityFields() {
  using committed_quantities_detail::Quoted;
  if (!core::SystemData().ManageCommittedQuantity) return;
  storage::PArchivio a = storage::ArticlesArchive();
  QString text;
  // The available quantity is required in any case. Of the committed and incoming quantities one
  // is enough, so the second warning appears only when both are missing.
  if (!storage::IsPredefinedFieldMapped(a, kArtAvailableQuantity)) {
    text = QStringLiteral("Attenzione! Non è assegnato il campo ") +
           Quoted(storage::GetPredefinedFieldDefaultName(a, kArtAvailableQuantity));
  } else if (!storage::IsPredefinedFieldMapped(a, kArtCommittedQuantity) &&
             !storage::IsPredefinedFieldMapped(a, kArtIncomingQuantity)) {
    text = QStringLiteral("Attenzione! Non sono assegnati correttamente i campi ") +
           Quoted(storage::GetPredefinedFieldDefaultName(a, kArtCommittedQuantity)) + QStringLiteral(" e ") +
           Quoted(storage::GetPredefinedFieldDefaultName(a, kArtIncomingQuantity));
  } else {
    return;
  }
  // Only a no changes anything; a yes keeps the option on with the fields still missing, and the
  // orders' functions then pass over the unmapped ones.
  if (!core::AskYesNo(text + QStringLiteral(".  Vuoi continuare a gestire l’impegnato")))
    core::SystemData().ManageCommittedQuantity = false;
}

void WarnDeferredInvoiceUnload() { WarnDeferredInvoiceUnloadOf(Doc().CurrentDocKind, DocHeader()); }

void WarnDeferredInvoiceUnloadOf(int kind, const Rec_TestFatt2v& h) {
  if (!core::SystemData().DeferredInvoiceWarningEnabled) return;
  if (!IsDocumentKindIn(kind, {kSalesInvoice, kPurchaseInvoice})) return;
  const int subKind = h.TipoDocForn2;
  // Among sales and purchase invoices, only sub-kinds 2 and 10 get the warning.
  if (subKind != 2 && subKind != 10) return;
  bool showAgain = true;
  core::ShowDismissableWarning(QStringLiteral("Scarico la fattura differita") + QStringLiteral(" N. ") + h.ALFN_FATT2,
                               showAgain);
  // The warning gives back through `showAgain` whether the user wants to see it again; if not, the
  // option tested at the top is switched off.
  if (!showAgain) core::SwitchOffSystemOption(&core::SystemDataState::DeferredInvoiceWarningEnabled);
}

void EnsureQuantityFieldFormat() {
  storage::PArchivio a = storage::ArticlesArchive();
  if (!storage::IsPredefinedFieldMapped(a, kArtCurrentQuantity)) return;
  // A reference into the archive's field table, so the assignments change the table itself. The
  // mapping is tested first because the field number serves as an index here.
  storage::INF_CAMPI& f = a->DatiCampi[std::size_t(storage::GetPredefinedFieldNumber(a, kArtCurrentQuantity))];
  f.NUMOK = 1;
  f.ARRNM = core::SystemData().QuantityFormat;
}

}  // namespace documents
