#pragma once
// The steps the journeys share, each as the user takes it: a master record entered, a document
// typed in the editor windows, "Stampa e Registra", the e-invoice created in its window.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "storage/archive_types.h"
#include "summaries/document_summary.h"
#include "support/modal_script.h"

class QSpinBox;
namespace documents {
class TFormTrasfD;
}

namespace core {
class MainWindowView;
}
namespace entry {
class TFormMfat3;
class TFormSysFat;
}  // namespace entry
namespace summaries {
class SummaryRibaPage;
class TFormRiepil;
}  // namespace summaries
namespace testing_support {
class RecordingMainWindowView;
class ScriptedUiPort;
}  // namespace testing_support

namespace journeys {

// A record entered in the master-record form with these predefined fields, saved.
void EnterRecord(storage::PArchivio archive, const QList<std::pair<int, QString>>& values);

// The journeys' client, "Edilizia Moretti S.p.A." of Bergamo (code 0012) with its VAT number and
// fiscal code, and the fields `more` (payment terms, bank, e-invoice data), entered and saved.
inline const QString kMorettiName = QStringLiteral("Edilizia Moretti S.p.A.");
void EnterMorettiClient(const QList<std::pair<int, QString>>& more = {});
// The journeys' article "TRP-18", "Trapano avvitatore 18V" at 129,90 (or the price given) and 22 %,
// 10 in stock, entered and saved.
void EnterDrillArticle(const QString& price = QStringLiteral("129,90"));
// The journeys' supplier, "Utensileria Lombarda S.r.l." of Brescia (code 0005) with its VAT number
// and fiscal code, and the fields `more` (payment terms), entered and saved.
void EnterLombardaSupplier(const QList<std::pair<int, QString>>& more = {});

// The step of "Nuovo" after the number: the party whose code the search window shows (when it
// opens), then "Dettaglio" of the header.
testing_support::ModalScript::Step ChoosePartyThenLines(const QString& clientCode);

struct TypedLine {
  QString code;
  QString quantity;
};
// "Parametri" of the kind from its command: what `act` does in the window (its "OK" or
// "Annulla" included); fails, with the boxes shown, when the window does not open.
void InKindParameters(testing_support::ScriptedUiPort& port, int kind,
                      const std::function<void(entry::TFormSysFat&)>& act);

// "Nuovo" of the kind from the main menu (a purchase kind by the editor's routine that "Nuovo"
// calls) with the windows the steps act on, the header and line editors and the search window
// installed as the program has them. How many steps acted.
std::size_t NewDocumentFromMenu(core::MainWindowView& view, int kind,
                                std::vector<testing_support::ModalScript::Step> steps);

// "Nuovo" of the kind from the main menu: the next number, the client (or supplier) whose code
// the search window shows, the header, the lines typed by article code and quantity, then the
// line editor's button `finish` ("Salva" unless named).
void TypeDocument(core::MainWindowView& view, int kind, const QString& clientCode, const QList<TypedLine>& lines,
                  const QString& finish = QStringLiteral("BitBtn_Salva"));

// "Modifica" of the kind from the main menu (a purchase kind by the editor's routine that "Modifica"
// calls) with the windows the steps act on, the header and line editors installed as the program
// has them. How many steps acted.
std::size_t ModifyDocumentFromMenu(core::MainWindowView& view, int kind,
                                   std::vector<testing_support::ModalScript::Step> steps);

// The number window of "Modifica": "Modifica" ticked, the document's number, confirmed.
testing_support::ModalScript::Step ChooseNumberToModify(int number);
// The line editor as "Modifica" opens it (through the header's "Dettaglio" when the header shows
// first): what `act` does there.
testing_support::ModalScript::Step InLineEditor(const std::function<void(entry::TFormMfat3&)>& act);

// The line editor's menu `menu` ("&File") opened with a click on the menu bar, then its item
// named `item` ("Salvasualtrotipo1") clicked once the windows the caller waits for can open.
void ClickLineEditorMenuItem(entry::TFormMfat3& lines, const QString& menu, const QString& item);

// "Modifica" of the kind from the main menu: the number window with the document's
// number, then in the line editor (through the header's "Dettaglio" when the header shows first)
// what `inEditor` does, then its "Salva".
void EditDocument(core::MainWindowView& view, int kind, int number,
                  const std::function<void(entry::TFormMfat3&)>& inEditor);
// The same with nothing changed: the document saved again as it is.
inline void ResaveDocument(core::MainWindowView& view, int kind, int number) {
  EditDocument(view, kind, number, [](entry::TFormMfat3&) {});
}

// The saved document of the year read back as the current one.
void OpenDocument(int kind, int number, int year = 2026);
// The same, false when it cannot be read.
bool ReadSavedDocument(int kind, int number, int year = 2026);

// A number typed over what the box holds, as the user does: a click, Ctrl+A, the digits, Tab.
void TypeNumberInto(QSpinBox& box, int value);

// A transfer command of the main menu ("Vendite_Doc2_InFatture") with its window installed as
// the main window installs it: what `act` does there. How many windows acted (1 when it opened).
std::size_t TransferFromMenu(core::MainWindowView& view, const QString& item,
                             const std::function<void(documents::TFormTrasfD&)>& act);

// What "Stampa e Registra" posts besides printing.
struct PostingTargets {
  bool warehouse = false;
  bool statement = false;
  bool deadlines = false;
  bool cashBook = false;
};
// The document printed through its kind's layout into the PDF file, and posted.
void PrintAndPost(int kind, int number, PostingTargets targets, const QString& pdf);

// The print window opened on the document as the user opens it, its posting boxes left as it ticks
// them itself: "Stampa" into the PDF file `pdf`, then "-> PDF", then "Chiudi". The ticks it showed.
struct PrintWindowRun {
  PostingTargets ticked;
  bool opened = false;
};
PrintWindowRun PrintAsTheWindowOpens(int kind, int number, const QString& pdf);

// The e-invoice window opened on the current document and "Crea XML" pressed; the file path.
QString CreateEInvoice();

// The print window opened on the document of the kind as the user opens it for its e-invoice,
// "Crea il documento in formato Elettronico", "Crea XML" in the FatturaPA window as it opens,
// then "Chiudi": how many times the FatturaPA window opened.
int CreateXmlFromPrintWindow(int kind, int number);

// The documents of the kind of the year, series A, in the summary's mode, gathered as its window
// opens.
summaries::DocumentSummaryState KindSummary(int kind, summaries::SummaryMode mode, int year = 2026);
// The same for the invoices.
inline summaries::DocumentSummaryState InvoiceSummary(summaries::SummaryMode mode) { return KindSummary(1, mode); }

// The invoices' collections summary with its "Ricevute Bancarie" page in front, rows 1 to `rows`
// of its list each chosen and added with "Aggiungi"; then what `act` does on the form and the page
// ("Crea Ricevute Bancarie", say).
void OnInvoicesRibaPage(int rows, const std::function<void(summaries::TFormRiepil&, summaries::SummaryRibaPage&)>& act);

// "Importa e Ripristina Archivi": "Ripristina tutti gli archivi" from the folder (and, when
// asked, "anche i \"Dati Sistema\"" from the same folder), "Sì" to the warning. Whether the
// program is to close, as the main window reads it. With `fromMenu`, chosen from the main menu
// on that window, which is then asked to close.
bool RestoreAllArchives(testing_support::ScriptedUiPort& port, const QString& folder, bool withSystemData = false,
                        testing_support::RecordingMainWindowView* fromMenu = nullptr);

// Every box shown since the last look, taken: their texts.
QStringList TakeBoxTexts(testing_support::ScriptedUiPort& port);
// A month's entries of a cash-book account as "amount code" texts.
QStringList CashBookCard(int account, int month = 12, int year = 2026);

}  // namespace journeys
