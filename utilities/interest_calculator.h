#pragma once
// The interest calculator: capital plus interest for a rate and a period, with or without the
// interest capitalised every year.
#include <QDate>
#include <QString>

#include "core/state.h"

namespace utilities {

struct InterestInput {
  QString capitalText;  // read with the totals format
  QString rateText;     // read with code 30
  QDate from, to;
  bool capitalise = true;
};

struct InterestResult {
  int days = 0;
  double years = 0;
  QString daysText;                 // "182 giorni"
  QString yearsText;                // "(0,50 anni)"
  QString interestText, totalText;  // rounded with the totals format, empty for zero
  double total = 0;
  bool numericError = false;  // an unreadable capital or rate counted as 0
};

// Computes and, after an unreadable number, reports "Dati numerici errati".
InterestResult ComputeInterest(const InterestInput& input);

// The two dates of the calculator stay for the run (at first the reference date).
struct InterestCalculatorState {
  QDate from, to;
};
InterestCalculatorState& InterestDates();

}  // namespace utilities
