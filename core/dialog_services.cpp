// The manual. The named configurations are core/named_configurations.cpp, the language form
// core/language_dictionary.cpp, the parameters import core/file_dialogs.cpp.
#include "core/dialog_services.h"

#include "core/help_window.h"

namespace core {

void ShowHelpManual() { OpenHelpWindow(false, QStringLiteral("Help"), kHelpIndexFile, kHelpStartPage); }

}  // namespace core
