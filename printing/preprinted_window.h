#pragma once
// The "Stampa Modulo" window, opened by ShowPreprintedFormPrinting in print or design mode; the
// forms layer installs it.
#include <functional>

#include "storage/archive_types.h"

namespace printing {

using PreprintedFormWindow = std::function<void(storage::PArchivio archive, bool printMode)>;
void InstallPreprintedFormWindow(PreprintedFormWindow window);
// Opens the installed window; nothing when none is installed.
void OpenPreprintedFormWindow(storage::PArchivio archive, bool printMode);

}  // namespace printing
