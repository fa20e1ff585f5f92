#pragma once
// A new user archive laid out field by field (TFormCreaArch): the rows its grid starts from
// (nothing, address and telephone, the clients' or the articles' fields, another archive's
// fields, the Metel fields), the record length check and the creation of its files, which
// then becomes the fourth archive.
#include <QList>
#include <QString>

namespace storage {

// How the fields of a new archive start (RadioGroup1).
enum class NewArchiveStart { Nothing = 0, AddressAndTelephone, Clients, OtherArchive, Articles, Metel };

struct NewArchiveField {
  QString name;
  QString length;  // as typed in the grid
};
inline constexpr int kNewArchiveRows = 90;
inline constexpr int kLongestRecord = 2032;

// The rows for the choice (at most 90); otherArchive is the base name for OtherArchive.
QList<NewArchiveField> NewArchiveFields(NewArchiveStart start, const QString& otherArchive);
// The rows up to the last one with a name: how many.
int LastNamedField(const QList<NewArchiveField>& rows);
// "Lunghezza record: <sum>/2032" into text; false after "Dati numerici errati" or "Superata la
// lunghezza max del record".
bool CheckNewRecordLength(const QList<NewArchiveField>& rows, QString& text);
// A length typed in the grid held between 1 and 999 ("" for unreadable text).
QString ReformatFieldLength(const QString& typed);
// Creates the schema, an empty record file and both option files of the archive baseName and
// makes it the fourth archive. Refuses (false, with a message) a master archive's name and a
// name whose files exist, so no archive is ever emptied by a creation.
bool CreateArchiveFromRows(const QString& baseName, const QList<NewArchiveField>& rows);

}  // namespace storage
