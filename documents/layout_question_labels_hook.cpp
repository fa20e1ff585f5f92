// The installed reader of a layout's question labels, or none.
#include "documents/layout_question_labels_hook.h"

#include <utility>

namespace documents {

namespace {

LayoutQuestionLabelsReader& InstalledReader() {
  static LayoutQuestionLabelsReader reader;  // installed once for the run
  return reader;
}

}  // namespace

void InstallLayoutQuestionLabelsReader(LayoutQuestionLabelsReader reader) { InstalledReader() = std::move(reader); }
bool LayoutQuestionLabelsReaderInstalled() { return bool(InstalledReader()); }

bool TakeQuestionLabelsFromLayout(DocumentParameters& p, const QString& layoutName) {
  if (layoutName.trimmed().isEmpty() || !InstalledReader()) return false;
  return InstalledReader()(p, layoutName);
}

}  // namespace documents
