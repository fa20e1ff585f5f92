#pragma once
// Where the program keeps its data when nothing else says so.
#include <QString>

namespace core {

// The default data folder under the user's data directory, created on first use; ends with "/".
// Empty when it cannot be created.
QString DefaultDataFolder();

}  // namespace core
