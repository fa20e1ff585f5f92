/*
 * Rebuilds a whole company in one temporary folder, default archives first and the larger clients
 * archive over them, and ends the process if either step fails.
 */
#include "support/generated_company.h"

#include <QDir>
#include <cstdio>
#include <cstdlib>

#include "core/working_folders.h"
#include "shell/master_archives_defaults.h"
#include "support/archive_generator.h"

namespace bench_support {

void GeneratedCompany::remake() {
  // This deletes the temporary folder itself, so the steps below have to create the path again.
  QDir(dir_.path()).removeRecursively();
  core::SetProgramFolders(dir_.path());
  const core::WorkingFoldersState& wf = core::WorkingFolders();
  QDir().mkpath(wf.TempFolder);
  const core::WorkingFolder archives = wf.ArchivesFolder;  // the generator sets its own path
  const bool made = core::CreateDefaultMasterArchives() &&
                    !GenerateClientsArchive(archives.path(), QStringLiteral("CLIENTI"), 100 + clients_).isEmpty();
  // Put back before the result is checked, whether or not generation succeeded.
  core::WorkingFolders().ArchivesFolder = archives;
  if (!made) {
    std::fprintf(stderr, "the company could not be made\n");
    std::exit(1);
  }
}

}  // namespace bench_support
