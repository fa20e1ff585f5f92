// The document import from text files: the ".pid" parameters, one file into a document, and the
// split of a file of several documents.
#include "exchange/text_document_import.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include "core/access_rights.h"
#include "core/char_filters.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/number_format_parse.h"
#include "core/placeholder.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/wait_window.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_labels.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_parameters_state.h"
#include "documents/document_texts.h"
#include "documents/document_value.h"
#include "einvoice/einvoice_services.h"
#include "entry/line_editor_deadlines.h"
#include "entry/line_editor_grid.h"
#include "exchange/document_text_records.h"
#include "storage/field_access.h"

namespace exchange {
namespace {

// Turns a text file of typed records into one document, and cuts a file of several documents into
// part files. LoadedImportParameters prepares both jobs: defaults first, then the saved parameters
// over them when their file loads. ReadDocumentTextInto empties the document, sends each record by
// its type to the header or the lines, and looks up the party last, from the header fields just
// filled. It does not compare progressives, so a file of several documents has to go through
// SplitDocumentText first. The run's stopped flag ends the reading loop early.
const QString kVersionLine = QStringLiteral("VersPelmar_14.12_2020");
// Closes the general section and each of the two layout blocks. The reader jumps to this text, so
// writer and reader must share it.
const QString kEndMarker = QStringLiteral("##FineDatiParImp##");
const QString kCaption = QStringLiteral("Parametri per importare il documento da un file di testo o csv");
inline constexpr int kLayoutValueColumns = 6;  // the columns after column 0 of a layout grid
inline constexpr int kWaitLines = 3000;

// The order of these columns is the order of the cells in the saved file: moving one would put the
// values of files already saved into the wrong cells.
const LayoutColumn kStoredColumns[] = {LayoutColumn::Position, LayoutColumn::Length, LayoutColumn::Read,
                                       LayoutColumn::Initial, LayoutColumn::Value};

void WriteLayoutBlock(ImportParameterWriter& w, const FieldLayout& layout) {
  w.integer(int(layout.rows.size()));
  // The count written is 6 although each row stores 5 cells; the reader makes up for it by taking
  // columns - 1 values per row.
  w.integer(kLayoutValueColumns);
  for (int row = 0; row < layout.rows.size(); ++row)
    for (LayoutColumn c : kStoredColumns) w.text(layout.cell(row, c));
  // Blank filler before the end marker; the reader skips to the marker, so it does not depend on
  // how many there are.
  for (int i = 0; i < 30; ++i) w.marker(QString());
  w.marker(kEndMarker);
}

// Values past the grid's rows or columns are read and dropped, so a block of more columns than
// this grid's keeps its rows in step.
void ReadLayoutBlock(ImportParameterReader& r, FieldLayout& layout) {
  // Cleared first, so that a block with fewer rows than the grid leaves no default values in the
  // rows it does not reach. The number and name columns are not touched.
  for (int row = 0; row < layout.rows.size(); ++row)
    for (LayoutColumn c : kStoredColumns) layout.setCell(row, c, QString());
  const int rows = r.integer();
  const int columns = r.integer();
  // The atEnd test stops the loop when the file is shorter than its own row count says.
  for (int row = 0; row < rows && !r.atEnd(); ++row)
    for (int c = 0; c < columns - 1; ++c) {
      const QString value = r.text();
      if (row < layout.rows.size() && c < int(std::size(kStoredColumns))) layout.setCell(row, kStoredColumns[c], value);
    }
  r.skipPast(kEndMarker);
}

// The text at (position, length) of the record: a record type or a progressive.
QString ReadTextSpan(const DocumentImportParameters& p, const QString& record, int position, int length,
                     const LayoutRunState& run) {
  // Positions count from 1, so 0 or less means the span is not defined and reads as empty, as does
  // anything after the run was stopped.
  if (run.stopped || position <= 0 || length <= 0) return {};
  // In a fixed-width file the position is a character, in a delimited one a field number. With
  // position 2 and length 10, the first takes characters 2 to 11 and the second at most 10
  // characters of the second field.
  QString text = p.options.kind == kFixedWidthLayout
                     ? record.mid(position - 1, length)
                     : ExtractDelimitedField(record, position, p.options.delimiter(), p.options.qualifier).left(length);
  if (p.numericCleaning) text = core::KeepCharsInSet(text, QStringLiteral("+,-.0123456789"));
  return core::TrimControls(StripTextQualifiers(text, p.options));
}

QString Normalised(const QString& text) { return text.trimmed().toUpper(); }

// Walks the archive from its first element and returns the first match, ignoring case and outer
// spaces. A blank value matches nobody; otherwise it would pick the first party whose field is
// empty.
storage::PuntElem FirstPartyWith(storage::PArchivio archive, int predefined, const QString& value) {
  const QString v = Normalised(value);
  if (v.isEmpty()) return nullptr;
  for (storage::PuntElem e = archive->PE; e; e = e->Psucc)
    if (Normalised(storage::GetElementRawPredefinedField(archive, e, predefined)) == v) return e;
  return nullptr;
}

// A blank value in the file is no difference: a file that leaves out the VAT number does not make
// the party new.
bool DiffersFrom(storage::PArchivio archive, storage::PuntElem e, int predefined, const QString& value) {
  return !Normalised(value).isEmpty() &&
         Normalised(storage::GetElementPredefinedFieldValue(archive, e, predefined)) != Normalised(value);
}

// The document emptied before a file is read into it; the e-invoice working copy starts from
// its empty data, as the header records fill only part of it.
void EmptyDocument(documents::Document& document) {
  document.header = documents::NewDocumentHeader();
  document.lines.clear();
  document.head().sScadDoc.clear();
  einvoice::LoadDocumentEInvoiceData(document.head().sFattutaPa);
}

// The layouts that read back a file of ExportDocumentCsv, without the fields' names (not needed
// to read a file).
void SetDefaultLayoutValues(DocumentImportParameters& p) {
  // The positions and record types come from the member initialisers of the struct, so the
  // defaults are kept in one place. Data file, parameter file, kind and series are left as the
  // caller set them.
  const DocumentImportParameters defaults;
  p.options = TextLayoutOptions{};
  p.options.kind = kDelimitedLayout;
  p.options.delimiterIndex = 2;  // tabulazione
  p.options.qualifier = kNoQualifier;
  p.options.linesPerRecord = 1;
  p.typePosition = defaults.typePosition;
  p.typeLength = defaults.typeLength;
  p.progressivePosition = defaults.progressivePosition;
  p.progressiveLength = defaults.progressiveLength;
  p.headerType = defaults.headerType;
  p.detailType = defaults.detailType;
  p.preview = true;
  p.numericCleaning = false;
  // Needs options.kind already set, since the default positions are made for that kind of file.
  p.header = DefaultDocumentFieldLayout(kDocumentHeaderFields, p.options.kind);
  p.detail = DefaultDocumentFieldLayout(kDocumentDetailFields, p.options.kind);
}

// The parameters of the kind's series (the defaults when their file cannot be read), the data
// file given unless blank; the fields unnamed.
DocumentImportParameters LoadedImportParameters(int kind, int series, const QString& dataFile) {
  DocumentImportParameters p;
  SetDefaultLayoutValues(p);
  // Set before loading, because the path of the file to load is made from this name.
  p.parameterFile = documents::ImportParametersNameOf(kind, series);
  if (!LoadDocumentImportParameters(p)) SetDefaultLayoutValues(p);
  // After the load, so that the file given wins over the data file name saved with the parameters.
  if (!core::IsBlank(dataFile)) p.dataFile = dataFile;
  p.kind = kind;
  p.series = series;
  return p;
}

// The lines of the file as the split reads them: with "invio" one line per record.
QStringList SplitLines(const DocumentImportParameters& p, const QStringList& lines) {
  if (!p.options.invio()) return lines;
  const int group = qMax(1, p.options.linesPerRecord);
  QStringList joined;
  // Steps by whole groups: with 2 lines per record, lines "01" and "15" become one record "01",
  // tab, "15", tab. When the last group is short, value() gives empty text for the lines past the
  // end.
  for (qsizetype i = 0; i < lines.size(); i += group) {
    QString record;
    for (int k = 0; k < group; ++k) record += lines.value(i + k).trimmed() + QLatin1Char('\t');
    joined << record;
  }
  return joined;
}

}  // namespace

void NameDocumentLayoutFields(DocumentImportParameters& p) {
  const documents::DocumentParameters kindParameters = documents::ReadDocumentParametersOf(p.kind, p.series);
  // The expense labels are loaded for this kind before the captions are asked for below.
  documents::LoadExpenseLabelsOf(p.kind, kindParameters);
  for (int row = 0; row < p.header.rows.size(); ++row) {
    // Rows count from 0 and fields from 1: row 0 is field 1, for the number and for the caption
    // alike.
    p.header.setCell(row, LayoutColumn::Number, QString::number(row + 1));
    p.header.setCell(row, LayoutColumn::Name, HeaderFieldCaption(row + 1, kindParameters));
  }
  for (int row = 0; row < p.detail.rows.size(); ++row) {
    p.detail.setCell(row, LayoutColumn::Number, QString::number(row + 1));
    p.detail.setCell(row, LayoutColumn::Name, DetailFieldCaption(row + 1));
  }
}

void SetDefaultDocumentLayout(DocumentImportParameters& p) {
  SetDefaultLayoutValues(p);
  NameDocumentLayoutFields(p);
}

// Kind and series stay at their initial 1 and 0 here, so the field names are those of that kind.
DocumentImportParameters NewDocumentImportParameters() {
  DocumentImportParameters p;
  SetDefaultDocumentLayout(p);
  p.parameterFile = documents::GetImportParametersName();
  return p;
}

QString DocumentImportParameterPath(const QString& parameterFile) {
  const QFileInfo info(parameterFile);
  // A name without extension gets ".pid" added; otherwise only the last extension is replaced, so
  // "a.txt" becomes "a.pid" and "a.b.txt" becomes "a.b.pid".
  const QString name = info.completeSuffix().isEmpty()
                           ? parameterFile + QStringLiteral(".pid")
                           : parameterFile.left(parameterFile.size() - info.suffix().size()) + QStringLiteral("pid");
  return core::JoinPathUnlessQualified(core::WorkingFolders().ArchivesFolder, name);
}

// The values have no names in the file, only their order. Any change here needs the same change in
// ReadDocumentImportParameterLines, and shifts the values of files already saved.
QStringList DocumentImportParameterLines(const DocumentImportParameters& p) {
  ImportParameterWriter w;
  w.marker(kVersionLine);
  w.integer(p.options.kind);
  w.integer(p.options.delimiterIndex);
  w.integer(p.options.qualifier);
  // This slot and the false flag further down carry no parameter; the reader takes and drops both
  // to stay in step.
  w.real(0);
  w.integer(p.options.linesPerRecord);
  w.integer(p.progressivePosition);
  w.integer(p.progressiveLength);
  w.integer(p.typePosition);
  w.integer(p.typeLength);
  w.flag(false);
  w.flag(p.preview);
  w.flag(p.numericCleaning);
  w.text(p.dataFile);
  w.text(p.headerType);
  w.text(p.detailType);
  for (int i = 0; i < 30; ++i) w.marker(QString());
  w.marker(kEndMarker);
  WriteLayoutBlock(w, p.header);
  WriteLayoutBlock(w, p.detail);
  return w.lines();
}

void ReadDocumentImportParameterLines(DocumentImportParameters& p, const QStringList& lines) {
  ImportParameterReader r(lines);
  // The version line is taken without being compared, so a file with another version text is read
  // in the same way.
  r.text();
  p.options.kind = r.itemIndex(2);
  p.options.delimiterIndex = r.itemIndex(12);
  p.options.qualifier = r.itemIndex(4);
  r.real();
  // At least 1, since a record of no lines could not be read.
  p.options.linesPerRecord = qMax(1, r.integer());
  p.progressivePosition = r.integer();
  p.progressiveLength = r.integer();
  p.typePosition = r.integer();
  p.typeLength = r.integer();
  r.flag();
  p.preview = r.flag();
  p.numericCleaning = r.flag();
  p.dataFile = r.text();
  p.headerType = r.text();
  p.detailType = r.text();
  r.skipPast(kEndMarker);
  // The columns of both grids depend on the kind of file just read, so they are set before the
  // blocks fill the cells.
  p.header.columns = LayoutColumnsOf(LayoutForm::Documents, p.options.kind);
  p.detail.columns = p.header.columns;
  ReadLayoutBlock(r, p.header);
  ReadLayoutBlock(r, p.detail);
}

bool SaveDocumentImportParameters(const DocumentImportParameters& p) {
  return SaveImportParameterFile(DocumentImportParameterPath(p.parameterFile), DocumentImportParameterLines(p));
}

bool LoadDocumentImportParameters(DocumentImportParameters& p) {
  QStringList lines;
  // The lines are fetched into a local list first, so a failure returns before any parameter has
  // changed.
  if (!LoadImportParameterFile(DocumentImportParameterPath(p.parameterFile), lines)) return false;
  ReadDocumentImportParameterLines(p, lines);
  return true;
}

bool FindDocumentPartyOf(documents::Rec_TestFatt2v& h, storage::PArchivio archive) {
  if (archive == nullptr) return true;
  // A match by VAT number or fiscal code settles the party at once, and its name is not compared.
  // The fiscal code is tried only when the VAT number found nobody.
  storage::PuntElem e = FirstPartyWith(archive, 9, h.PartitaIva);
  if (e == nullptr) e = FirstPartyWith(archive, 10, h.CodiceFisc);
  if (e != nullptr) {
    h.NOMECLIFATT = e->CodiceInt;
    return false;
  }
  // The name is the weakest key, so a match by it is checked further. The party's code goes into
  // the header even when the result is true: same name but another VAT number gives both a code
  // and "new". With no match the code is left as it was.
  e = FirstPartyWith(archive, 1, h.DestFattNom1);
  if (e == nullptr) return true;
  h.NOMECLIFATT = e->CodiceInt;
  return DiffersFrom(archive, e, 9, h.PartitaIva) || DiffersFrom(archive, e, 10, h.CodiceFisc) ||
         DiffersFrom(archive, e, 1, h.DestFattNom1);
}

bool ReadDocumentTextInto(documents::Document& document, const documents::DocumentParameters& parameters,
                          const DocumentImportParameters& p, storage::PArchivio archive, bool& newParty) {
  // Leaves before the document is emptied, so a blank file name changes neither the document nor
  // newParty. A file that cannot be opened is found out only after the emptying.
  if (core::IsBlank(p.dataFile)) return false;
  EmptyDocument(document);
  // Header and line chain are taken only after EmptyDocument has replaced the one and cleared the
  // other.
  documents::Rec_TestFatt2v& h = document.head();
  const documents::LineChain documentLines = document.lines.chain();
  newParty = false;
  bool valueError = false;
  QStringList lines;
  if (!ReadImportDataLines(p.dataFile, QStringLiteral("LeggiInteroDocCsvUnit"), lines)) {
    core::ShowTranslatedErrorWithDetail(QStringLiteral("Nell'apertura del file "), p.dataFile);
    core::ReportNumericErrors(valueError, QStringLiteral("Leggi Documento in csv"));
    return false;
  }
  const bool wait = lines.size() > kWaitLines;
  if (wait) core::OpenWaitWindowTranslated(QStringLiteral("Importo i dati"), true);
  QStringList results{QStringLiteral("Inizio - ") + kCaption};
  LayoutRunState run;
  TextRecordReader reader(lines, p.options);
  QString record;
  int count = 0;
  while (!run.stopped && reader.next(record)) {
    ++count;
    // Both sources hold references, not copies: they see the current record and share one stopped
    // flag and one value error across the whole run.
    const DocumentFieldSource headerSource{record, p.header, p.options, run, valueError};
    const DocumentFieldSource detailSource{record, p.detail, p.options, run, valueError};
    ReadTextSpan(p, record, p.progressivePosition, p.progressiveLength, run);
    const QString type = ReadTextSpan(p, record, p.typePosition, p.typeLength, run);
    // Equal values for the two kinds make a record both.
    if (type == p.headerType) ApplyHeaderRecordTo(h, parameters, headerSource, p.numericCleaning);
    // Each detail record adds to the same chain, so the document's lines keep the order of the
    // file.
    if (type == p.detailType) AppendDetailRecordTo(documentLines, detailSource, p.numericCleaning);
    if (wait && count % 100 == 0)
      core::UpdateWaitProgress(QStringLiteral("Importo i dati"), reader.lineNumber(), int(lines.size()));
  }
  results << QStringLiteral("Fine - ") + kCaption;
  // Closed before the stopped test below, so an interrupted run does not leave the wait window
  // open.
  if (wait) core::HideWaitMessage();
  // "No" to the layout question stops the reading part-way through a record: the document is
  // not whole, so nothing of it is imported and the file stays to be read again.
  if (run.stopped) return false;
  // Only now are VAT number, fiscal code and name in the header, whichever record brought them.
  newParty = FindDocumentPartyOf(h, archive);
  core::WriteTextLines(core::InTempFolder(QStringLiteral("ImpDocCsv.tmp")), results);
  // Bad numbers are reported but do not fail the import: the result is still true.
  ReportDocumentValueErrors(valueError);
  core::AddModuleLog(1, kCaption, 62);
  documents::LogDocumentEventOf(document.ref, h, QStringLiteral("FormImpDcsv.Caption"),
                                parameters.DocAlphanumericNumber);
  return true;
}

QString DocumentPartFileName(int n) {
  return core::InTempFolder(QStringLiteral("DocCsv_") + QString::number(n) + QStringLiteral(".tmp"));
}

int SplitDocumentText(const DocumentImportParameters& p, const QString& fileName) {
  QStringList raw;
  // Without a progressive there is nothing to group the lines by.
  if (p.progressivePosition <= 0 || p.progressiveLength <= 0 || !QFileInfo(fileName).isFile() ||
      !core::ReadTextLines(fileName, raw))
    return 0;
  const QStringList lines = SplitLines(p, raw);
  // Each document's lines in file order, documents in the order of their first line.
  QList<QStringList> parts;
  QHash<QString, int> partOf;
  // Never stopped here, as splitting asks no questions; it only serves the signature of
  // ReadTextSpan.
  const LayoutRunState run;
  for (const QString& line : lines) {
    if (line.isEmpty()) continue;
    const QString progressive = ReadTextSpan(p, line, p.progressivePosition, p.progressiveLength, run);
    const QString type = ReadTextSpan(p, line, p.typePosition, p.typeLength, run);
    // Lines without a progressive or of another type, such as a line of column names, go into no
    // part.
    if (progressive.isEmpty() || (type != p.headerType && type != p.detailType)) continue;
    auto found = partOf.constFind(progressive);
    // A progressive not met before gets the next free index. Progressives 7, 9, 7 give indexes 0,
    // 1, 0: part 1 holds the first and third lines, part 2 the second.
    const int index = found != partOf.constEnd() ? *found : int(parts.size());
    if (index == parts.size()) {
      partOf.insert(progressive, index);
      parts << QStringList();
    }
    parts[index] << line;
  }
  for (int k = 0; k < parts.size(); ++k)
    if (!core::WriteTextLines(DocumentPartFileName(k + 1), parts.at(k))) {
      core::ShowTranslatedErrorWithDetail(QStringLiteral("Scrittura su "), DocumentPartFileName(k + 1));
      // Removes the parts already written, so that a result of 0 does not leave half a split
      // behind: if the third write fails, k is 2 and parts 1 and 2 go.
      for (int j = 1; j <= k; ++j) QFile::remove(DocumentPartFileName(j));
      return 0;
    }
  return int(parts.size());
}

std::function<void(DocumentImportParameters&)>& DocumentTextImportWindow() {
  // Returned by reference so that the form can assign it; it is empty until then, and the caller
  // tests it before calling.
  static std::function<void(DocumentImportParameters&)> window;  // installed once for the run
  return window;
}

int OpenDocumentTextImport(TextImportStep step, int kind, int series, const QString& fileName) {
  if (!core::CheckModuleAccess(1, true, true)) return 0;
  // For the parameters step the file name given is ignored, and the window shows the data file
  // saved with the parameters.
  DocumentImportParameters p =
      LoadedImportParameters(kind, series, step != TextImportStep::Parameters ? fileName : QString());
  NameDocumentLayoutFields(p);
  switch (step) {
    case TextImportStep::Split: return SplitDocumentText(p, p.dataFile);
    case TextImportStep::Parameters: break;
  }
  // The window edits this local copy, so its changes last only if it saves them itself.
  if (DocumentTextImportWindow())
    DocumentTextImportWindow()(p);
  else
    core::NotYetAvailable(QStringLiteral("ShowCsvImportParameters"));
  return 0;
}

bool ReadDocumentTextFileInto(documents::Document& document, const documents::DocumentParameters& parameters,
                              storage::PArchivio archive, bool& newParty, const QString& fileName) {
  if (!core::CheckModuleAccess(1, true, true)) return false;
  // The fields are left unnamed: reading goes by row number and needs no captions.
  const DocumentImportParameters p = LoadedImportParameters(document.ref.kind, document.ref.series, fileName);
  return ReadDocumentTextInto(document, parameters, p, archive, newParty);
}

int SplitDocumentImportFile(int kind, int series, const QString& fileName) {
  return OpenDocumentTextImport(TextImportStep::Split, kind, series, fileName);
}

}  // namespace exchange
