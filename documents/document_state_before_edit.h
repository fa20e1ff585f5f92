#pragma once
// The state a document had when it was opened for editing (or became a new copy), kept so that
// what changed can be told afterwards: number, number as printed, date, status bytes, user.
#include <QString>

#include "core/state.h"

namespace documents {

inline constexpr int kNoChangeMarker = 99999999;

struct DocumentStateBeforeEdit {
  int number = 0;
  QString printedNumber;  // ALFN_FATT2
  int packedDate = 0;
  quint8 printed = 0;      // StampatoDoc3
  quint8 unloaded = 0;     // ScaricatoMag
  bool collected = false;  // TrasfIncass
  char keyState = 0;       // STATO1 of the key
  int user = 0;            // the user who last changed it
  int changeMarkers[2] = {kNoChangeMarker, kNoChangeMarker};
};
DocumentStateBeforeEdit& StateBeforeEdit();

// Records the current document's state; the change markers start again.
void SaveDocumentStateBeforeEdit();

}  // namespace documents
