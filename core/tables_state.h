#pragma once
// The few values the shared tables keep or read that no settings file holds: the VAT rate
// format, the journal's next entry number, the module switches, the lot date set by the caller,
// the mail question switch and the grid-width accumulator.
#include "core/state.h"

namespace core {

struct TablesState {
  int VatRateFormat = 14;               // number format code of VAT rates typed as text
  int NextCashBookEntryNumber = 1;      // next first-entry registration number
  bool CashBookModuleEnabled = false;   // documents post to the first-entry cash book
  bool WarehouseModuleEnabled = false;  // the warehouse journal is kept
  bool MultiWarehouseEnabled = false;   // several warehouses
  bool MailSentQuestionOff = false;     // do not ask whether a mail was sent
  double LotDate = 0;                   // document date of the next lot code (date-time; 0 none)
  int ColumnTotalWidth = 0;             // grid width being shared among columns
  int ColumnUsedWidth = 0;              // width given out so far
};

TablesState& Tables();

}  // namespace core
