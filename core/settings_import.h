#pragma once
// Another installation's settings file read over the settings in use ("Importa" of the parameters,
// the system data of a restore). Loading starts from the defaults, so a file that cannot be read
// whole would leave them in place: it changes nothing instead, and the settings in use come back.
#include <QString>
#include <functional>

namespace core {

// The system data of `path`, saved; `keep` runs between the load and the save (what this station
// keeps of its own). False, with the settings in use back, when the file is not read whole or
// not saved.
bool ImportSystemDataFile(const QString& path, const std::function<void()>& keep = {});
// The customisation settings of `path`, saved; false as above.
bool ImportCustomisationFile(const QString& path);

}  // namespace core
