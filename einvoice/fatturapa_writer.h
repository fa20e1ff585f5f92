#pragma once
// The writer of FatturaPA files: from a document value and the e-invoice data page it
// builds the frame of the file (declaration, root of the version, header, body, goods and
// services, payment, attachments), saves it whole in UTF-8 under the document's file name,
// validates it against the shipped schema and makes the closing checks. Every problem is an
// entry of the error list; a file that is not whole on disk is never reported as written.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/state.h"
#include "einvoice/xml_writer_context.h"

namespace documents {
struct ARTC;
struct Document;
struct DocumentParameters;
}  // namespace documents

namespace einvoice {

// The block writers the frame calls: the e-invoice services, replaceable (a test writes its own).
// The line writers record every detail line they write in the context's lineTotals, from which
// the frame checks that each line has its summary and computes the summaries' roundings.
struct FatturaPaBlockWriters {
  std::function<void(XmlWriterContext&)> header;
  std::function<void(XmlWriterContext&)> generalData;
  std::function<void(XmlWriterContext&, const documents::ARTC&, bool)> documentLine;
  std::function<void(XmlWriterContext&, const QString&, const QString&, const QString&, bool, double, double, double)>
      extraLine;
  std::function<void(XmlWriterContext&, double)> conaiExpenseLines;
  std::function<void(XmlWriterContext&, const QString&, double)> checkExpenseVat;
  std::function<void(XmlWriterContext&)> checkLinesWritten;
  std::function<void(XmlWriterContext&, double, double, double, double)> vatSummary;
  std::function<void(XmlWriterContext&)> paymentData;
  std::function<void(XmlWriterContext&)> attachments;
  FatturaPaBlockWriters();  // the services
};

// What a creation leaves for the form and its callers.
struct FatturaPaWriterState {
  FatturaPaBlockWriters Blocks;
  QString FormCaption;         // the form's caption, which names the document: the list's first line
  QStringList Memo1;           // the file's lines
  QStringList Memo_Err;        // the error list
  int errorCount = 0;          // errors of the last creation
  QString FilePath;            // where it was saved: the temporary folder when it has errors
  bool FileWritten = false;    // the file is whole on disk
  bool SchemaChecked = false;  // a shipped schema of its version was found and applied
  bool SchemaValid = false;    // it passed that schema
  bool ShowErrorPage = false;  // the error page should become the active one
};
FatturaPaWriterState& FatturaPaWriter();

// The file's lines and the entries met while writing them (the run's steps up to the saving), for
// the document given by its kind's parameters given: its header, and its lines as prepared for
// the file.
XmlWriterContext ComposeFatturaPaXml(const documents::Document& document, const documents::DocumentParameters& params,
                                     bool simplified);

// "Crea XML": writes the document's file: in the e-invoice folder when it has no error,
// otherwise in the temporary folder (for the user to look at, out of a sending's reach). False
// when the file could not be written (the message was shown; the old file, if any, is as it was).
// By the kind's parameters given; the data page's file fields are left to the caller.
bool WriteFatturaPaXmlOf(const documents::Document& document, const documents::DocumentParameters& params,
                         bool simplified);

// The bytes of a file's text: UTF-8 without a byte-order mark.
QByteArray FatturaPaFileBytes(const QString& text);
// The lines of a file's bytes, as the "Testo" page shows them: UTF-8 (or the encoding its byte-order
// mark names, the mark left out), without line ends.
QStringList FatturaPaFileLines(const QByteArray& bytes);

// True when the last creation wrote a file that may be sent: whole on disk, no error, and
// valid against its schema (a version with no shipped schema is not checked).
bool LastFatturaPaReadyToSend();

}  // namespace einvoice
