// The off-line file writer of the exchange, reached from the document model.
#include "documents/offline_document_hook.h"

#include "core/system_data.h"

namespace documents {

namespace {
std::function<bool(bool)>& Writer() {
  static std::function<bool(bool)> writer;  // installed once for the run
  return writer;
}
}  // namespace

void InstallOffLineDocumentWriter(std::function<bool(bool always)> writer) { Writer() = std::move(writer); }

void WriteOffLineFileOfCurrentDocument(bool always) {
  if (core::SystemData().OffLineMode != 1 || !Writer()) return;
  Writer()(always);
}

}  // namespace documents
