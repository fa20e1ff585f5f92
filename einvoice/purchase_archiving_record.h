#pragma once
// The archiving record of a received (purchase) electronic document: when and under which
// protocol it was registered, which file holds it and its time validation. A text file in the
// year folder beside the life-cycle records, named by the same key rule with the purchase
// document's kind, so received and issued documents never share a record.
#include <QString>
#include <QStringList>

#include "documents/document_value.h"

namespace einvoice {

struct PurchaseArchivingRecord {
  bool phase1Done = false;
  QString protocol, number, date, supplier;
  bool phase2Done = false;
  QString phase2File;
  bool xmlOrP7m = true;  // "file XML/P7M"
  bool phase3Done = false;
  QString phase3File, phase3Date;
};

QStringList PurchaseArchivingRecordLines(const PurchaseArchivingRecord& record);
struct PurchaseArchivingRecordRead {
  PurchaseArchivingRecord record;
  bool wrongVersion = false;
};
PurchaseArchivingRecordRead ParsePurchaseArchivingRecord(const QStringList& lines);

struct PurchaseArchivingState {
  PurchaseArchivingRecord record;
  bool loaded = false;
  bool saved = false;
  bool phase3Shown = true;
  QString stateTextAtShowing;
  QString transferDate, transferFile;  // phase 3 copy and paste, apart from the issued documents'
  documents::Rec_TestFatt2v header;    // the header of the document whose record is shown
  bool alphanumericNumbers = false;    // and how its kind numbers it
  QString recordPath;                  // where the shown record is saved
};
PurchaseArchivingState& PurchaseArchiving();

void ClearPurchaseArchivingRecord();
void LoadPurchaseArchivingRecord(const QString& path);
bool SavePurchaseArchivingRecord(const QString& path);  // false when not written whole
// The record of a document given (a document read as a value) loaded, numbered as its kind's own
// parameters say; its path.
QString PreparePurchaseArchivingRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h);
// The same with the numbering of the document's kind given.
QString PreparePurchaseArchivingRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                         bool alphanumericNumbers);
void RecordImportedPurchaseEInvoiceOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                      bool alphanumericNumbers, const QString& xmlCopyPath, const QString& sourcePath);
QString PurchaseArchivingStateText(const PurchaseArchivingRecord& record);
// Phases done "1-2" | | phase 2 file | of a document given (a document read as a value) numbered as
// its kind's parameters say.
QString PurchaseArchivingSummaryOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                   bool alphanumericNumbers);

struct PurchaseFileToPreserve {
  QString filePath, recordPath, emptied;
  bool phase3Done = false;
  bool found = false;
};
// The file to preserve of a document given (a document read as a value) numbered as its kind's
// parameters say.
PurchaseFileToPreserve PurchaseFileToPreserveOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h,
                                                bool alphanumericNumbers);
bool ChoosePurchaseTimeValidationFile(const QString& startFolder);
bool ChoosePurchaseReceivedFile(const QString& startFolder);  // phase 2 select
// False when the record could not be written.
bool RecordPurchaseTimeValidation(const QString& recordPath, const QString& fileName);

// The window (TFormAcqXml), installed by the forms library.
class PurchaseArchivingWindowOpener {
 public:
  virtual ~PurchaseArchivingWindowOpener() = default;
  virtual void exec() = 0;
};
void SetPurchaseArchivingWindowOpener(PurchaseArchivingWindowOpener* opener);
// The window on the record of a document given (a document read as a value); true when saved.
bool ShowPurchaseArchivingRecordOf(const documents::DocumentRef& ref, const documents::Rec_TestFatt2v& h);
// The registration data of the shown document taken again into its record.
void RefreshShownPurchaseRegistrationData();
// The window's save: the shown record written to its file, a refusal told; true when written.
bool SavePurchaseArchivingWindowRecord();
bool PurchaseArchivingUnchanged();

}  // namespace einvoice
