// A company for the document benchmarks.
#include "support/bench_documents_folder.h"

#include <QFile>

#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_series.h"
#include "storage/archive_types.h"

namespace bench_support {

// The kind is kept in the shared document state, not in this object. removeFiles() passes only an
// extension and the mirror flag when it builds names, so the kind, year and series set here must
// still be current when it runs.
BenchDocumentsFolder::BenchDocumentsFolder(int kind) {
  core::WorkingFoldersState& wf = core::WorkingFolders();
  wf.DataFolder = wf.SysFolder = wf.TempFolder = dir_.path() + QLatin1Char('/');
  wf.DocumentsFolder = wf.ServerFolder = wf.DataFolder;
  storage::ClientsArchive()->NUMARCH = 1;
  storage::SuppliersArchive()->NUMARCH = 2;
  documents::Doc().CurrentDocKind = kind;
  documents::Doc().CurrentDocYear = 2026;
  documents::SetCurrentSeriesIndex(0);
}

void BenchDocumentsFolder::removeFiles() const {
  // QFile::remove just returns false for an absent file, so kinds without some of these files need
  // no special case.
  for (const char* ext : {"KEY", "TST", "DTT", "DAT", "DSV"})
    for (bool mirror : {false, true}) QFile::remove(documents::BuildDocumentFileName(QString::fromLatin1(ext), mirror));
}

}  // namespace bench_support
