#pragma once
// What the FatturaPA form is shown for: the editing cycle's document (Interactive), a file created
// at once from a run of documents (Batch), an earlier version's data file converted (LegacyConversion).

namespace einvoice {

enum class FatturaPaMode { Interactive = 0, Batch = 1, LegacyConversion = 9 };

}  // namespace einvoice
