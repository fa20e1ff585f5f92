#pragma once
// The checks of a value the user leaves in the master-record form's grid: ditto marks, number,
// date and case formatting, the field's length, VAT number and fiscal code, the duplicate key,
// and the locked fields.
#include <QList>
#include <QString>

namespace masters {

// Normalises and checks the value of the grid row (rows show the fields gridFields, in order).
// False when a fiscal or duplicate error was shown (the cursor then stays on the row).
bool ValidateFieldCell(int row, const QList<int>& gridFields, bool markModified);
// A locked field (edit mode 2) takes its previous value back with its error; true when the
// change stands.
bool CheckFieldEditRules(int field, const QString& previous);

}  // namespace masters
