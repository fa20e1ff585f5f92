#pragma once
// The letters that name the four master archives in commands and menus: C clients,
// S suppliers, A articles, P the fourth archive.
#include <QString>
#include <QStringList>

#include "storage/archive_types.h"

namespace storage {

// The archive of a letter C, S, A, P; nullptr for another text.
PArchivio ArchiveOfLetter(const QString& letter);
// A command's fixed argument i read as an archive letter.
PArchivio CommandArchive(const QStringList& args, int i);

}  // namespace storage
