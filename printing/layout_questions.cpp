// The additional-data names of a layout as the questions of a document kind.
#include "printing/layout_questions.h"

#include <QFileInfo>
#include <algorithm>

#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_parameters.h"
#include "documents/header_answers.h"
#include "printing/pdp_layout_file.h"

namespace printing {

QString LayoutFilePath(const QString& layoutName, const QString& extension) {
  return core::FindFileNoCase(core::WorkingFolders().DocumentsFolder.path(),
                              core::ReplaceExtension(core::FileBaseName(layoutName.trimmed()), extension));
}

bool LoadLayoutQuestionNamesInto(documents::DocumentParameters& p, const QString& layoutName, const QString& extension,
                                 bool byKeywords) {
  if (layoutName.trimmed().isEmpty()) return false;
  LoadPdpLayout(LayoutFilePath(layoutName, extension));
  // The lock is tested only after loading, so the layout becomes the current one even when the
  // questions stay as they are.
  if (p.DocLockQuestionLabels) return false;
  const PdpLayoutState& layout = PdpLayout();
  const bool named = std::any_of(layout.AdditionalDataNames.begin(), layout.AdditionalDataNames.end(),
                                 [](const QString& name) { return !name.isEmpty(); });
  // Once one row is named, all rows are copied, blank names included, which clears the old
  // questions there. With no names at all the old questions stay.
  if (named)
    for (int n = 1; n <= kAdditionalDataRows; ++n) p.DocParamQuestions[n] = layout.AdditionalDataNames[n];
  return documents::AssignDefaultQuestionAnswersOf(p, byKeywords);
}

bool TakeLayoutQuestionLabels(documents::DocumentParameters& p, const QString& layoutName) {
  // Unlike LoadLayoutQuestionNamesInto, the lock stops this before any file is read.
  if (layoutName.trimmed().isEmpty() || p.DocLockQuestionLabels) return false;
  QStringList questions;
  const QString file = LayoutFilePath(layoutName);
  if (!file.isEmpty() && QFileInfo(file).isFile() && ReadLayoutQuestions(file, questions))
    for (int n = 1; n <= kAdditionalDataRows && n <= questions.size(); ++n) p.DocParamQuestions[n] = questions[n - 1];
  // Runs even when the file gave no names, and then works on the questions already in the
  // parameters.
  return documents::AssignDefaultQuestionAnswersOf(p, true);
}

// The list is cleared first, so each false result leaves it empty. A missing or unreadable file
// fails silently, while one whose header is not recognised also shows an error.
bool ReadLayoutQuestions(const QString& fileName, QStringList& questions) {
  questions.clear();
  QStringList lines;
  if (!QFileInfo(fileName).isFile() || !core::ReadTextLines(fileName, lines)) return false;
  PdpLayoutState layout;
  if (!ReadPdpLayoutLines(lines, layout).headerKnown) {
    core::ShowTranslatedError(QStringLiteral("File parametri errato"));
    return false;
  }
  for (const QString& name : layout.AdditionalDataNames) questions.append(name);
  // A layout that names no row gives no questions: the header keeps its own.
  const bool named = std::any_of(questions.begin(), questions.end(), [](const QString& q) { return !q.isEmpty(); });
  if (!named) questions.clear();
  return named;
}

}  // namespace printing
