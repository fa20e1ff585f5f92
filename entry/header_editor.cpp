// The header editor's state, new header, texts, colour, editability and showing.
#include "entry/header_editor.h"

#include "core/date_text.h"
#include "core/messages.h"
#include "core/reference_date.h"
#include "core/system_data.h"
#include "core/ui_port.h"
#include "documents/current_document.h"
#include "documents/document_index_search.h"
#include "documents/document_kinds.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_store_numbers.h"
#include "documents/document_texts.h"
#include "entry/header_expense_captions.h"

namespace entry {

namespace {

// Not owned here. While it is null, ShowHeaderEditor behaves as if the window had been closed at
// once.
HeaderEditorWindow* g_headerWindow = nullptr;

constexpr int kCreditNoteGridColour = 16567778;
constexpr int kFreeEditing = 0;  // "Modifica dei Documenti trasferiti": "Libera"

// An empty text counts as not numeric, so BuildDocumentReference adds no series suffix to a
// missing number.
bool AllDigits(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text)
    if (!c.isDigit()) return false;
  return true;
}

}  // namespace

HeaderEditorState& HeaderEditor() { return core::StateOf<HeaderEditorState>(); }

void InstallHeaderEditorWindow(HeaderEditorWindow* window) { g_headerWindow = window; }

// The session's current document number must be set before the call, as the header takes its
// number from it. Without resetDates the header keeps the dates it already holds, which lets a new
// document follow the previous one's date.
void PrepareNewHeader(bool resetDates) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.NumDoc = documents::Doc().CurrentDocNumber;
  if (resetDates) {
    core::LoadReferenceDate();
    // The reference date is loaded just above and then read once into locals, so the header's four
    // dates all get the same day.
    const auto day = quint16(core::TodayDay()), month = quint16(core::TodayMonth()), year = quint16(core::TodayYear());
    h.DGG = h.IncG = day;
    h.DMM = h.IncM = month;
    h.DAA = h.IncA = year;
    h.RgG = h.CpG = quint8(day);
    h.RgM = h.CpM = quint8(month);
    h.RgA = h.CpA = year;
  }
  documents::InitDocumentNumber();
  // A new document starts as not printed, not unloaded and not collected; the editor's copies of
  // the printed and unloaded values are cleared with the header's, so the two agree.
  h.StampatoDoc3 = 0;
  h.TrasfIncass = false;
  h.ScaricatoMag = 0;
  h.TipoIncasso.clear();
  h.ImpIncasso = 0;
  HeaderEditor().HeaderPrintedValue = 0;
  HeaderEditor().HeaderUnloadedValue = 0;
}

// Works from the boxes as ticked in the editor, not from the header, so it has to be called again
// when one of them, or the unlock box, changes. With free editing nothing else is looked at.
void UpdateDocumentEditable(bool unloadedTicked, bool collectedTicked) {
  HeaderEditorState& e = HeaderEditor();
  if (documents::DocParams().DocTransferredEditMode == kFreeEditing) {
    e.DocumentEditable = true;
    return;
  }
  // The collected box locks only kinds 2 and 6; for the other kinds it has no effect on editing.
  const bool transferred = documents::IsCurrentDocumentKindIn({2, 6}) && collectedTicked;
  // A kind whose documents stay locked once transferred offers no unlocking.
  const bool unlocked = e.UnlockTicked && documents::DocParams().DocTransferredEditMode != kTransferredEditAlwaysLocked;
  // For kind 2 with the collected box ticked, ticking unlock makes the document editable, unless
  // the mode is the always locked one, where the unlock is ignored and it stays read-only.
  e.DocumentEditable = (!unloadedTicked && !transferred) || unlocked;
}

// A credit note takes its own colour whichever side it is on; the sales or purchase colour is
// looked at only for other documents.
void SetDocumentGridColour() {
  const core::SystemDataState& s = core::SystemData();
  HeaderEditor().DocumentGridColour = documents::DocHeader().NotaCreditoOk ? kCreditNoteGridColour
                                      : documents::IsSalesSideKind()       ? s.SalesGridColor
                                                                           : s.PurchaseGridColor;
}

// The series suffix goes only on a number made of digits alone: "12" gets it, while "12/A" is kept
// as it stands. BuildHeaderTitle reads the stored text without rebuilding it, so this must run
// first when number or date change.
void BuildDocumentReference() {
  QString number = documents::GetDocumentNumberText();
  if (AllDigits(number)) number += documents::GetSeriesSuffix();
  HeaderEditor().DocumentReferenceText = number + QStringLiteral(" del ") + documents::DocumentDateText();
}

QString BuildHeaderTitle() {
  const documents::Rec_TestFatt2v& h = documents::DocHeader();
  QString title = QStringLiteral("Dati testata ") + h.NomeDoc + QLatin1Char(' ') +
                  HeaderEditor().DocumentReferenceText + QStringLiteral(" di ") + documents::GetDocumentPartyName();
  // The destination is named only when it tells something: a blank one is left out, and so is "
  // Idem ", which trimmed and upper-cased equals "IDEM". Supplier orders don't show it at all.
  const QString destination = h.DestMercNom.trimmed();
  if (documents::HasGoodsDestination() && documents::Doc().CurrentDocKind != documents::kSupplierOrder &&
      !destination.isEmpty() && destination.toUpper() != QStringLiteral("IDEM"))
    title += QStringLiteral(" (Dest. ") + destination + QLatin1Char(')');
  if (HeaderEditor().DocumentModified) title += QStringLiteral(" [modific.]");
  HeaderEditor().HeaderTitleText = title;
  return title;
}

// The flag is set before the title is built, so the title already carries " [modific.]".
void MarkHeaderModified() {
  HeaderEditor().DocumentModified = true;
  BuildHeaderTitle();
}

// A date that doesn't exist, such as 31/02, is not a holiday. 25/04/2025, a Friday, is one through
// the list.
bool IsHolidayDate(int day, int month, int year) {
  const QDate date(year, month, day);
  if (!date.isValid()) return false;
  if (date.dayOfWeek() == Qt::Sunday) return true;
  // The list holds fixed days only, so it serves any year. Each entry must stay in the "dd/MM"
  // form with its zeros, since the date is looked up as text in that form.
  static const QString kHolidays = QStringLiteral("01/01 06/01 25/04 01/05 02/06 15/08 01/11 08/12 25/12 26/12");
  return kHolidays.contains(date.toString(QStringLiteral("dd/MM")));
}

// Returns the progressive number found, which may belong to the year before; only the message
// tells the year. With quiet set a duplicate is still reported, in milder words, and just the
// "none found" message is left out.
int CheckDuplicateDocument(bool quiet) {
  using namespace documents;
  const DocumentState& d = Doc();
  const Rec_TestFatt2v& h = DocHeader();
  const DuplicateHeaderTexts texts{.name1 = h.DestFattNom1,
                                   .name2 = h.DestFattNom2,
                                   .destName = h.DestMercNom,
                                   .destAddress = h.DestMercInd,
                                   .destTown = h.DestMercCit,
                                   .eInvoiceFileName = {},
                                   .numberText = GetDocumentNumberText(),
                                   .day = h.DGG,
                                   .month = h.DMM,
                                   .year = h.DAA};
  core::Ui().showWaitWindow(QStringLiteral("Controllo i documenti precedentemente inseriti"), false);
  // The files of the document's kind and series, of its year and, when the parameters ask, of the
  // year before; the session keeps its own year.
  const auto search = [&](int year) {
    return FindDuplicateDocumentIn({d.CurrentDocKind, year, GetCurrentSeriesIndex(), 0}, DocParams(), h.NOMECLIFATT,
                                   d.CurrentDocNumber, h.DGG, h.DMM, h.DAA, texts.numberText, false, texts);
  };
  const int year = d.CurrentDocYear;
  int found = search(year);
  QString where = found > 0 ? QString::number(found) : QString();
  const DocumentParameters& p = DocParams();
  // The year before is searched only when the current year gave nothing, the parameters ask for it
  // and the check key is 3, 4 or 5. Document 37 found there from 2025 is shown as "37/2024", while
  // 37 is returned.
  if (found <= 0 && p.DocDuplicateCheckPreviousYear && p.DocDuplicateCheckKey >= 3 && p.DocDuplicateCheckKey <= 5) {
    found = search(year - 1);
    if (found > 0) where = QString::number(found) + QLatin1Char('/') + QString::number(year - 1);
  }
  // Closed before any message, so the wait window doesn't stand over it.
  core::Ui().hideWaitWindow();
  if (found > 0)
    core::ShowWarning((quiet ? QStringLiteral("Documento simile presente con il N. progressivo ")
                             : QStringLiteral("Documento già inserito con il N. progressivo ")) +
                      where);
  else if (!quiet)
    core::ShowMessageText(QStringLiteral("Nessuna duplicazione del documento è stata trovata"));
  return found;
}

bool ActivateWithholding() {
  if (!core::AskYesNo(
          QStringLiteral("Confermi la gestione della Ritenuta d’acconto su questo e sui prossimi documenti")))
    return false;
  documents::EnableWithholdingParameters();
  // The answer is read back from the parameters after the enabling, so the caller gets the state
  // really in force.
  return documents::DocParams().DocManageWithholding;
}

// Each kind and series keeps its own window position: kind 2 with series letter "B" gives
// "FormMfat1_2B".
QString HeaderWindowPositionName() {
  return QStringLiteral("FormMfat1_") + QString::number(documents::Doc().CurrentDocKind) +
         documents::GetCurrentSeriesLetter();
}

// The header's number goes to the session first, the reverse of PrepareNewHeader, so the default
// is worked out for the document in the header.
QString AssignDefaultHeaderNumber() {
  documents::Doc().CurrentDocNumber = documents::DocHeader().NumDoc;
  documents::AssignDefaultDocumentNumber();
  return documents::GetDocumentNumberText();
}

// A kind outside 1 to 6 opens the supplier order page.
QString HeaderHelpPage(int kind) {
  switch (kind) {
    case 1: return QStringLiteral("vendite\\test1_fatture.html");
    case 2: return QStringLiteral("vendite\\test1_ddt.html");
    case 3: return QStringLiteral("vendite\\test1_ordini.html");
    case 4: return QStringLiteral("vendite\\test1_preventivi.html");
    case 5: return QStringLiteral("acquisti\\test1_fat_ac.html");
    case 6: return QStringLiteral("acquisti\\test1_ddt_ac.html");
    default: return QStringLiteral("acquisti\\test1_ord_forn.html");
  }
}

// The exit code is added to mode, not stored in it: a mode of 10 and an exit code of 2 give 12, so
// the caller must set mode beforehand.
void ShowHeaderEditor(int& mode) {
  HeaderEditorState& e = HeaderEditor();
  // Done before the window runs, so a title built while it is open shows the current number and
  // date.
  BuildDocumentReference();
  // Cleared at each opening, so a choice made the last time doesn't carry over.
  e.SaveAndContinue = false;
  e.HeaderExitCode = g_headerWindow ? g_headerWindow->run() : kHeaderClose;
  // Runs whatever the exit code, so changed expense captions are saved even when the window is
  // just closed.
  SaveChangedExpenseCaptions();
  mode += e.HeaderExitCode;
}

}  // namespace entry
