#pragma once
// What a transfer asks of the data exchange in an off-line installation: the new document written
// as its off-line file for the main installation. The exchange installs it at start
// (exchange::RegisterSeams); not installed, nothing is written.
#include <functional>

namespace documents {

struct Document;

// Writes the off-line file of the document given (always: also when none exists yet); false when
// it could not be written (the writer has told the user).
void InstallOffLineDocumentWriter(std::function<bool(const Document& document, bool always)> writer);
// In an off-line installation (OffLineMode 1) writes the off-line file of the document given.
void WriteOffLineFileOf(const Document& document, bool always);

}  // namespace documents
