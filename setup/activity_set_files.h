#pragma once
// A ready-made set's files copied into a company folder, with nothing of the company's documents
// lost. A master archive the set brings takes the number of the company's own archive of that
// name: the number names the company's document files, statements, notes, price lists and bills
// of materials, which another number would hide. A clients or suppliers archive of the set whose
// company archive already holds records is not copied over it: the set's records are added to
// the company's own archive (each a new code, its fields by name), so that every document keeps
// the party it was made out to.
#include <QString>
#include <QStringList>

namespace setup {

// Every file of the set brought into the company folder through the checked write path; the
// names that could not be (empty when all were).
QStringList CopyArchiveSetFiles(const QString& set, const QString& company);

}  // namespace setup
