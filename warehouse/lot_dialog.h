#pragma once
// The production-lot dialog's logic: the rules by which lot codes are built and placed (kept in
// the customisation parameters), and the name it proposes.
#include <QString>
#include <functional>

#include "warehouse/warehouse_services.h"

namespace warehouse {

struct LotRules {
  int coding = 0;        // " Codifica "
  bool addDays = false;  // "Aggiungere alla data di partenza giorni"
  int days = 0;
  bool codeFirst = false;        // "Far precedere il lotto dal codice articolo"
  int separator = 0;             // "niente", " ", "-", "/"
  bool blankAfterPrefix = true;  // "Lasciare uno spazio fra prefisso e lotto"
  int insertInto = 0;            // "Descrizione", "Codice", "entrambi"
  int maxDescription = 0;        // "Lunghezza massima della descrizione" (0 when the lot goes into the code only)
};
LotRules KeptLotRules();
// The rules made the kept ones (the maximum length 0 when the lot goes into the code only).
void KeepLotRules(LotRules rules);
// The proposed name: for a duplicate the supplier's lot prefix, then the lot code of the kept rules.
QString ProposedLotName(LotDialogMode mode, const QString& articleCode);

struct LotDialogRequest {
  QString nameCaption;
  QString articleCode;
  LotDialogMode mode = LotDialogMode::ForDuplicate;
};
// TFormLeggiLotto, installed by its form: true when accepted, the name and prefix in choice.
std::function<bool(const LotDialogRequest&, LotChoice&)>& InstalledLotDialog();

}  // namespace warehouse
