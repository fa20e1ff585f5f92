// The price list choice: the names of the choices, the parties' price-list table and what a
// confirmation of either page gives.
#include "masters/price_list_choice.h"

#include "core/custom_parameters.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/text_utils.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"

namespace masters {

namespace price_list_choice {

// Turns the user's confirmation on either page of an installed dialog into a price list choice,
// and keeps the editable names in the customisation parameters. ChoosePriceList runs the dialog
// and passes a confirmed answer to ApplyPriceListChoiceAnswer, which records the page used and
// converts either the table row's text or the checked button. A dialog has to be installed first:
// without one ChoosePriceList returns false.
PriceListChoiceDialog* gPriceListChoiceDialog = nullptr;
constexpr int kPriceListField = 21;

}  // namespace price_list_choice

using namespace price_list_choice;

QStringList PriceListNames() {
  QStringList names;
  for (const QString& name : core::Customisation().PriceListChoice) names << name;
  return names;
}

void SetPriceListNames(const QStringList& names) {
  // A list shorter than ten blanks the remaining names, because value(i) gives an empty string
  // past the end; entries after the tenth are ignored.
  for (int i = 0; i < 10; ++i) core::Customisation().PriceListChoice[i] = names.value(i);
}

QList<PriceListTableRow> LoadPriceListTable(bool clients) {
  storage::PArchivio archive = clients ? storage::ClientsArchive() : storage::SuppliersArchive();
  QList<PriceListTableRow> rows;
  if (archive == nullptr) return rows;
  const int field = storage::GetPredefinedFieldNumber(archive, kPriceListField);
  // Field numbers run from 1 to Arita, so the range is tested before DatiCampi is indexed.
  if (field < 1 || field > archive->Arita || core::IsBlank(archive->DatiCampi[std::size_t(field)].NFTAB)) return rows;
  bool opened = false;
  const QString path =
      core::BuildFilePath(core::WorkingFolders().ArchivesFolder, archive->DatiCampi[std::size_t(field)].NFTAB.trimmed(),
                          QStringLiteral("tab"));
  for (const core::ValueTableRow& row : core::ReadValueTableFile(path, false, opened))
    rows.append({row.value, row.comment});
  return rows;
}

int PriceListChoiceButton(int choice) {
  if (choice >= 1 && choice <= 10) return choice - 1;
  return choice == kPartyDiscountChoice ? 10 : -1;
}

// Undoes PriceListChoiceButton: choice 4 is button 3, and button 3 gives 4 again. Buttons 0 and -1
// both end as choice 1.
int PriceListChoiceOfButton(int checkedButton) {
  if (checkedButton >= 1 && checkedButton <= 9) return checkedButton + 1;
  return checkedButton == 10 ? kPartyDiscountChoice : 1;
}

int PriceListChoiceOfTableRow(const QString& numberText, int current) {
  if (core::IsBlank(numberText)) return current;
  bool error = false;
  const int n = core::TextToIntFlag(numberText.trimmed(), error);
  if (error) {
    core::ShowError(QStringLiteral("Valore numerico errato (") + numberText + QLatin1Char(')'));
    return current;
  }
  return n != 0 ? n : current;
}

void InstallPriceListChoiceDialog(PriceListChoiceDialog* dialog) { gPriceListChoiceDialog = dialog; }

int ApplyPriceListChoiceAnswer(const PriceListChoiceAnswer& answer, int choice) {
  core::Customisation().PriceListChoiceByTable = answer.tablePage;
  if (answer.tablePage)
    return answer.tableRowNumber >= 0 ? PriceListChoiceOfTableRow(answer.tableRowText, choice) : choice;
  // Names are stored from the list page only; a confirmation on the table page leaves them as they
  // were.
  SetPriceListNames(answer.names);
  return PriceListChoiceOfButton(answer.checkedButton);
}

bool ChoosePriceList(bool& reprice, int& choice, bool bandMode, bool clients) {
  // On entry reprice says whether to offer the check box, on return whether it was ticked. It is
  // cleared before the early returns, so a cancelled dialog never asks for repricing and leaves
  // choice unchanged.
  const bool offer = reprice;
  reprice = false;
  if (gPriceListChoiceDialog == nullptr) return false;
  const PriceListChoiceAnswer answer =
      gPriceListChoiceDialog->run({.choice = choice, .offerReprice = offer, .bandMode = bandMode, .clients = clients});
  if (!answer.confirmed) return false;
  choice = ApplyPriceListChoiceAnswer(answer, choice);
  reprice = offer && answer.reprice;
  return true;
}

}  // namespace masters
