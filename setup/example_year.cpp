// The reference date of an example company.
#include "setup/example_year.h"

#include <QDate>
#include <QDir>

#include "core/clock.h"
#include "core/packed_date_calendar.h"
#include "core/reference_date.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_system_links.h"
#include "setup/example_data.h"

namespace setup {

ExampleYearState& ExampleYear() { return core::StateOf<ExampleYearState>(); }

int DocumentFilesYear(const QString& folder) {
  const QDir dir(folder);
  int newest = 0;
  for (int kind = 1; kind <= 7; ++kind) {
    const QString prefix = documents::DocumentTypeCodeOf(kind) + u'_';
    for (const QString& name : dir.entryList({prefix + QStringLiteral("??*.KEY")}, QDir::Files)) {
      bool ok = false;
      const int year = name.mid(prefix.size(), 2).toInt(&ok);
      if (ok) newest = qMax(newest, 2000 + year);
    }
  }
  return newest;
}

void FollowExampleYear() {
  ExampleYearState& s = ExampleYear();
  core::ReferenceDateState& r = core::ReferenceDateGlobals();
  if (s.Moved) {
    // Back from the example: the date the program had, unless the user has chosen another since.
    if (!r.UsePcDate && r.FixedWorkingDate == s.MovedTo) {
      r.UsePcDate = s.KeptUsePcDate;
      r.FixedWorkingDate = s.KeptFixedWorkingDate;
    }
    s = {};
  }
  // A date the user fixed stands; the computer's date gives way to the example's year.
  if (!r.UsePcDate || !IsExampleSetFolder(core::WorkingFolders().ServerFolder.storedText())) return;
  const int year = DocumentFilesYear(documents::DocumentsFolderPath());
  if (year == 0 || core::CurrentDate().year() <= year) return;
  s = {.Moved = true,
       .KeptUsePcDate = r.UsePcDate,
       .KeptFixedWorkingDate = r.FixedWorkingDate,
       .MovedTo = core::DateTimeFromDate(QDate(year, 12, 31))};
  r.UsePcDate = false;
  r.FixedWorkingDate = s.MovedTo;
}

}  // namespace setup
