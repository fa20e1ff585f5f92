#pragma once
// The VAT table a new company starts with: the articles' "IVA" field names it, so the line
// editor and the article entry offer its values. The rates in force and one negative code for
// each exemption nature of the electronic invoice, its description the nature word and then
// its normative reference, as the FatturaPA writer reads them.
#include <QString>
#include <vector>

#include "storage/archive_types.h"

namespace masters {

struct DefaultVatRow {
  double code;         // the VAT value a line carries
  const char* nature;  // empty for a rate
  const char* text;    // the rate's description, or the nature's normative reference
};

// The rows in the order the table shows them.
const std::vector<DefaultVatRow>& DefaultVatRows();

// The table's description of a row: "N3.1 Non imponibile ..." for a nature.
QString DefaultVatDescription(const DefaultVatRow& row);

// The file of the table the archive's "IVA" field names; empty when the field names none.
QString VatTableFilePath(storage::PArchivio articles);

// Writes the table named by the archive's "IVA" field when the archives folder holds none;
// true when there is nothing to write or the table is whole on disk.
bool WriteDefaultVatTable(storage::PArchivio articles);

}  // namespace masters
