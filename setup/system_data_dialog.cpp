// ShowSystemDataDialog: the access check, the settings reloaded from their files, the window,
// and the save on "OK" or the reload that throws every change away.
#include "accounts/accounts_services.h"
#include "core/access_rights.h"
#include "core/custom_parameters.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "documents/committed_quantities.h"
#include "setup/setup_services.h"
#include "setup/system_data_session.h"

namespace setup {

void ShowSystemDataDialog(bool networkOnly, bool fullTree) {
  const core::ModuleAccess access = core::CheckModuleOpening(kSystemDataModule, true);
  if (access == core::ModuleAccess::Refused) return;
  SystemDataDialog* dialog = InstalledSystemDataDialog();
  if (dialog == nullptr) {
    core::NotYetAvailable(QStringLiteral("ShowSystemDataDialog"));
    return;
  }
  // The account pages select accounts while they work.
  const accounts::KeptActiveAccount keptAccount;
  core::LoadSystemData();
  core::LoadSharedCustomisationParameters();
  accounts::LoadJournalCounters(false);
  // The stored customisation then holds exactly what is in memory, so a cancel restores it.
  core::SaveCustomisationParameters();
  SystemDataSession session(networkOnly, fullTree, CurrentSystemDataContext());
  session.setReadOnly(access == core::ModuleAccess::ReadOnly);
  if (dialog->run(session) && !session.readOnly()) {
    documents::CheckCommittedQuantityFields();
    core::SaveSystemData();
    core::ApplyNetworkRetryCount();  // the attempts the page sets count from now
    core::SaveSharedCustomisationParameters();
    core::SaveCustomisationParameters();
    if (session.folderChanged()) {
      core::LoadSharedSystemData();
      core::LoadSharedCustomisationParameters();
    }
  } else {
    core::LoadCustomisationParameters();
    core::LoadSystemData();
  }
}

}  // namespace setup
