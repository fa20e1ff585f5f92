#pragma once
// The schema file ".A1K" of an archive (field count, number, record class and every field
// description), the per-workstation field activation "_c.Dat", the default field names ".NCD",
// the two active-field maps and the value-table flags.
#include <QString>

#include "storage/archive_types.h"

namespace storage {

bool LoadArchiveSchema(const QString& name, int& fieldCount, int& recordClass, int& archiveNumber, TINF_CAMPI& fields);
// The schema file at path as it stands (no workstation activation read; a file that cannot be read
// is not reported, only its damaged numbers are); false when it cannot be read.
bool ReadArchiveSchemaFile(const QString& path, int& fieldCount, int& recordClass, int& archiveNumber,
                           TINF_CAMPI& fields);
// The record class the schema file at path names (after its field count and archive number),
// read without a word: -1 when the file cannot be read, names no field or no class of the table.
int ReadSchemaRecordClass(const QString& path);
bool SaveArchiveSchema(const QString& name, int fieldCount, int recordClass, int archiveNumber,
                       const TINF_CAMPI& fields);
// Refreshes the table flags and saves the schema; with reload, loads the archive again.
bool SaveArchiveDefinition(PArchivio archive, bool reload, bool showWait);
void LoadStationFieldActivation(const QString& name, int fieldCount, TINF_CAMPI& fields);
void SaveStationFieldActivation(PArchivio archive);
void SaveDefaultFieldNames(PArchivio archive);
void LoadDefaultFieldNames(PArchivio archive);
void BuildActiveFieldMaps(PArchivio archive);
void RefreshTableFlags(TINF_CAMPI& fields);
void RefreshTableFlag(TINF_CAMPI& fields, int field);
// Starts of 15,000 and beyond lowered by 15,000, then lengths above 100 taken modulo 100.
void ConvertOlderFieldEncoding(PArchivio archive);

}  // namespace storage
