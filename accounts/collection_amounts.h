#pragma once
// The arithmetic of collections and payments of documents: one amount shared over several
// documents, the VAT share due on a collection, and the due date of the withholding.
#include <QList>

namespace accounts {

struct CollectionShare {
  double taken = 0;
  bool settled = false;  // "a saldo"; else "in acconto"
};
// The amount used up over the documents' dues in their order: each due is settled while the
// amount lasts, the one it no longer covers takes what remains "in acconto", the rest 0.
QList<CollectionShare> AllocateCollection(const QList<double>& dues, double amount, double roundingStep);

// The VAT of a document due on collection: what this collection brings of the document's VAT,
// capped at what is not yet posted, and whether the document is now wholly collected (the mark
// then becomes 2).
struct CashVatPosting {
  double vat = 0;
  bool complete = false;
};
CashVatPosting CashVatForCollection(double collectedBefore, double amount, double total, double totalVat);

// The withholding of a collection is due on the 15th of the next month (December: January of the
// next year); packed dates.
int WithholdingDueDate(int collectionDate);

}  // namespace accounts
