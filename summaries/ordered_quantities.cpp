// Recalculation and clearing of the articles' committed and incoming quantities.
#include "summaries/ordered_quantities.h"

#include "core/access_rights.h"
#include "core/messages.h"
#include "core/wait_window.h"
#include "core/workstation.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_access.h"
#include "documents/document_lines.h"
#include "documents/document_lookup.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "masters/search.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/field_updates.h"

namespace summaries {

namespace ordered_quantities_detail {

// The index list freed when the scope ends.
class OwnedIndexList {
 public:
  OwnedIndexList() = default;
  // Runs on each way out of the scope, so a list filled by a chooser is freed on cancelling too.
  ~OwnedIndexList() { documents::FreeDocumentIndexList(list_); }
  // Copying is barred because two owners would free the same list twice.
  OwnedIndexList(const OwnedIndexList&) = delete;
  OwnedIndexList& operator=(const OwnedIndexList&) = delete;
  // The pointer itself is handed out by reference, so the chooser can set the head of the list
  // that this object then frees.
  documents::DocumentIndexNode*& list() { return list_; }

 private:
  documents::DocumentIndexNode* list_ = nullptr;
};

// The checks every command of the kind starts with: the quantities are written, so the kind is
// asked as a change.
bool MayChangeQuantities(int kind) {
  if (core::DenyIfNotServer()) return false;
  return core::CheckModuleAccess(documents::GetDocumentAccessModule(kind), true, true);
}

// The choice is not returned: it stays as the selection in the articles archive, which the
// clearing, the adding and the blanking of negatives then work on.
bool ChooseArticles(const QString& caption) {
  masters::SearchEntryOptions options;
  options.multipleAllowed = true;
  return storage::EnsureArchivesLoaded(0) && masters::SearchArchive(storage::ArticlesArchive(), caption, options);
}

// The field of the chosen articles emptied; false (and said) when the articles have no such field.
bool ClearChosenArticles(int predefined) {
  return storage::SetFieldOfSelectedElements(storage::ArticlesArchive(), predefined, QString(), true);
}

}  // namespace ordered_quantities_detail
using namespace ordered_quantities_detail;

OrderedQuantityField OrderedQuantityFieldOf(int kind) {
  if (kind == 3) return {documents::kArtCommittedQuantity, QStringLiteral("ordinata dai Clienti")};
  return {documents::kArtIncomingQuantity, QStringLiteral("ordinata ai Fornitori")};
}

// Only adds to what the field already holds, so running it twice over the same orders counts them
// twice; the caller decides whether the field is emptied first.
int AddOpenOrdersToSelectedArticles(int kind, const documents::DocumentIndexNode* orders, int predefined) {
  documents::DocumentReaders readers;
  int analysed = 0;
  for (const documents::DocumentIndexNode* n = orders; n != nullptr; n = n->next) {
    const documents::DocumentReadResult read = readers.read({kind, n->year, n->series, n->number});
    // An order that cannot be read is passed over and not counted as analysed.
    if (!read) continue;
    const documents::Document& order = *read.document;
    const documents::Rec_TestFatt2v& h = order.head();
    if (order.header.Stato2 == 'A' || h.TrasfIncass || h.ScaricatoMag != 0 || order.lines.empty() ||
        !documents::MayAccessDocument(h))
      continue;
    // Counted before its lines are looked at: an order with none of the chosen articles still
    // appears in the closing message.
    ++analysed;
    // Only the lines of the chosen articles: the others' quantities were not emptied and
    // would be counted twice.
    documents::DocumentLines chosen;
    for (const documents::ARTC* line = order.lines.first(); line != nullptr; line = line->Pasucc) {
      // A copy, because the order is held as const while the article lookup takes a pointer it may
      // write through.
      documents::ARTC candidate = *line;
      const storage::PuntElem article = documents::GetLineArticle(&candidate);
      if (article == nullptr || !article->ValidoSel) continue;
      chosen.append(candidate);
    }
    // The kept lines go over as one chain for each order, with factor 1 to add them; an order with
    // no kept line has no first line to pass.
    if (!chosen.empty()) documents::AdjustArticleQuantityField(predefined, 1, chosen.first());
  }
  return analysed;
}

// Nothing is written until both the articles and the orders have been chosen, so cancelling either
// choice leaves the quantities as they were.
void RecalculateOrderedQuantitiesWith(int kind, bool updateOnly, const OrdersChooser& choose) {
  if (!MayChangeQuantities(kind)) return;
  const OrderedQuantityField field = OrderedQuantityFieldOf(kind);
  const QString verb = updateOnly ? QStringLiteral("aggiornare") : QStringLiteral("ricalcolare");
  if (!ChooseArticles(QStringLiteral("Articoli su cui ") + verb + QStringLiteral(" la quantità ") + field.words))
    return;
  OwnedIndexList orders;
  if (!choose(orders.list())) return;
  core::ShowWaitMessage((updateOnly ? QStringLiteral("Aggiorno Quantità ") : QStringLiteral("Ricalcolo Quantità ")) +
                        field.words);
  const int analysed = RecalculateChosenArticles(kind, field.predefined, updateOnly, orders.list());
  // Closed before the result is tested, so the wait window does not stay up when the field is
  // missing.
  core::HideWaitMessage();
  // No message here, because the failed clearing has already reported the missing field.
  if (analysed < 0) return;
  core::ShowMessageText(analysed == 1 ? QStringLiteral("Un solo ordine analizzato")
                                      : QString::number(analysed) + QStringLiteral(" ordini analizzati"));
}

// The order matters: empty, add, then blank the negatives. With 12 in the field and open orders
// for 5 and 3, a recalculation gives 8, while updateOnly keeps the 12 and gives 20. The result -1
// can come only from the clearing, so updateOnly never returns it.
int RecalculateChosenArticles(int kind, int predefined, bool updateOnly, const documents::DocumentIndexNode* orders) {
  if (!updateOnly && !ClearChosenArticles(predefined)) return -1;
  const int analysed = AddOpenOrdersToSelectedArticles(kind, orders, predefined);
  // A negative ordered quantity means nothing: it is emptied.
  storage::BlankNegativeFieldOfSelected(storage::ArticlesArchive(), predefined, false);
  return analysed;
}

void ClearOrderedQuantitiesOf(int kind) {
  if (!MayChangeQuantities(kind)) return;
  const OrderedQuantityField field = OrderedQuantityFieldOf(kind);
  if (!ChooseArticles(QStringLiteral("Articoli su cui azzerare la quantità ") + field.words)) return;
  // No is the default button, so a hasty Enter keeps the quantities.
  if (!core::AskYesNo(QStringLiteral("Confermi solo l'Azzeramento della quantità ") + field.words,
                      core::DefaultButton::No))
    return;
  if (ClearChosenArticles(field.predefined))
    core::ShowMessageText(QStringLiteral("Quantità ") + field.words + QStringLiteral(" azzerata"));
}

}  // namespace summaries
