#pragma once
// The core's global state: the program's identity and the run's flags. Other core units add
// their fields here, named as the system names them, with their defaults.
#include <QString>

#include "core/state.h"

namespace core {

struct Globals {
  QString ApplicationTitle = QStringLiteral("Brisoval");
  bool ProgramClosing = false;  // the run must not go on: no shared file is read or written
  // A restore brought data back in this run: what the run still holds of its windows (places,
  // toolbar choices) is not written over what came back.
  bool DataRestored = false;
  QString SellerVatNumber;     // the company's VAT number as sender of electronic invoices
  QString TransmitterCountry;  // country code of the e-invoice transmitter ("IT" when empty)
  QString TransmitterCode;     // the transmitter's identifier (VAT number or fiscal code)
  // The rest of the company's e-invoice identity, filled by the company setup.
  QString TransmitterPhone, TransmitterEmail;
  QString SellerCountry = QStringLiteral("IT"), SellerTaxCode;
  bool SellerIsPerson = false;
  QString SellerFirstName, SellerSurname, SellerCompanyName, SellerTitle, SellerEori;
  QString SellerRegisterName, SellerRegisterProvince, SellerRegisterNumber, SellerRegisterDate;  // date dd/mm/yyyy
  QString SellerAddress, SellerStreetNumber, SellerPostCode, SellerTown, SellerProvince, SellerNation;
  bool SellerHasPermanentEstablishment = false;
  QString PermanentEstablishmentAddress, PermanentEstablishmentStreetNumber, PermanentEstablishmentPostCode;
  QString PermanentEstablishmentTown, PermanentEstablishmentProvince, PermanentEstablishmentNation;
  bool SellerHasReaRegistration = false;
  QString SellerReaOffice, SellerReaNumber, SellerShareCapital;
  QString SellerPhone, SellerFax, SellerEmail;
  bool SellerHasTaxRepresentative = false;
  QString TaxRepresentativeCountry, TaxRepresentativeVatNumber, TaxRepresentativeTaxCode;
  bool TaxRepresentativeIsPerson = false;
  QString TaxRepresentativeFirstName, TaxRepresentativeSurname, TaxRepresentativeName;
  QString TaxRepresentativeTitle, TaxRepresentativeEori;
  int SellerTaxRegimeIndex = 0;      // 0 "RF01" .. 18 "RF19"
  int SellerShareholderSetting = 0;  // 0 sole shareholder, 1 several, 2 not given
  bool SellerInLiquidation = false;
};

Globals& G();

}  // namespace core
