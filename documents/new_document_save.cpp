// A new document held as a value, numbered and saved in its own files.
#include "documents/new_document_save.h"

#include "documents/current_document.h"
#include "documents/document_store.h"
#include "documents/document_store_numbers.h"
#include "documents/document_value.h"

namespace documents {

bool StartNewDocumentOf(Document& document, const DocumentRef& files) {
  document = Document{};
  document.ref = files;
  document.header = NewDocumentHeader();
  int next = 0;
  if (!NextDocumentNumberOf(files, next)) return false;
  document.ref.number = next;
  document.head().NumDoc = next;
  return true;
}

bool SaveNewDocumentOf(Document& document, const DocumentParameters& params) {
  PrepareNewDocumentKeyOf(document.head(), document.key, document.ref.number);
  if (!SaveNewNumberedDocumentOf(document, params)) return false;
  UpdateLastDocumentNumberOf(document.ref);
  return true;
}

}  // namespace documents
