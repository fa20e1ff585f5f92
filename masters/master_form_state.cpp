// The master-record form's state and its field values.
#include "masters/master_form_state.h"

namespace masters {

MasterRecordsState& MasterRecords() { return core::StateOf<MasterRecordsState>(); }

QString MasterFieldValue(int field) {
  const QStringList& v = MasterRecords().FieldValues;
  return field >= 1 && field <= v.size() ? v[field - 1] : QString();
}

void SetMasterFieldValue(int field, const QString& value) {
  QStringList& v = MasterRecords().FieldValues;
  if (field >= 1 && field <= v.size()) v[field - 1] = value;
}

}  // namespace masters
