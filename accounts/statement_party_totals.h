#pragma once
// The turnover and balance fields of a party's master record, refreshed from its statement of
// account when "Aggiorna anagrafica dagli estratti conto" asks for it.
#include "storage/archive_types.h"

namespace accounts {

// From the loaded statement list (sorted); nothing when the option is "No" or the archive has
// none of the fields. False when the record could not be written.
bool UpdatePartyTotalsIfEnabled(storage::PArchivio archive, storage::ELEM* party);

}  // namespace accounts
