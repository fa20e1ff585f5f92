#pragma once
// "Stampa su File" of the master list: the grid as loaded (values, comments and numbers already
// transformed), its ticked columns, written to a text file, delimited or in fixed-width
// columns, in the Windows ANSI code page with CR LF line breaks.
#include <QString>

#include "masters/master_list.h"

namespace masters {

// The delimiter written after every field (index 10 "invio" is a line break).
QString ExportDelimiterText(int index, const QString& other);
// The "Esportazione Standard (excel)" settings: delimited, no qualifier, tab, numbers with the
// comma only, table fields as value and comment.
void ApplyStandardExportSettings(MasterListSettings& settings);
// The file's text.
QString MasterListExportText(const MasterList& list);
// The file name with ".txt" added when it has no extension.
QString MasterListExportPath(const MasterList& list);
// Writes the file (after the access check of module 26); false with the error shown when it
// could not be written.
bool ExportMasterList(MasterList& list);

}  // namespace masters
