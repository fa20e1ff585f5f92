// The row actions of the document summary.
#include "summaries/summary_row_actions.h"

#include <algorithm>
#include <optional>

#include "core/custom_parameters_state.h"
#include "core/file_dialogs.h"
#include "core/messages.h"
#include "core/routine_calls.h"
#include "core/system_data.h"
#include "core/value_tables.h"
#include "documents/committed_quantities.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_read.h"
#include "documents/document_series.h"
#include "documents/document_store.h"
#include "documents/document_texts.h"
#include "documents/document_transfer.h"
#include "documents/documents_maintenance.h"
#include "documents/documents_services.h"
#include "documents/partial_fulfilment.h"
#include "documents/transfer_dialog.h"
#include "documents/transfer_modes.h"
#include "summaries/summary_document_read.h"

namespace summaries {

// Points the shared current document at the row's one and reads its header there, so whatever was
// current before is replaced. A row without a document leaves that state untouched. True says that
// the row had a document; it carries no result of the read.
bool MakeRowDocumentCurrent(int kind, const SummaryDocumentRef& ref) {
  if (!RowHasDocument(ref)) return false;
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocKind = kind;
  d.CurrentDocYear = ref.year;
  documents::SetCurrentSeriesIndex(ref.series);
  d.CurrentDocNumber = ref.number;
  // The read takes no arguments, so kind, year, series and number must all be in the shared state
  // by now.
  documents::ReadCurrentDocumentHeader();
  return true;
}

// Sets or clears one of two header marks: TrasfIncass for transport documents and for "Confirmed",
// ScaricatoMag for the other kinds under "NotTransferred". True means the header really changed
// and was saved; a declined question, an unreadable document, a mark already as wanted and a
// failed save all give false.
bool ChangeDocumentMark(int kind, const SummaryDocumentRef& ref, MarkButton button, MarkInvert invert,
                        MarkAuto autoMode) {
  if (!RowHasDocument(ref)) return false;
  const bool transport = kind == 2 || kind == 6;
  const bool inverted = invert == MarkInvert::On;
  // Transport documents follow the transfer rule whichever button was pressed. With inversion off,
  // "Confirmed" on kind 2 clears TrasfIncass, while on kind 3 it sets it.
  const bool viaTransfer = button == MarkButton::NotTransferred || transport;
  // "No Trasf." and the transport documents set with "Inverti"; "Confermato" sets without it.
  const bool set = viaTransfer ? inverted : !inverted;
  // Asked before the document is read for changing, so a refusal touches nothing. "Confirmed" on a
  // kind other than transport goes ahead without a question.
  if (viaTransfer && autoMode == MarkAuto::Ask &&
      !core::AskYesNo(QStringLiteral("Imposto il documento come \"") +
                      (set ? QStringLiteral("Trasferito") : QStringLiteral("Non Trasferito")) + u'"'))
    return false;
  documents::DocumentReadResult read = ReadSeenRowDocumentToChange(kind, ref);
  if (!read) return false;
  documents::Rec_TestFatt2v& h = read.document->head();
  // Taken before the marks change: afterwards the header would answer for its new state, and the
  // article update at the end needs the earlier one.
  const bool wasOpen = documents::IsOpenOrder(h);
  bool changed = false;
  if (transport || button == MarkButton::Confirmed) {
    changed = h.TrasfIncass != set;
    h.TrasfIncass = set;
  } else if (set && h.ScaricatoMag == 0) {
    // Any value other than 0 counts as marked and is kept when the mark is set again. Clearing
    // loses it: a 2 becomes 0, and setting the mark once more gives 4.
    h.ScaricatoMag = 4;
    changed = true;
  } else if (!set && h.ScaricatoMag != 0) {
    h.ScaricatoMag = 0;
    changed = true;
  }
  // Everything below depends on a stored change, so neither the event log nor the articles'
  // quantities follow a mark that was already there or could not be saved.
  if (!changed || !documents::SaveReadDocumentHeader(read)) return false;
  if (button == MarkButton::NotTransferred)
    documents::LogDocumentEventOf(
        read.document->ref, read.document->head(),
        set ? QStringLiteral("Inserita la spunta a Trasferito") : QStringLiteral("Tolta la spunta da Trasferito"));
  // A fulfilled or transferred order no longer commits its goods, as when the editor saves it so.
  documents::FollowOrderMarksInArticles(*read.document, wasOpen);
  return true;
}

// Invoices and transport documents go to their own deletion windows, which also receive the
// updates-only choice. For the other kinds that choice does nothing, not even ask; a full deletion
// is confirmed first, with No as the default answer. The party name serves only in that question.
void DeleteRowDocument(int kind, const SummaryDocumentRef& ref, DeleteScope scope, const QString& partyName) {
  if (!RowHasDocument(ref)) return;
  const bool onlyUpdates = scope == DeleteScope::OnlyUpdates;
  if (kind == 1 || kind == 5) {
    documents::ShowDeleteInvoice(kind, onlyUpdates, true, ref.series, ref.year, ref.number);
  } else if (kind == 2 || kind == 6) {
    documents::ShowDeleteTransportDocument(kind, onlyUpdates, true, ref.series, ref.year, ref.number);
  } else if (!onlyUpdates && core::AskYesNo(QStringLiteral("Confermi la cancellazione del documento N.") +
                                                QString::number(ref.number) + QStringLiteral(" di ") + partyName,
                                            core::DefaultButton::No)) {
    // The menu's deletion: the documents tied by transfers named first, their marks taken back.
    documents::RunMaintenanceAction(
        {.mode = documents::MaintenanceMode::Delete,
         .range = documents::RangeChoice::Single,
         .documents = {.kind = kind, .series = ref.series, .year = ref.year, .first = ref.number, .last = ref.number}});
  }
}

// An empty text means the years match and there is nothing to warn about. A 2023 document handled
// in 2024 gives a sentence ending in 2024.
QString OtherYearWarning(int documentYear, int todayYear) {
  if (documentYear == todayYear) return {};
  return QStringLiteral("Il nuovo documento verrà creato nel contenitore dei documenti relativi all’anno ") +
         QString::number(todayYear);
}

// The year warning only informs, and the transfer goes on after it. The result is that of the
// transfer alone, whatever the order update does.
bool TransferRowDocument(int code, TransferOperation operation, const SummaryDocumentRef& ref, int targetSeries,
                         int todayYear) {
  if (!RowHasDocument(ref) || code < 0) return false;
  const QString warning = OtherYearWarning(ref.year, todayYear);
  if (!warning.isEmpty()) core::ShowWarning(warning);
  // The menu's own entry: both kinds asked as a change, the target's next free number.
  const bool made = documents::StartDocumentTransfer(documents::TransferModeFromNumber(code), int(operation),
                                                     ref.number, ref.year, targetSeries, ref.series);
  // Must directly follow the transfer, since it takes the generated numbers from the shared
  // transfer state rather than from arguments.
  if (made) UpdateOrderAfterPartialTransfer(code, operation, ref, targetSeries);
  return made;
}

// Runs the order's partial fulfilment after a partial transfer in an order delivery mode that
// generated something. True says the fulfilment was run, not how it ended.
bool UpdateOrderAfterPartialTransfer(int code, TransferOperation operation, const SummaryDocumentRef& ref,
                                     int targetSeries) {
  const documents::DocumentTransferState& run = documents::DocumentTransfer();
  // A first number of 0 means nothing was generated, and so does a last number below the first: 12
  // to 12 counts as one document, 12 to 11 as none.
  const bool movedLines = run.FirstGenerated > 0 && run.LastGenerated >= run.FirstGenerated;
  if (operation != TransferOperation::Partial ||
      !documents::IsOrderDeliveryMode(documents::TransferModeFromNumber(code)) || !movedLines)
    return false;
  // Both conditions are needed to skip the update: when delivered quantities are managed, the
  // customisation mode is not even looked at.
  if (!core::SystemData().ManageDeliveredQuantity && core::Customisation().OrderUpdateAfterTransferMode >= 2)
    return false;
  // Code 4 gives order kind 3 by invoice, code 3 the same kind not by invoice, code 11 kind 7 by
  // invoice. Every other code falls to kind 7, which relies on the delivery mode test above.
  const int orderKind = code == 3 || code == 4 ? 3 : 7;
  const bool byInvoice = code == 4 || code == 11;
  // The target series comes before the order's own. Both are plain integers, so swapping them
  // would compile unnoticed.
  documents::RunPartialFulfilment(true, orderKind, byInvoice, targetSeries, ref.series, run.FirstGenerated, ref.year,
                                  ref.number);
  return true;
}

// Each number is preceded by a space, so rows showing 12, blank and 15 give " 12 15". A document
// shown on several rows is repeated.
QString RowDocumentNumberList(const SummaryList& list) {
  const int column = list.columnOf(SummaryColumn::Number);
  QString numbers;
  // Covers a layout without the number column (-1) and keeps column 0, the row numbers, from being
  // taken for document numbers.
  if (column <= 0) return numbers;
  for (int row = 1; row < list.rows.size(); ++row) {
    const QString number = list.rows[row].value(column).trimmed();
    if (!number.isEmpty()) numbers += u' ' + number;
  }
  return numbers;
}

// Only builds the arguments. Post changes the purpose and still shows the window; mail and PEC
// keep the print purpose and change the action.
core::calls::RunDocumentPrintDialogArgs RowPrintOpeningOf(int kind, const SummaryDocumentRef& ref,
                                                          RowPrintCommand command, const SummaryList& list) {
  using core::PrintAction, core::PrintPurpose;
  const PrintPurpose purpose = command == RowPrintCommand::Post ? PrintPurpose::Post : PrintPurpose::Print;
  const PrintAction action = command == RowPrintCommand::Mail  ? PrintAction::MailAtOnce
                             : command == RowPrintCommand::Pec ? PrintAction::PecAtOnce
                                                               : PrintAction::Show;
  return {.kind = kind,
          .number = ref.number,
          .purpose = purpose,
          .action = action,
          .numberList = RowDocumentNumberList(list),
          .year = ref.year,
          .series = ref.series};
}

bool RunRowPrintCommand(int kind, const SummaryDocumentRef& ref, RowPrintCommand command, const SummaryList& list) {
  if (!RowHasDocument(ref)) return false;
  // The window opens on the row's kind, year and series: the editor's document stays as it is.
  core::calls::RunDocumentPrintDialog(RowPrintOpeningOf(kind, ref, command, list));
  return true;
}

bool OpenRowDocumentFolder(int kind, const SummaryDocumentRef& ref) {
  // The folder is named by the kind, the year, the series and the number: the document itself is not read;
  // the file every folder gets is the row's book's.
  if (!RowHasDocument(ref)) return false;
  // Two folder names are passed: one with the series letter and the kind's archive number, the
  // other without a series and with 2 for kinds from 5 up, 1 below.
  core::OpenDocumentFolder(documents::DocumentTypeCodeOf(kind),
                           core::DocumentFolderName(ref.year, QString(documents::SeriesLetterFromIndex(ref.series)),
                                                    documents::PartyArchiveNumberTextOf(kind).toInt(), ref.number),
                           documents::ReadDocumentParametersOf(kind, ref.series).DocPersonalFolderFile,
                           core::DocumentFolderName(ref.year, QString(), kind >= 5 ? 2 : 1, ref.number));
  return true;
}

// True only when the field's value differed and the header was saved, which is what lets
// SetAllPhasesConcluded count real changes.
bool SetRowWorkPhase(int kind, const SummaryDocumentRef& ref, WorkPhaseField field, int value) {
  if (!RowHasDocument(ref)) return false;
  documents::DocumentReadResult read = ReadSeenRowDocumentToChange(kind, ref);
  if (!read) return false;
  documents::Rec_TestFatt2v& h = read.document->head();
  bool changed = false;
  // Compares before overwriting. Callers convert the value to the field's own type first, so the
  // comparison is made on what would be stored.
  const auto assign = [&](auto& slot, auto v) {
    changed = slot != v;
    slot = v;
  };
  switch (field) {
    // Negative values become 0; converted directly, -1 would turn into 65535.
    case WorkPhaseField::Type: assign(h.TipoLavDoc, quint16(std::max(0, value))); break;
    case WorkPhaseField::Number: assign(h.NumFaseDoc, quint16(std::max(0, value))); break;
    case WorkPhaseField::Concluded: assign(h.FaseDocFineOk, value != 0); break;
  }
  return changed && documents::SaveReadDocumentHeader(read);
}

// Returns -1 when the row has no document or it cannot be read, which keeps that case apart from a
// stored type of 0.
int RowWorkPhaseType(int kind, const SummaryDocumentRef& ref) {
  if (!RowHasDocument(ref)) return -1;
  documents::DocumentReaders readers;
  const std::optional<documents::Document> document = ReadRowDocument(readers, kind, ref);
  return document ? document->head().TipoLavDoc : -1;
}

// The list holds one entry per row, so a document with three VAT rows is visited three times. Once
// the first visit has saved the mark, the others find it already set and add nothing to the count.
int SetAllPhasesConcluded(int kind, const SummaryList& list, bool done) {
  int changed = 0;
  for (const SummaryDocumentRef& ref : list.documents)
    if (SetRowWorkPhase(kind, ref, WorkPhaseField::Concluded, done ? 1 : 0)) ++changed;
  return changed;
}

QString LiquidationQuestion(bool done) {
  return QStringLiteral("Confermi ") + (done ? QStringLiteral("la") : QStringLiteral("l'annullamento della")) +
         QStringLiteral(" liquidazione della provvigione su tutti i documenti contenuti nel riepilogo");
}

// The count is of documents actually changed, so 0 also covers a list where all of them were
// already as asked.
QString LiquidationResult(bool done, int changed) {
  if (changed == 0)
    return QStringLiteral("Nessuna provvigione ") + (done ? QStringLiteral("liquidata") : QStringLiteral("annullata"));
  return QStringLiteral("Provvigione ") + (done ? QStringLiteral("liquidate") : QStringLiteral("annullate")) +
         QStringLiteral(" su: ") + QString::number(changed) + QStringLiteral(" doc.");
}

// Turns the text of a phase cell into a readable note. The two concluded marks give a fixed
// sentence, worded for commissions when the phase mode is 3; other cells are looked up in the
// phase tables.
QString PhaseNoteOf(int kind, const QString& phaseCell, int phaseMode) {
  const QString cell = phaseCell.trimmed();
  if (cell == QStringLiteral("Lq") || cell == QStringLiteral("Fx"))
    return phaseMode == 3 ? QStringLiteral("<<< Provvigione Liquidata >>>")
                          : QStringLiteral("<<< Fasi di lavorazione concluse >>>");
  // The cell is read as type, dash, phase: "2-5" gives type 2 and phase "5", while a plain "5"
  // gives type 0 and phase "5".
  const int dash = cell.indexOf(u'-');
  const int type = dash >= 0 ? cell.left(dash).toInt() : 0;
  const QString phase = dash >= 0 ? cell.mid(dash + 1) : cell;
  QStringList texts;
  // The table has to be loaded before the lookup. Blank comments are left out, so the joined note
  // has no stray separator.
  const auto comment = [&](int table, const QString& key) {
    core::LoadTableValueList(documents::WorkPhaseTableNameOf(kind, table));
    QString text;
    core::LookUpTableComment(QString(), key, QString(), text);
    if (!text.trimmed().isEmpty()) texts << text.trimmed();
  };
  // Table -1 is keyed by the type, and the type then selects the table of its phases: "2-5" looks
  // up "2" in table -1 and "5" in table 2. An empty cell looks up nothing and gives an empty note.
  if (type > 0) comment(-1, QString::number(type));
  if (phase.toInt() > 0 || !cell.isEmpty()) comment(type, phase);
  return texts.join(QStringLiteral(" - "));
}

}  // namespace summaries
