#pragma once
// The life-cycle record of an issued electronic document (".cdx" in the year folder "Anno_" +
// year of the e-invoice folder): the five phases (emission, signature, transmission,
// notifications, time validation), their dates and files, and the notifications received.
// The record is named after its document (kind, year, series, number, client, date, VAT number,
// tax code) and written whole on every save.
#include <QString>
#include <QStringList>
#include <vector>

#include "documents/document_value.h"

namespace documents {
struct DocumentParameters;
}  // namespace documents

namespace einvoice {

inline constexpr int kLifeCycleChannelCount = 8;
QString TransmissionChannelText(int index);  // 0 "Posta Elettronica Certificata (PEC)" .. 7 ""

struct NotificationRow {
  QString number;        // "N."
  QString date;          // "Data"
  QString kind;          // "Esito": the notification kind 0..11 as decimal text
  QString file;          // "File": bare name inside the year folder
  QString note;          // "Annotazioni"
  bool isBlank() const;  // nothing from "Data" to "Annotazioni"
};

struct LifeCycleRecord {
  bool phase1Done = false;
  QString phase1Number, phase1Date, phase1File;
  bool phase2Done = false;
  QString phase2File, phase2Date;
  bool phase3Done = false;
  QString phase3Date;
  int phase3Channel = 0;
  bool phase4Done = false;
  bool phase5Done = false;
  QString phase5File, phase5Date;
  std::vector<NotificationRow> rows;  // the grid's data rows, the numbered spare ones included
};

// The eight parts that name a record; parts 4 to 8 are taken from the current document.
struct LifeCycleKey {
  QString typeCode, year, seriesLetter, number, clientName, date, vatNumber, taxCode;
};
// The eight parts of a document given by where it is stored and its header (a document read as a
// value), numbered as its kind's own parameters say.
LifeCycleKey DocumentKeyOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h);
// The same with the numbering of the document's kind given (its parameters' alphanumeric numbers
// or not), not the editing session's.
LifeCycleKey DocumentKeyOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                           bool alphanumericNumbers);
QString CleanKeyPart(const QString& part);             // '-' to blank, name characters only, trimmed, "-" added
QString LifeCycleRecordName(const LifeCycleKey& key);  // the eight cleaned parts + ".cdx"

// The file's lines and back. Reading reports a wrong version tag and the first text of a
// numeric line that is no number; the grid gets N + 5 data rows (5 at least, 998 at most).
QStringList LifeCycleRecordLines(const LifeCycleRecord& record);
struct LifeCycleRecordRead {
  LifeCycleRecord record;
  bool wrongVersion = false;
  bool numericError = false;
};
LifeCycleRecordRead ParseLifeCycleRecord(const QStringList& lines);

// What the record's window shows besides the record.
struct LifeCycleState {
  LifeCycleRecord record;
  bool loaded = false;  // a load was attempted on a non-blank path
  bool saved = false;
  QString stateTextAtShowing;
  LifeCycleKey key;  // parts 4 to 8 as last set
  QString phase1Caption;
  QString phase1FileLabel = QStringLiteral("File prima della firma digitale");
  QString phase2Caption = QStringLiteral("Fase 2 - Firma digitale del documento");
  QString phase3Caption = QStringLiteral("Fase 3 - Trasmissione del documento al SdI (Sistema di Interscambio)");
  bool phase5Shown = true;
  QString folderFieldText;  // "Cartella attiva per l’archiviazione ..."
};
LifeCycleState& LifeCycle();

// The e-invoice folder's subfolder of the year given, made when missing.
void EnsureEInvoiceYearFolderOf(int year);
// Copies a file into the year folder under its own name; the copy's bare name.
QString CopyIntoYearFolder(const QString& path);
// The file dialog of a phase: the chosen file is copied into the year folder; its bare name
// (the current name, reduced to its file name, when cancelled).
struct ChosenCopy {
  QString name;
  bool chosen = false;
};
ChosenCopy ChooseAndCopyIntoYearFolder(const QString& title, const QString& currentName, const QString& startFolder,
                                       const QString& filter);
QString LifeCycleRecordPathOf(const documents::DocumentRef& ref);  // of the document given
void ClearLifeCycleRecord();
void LoadLifeCycleRecord(const QString& path);
bool SaveLifeCycleRecord(const QString& path);  // false when the file could not be written whole
// The record window's "Salva" that the disk refused, told to the user; false, the record not saved.
bool ReportRecordNotWritten(const QString& path);
// The record of a document given (a document read as a value) loaded and its emission data
// refreshed: its own, numbered as its kind's own parameters say.
void RefreshEmissionDataOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h);
QString PrepareLifeCycleRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h);
// The same with the numbering of the document's kind given.
void RefreshEmissionDataOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                           bool alphanumericNumbers);
QString PrepareLifeCycleRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                 bool alphanumericNumbers);

struct EmissionFlags {
  bool privateRecipient = false;  // "Fattura verso Privati B2B e B2C": no signature needed
  bool htmlViewerCopy = false;    // the viewable HTML copy was made beside the XML file
};
// The emission of the document given (where it is stored, its header, its kind's numbering).
void RecordEInvoiceEmissionOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                              bool alphanumericNumbers, const QString& xmlPath, const QString& documentTitle,
                              EmissionFlags flags);
void RecordImportedSalesEInvoiceOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                   bool alphanumericNumbers, const QString& xmlCopyPath, const QString& sourcePath);
// The files and phases of a document given (a document read as a value): the session is not
// read.
QString EmissionFilePathOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h, QString& recordPath);
void EmissionAndSignedFilePathsOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                  QString& emissionFile, QString& signedFile);
// The signed file's choice of the signature step and of the record window's phase 2: the files
// named after the emitted one first, starting in the e-invoice folder (the PDF folder for a paper
// document); the chosen file is copied into the year folder. Nothing is saved.
ChosenCopy ChooseSignedFileIntoYearFolder(bool electronic, const QString& phase1File, const QString& phase2File);
bool RecordEInvoiceSignatureOf(const QString& recordPath, const documents::Rec_TestFatt2v& h);
void RecordEInvoiceTransmissionOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h);
bool ChooseTimeValidationFile(const QString& startFolder);
// Phase 5 recorded in the record file; false when the record could not be written.
bool RecordTimeValidation(const QString& recordPath, const QString& fileName);

struct FileToPreserve {
  QString filePath, recordPath, phase1File;
  bool phase5Done = false;
  bool found = false;
};
// The file to preserve of a document given (a document read as a value) numbered as its kind's
// parameters say.
FileToPreserve FileToPreserveOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                bool alphanumericNumbers, bool signedOnly);
// Phases done "1-2-3" | phase 1 file | phase 2 file | of a document given (a document read as a
// value) numbered as its kind's parameters say.
QString LifeCycleSummaryOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                           bool alphanumericNumbers);
QString LifeCycleStateText(const LifeCycleRecord& record);  // the phases done, "1-2-3"
// The electronic-invoice files of a document given (a deleted one), numbered as its kind's
// parameters say.
void DeleteEInvoiceFilesOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h);
// The same with the document's kind's numbering given.
void DeleteEInvoiceFilesOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                           bool alphanumericNumbers);
// The document's PDF copies, named by its kind's parameters.
void DeleteDocumentPdfCopiesOf(const documents::Document& document, const documents::DocumentParameters& params);

}  // namespace einvoice
