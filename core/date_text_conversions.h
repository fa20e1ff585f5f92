#pragma once
// A date text in the other layouts of the program: read as the user types dates
// (core/date_text_parse.h), then written as the electronic invoice, the exports and the lists
// want it (core/date_text.h).
#include <QString>

namespace core {

QString DateTextToIso(const QString& text);      // yyyy-mm-dd; empty when unreadable
QString DateTextToCompact(const QString& text);  // yyyymmdd; empty when blank or unreadable
QString DateTextToDDMMYY(const QString& text);
QString DateTextToShortSlashed(const QString& text);  // dd/mm/yy
QString DateTextToYYMMDD(const QString& text);
QString WeekdayAbbreviationOfDateText(const QString& text);  // "Lun" .. "Dom"; empty when unreadable

}  // namespace core
