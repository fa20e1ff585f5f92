#pragma once
// The core's global state: the program's identity and the run's flags. Other core units add
// their fields here, named as the system names them, with their defaults.
#include <QString>

#include "core/state.h"

namespace core {

struct Globals {
  QString ApplicationTitle = QStringLiteral("Brisoval");
  bool ProgramClosing = false;  // the run must not go on: no shared file is read or written
  QString SellerVatNumber;      // the company's VAT number as sender of electronic invoices
  QString TransmitterCountry;   // country code of the e-invoice transmitter ("IT" when empty)
  QString TransmitterCode;      // the transmitter's identifier (VAT number or fiscal code)
};

Globals& G();

}  // namespace core
