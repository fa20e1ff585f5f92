// A new document held as a value, numbered and saved in its own files.
#include "documents/new_document_save.h"

#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "documents/offline_document_hook.h"

namespace documents {

bool StartNewDocumentOf(Document& document, const DocumentRef& files) {
  // Clears whatever the caller's document held. When the number is refused, the document keeps the
  // new header and the files asked for.
  document = Document{};
  document.ref = files;
  document.header = NewDocumentHeader();
  int next = 0;
  if (!NextDocumentNumberOf(files, next)) return false;
  // The reference and the header must carry the same number.
  document.ref.number = next;
  document.head().NumDoc = next;
  return true;
}

bool SaveNewDocumentOf(Document& document, const DocumentParameters& params) {
  // The key has to be ready before the save, which writes it with the header and lines.
  PrepareNewDocumentKeyOf(document.head(), document.key, document.ref.number);
  if (!SaveNewNumberedDocumentOf(document, params)) return false;
  // Uses the reference as the save left it, because the save may have moved the number on.
  UpdateLastDocumentNumberOf(document.ref);
  return true;
}

void FollowNewDocumentSave(Document& document, const QString& logText) {
  WriteOffLineFileOf(document, true);  // off-line installations only
  LogDocumentEventOf(document.ref, document.head(), logText);
  // Other documents stop here, already logged; only open orders of a committed kind change the
  // articles' quantities.
  if (!IsOpenOrder(document.head()) || !IsCommittedQuantityOrderOf(document.ref.kind)) return;
  AddOrderQuantitiesToArticlesOf(document.ref.kind, document.lines.first());
  LogDocumentEventOf(document.ref, document.head(), QStringLiteral("Incrementa Impegnato"));
}

}  // namespace documents
