#pragma once
// Predefined field numbers: the default name of each number in the article, client and
// supplier layouts, the default properties of a predefined field ("Regione" long enough for
// "FRIULI VENEZIA GIULIA"), the map from predefined numbers to an archive's fields (built from
// field names), and the default value-table names.
#include <QString>

#include "storage/archive_types.h"

namespace storage {

int GetPredefinedFieldCount(PArchivio archive);
QString GetPredefinedFieldDefaultName(PArchivio archive, int predefined);
// The default name of p in the layout of an effective archive type (0, 1, other).
QString PredefinedNameOfLayout(int layout, int predefined);
// Client and supplier layouts: "Libero" outside the list.
QString GetPredefinedFieldLayoutName(int predefined, int kind);
QString GetNumberedArticleFieldName(int predefined);
void BuildDefaultFieldNames(PArchivio archive);
void BuildPredefinedMap(PArchivio archive);
void RenameFieldKeepingPredefined(PArchivio archive, int field, const QString& newName);
void RenamePredefinedName(PArchivio archive, const QString& oldName, const QString& newName);
void LookupDefaultFieldName(PArchivio archive, const QString& name, QString& result);

int GetDefaultFieldLength(PArchivio archive, int predefined);
// NUMOK and ARRNM of a new predefined field.
void GetDefaultFieldKind(PArchivio archive, int predefined, int& kind, int& format);
int GetDefaultFieldColour(PArchivio archive, int predefined);
int GetDefaultFieldPage(PArchivio archive, int predefined);

QString DefaultTableName(int kind, const QString& fieldName, const QString& givenName, bool share);
void FillDefaultTableNames(PArchivio archive);

}  // namespace storage
