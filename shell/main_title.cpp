// The main window's title.
#include "shell/main_title.h"

#include "core/folder_checks.h"
#include "core/library_routines.h"
#include "core/number_format.h"
#include "core/users.h"
#include "core/workstation.h"
#include "shell/status_line.h"

namespace core {

// Composes the main window's title from the shared state and passes it on through the Changed
// callback. The text is rebuilt from the current station, user and company each time, so
// RefreshWindowTitle has to be called after one of them changes.
MainTitleState& MainTitle() { return StateOf<MainTitleState>(); }

QString ComposeWindowTitle() {
  const MainTitleState& t = MainTitle();
  const WorkstationState& ws = WS();
  QString station;
  if (ws.MultiUserMode)
    station = QStringLiteral("Utente ") + FormatIntegerBlankZero(ws.WorkstationUserCode) + QChar('-') +
              FormatIntegerBlankZero(ws.StationCount) + QChar(' ') + ws.WorkstationUserName;
  const QString user = PrependLabelIfFilled(QStringLiteral(" >"), GetUserNameByNumber(Users().LoggedUserNumber));
  const QString company = GetCompanyLabel();
  return t.ProductName + QChar(' ') + t.ProgramVersionText + QStringLiteral(" - ") + t.ProgramSubtitle +
         QStringLiteral(" - ") + station + user + QChar(' ') + company;
}

void RefreshWindowTitle() {
  // The status line comes first because Changed announces both texts at once.
  RefreshStatusBar();
  MainTitle().Title = ComposeWindowTitle();
  // An empty std::function throws when called, hence the test for runs without a form.
  if (MainTitle().Changed) MainTitle().Changed();
}

}  // namespace core
