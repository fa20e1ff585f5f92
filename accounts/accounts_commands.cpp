// The command routines of the accounts tables, bound by name for the main window's commands.
#include "accounts/accounts_services.h"
#include "core/command_routines.h"
#include "storage/archive_letters.h"

namespace accounts {

void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("ChooseCollectionPaymentType", [](const QStringList& a) {
    QString chosen;
    accounts::ChooseCollectionPaymentType(storage::CommandArchive(a, 0), core::CommandFlag(a, 1),
                                          core::CommandFlag(a, 2), core::CommandOptional(a, 3), chosen);
    return false;
  });
  t.put("ShowDeadlineCodeBuilder", [](const QStringList& a) {
    QString result;
    accounts::ShowDeadlineCodeBuilder(core::CommandOptional(a, 0), core::CommandFlag(a, 1), result);
    return false;
  });
}

}  // namespace accounts
