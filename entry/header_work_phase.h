#pragma once
// The work type and phase of a document header: picked from the kind's work-type table and
// the phase table of the type, kept as numbers 0..65025, and described beside them by the
// tables' comments.
#include <QString>

namespace entry {

// The largest work type or phase a header keeps.
inline constexpr int kLargestWorkNumber = 65025;

// A typed type or phase as the editor keeps it: an integer held to 0..65025, blank when zero;
// a text that is not a number stays as typed after "dati numerici errati".
QString NormalizeWorkNumber(const QString& text);
// The type's comment and the phase's comment from their tables, joined by " - ", followed by
// " <<< CONCLUSE >>>" while the phases are concluded.
QString WorkPhaseLabel(const QString& type, const QString& phase, bool concluded);
// "Tipo" and "Fase": a value of the table into text; true when one was chosen.
bool PickWorkType(QString& type);
bool PickWorkPhase(const QString& type, QString& phase);

}  // namespace entry
