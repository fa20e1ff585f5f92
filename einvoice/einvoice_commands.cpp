// The command routines of electronic invoices and mail, bound by name for the main window's commands.
#include "core/command_routines.h"
#include "einvoice/archive_mailing.h"
#include "einvoice/einvoice_file_view.h"
#include "einvoice/einvoice_page_commands.h"
#include "einvoice/einvoice_services.h"
#include "einvoice/signing_wizard.h"
#include "einvoice/utility_windows.h"
#include "storage/archive_letters.h"

namespace einvoice {

void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.plain("CompletePecImapHost", [] { einvoice::CompletePecImapHost(); });
  t.put("RunUnsentInvoicesCheck", [](const QStringList& a) {
    einvoice::RunUnsentInvoicesCheck(core::CommandFlag(a, 0));
    return false;
  });
  t.plain("OpenEInvoiceLink", [] { einvoice::OpenEInvoiceLink(); });
  t.plain("ViewChosenInvoiceFile", [] { einvoice::ViewChosenInvoiceFile(); });
  t.put("OpenPreservationWindow", [](const QStringList& a) {
    einvoice::OpenPreservationWindow(core::CommandInt(a, 0));
    return false;
  });
  t.put("SendEmailToArchiveRecords", [](const QStringList& a) {
    return einvoice::SendEmailToArchiveRecords(storage::CommandArchive(a, 0), core::CommandFlag(a, 1));
  });
  t.put("ShowEmailAccountSettings",
        [](const QStringList& a) { return einvoice::ShowEmailAccountSettings(core::CommandInt(a, 0)); });
  // Reached by name from the setup windows: a step of the sending wizard, and a text mailed.
  t.put("RunEInvoiceSendWizard",
        [](const QStringList& a) { return einvoice::RunEInvoiceSendWizard(core::CommandInt(a, 0)); });
  t.put("SendTextByEmail", [](const QStringList& a) {
    return einvoice::SendTextByEmail(core::CommandText(a, 0), core::CommandText(a, 1));
  });
}

}  // namespace einvoice
