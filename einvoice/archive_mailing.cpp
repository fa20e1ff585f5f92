// The mail to an archive's records (the services' SendEmailToArchiveRecords).
#include "einvoice/archive_mailing.h"

#include "core/access_rights.h"
#include "core/folder_checks.h"
#include "core/messages.h"
#include "core/working_folders.h"
#include "einvoice/mail_sending.h"
#include "entry/email_texts.h"
#include "masters/masters_services.h"
#include "storage/archive_names.h"
#include "storage/field_access.h"
#include "storage/predefined_field_numbers.h"

namespace einvoice {

// Sends one e-mail to the records of an archive: it sorts the elements into those with an address
// and those without, then opens a mail session filled with the addresses. The elements come from
// the archive's linked list, either all of them or those marked ValidoSel. Sending checks the
// access right first, then lets the user choose, and collects only after that, since the
// collection reads the selection marks. The account settings use the same mail composer, without
// any recipient.
ArchiveRecipients CollectArchiveRecipients(storage::PArchivio archive, bool allRecords) {
  ArchiveRecipients r;
  const int mailField = archive->DAT.iNcEmail;
  const int nameField = storage::GetPredefinedFieldNumber(archive, storage::kMainField);
  QString buffer;
  for (storage::PuntElem e = archive->PE; e; e = e->Psucc) {
    if (!allRecords && !e->ValidoSel) continue;
    const QString address =
        mailField > 0 ? storage::DecodeElementField(archive, e, mailField, buffer).toString().trimmed() : QString();
    if (!address.isEmpty())
      r.addresses << address;
    else
      r.withoutAddress << storage::DecodeElementField(archive, e, nameField, buffer).toString().trimmed();
  }
  return r;
}

QString ArchiveMailTextsFile() {
  return core::WorkingFolders().SysFolder + QStringLiteral("EmailCliFor_") + core::GetCompanySuffix(true) +
         QStringLiteral(".dat");
}

// False covers a missing archive, a denied access, a cancelled choice and a list with no address
// at all, besides a session that was not sent.
bool SendEmailToArchiveRecords(storage::PArchivio archive, bool allRecords) {
  // The search lists the archive's records and their addresses.
  if (!archive || !core::CheckModuleAccess(core::GetArchiveAccessModule(archive->TipoArc7), false, true)) return false;
  const QString plural = storage::GetElementNamePlural(archive);
  if (!allRecords && !masters::SelectArchiveElements(archive, plural + QStringLiteral(" a cui inviale l'Email")))
    return false;
  const ArchiveRecipients r = CollectArchiveRecipients(archive, allRecords);
  if (r.addresses.isEmpty()) {
    core::ShowWarning(QStringLiteral("Non vi sono indirizzi email fra ") + plural + QStringLiteral(" ricercati"));
    return false;
  }
  // This warning only names who is left out; the mail goes on to the others.
  if (!r.withoutAddress.isEmpty() && archive->DAT.SegnErrIndEmailOk)
    core::ShowWarning(QStringLiteral("Non hanno l'indirizzo Email: ") + r.withoutAddress.join(u'-'));
  // The session is prepared with empty recipients, which are filled in below once it is known
  // whether there is one address or several.
  EmailSession s = PrepareEmailSession(
      {{}, {}, {}, {}, {}, {}, ArchiveMailTextsFile(), false, false, MailSending().LastAccountKind});
  s.archiveRecipients = true;
  // The list ends with a comma: two addresses a and b give "a,b,".
  const QString joined = r.addresses.join(u',') + u',';
  // Several addresses go in the blind copy, so the recipients don't see each other, and the
  // visible recipient is the text from EmailTexts. A single address is written to directly.
  if (r.addresses.size() > 1) {
    s.to = entry::EmailTexts().EmailRecipient;
    s.bcc = joined;
  } else {
    s.to = r.addresses.first();
    s.bcc.clear();
  }
  s.attachments.clear();
  return ShowEmailSession(s);
}

bool ShowEmailAccountSettings(int accountKind) {
  if (!core::CheckModuleAccess(core::kParametersModule, false, true)) return false;
  return ComposeEmail({}, {}, {}, {}, {}, {}, {}, false, true, accountKind, nullptr, nullptr);
}

}  // namespace einvoice
