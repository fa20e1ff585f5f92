#pragma once
// "Crea codice scadenze": a payment-terms code composed from plain choices and tested on a date.
#include <QString>

namespace accounts {

struct DeadlineCodeChoices {
  bool noDeadline = false;  // "Nessuna scadenza"
  int instalments = 0;      // "Numero di rate", 0..90
  int baseDay = 0;          // 0 "data fattura", 1 "fine mese", 2 "15 del mese"
  int stepIndex = 0;        // " Rata di giorni: " 30, 45, ... 150
  int skipIndex = 0;        // " Saltare le rate "
  int extraDays = 0;        // "Giorni aggiuntivi su ogni rata ", 0..15
  bool advance = false;     // "Anticipate"
};

// The code of the choices ("Calcola").
int ComposeDeadlineCode(const DeadlineCodeChoices& choices);
// The due dates the code gives from the packed test date, separated by blanks; empty when invalid.
QString DeadlineCodeTestLine(int code, int testDate);

}  // namespace accounts
