// The working year and its move into a new year begun while the program runs.
#include "documents/working_year.h"

#include <QString>

#include "core/messages.h"
#include "core/reference_date.h"
#include "documents/document_state.h"

namespace documents {

WorkingYearState& WorkingYearGlobals() { return core::StateOf<WorkingYearState>(); }

void TakeWorkingYear() {
  WorkingYearGlobals().WorkingYear = core::TodayYear();
  Doc().CurrentDocYear = core::TodayYear();
}

bool FollowWorkingYear() {
  const int before = WorkingYearGlobals().WorkingYear;
  if (!core::WorkingDateFollowsClock() || before <= 0 || core::TodayYear() <= before) return false;
  TakeWorkingYear();
  core::ShowTranslatedMessage(QStringLiteral("È iniziato il nuovo anno: l'anno di lavoro passa dal ") +
                              QString::number(before) + QStringLiteral(" al ") + QString::number(core::TodayYear()));
  return true;
}

}  // namespace documents
