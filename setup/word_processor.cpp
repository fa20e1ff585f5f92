// OpenEditor and the word processor's file names and filters.
#include "setup/word_processor.h"

#include "core/folder_names.h"
#include "setup/letter_models.h"

namespace setup {

// Builds the file filters and names of letters and documents, finds the link under a click and
// opens the installed editor window. OpenEditor and WordProcessorPlainText reach the window
// through one pointer that is not owned, so it must stay alive while installed. OpenEditor clears
// the shared LetterMerge() state, lets the window work, then reads back what was printed.
QString LetterFileFilter(bool documentMode, bool modelsFirst, QString& defaultExtension) {
  if (documentMode) {
    defaultExtension = QStringLiteral("rtf");
    return QStringLiteral("Documenti (*.rtf)|*.rtf");
  }
  const QString ext = LetterMerge().ModelExtension;
  const QString models = QStringLiteral("Modelli Lettere (*.%1)|*.%1").arg(ext);
  const QString letters = QStringLiteral("Lettere (*.rtf)|*.rtf");
  defaultExtension = modelsFirst ? ext : QStringLiteral("rtf");
  return modelsFirst ? models + QLatin1Char('|') + letters : letters + QLatin1Char('|') + models;
}

QString OpenFileFilter(const QString& filter) { return filter + QStringLiteral("|Files di Testo (*.TXT)|*.TXT"); }

namespace word_processor {
// A dot counts only after the last slash of either kind: in "C:/a.b/letter" the dot is at 4 and
// the slash at 6, so the result is -1. The same holds with no dot at all.
int ExtensionDot(const QString& fileName) {
  const int slash = int(std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\'))));
  const int dot = int(fileName.lastIndexOf(QLatin1Char('.')));
  return dot > slash ? dot : -1;
}

WordProcessorWindow*& Installed() {
  static WordProcessorWindow* window = nullptr;  // the window, installed once for the run
  return window;
}
}  // namespace word_processor

QString WithDefaultExtension(const QString& fileName, const QString& extension) {
  return word_processor::ExtensionDot(fileName) < 0 ? fileName + QLatin1Char('.') + extension : fileName;
}

// Only the last suffix goes: "model.v2.rtf" with "txt" becomes "model.v2.txt".
QString WithReplacedExtension(const QString& fileName, const QString& extension) {
  const int dot = word_processor::ExtensionDot(fileName);
  return (dot < 0 ? fileName : fileName.left(dot)) + QLatin1Char('.') + extension;
}

QString LinkAt(const QString& line, int position) {
  if (position < 0 || position >= line.size() || line.at(position).isSpace()) return {};
  int start = position;
  while (start > 0 && !line.at(start - 1).isSpace()) --start;
  int end = position;
  while (end < line.size() && !line.at(end).isSpace()) ++end;
  QString run = line.mid(start, end - start);
  while (!run.isEmpty() && QStringLiteral(".,;:)!?\"'").contains(run.back()))
    run.chop(1);  // the sentence's, not the address's
  for (const char* scheme : {"http://", "https://", "ftp://", "mailto:"}) {
    if (run.startsWith(QLatin1String(scheme), Qt::CaseInsensitive)) return run;
  }
  if (run.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) return QStringLiteral("http://") + run;
  return {};
}

void InstallWordProcessorWindow(WordProcessorWindow* window) { word_processor::Installed() = window; }
WordProcessorWindow* InstalledWordProcessorWindow() { return word_processor::Installed(); }

void OpenEditor(const OpenEditorRequest& request) {
  LetterMergeState& m = LetterMerge();
  // Cleared even when no window is installed, so nothing from an earlier letter remains.
  m.Recipient = request.recipient;
  m.Printed = false;
  m.ProgressiveUsed = false;
  m.Stop = false;
  m.Questions = {};
  m.Answers = {};
  WordProcessorWindow* window = InstalledWordProcessorWindow();
  if (window == nullptr) return;
  window->open(request);
  // Both flags were reset above, so they speak for this use alone: 41 becomes 42 after a printed
  // letter that used the number, and stays 41 otherwise.
  if (m.Printed && m.ProgressiveUsed) ++m.Progressive;
}

QString WordProcessorPlainText() {
  WordProcessorWindow* window = InstalledWordProcessorWindow();
  return window != nullptr ? window->plainText() : QString();
}

}  // namespace setup
