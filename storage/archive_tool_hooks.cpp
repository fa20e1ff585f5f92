// The installed archive tools, or their placeholders.
#include "storage/archive_tool_hooks.h"

#include "core/placeholder.h"

namespace storage {

// Passes requests from the archive windows to tools installed by other subsystems. A single set of
// hooks, built on first use and kept for the run, is both filled by the installers and read by the
// functions below. Each of them calls its hook when one is set; otherwise most show the
// placeholder message, while the query for a letter text just reports none.
ArchiveToolHooks& InstalledArchiveToolHooks() {
  static ArchiveToolHooks hooks;  // installed once for the run
  return hooks;
}

void OpenLabelPrinting(PArchivio archive, LabelPrintingOptions options) {
  // An empty std::function tests false, so the placeholder is reached only when nothing is
  // installed. Returning the hook's void call leaves the function at once.
  if (const auto& hook = InstalledArchiveToolHooks().labelPrinting) return hook(archive, options);
  core::NotYetAvailable(QStringLiteral("ShowLabelPrinting"));
}

void OpenPreprintedFormPrinting(PArchivio archive, bool first, bool second) {
  if (const auto& hook = InstalledArchiveToolHooks().preprintedFormPrinting) return hook(archive, first, second);
  core::NotYetAvailable(QStringLiteral("ShowPreprintedFormPrinting"));
}

void OpenLettersDocuments(PArchivio archive, LettersDocumentsOptions options) {
  if (const auto& hook = InstalledArchiveToolHooks().lettersDocuments) return hook(archive, options);
  core::NotYetAvailable(QStringLiteral("ShowLettersDocuments"));
}

std::optional<QString> ChosenLetterText() {
  if (const auto& hook = InstalledArchiveToolHooks().chosenLetterText) return hook();
  return std::nullopt;  // no letters window: no text was chosen
}

void OpenCalculator(const QString& expression, bool wantResult, QString& result) {
  if (const auto& hook = InstalledArchiveToolHooks().calculator) return hook(expression, wantResult, result);
  // The caller gets its own expression back, so result is defined even without a calculator.
  result = expression;
  core::NotYetAvailable(QStringLiteral("ShowCalculator"));
}

void OpenDateCalculator(const QString& startText, bool wantResult, bool pickOnly, QString& result) {
  if (const auto& hook = InstalledArchiveToolHooks().dateCalculator)
    return hook(startText, wantResult, pickOnly, result);
  // As with a cancelled date, the start text is handed back unchanged.
  result = startText;
  core::NotYetAvailable(QStringLiteral("ShowDateCalculator"));
}

void OpenRecordEmail(PArchivio archive, PuntElem element, const QString& to) {
  if (const auto& hook = InstalledArchiveToolHooks().recordEmail) return hook(archive, element, to);
  core::NotYetAvailable(QStringLiteral("ComposeEmail"));
}

}  // namespace storage
