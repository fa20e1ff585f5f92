#pragma once
// The network lock under which one station at a time adds elements to an archive or gives an
// element a new automatic code: "Nuovo" holds it while its window is open; a record's window
// takes it with its first new code ("Assegna Nuovo Codice", "Duplica") and keeps it until it
// closes, so that no other station takes the same code before this one has saved it.
#include <optional>

#include "core/multi_user.h"
#include "storage/archive_types.h"

namespace masters {

// The archive's insertion lock ("RecArc", the archive kind, code 0; label "Anagrafica") of one
// scope, taken only when asked for. A hold made inside another of the
// same archive (a command inside the record's window) is that hold: what it takes stays held
// until the outer one ends, so a code taken by a command is covered until the window closes.
class MasterInsertionHold {
 public:
  explicit MasterInsertionHold(storage::PArchivio archive);
  ~MasterInsertionHold();
  MasterInsertionHold(const MasterInsertionHold&) = delete;
  MasterInsertionHold& operator=(const MasterInsertionHold&) = delete;
  // True when the lock is held, taking it now (asking while another station holds it) when it
  // is not yet; false when the user gave up.
  bool take();

 private:
  storage::PArchivio archive_;
  MasterInsertionHold* enclosing_;  // the hold this one replaced as the innermost
  int station_;                     // the station whose lock it is
  MasterInsertionHold* owner_;      // the outermost hold of the same archive and station: it keeps the lock
  std::optional<core::ArchiveFileLock> lock_;
};

}  // namespace masters
