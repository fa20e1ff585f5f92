#pragma once
// The keys of the line editor's pages besides the line grid: Enter and Tab in the instalments'
// grid of "Scadenze" (a date shows its weekday, an amount its format, Enter goes right up to the
// amount and on to the next instalment's date), and the roundings of "Vari" taken into the totals
// as a rounding cell or the document rounding is left.
namespace entry {

class TFormMfat3;

void InstallLineEditorPageKeys(TFormMfat3& form);

}  // namespace entry
