#pragma once
// The other archive of articles the line editor places articles from ("Apri altro Archivio",
// "Ricerca su altro Archivio"): an archive of articles type in the archives folder, never one of
// the three master archives nor the fourth archive's place, held in a descriptor of its own while
// the editor works with it.
#include <QString>
#include <memory>

#include "core/state.h"
#include "storage/archive_types.h"

namespace entry {

class LineEditorGrid;
struct LineEntryOptions;

struct OtherArticlesArchiveState {
  std::unique_ptr<storage::RecArchivio> Archive;  // loaded; nil while none is open
  QString ArchivesFolder;                         // the archives folder it was opened from
};
OtherArticlesArchiveState& OtherArticlesArchive();

// The other archive while one is open from the current archives folder, else nil (one opened
// from another company's folder is let go).
storage::PArchivio OpenedOtherArticlesArchive();
// Loads the archive of that base name as the other archive; one that cannot be loaded, or is
// not of articles type, is refused with a message and the archive open before stays. True when
// it was loaded.
bool LoadOtherArticlesArchive(const QString& name);
// "Apri altro Archivio": the archive chosen in the archives folder loaded as the other archive.
bool OpenOtherArticlesArchive();
// "Ricerca su altro Archivio": with the document editable and the other archive open (asked for
// when none is), the articles chosen in it placed from row; the codes placed that the articles
// archive also holds are reported. The new current row.
int SearchOtherArchive(LineEditorGrid& grid, int row, const LineEntryOptions& options);

}  // namespace entry
