#pragma once
// A ready-made set's files made ready for a company folder, with nothing of the company's
// documents lost. A master archive the set brings takes the number of the company's own archive
// of that name: the number names the company's document files, statements, notes, price lists
// and bills of materials, which another number would hide. A clients or suppliers archive of the
// set whose company archive already holds records is not copied over it: the set's records are
// added to the company's own archive (each a new code, its fields by name), so that every
// document keeps the party it was made out to; a party the company already has (the same VAT
// number or fiscal code) is not added again. The files are written into a staging folder, which
// the caller moves into the company at once: the set comes whole or not at all.
#include <QList>
#include <QString>
#include <QStringList>

namespace setup {

// A set's parties added to the company's own archive.
struct PartiesAdded {
  QString archive;  // the archive as the user names it ("Clienti")
  int added = 0;
  int skipped = 0;  // already in the company's archive: the same VAT number or fiscal code
};

// What the staged files will do to the company once moved in.
struct StagedArchiveSet {
  QStringList failed;    // the set's files that could not be staged: nothing may be moved in
  QStringList replaced;  // the company's files that the set replaces
  QStringList added;     // the set's files that the company did not have
  QList<PartiesAdded> parties;
};

// Every file of the set, as it is to stand in the company folder, written through the checked
// write path into `stage`, under the name the company's file of that name has (in any case).
StagedArchiveSet StageArchiveSetFiles(const QString& set, const QString& company, const QString& stage);

}  // namespace setup
