#pragma once
// A change of an archive's layout (a field resized, deleted, added or moved) and the rewrite of
// every record into the new layout. The new records go to a checked temporary file beside the
// record file and the new schema is saved whole just before that file replaces the old one, so
// a failure at any step leaves the record file and the schema as they were.
#include <QString>
#include <vector>

#include "storage/archive_types.h"

namespace storage {

constexpr int kLongestLayout = 2032;  // characters of all the fields together
constexpr int kLongestField = 999;

enum class StructureOperation { Length = 1, Delete = 2, Add = 3, Move = 4, Choose = 5 };

struct StructureChange {
  StructureOperation operation = StructureOperation::Length;
  int field = 0;  // the field, or the position of an added field, or the initial position
  int value = 0;  // the new length, or the final position of a move
  QString name;   // the name of an added field
  int kind = 0;   // NUMOK and ARRNM of an added field
  int rounding = 0;
};

// The layout after a change: its fields and, for each new field, the old field whose text it
// takes (0: a new empty field).
struct StructurePlan {
  int count = 0;
  int recordClass = 0;
  TINF_CAMPI fields;
  std::vector<int> sourceOf;  // [1..count]
};

// Checks the change against the limits and makes its plan; false (after its message, or
// silently for a move to the same place) when nothing is to change.
bool PlanStructureChange(PArchivio archive, const StructureChange& change, StructurePlan& plan);
// The record text in the new layout: every field's text at its new place.
QString RecordTextInLayout(PArchivio archive, const StructurePlan& plan, const QString& text);
// Plans the change, rewrites every record and saves the schema, then reloads the archive; an
// added field named as a predefined field the archive lacks becomes that field. False when
// nothing changed on disk.
bool ApplyStructureChange(PArchivio archive, const StructureChange& change);
// The added field becomes the archive's field of the predefined number of that default name.
void LinkNewFieldToPredefined(PArchivio archive, const QString& name);

}  // namespace storage
