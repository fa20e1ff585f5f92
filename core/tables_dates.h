#pragma once
// Texts of the working date: the reference date, the date some days on, and the date tag that
// opens printout titles.
#include <QString>

namespace core {

QString FormatReferenceDate();                // DateText of the working date
QString FormatWorkingDatePlusDays(int days);  // DateText of the working date moved by days
// "[" + working date + "] " when "Stampare la data odiena nelle stampe" is on, else empty.
QString FormatPrintDateTag();

}  // namespace core
