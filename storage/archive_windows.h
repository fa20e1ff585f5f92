#pragma once
// The windows of the archive upkeep, installed by storage/forms when the program binds its
// commands: the services of this folder open them through these handlers, and reach the
// placeholder while none is installed (a run with no windows).
#include <functional>

#include "storage/archive_integrity.h"
#include "storage/archive_types.h"

namespace storage {

enum class DuplicationMode;  // archive_duplication.h

struct ArchiveWindows {
  std::function<void(PArchivio)> sortDialog;                  // TFormArOrdi
  std::function<void(PArchivio, int)> structureEditor;        // TFormArchst
  std::function<void(PArchivio)> fieldCorrespondence;         // TFormArchNm
  std::function<void(PArchivio, bool)> fieldProperties;       // TFormArchDt
  std::function<void(IntegrityCheckChoice&)> integrityCheck;  // TFormCntArc
  std::function<bool()> createArchive;                        // TFormCreaArch: true when created
  std::function<bool(DuplicationMode)> archiveDuplication;    // TFormDuplicaArch: true when confirmed
  std::function<void(PArchivio)> quickModification;           // TFormArModR
  std::function<bool(PArchivio)> archiveParameters;           // TFormSysArc: true on OK
  std::function<void(PArchivio)> fieldActivation;             // TFormArcAtt
};
// Not part of the reset state: the windows stay installed for the whole run.
ArchiveWindows& InstalledArchiveWindows();

}  // namespace storage
