// The off-line file writer of the exchange, reached from the document model.
#include "documents/offline_document_hook.h"

#include "core/system_data.h"

namespace documents {

namespace {
std::function<bool(const Document&, bool)>& Writer() {
  static std::function<bool(const Document&, bool)> writer;  // installed once for the run
  return writer;
}
}  // namespace

void InstallOffLineDocumentWriter(std::function<bool(const Document& document, bool always)> writer) {
  Writer() = std::move(writer);
}

void WriteOffLineFileOf(const Document& document, bool always) {
  if (core::SystemData().OffLineMode != 1 || !Writer()) return;
  Writer()(document, always);
}

}  // namespace documents
