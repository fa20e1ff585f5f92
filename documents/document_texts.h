#pragma once
// Texts made from the current document for lists, prints, logs and file names: the state
// letters and output flags, the reference to the document an order went into, the exchange
// outcome names, column titles by letter, the deadline texts, the descriptor of the operations
// log and the date texts. Keys in texts are in document_texts_keys.h, output file names in
// document_texts_output_names.h. Nothing here changes the document.
#include <QString>

namespace documents {

struct Rec_TestFatt2v;
struct DocumentRef;
struct DocumentParameters;

QString FormatDocumentStatusLetters(int state, const QString& text);
// The same for a document of the kind given.
QString DocumentStatusLettersOf(int kind, int state, const QString& text);
QString FormatTransferReference(bool useState, int state);
// The same of a header of the kind given (a document read as a value).
QString TransferReferenceOf(int kind, const Rec_TestFatt2v& h, bool useState, int state);
QString FormatDocumentSentFlags(int flags);
QString GetEInvoiceStatusName(int state);
QString GetReturnDocumentName();
QString GetVatAmountCaption(bool included);
bool IsSalesSideKind();  // kinds 1, 2, 3, 4, 30
QString TextBySide(const QString& salesText, const QString& purchaseText);
double ValueBySide(double a, double b);
QString GetPrintModuleName();
int GetDeadlineScheduleNumber(bool salesSide);
int DeadlineScheduleNumberOf(const DocumentParameters& params, bool salesSide);  // by the parameters given

// Column titles by letter A..T: first scheme for print layouts, second for retail parameters.
QString GetColumnTitleByLetter(QChar letter);
QString GetRetailColumnTitleByLetter(QChar letter);

// Deadline texts of sScadDoc.
QString FormatDocumentDeadlines(int maxLength);
// The same of a deadlines text given (sScadDoc of a header).
QString FormatDeadlinesText(const QString& deadlines, int maxLength);
QString FormatDocumentDeadlineDates(int maxLength);
QString FormatDeadlineDatesText(const QString& deadlines, int maxLength);  // of a deadlines text given
QString FormatDeadlinesForExport(const QString& text);

// " [" kind title " ND=" number ... "]" tag " {PN=" n "}".
QString FormatDocumentDescriptor();
// The same description of a document given by where it is stored and its header, numbered as its
// kind's own parameters say.
QString FormatDocumentDescriptorOf(const DocumentRef& ref, const Rec_TestFatt2v& h);
// The same with the numbering of the document's kind given.
QString FormatDocumentDescriptorOf(const DocumentRef& ref, const Rec_TestFatt2v& h, bool alphanumericNumbers);
// Documents' operation log (module 2, code 38): text + descriptor.
void LogDocumentEvent(const QString& text);
// The same line for a document given (a document read as a value), numbered as its kind's own
// parameters say.
void LogDocumentEventOf(const DocumentRef& ref, const Rec_TestFatt2v& h, const QString& text);
// A posting or transfer journal's event, naming the documents of its run (never the editor's):
// "text [Fatture Emesse 2026: N. 3]"; the text alone when the run names none.
void LogRunEvent(const QString& text, const QString& runDocuments);
void LogDocumentEventOf(const DocumentRef& ref, const Rec_TestFatt2v& h, const QString& text,
                        bool alphanumericNumbers);  // by the numbering of the document's kind given

QString DocumentDateText();
QString DeliveryDateText();
QString InternalNumberText();

}  // namespace documents
