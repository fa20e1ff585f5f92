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

// An e-mail to the records of the archive (allRecords: every one without choosing); true when
// sent.
bool SendEmailToArchiveRecords(storage::PArchivio archive, bool allRecords);
// The settings of mail account kind 0 (mail), 1 (PEC) or 2 (second PEC); true when saved.
bool ShowEmailAccountSettings(int accountKind);

}  // namespace einvoice
