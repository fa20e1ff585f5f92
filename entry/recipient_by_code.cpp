// The recipient chosen by its code.
#include "entry/recipient_by_code.h"

#include "core/number_format_parse.h"
#include "storage/element_list.h"
#include "storage/predefined_field_numbers.h"

namespace entry {

namespace {

// Lets the user pick a party by its code. The installed window collects the answer, and
// ApplyRecipientCode makes the matching element the archive's current one, where the caller finds
// it. With no window installed the choice returns false.
RecipientByCodeWindow* g_codeWindow = nullptr;

}  // namespace

void InstallRecipientByCodeWindow(RecipientByCodeWindow* window) { g_codeWindow = window; }

bool ApplyRecipientCode(storage::PArchivio archive, const RecipientByCodeAnswer& answer, bool& duplicatePrevious) {
  const int code = core::TextToIntOrWarn(answer.code);
  duplicatePrevious = answer.duplicatePrevious;
  // A code of 0 or less clears the current element, so an earlier one is not returned.
  if (code > 0)
    storage::LocateElementByNumber(archive, code, storage::kPartyCode);
  else
    archive->PElemtr = nullptr;
  return archive->PElemtr != nullptr;
}

bool ChooseClientByCode(storage::PArchivio archive, bool& duplicatePrevious) {
  if (!archive || !g_codeWindow) return false;
  RecipientByCodeAnswer answer;
  if (!g_codeWindow->run(answer)) return false;
  return ApplyRecipientCode(archive, answer, duplicatePrevious);
}

}  // namespace entry
