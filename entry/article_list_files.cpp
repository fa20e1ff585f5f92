// Article list files of the line editor.
#include "entry/article_list_files.h"

#include <QFile>

#include "core/file_dialogs.h"
#include "core/folder_checks.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/tables_document.h"
#include "core/text_file.h"
#include "documents/current_document.h"
#include "documents/document_files.h"
#include "documents/document_index_search.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_numbers.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_system_links.h"
#include "documents/document_texts_output_names.h"
#include "documents/line_packing.h"
#include "entry/document_recipient.h"
#include "entry/header_editor.h"
#include "entry/line_editing_commands.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_setup.h"
#include "entry/line_grid_lines.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"

namespace entry {

// Saves the editor's rows as packed line records and brings them back, for a file the user picks,
// the predefined list and a party's own list. Saving turns the grid into the document's line list,
// packs each line and writes all the bytes in one go. Loading first takes the grid into the line
// list, appends the file's records to it and redraws the grid. The state returned here is shared
// by both steps of a save: SaveLinesToListFile clears LineTextCut and packing a too long line sets
// it. Creating or deleting a list ends by refreshing the commands that depend on the file.
ArticleListFilesState& ArticleListFiles() { return core::StateOf<ArticleListFilesState>(); }

namespace {

const QString kListFilter = QStringLiteral("Lista Articoli|*.Laa");
const QString kListExtension = QStringLiteral("Laa");

// A list record: the line record of the document files with its links and state zero.
QByteArray ListRecordOf(const documents::Rec_DettFatt2v& line) {
  documents::FileRec_DettFatt2v record;
  record.NREC_SUCC = 0;
  record.NumDoc = 0;
  record.Stato3 = 0;
  record.REC_F = line;
  // A bill kept with the document is marked for copying; otherwise the reference means nothing
  // in another document.
  const bool duplicateBoms = core::SystemData().BomDuplicateInDocuments;
  // With the option on, a reference of 57 is stored as -57, while one already negative stays as it
  // is, so saving a loaded list again does not undo the mark.
  if (!duplicateBoms)
    record.REC_F.nRecDbase = 0;
  else if (record.REC_F.nRecDbase > 0)
    record.REC_F.nRecDbase = -record.REC_F.nRecDbase;
  // Only raised here, never lowered, so one long line among many is enough to leave it set. The
  // line is still packed and written.
  if (!documents::PackedLineTextFits(line)) ArticleListFiles().LineTextCut = true;
  return documents::PackLineRecord(record);
}

// A single line counts as nothing when its description is blank, even if it has a code. Two or
// more lines are written whatever they hold.
bool NothingToWrite(const documents::ARTC* first) {
  return first == nullptr || (first->Pasucc == nullptr && first->REC.DSCR.trimmed().isEmpty());
}

// The records follow one another in list order with no header or separator, which is why appending
// is a plain joining of bytes.
QByteArray ListBytes(const documents::ARTC* first) {
  QByteArray bytes;
  for (const documents::ARTC* node = first; node; node = node->Pasucc) bytes += ListRecordOf(node->REC);
  return bytes;
}

void ReportOpenFailure(const QString& fileName) {
  core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile aprire il file "), fileName);
}
// The ending that says the previous file is unchanged appears only when there was one before the
// write.
void ReportWriteFailure(const QString& fileName, bool existed) {
  core::ShowTranslatedErrorParts(QStringLiteral("Errore di scrittura nel file "), fileName,
                                 existed ? QStringLiteral(": il file precedente resta invariato") : QString());
}

// A party code of zero or less gives an empty text, which PredefinedListFileName takes as no
// party.
QString PartyCodeText() {
  const int code = documents::DocHeader().NOMECLIFATT;
  return code > 0 ? QString::number(code) : QString();
}

// Part of both list names, so the lists are kept apart by document type and series.
QString TypeAndSeries() { return documents::GetDocumentTypeCode() + documents::GetCurrentSeriesLetter(); }

void SetControl(const QString& name, bool enabled, bool visible) {
  ControlState& c = LineEditorSetup().Controls[name];
  c.enabled = enabled;
  c.visible = visible;
}

// Looks only at row 1 when it is the last filled one; a grid filled beyond it counts as having
// lines even if row 1 is blank.
bool NoLinesInGrid() {
  const LineEditorGrid& grid = EditorLines();
  const int last = grid.lastFilledRow();
  return last <= 1 && grid.field(kFieldCode, 1).trimmed().isEmpty() &&
         grid.field(kFieldDescription, 1).trimmed().isEmpty();
}

void CreateList(const QString& fileName, const QString& question) {
  if (NoLinesInGrid()) {
    core::ShowTranslatedError(QStringLiteral("Non vi sono articoli nel dettaglio"));
    return;
  }
  // A list already there is replaced: Invio keeps it.
  if (!core::AskYesNo(question, QFile::exists(fileName) ? core::DefaultButton::No : core::DefaultButton::Si)) return;
  SaveLinesToListFile(fileName, false);
}

void DeleteList(const QString& fileName, const QString& question) {
  if (!core::AskYesNo(question, core::DefaultButton::No)) return;
  // A file that is already gone counts as deleted and gives no error.
  if (QFile::exists(fileName) && !QFile::remove(fileName))
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Impossibile cancellare il file "), fileName);
}

void LoadList(const QString& fileName) {
  // The rows are emptied first because LoadLinesFromListFile adds to what the grid holds; without
  // this the list would come after the old rows.
  ClearEditorRows(EditorLines());
  core::FileDialogs().ChosenFileName = fileName;
  LoadLinesFromListFile(fileName);
}

}  // namespace

ListFileWrite WriteArticleListFile(const QString& fileName, const documents::ARTC* first, bool append) {
  if (NothingToWrite(first)) return ListFileWrite::kNothingToWrite;
  // Taken before the write, since afterwards the file may exist in any case and the failure
  // message would be wrong.
  const bool existed = QFile::exists(fileName);
  // An append rewrites the whole list too: the old lines are only replaced by a whole new file.
  QByteArray bytes;
  // Only an append to an existing file needs the old bytes. If they cannot be read the write stops
  // here, as going on would replace the old list with the new lines alone.
  if (append && existed && !core::ReadFileBytes(fileName, bytes)) {
    ReportOpenFailure(fileName);
    return ListFileWrite::kOpenFailed;
  }
  // Two old records of 380 bytes and three new lines make a file of 1900 bytes.
  bytes += ListBytes(first);
  if (!core::WriteFileBytes(fileName, bytes)) {
    ReportWriteFailure(fileName, existed);
    return ListFileWrite::kWriteFailed;
  }
  return ListFileWrite::kWritten;
}

int ReadArticleListFile(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  const bool keepBoms = core::SystemData().BomDuplicateInDocuments;
  int count = 0;
  for (;;) {
    const QByteArray bytes = file.read(documents::kLineRecordSize);
    // The end of the file or an incomplete last record ends the loop: 800 bytes give two lines and
    // the remaining 40 are ignored.
    if (bytes.size() < documents::kLineRecordSize) break;
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC = documents::UnpackLineRecord(bytes).REC_F;
    // With the option off, a reference still present in the file is dropped on reading too. With
    // it on, the negative mark goes through to the new line.
    if (!keepBoms) node->REC.nRecDbase = 0;
    documents::AppendDocumentLine(node);
    ++count;
  }
  return count;
}

// With party 125 and the answer "A" the name starts "ArtcIniz_A_125", followed by type and series.
// Without the per-party option or a party it is "ArtcIniz" with type and series, one list for all.
QString PredefinedListFileName() {
  QString name = QStringLiteral("ArtcIniz");
  if (documents::DocParams().DocPresetArticlesPerParty && !PartyCodeText().isEmpty()) {
    name += QLatin1Char('_');
    // Filtered because the answer becomes part of a file name. An empty result leaves out its
    // underscore as well.
    const QString answer = core::KeepNameChars(documents::DocHeader().RISPOSTE3[6]);
    if (!answer.isEmpty()) name += answer + QLatin1Char('_');
    name += PartyCodeText();
  }
  return documents::DocumentsFolderPath() + name + TypeAndSeries() + QStringLiteral(".Dat");
}

// The extension is the party archive's number on three digits, 7 giving "007", so equal party
// codes in two archives do not share a list. Without a recipient archive it is "Dat".
QString PartyListFileName() {
  const QString extension =
      RecipientArchive() != nullptr
          ? QStringLiteral("%1").arg(documents::GetPartyArchiveNumberText().toInt(), 3, 10, QLatin1Char('0'))
          : QStringLiteral("Dat");
  return documents::DocumentsFolderPath() + QStringLiteral("Artc") + TypeAndSeries() + QLatin1Char('_') +
         PartyCodeText() + QLatin1Char('.') + extension;
}

QString GetPartyListPhrase() {
  return QStringLiteral(" del file relativo alla Lista Personalizzabile degli Articoli di \"") +
         documents::GetDocumentPartyName() + QLatin1Char('"');
}

bool SaveLinesToListFile(const QString& fileName, bool append) {
  // The writer reads the line list and not the grid, so the list is rebuilt from the rows first.
  BuildLinesFromGrid(true);
  // Cleared before packing so that the flag tells of this save alone.
  ArticleListFiles().LineTextCut = false;
  // False covers both a failed write and a list with nothing to write.
  return WriteArticleListFile(fileName, documents::Doc().CurrentDocLines, append) == ListFileWrite::kWritten;
}

bool LoadLinesFromListFile(const QString& fileName) {
  if (!QFile::exists(fileName)) return false;
  // Rows typed in the grid must reach the line list before the records are appended, because the
  // redraw below shows the line list and would lose them. A missing file has already returned
  // without touching anything.
  RebuildDocumentFromGrid();
  ReadArticleListFile(fileName);
  ShowDocumentLinesInGrid();
  MarkHeaderModified();
  return true;
}

void CopyLinesToArticleList(bool append) {
  core::FileNameRequest r;
  r.title = QStringLiteral("Salvare su...");
  r.filter = kListFilter;
  r.extension = kListExtension;
  r.folder = core::GetDocumentCopyFolder();
  r.proposedName = documents::BuildDocumentOutputFileName(0);
  r.save = true;
  r.confirmOverwrite = !append;  // the lines go after the list's own: nothing is replaced
  if (core::ChooseFileName(r)) SaveLinesToListFile(core::FileDialogs().ChosenFileName, append);
}

void PasteLinesFromArticleList() {
  if (core::ChooseFileToOpenFiltered(QStringLiteral("Incollare da..."), QString(), core::GetDocumentCopyFolder(),
                                     kListExtension, kListFilter))
    LoadLinesFromListFile(core::FileDialogs().ChosenFileName);
}

void LoadPredefinedList() {
  LoadList(PredefinedListFileName());
  // The lots its lines name ("[LOTTO]") are the ones of today's production.
  ExpandAllRowKeysAndLot(EditorLines());
}

void CreatePredefinedList() {
  CreateList(PredefinedListFileName(),
             QStringLiteral(
                 "Confermi la creazione con questi articoli del file relativo all’Elenco degli Articoli Predefiniti"));
  // Runs whatever the user answered, as the state of the commands is read from the disk.
  UpdatePredefinedListCommands();
}

void DeletePredefinedList() {
  DeleteList(PredefinedListFileName(),
             QStringLiteral("Confermi cancellazione del file relativo all’Elenco degli Articoli Predefiniti"));
  UpdatePredefinedListCommands();
}

void LoadPartyList() { LoadList(PartyListFileName()); }

void CreatePartyList() {
  CreateList(PartyListFileName(), QStringLiteral("Confermi la creazione con questi articoli") + GetPartyListPhrase());
  UpdatePartyListCommands();
}

void DeletePartyList() {
  DeleteList(PartyListFileName(), QStringLiteral("Confermi cancellazione") + GetPartyListPhrase());
  UpdatePartyListCommands();
}

// The two menu commands stay visible and are only disabled without a file, while the button
// disappears. Whatever changes the file, the party or the series has to be followed by this call,
// since the name depends on them.
void UpdatePredefinedListCommands() {
  const bool exists = QFile::exists(PredefinedListFileName());
  SetControl(QStringLiteral("CaricaArticoli1"), exists, true);
  SetControl(QStringLiteral("CancellaElenco1"), exists, true);
  SetControl(QStringLiteral("Button_CpIniz"), exists, exists);
  if (exists) LineEditorSetup().Controls[QStringLiteral("Button_SoloMag")].visible = false;
}

void UpdatePartyListCommands() {
  // With the warehouse journal off the commands are disabled even when the party has a list file.
  const bool exists = core::IsWarehouseJournalEnabled() && QFile::exists(PartyListFileName());
  SetControl(QStringLiteral("ImportaLista1"), exists, true);
  SetControl(QStringLiteral("CancellaLista1"), exists, true);
  SetControl(QStringLiteral("ToolButton_Importa"), exists, true);
}

void ImportPreviousDocumentLines() {
  const storage::PArchivio parties = RecipientArchive();
  QString element = parties != nullptr ? storage::GetElementNameSingular(parties) : QString();
  // Used when there is no recipient archive or it has no name for its elements, so that the
  // question still reads as a sentence.
  if (element.isEmpty()) element = QStringLiteral("Cliente");
  if (!core::AskYesNo(
          QStringLiteral("Confermi l’importazione del dettaglio dal precedente documento intestato allo stesso ") +
              element,
          core::DefaultButton::No))
    return;
  RebuildDocumentFromGrid();
  // When no lines are loaded the grid is not redrawn and the header is not marked modified by this
  // command.
  if (!documents::LoadPreviousDocumentLinesOfParty()) return;
  ShowDocumentLinesInGrid();
  MarkHeaderModified();
}

}  // namespace entry
