#pragma once
// The checks of a value the user leaves in the master-record form's grid: ditto marks, the
// town lookup, number, date and case formatting, the field's length, VAT number and fiscal
// code, the field formulas, the duplicate key, and the fields' edit modes.
#include <QList>
#include <QString>

#include "storage/archive_types.h"

namespace masters {

struct CellCheck {
  bool markModified = false;  // the form's "modified" flag is set
  bool lookUpTown = false;    // a typed town fills province, postcode and region
};
// Normalises and checks the value of the grid row (rows show the fields gridFields, in order).
// False when a fiscal or duplicate error was shown (the cursor then stays on the row).
bool ValidateFieldCell(int row, const QList<int>& gridFields, CellCheck check);

// The edit mode of the field the cursor leaves, against the value it had on arrival: a locked
// field (2) takes that value back; with "Attiva il controllo dei campi" a change in modify mode
// of a field to confirm (1, 4) is asked, and a blank mandatory field (3) is reported when the
// cursor moves to another row. True when the value stands.
bool CheckFieldEditRules(int field, const QString& previous, bool movingToAnotherRow);
// A field not to be entered (4) while inserting: a typed value is cleared with its error.
bool CheckFieldNotToInsert(int field);
// The field formulas run over the form's values (the fields shown and the hidden ones).
void ApplyGridFormulas();
// A value typed into a field as the record keeps it: a party's VAT number longer than its field
// loses the blanks and the country's prefix typed with it (country: the record's country prefix),
// so that the field's length never cuts its digits; any other value stays as it is.
QString KeptTypedValue(storage::PArchivio archive, int field, const QString& value, const QString& country);
// The town field of the archive (predefined 4 when province, postcode and region are filled
// from it), 0 when none.
int TownFieldOf(storage::PArchivio archive);

}  // namespace masters
