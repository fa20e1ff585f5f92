// The other archive of articles of the line editor.
#include "entry/other_articles_archive.h"

#include <QStringList>
#include <utility>

#include "core/messages.h"
#include "documents/document_lookup.h"
#include "entry/header_editor.h"
#include "entry/line_grid_articles.h"
#include "entry/line_grid_editing.h"
#include "masters/search_state.h"
#include "storage/archive_choice.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/archive_paths.h"

namespace entry {

OtherArticlesArchiveState& OtherArticlesArchive() { return core::StateOf<OtherArticlesArchiveState>(); }

namespace other_articles_archive {

// The search keeps the archive it ran on last and the elements it found: neither may outlive
// the descriptor let go.
void ForgetInSearch(storage::PArchivio archive) {
  masters::SearchState& s = masters::Search();
  if (s.archive != archive) return;
  s.archive = nullptr;
  s.grid.resultOrder.clear();
}

void Keep(std::unique_ptr<storage::RecArchivio> archive) {
  OtherArticlesArchiveState& s = OtherArticlesArchive();
  if (s.Archive) ForgetInSearch(s.Archive.get());
  s.Archive = std::move(archive);
  s.ArchivesFolder = s.Archive ? storage::ArchivesFolderPath() : QString();
}

// The codes placed from the other archive that the articles archive holds as well, each once.
QStringList CodesAlsoInArticlesArchive(const QString& placedCodes) {
  QStringList codes;
  for (const QString& code : placedCodes.split(QLatin1Char('|'), Qt::SkipEmptyParts))
    if (!codes.contains(code) && documents::ArticleCodeExists(code)) codes.append(code);
  return codes;
}

void ReportDuplicateCodes(const QStringList& codes) {
  if (codes.isEmpty()) return;
  QString text =
      QStringLiteral("Attenzione. Codice ") + storage::GetArticleNameSingular() + QStringLiteral(" duplicato: ");
  for (const QString& code : codes) text += QLatin1Char('"') + code + QStringLiteral("\"  ");
  core::ShowMessageText(text);
}

}  // namespace other_articles_archive

using namespace other_articles_archive;

storage::PArchivio OpenedOtherArticlesArchive() {
  OtherArticlesArchiveState& s = OtherArticlesArchive();
  if (s.Archive && s.ArchivesFolder != storage::ArchivesFolderPath()) Keep(nullptr);
  return s.Archive.get();
}

bool LoadOtherArticlesArchive(const QString& name) {
  // The load keeps the recent search texts of the archive's kind: those of the master archives stay.
  storage::StorageState& engine = storage::S();
  const auto recentTexts = engine.RecentSearchTexts;
  std::unique_ptr<storage::RecArchivio> archive;
  storage::CreateBlankArchiveDescriptor(archive);
  const bool loaded = storage::LoadArchive(archive.get(), name, false, true);
  engine.RecentSearchTexts = recentTexts;
  if (!loaded) return false;
  if (!storage::IsArticleTypeArchive(archive.get())) {
    core::ShowTranslatedErrorParts(QStringLiteral("L'archivio "), name,
                                   QStringLiteral(" non è un archivio di tipo Articoli"));
    return false;
  }
  // From now on an archive of articles: searched, named and locked as the articles are.
  archive->TipoArc7 = storage::AArticoli78;
  Keep(std::move(archive));
  return true;
}

bool OpenOtherArticlesArchive() {
  const storage::PArchivio current = OpenedOtherArticlesArchive();
  const QString name = storage::ChooseArchiveToOpen(current != nullptr ? current->NOME_ARCH7 : QString());
  return !name.isEmpty() && LoadOtherArticlesArchive(name);
}

int SearchOtherArchive(LineEditorGrid& grid, int row, const LineEntryOptions& options) {
  if (!HeaderEditor().DocumentEditable) return row;
  if (OpenedOtherArticlesArchive() == nullptr && !OpenOtherArticlesArchive()) return row;
  // The placing adds each code it writes to the codes placed: what it adds now came from the
  // other archive.
  const qsizetype before = LineGridEdit().CodesPlaced.size();
  const int next = SearchAndPlaceArticles(grid, row, options, true, OpenedOtherArticlesArchive());
  ReportDuplicateCodes(CodesAlsoInArticlesArchive(LineGridEdit().CodesPlaced.mid(before)));
  return next;
}

}  // namespace entry
