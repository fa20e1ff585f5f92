#pragma once
// The mail to the records of a master archive: the addresses of the chosen (or of every)
// element, those without an address named, and the archive's own mail texts.
#include <QString>
#include <QStringList>

#include "storage/archive_types.h"

namespace einvoice {

struct ArchiveRecipients {
  QStringList addresses;
  QStringList withoutAddress;  // the names of the elements with no address
};
ArchiveRecipients CollectArchiveRecipients(storage::PArchivio archive, bool allRecords);
// "EmailCliFor_" + company suffix + ".dat" in the Sys folder.
QString ArchiveMailTextsFile();

}  // namespace einvoice
