// The command routines of electronic invoices and mail, bound by name for the main window's commands.
#include "core/command_routines.h"
#include "core/routine_calls.h"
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
  core::calls::ShowEmailAccountSettings.bind(
      t, [](const auto& a) { return einvoice::ShowEmailAccountSettings(a.accountKind); });
  // Reached by name from the setup windows: a step of the sending wizard, and a text mailed.
  core::calls::RunEInvoiceSendWizard.bind(t, [](const auto& a) { return einvoice::RunEInvoiceSendWizard(a.step); });
  core::calls::SendTextByEmail.bind(t, [](const auto& a) { return einvoice::SendTextByEmail(a.to, a.text); });
}

}  // namespace einvoice
