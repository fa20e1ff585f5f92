#pragma once
// The turnover and balance fields of a party's master record, refreshed from its statement of
// account when "Aggiorna anagrafica dagli estratti conto" asks for it.
#include "storage/archive_types.h"

namespace accounts {

// From the loaded statement list (sorted); nothing when the option is "No" or the archive has
// none of the fields. False when the record could not be written.
bool UpdatePartyTotalsIfEnabled(storage::PArchivio archive, storage::ELEM* party);
// True when a save of a statement of the archive refreshes those fields (the option asks for it and
// the archive has one of them): that save needs the party's whole statement.
bool PartyTotalsKeptFromStatements(storage::PArchivio archive);

}  // namespace accounts
