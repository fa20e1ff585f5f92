#pragma once
// Case rules of the text fields of an archive (ARRNM 1..6 of a text field): upper, lower,
// first capital, capital words, address style, address style with a lower first letter.
#include <QString>

#include "storage/archive_types.h"

namespace storage {

// The text under the rule; a blank text and a rule outside 1..6 leave it unchanged.
QString ApplyCaseRule(const QString& text, int rule);
// The field's rule applied to a non-blank value of a text field; other fields unchanged.
QString ApplyFieldCaseRule(PArchivio archive, const QString& value, int field);
// A unit of measure under the articles' UnitCaseRule, trimmed.
QString ApplyUnitCaseRule(const QString& text);

}  // namespace storage
