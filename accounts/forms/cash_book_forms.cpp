// The cash book's code and chooser windows installed behind their logic; each is made anew at
// each opening.
#include "accounts/forms/cash_book_forms.h"

#include "accounts/cash_book_windows.h"
#include "accounts/code_groups.h"
#include "accounts/forms/cash_book_card_form.h"
#include "accounts/forms/cash_book_chooser_forms.h"
#include "accounts/forms/code_group_form.h"
#include "accounts/forms/collection_kinds_form.h"
#include "accounts/forms/deadline_code_builder_form.h"
#include "accounts/forms/deadline_ledger_chooser_form.h"
#include "accounts/forms/deadline_list_form.h"
#include "accounts/forms/money_receipt_form.h"
#include "accounts/forms/movement_code_forms.h"
#include "accounts/forms/quick_modification_form.h"
#include "accounts/forms/standard_entries_form.h"
#include "accounts/forms/statement_form.h"
#include "core/forms/window_position_keeper.h"

namespace accounts {

// Fills the hooks through which the cash book's logic opens its dialogs: one lambda goes to
// InstallCodeGroupWindow, the others into the members of the object InstalledCashBookWindows()
// returns by reference. A lambda runs its form modally and takes what the caller needs out of it
// while the form still lives on the stack. What comes back after a cancel differs from hook to
// hook: some report the dialog's result, others read the form whichever way it was closed.
void InstallCashBookForms() {
  InstallCodeGroupWindow([](const CodeGroupRequest& request, CodeGroupTree& tree) {
    // The form edits the caller's tree by reference and a cancel undoes nothing there; the
    // answer's editing flag is true only when the window was accepted in edit mode.
    TFormGruppi form(request, tree);
    // Each kind of tree keeps its own size and place.
    const QString name =
        form.objectName() + (request.kind == GroupTreeKind::Searches ? QStringLiteral("Ric") : QString());
    const core::LoadedWindowPosition place =
        core::RestoreWindowPosition(form, name, core::WithoutPositionFile::KeepMadeSize);
    form.exec();
    // Kept after exec() has returned, when the user's last size and place are known, and under the
    // same name as the restore, so that search trees and code trees do not share a position.
    core::KeepWindowPosition(form, name, place);
    return form.answer();
  });
  CashBookWindows& w = InstalledCashBookWindows();
  w.codeTable = [] {
    TFormCodMov form;
    return form.exec() == QDialog::Accepted;
  };
  w.codeChooser = [](const CodeChooserRequest& request) {
    TFormScCod form(request);
    const core::LoadedWindowPosition place =
        core::RestoreWindowPosition(form, form.objectName(), core::WithoutPositionFile::KeepMadeSize);
    const bool chosen = form.exec() == QDialog::Accepted;
    core::KeepWindowPosition(form, form.objectName(), place);
    // There is no separate flag for a cancel: it comes back as an empty code.
    return chosen ? form.chosenCode() : QString();
  };
  w.quickModification = [](const QString& code) {
    TFormpModDaa form(code);
    form.exec();
    return form.resultCode();
  };
  w.accountChooser = [](const QString& caption, AccountChooserAnswer& answer) {
    TFormpScCont form(caption, answer);
    const bool confirmed = form.exec() == QDialog::Accepted;
    // The caller's answer is both the starting choice and the result. It is overwritten only after
    // a confirm, so a cancel leaves the starting values in it.
    if (confirmed) answer = form.answer();
    return confirmed;
  };
  w.cardChooser = [](const QString& caption, bool withAccount, CardChooserAnswer& answer) {
    TFormpScSche form(caption, withAccount, answer);
    const bool confirmed = form.exec() == QDialog::Accepted;
    if (confirmed) answer = form.answer();
    return confirmed;
  };
  w.supplierPostings = [](SupplierPostingsRequest& request) {
    TFormRegPnot form(request);
    const bool saved = form.exec() == QDialog::Accepted;
    // Unlike in the two choosers above, the rows go back into the request after a cancel too; only
    // the returned bool tells how the window was closed.
    request.postings = form.postings();
    return saved;
  };
  w.standardEntries = [](const StandardEntriesRequest& request) {
    TFormTabSch form(request);
    // A cancel returns the caller's proposal unchanged, so the result can be used without asking
    // how the window was closed.
    return form.exec() == QDialog::Accepted ? form.confirm() : request.proposal;
  };
  w.cashBookCard = [] {
    TFormpScheda form;
    form.exec();
    // The result of exec() is not used here: the form itself knows whether anything was saved.
    return form.saved();
  };
  w.deadlineCodeBuilder = [](const QString& initialText, bool allowTransfer) {
    TFormCreaCodScad form(initialText, allowTransfer);
    form.exec();
    return form.codeText();
  };
  w.deadlineLedgerChooser = [](const LedgerChooserRequest& request) {
    TFormScScad form(request);
    form.exec();
    return form.ran();
  };
  w.collectionKinds = [](const CollectionKindsRequest& request, const KindRows& rows) {
    TFormTabInP form(request, rows);
    form.exec();
    return form.answer();
  };
  w.moneyReceipt = [](const MoneyReceiptRequest& request) {
    TFormRicevuta form(request);
    form.exec();
  };
  w.statement = [](storage::PArchivio archive, storage::PuntElem party, bool editable, bool showDocumentButtons,
                   bool showPartyButton) {
    TFormEstCon form(archive, party, editable, nullptr, showDocumentButtons, showPartyButton);
    // Where the user left the window, as large as it was.
    const core::LoadedWindowPosition place = core::RestoreWindowPosition(form, form.objectName());
    form.exec();
    core::KeepWindowPosition(form, form.objectName(), place);
  };
  w.deadlineList = [](const QString& helpPage) {
    TFormScaden form(helpPage);
    // Where the user left the window, as large as it was.
    const core::LoadedWindowPosition place = core::RestoreWindowPosition(form, form.objectName());
    form.exec();
    core::KeepWindowPosition(form, form.objectName(), place);
    return form.saved();
  };
}

}  // namespace accounts
