#pragma once
// The program's version text, shown in the title and the about box and written into the files
// that name the software that made them. Set at build from the project's version.
#include <QString>

namespace core {

QString ProgramVersionText();
// The date of this release (dd/mm/yyyy), set at build beside the version.
QString ProgramReleaseDateText();

}  // namespace core
