#pragma once
// The attachments of the e-invoice data page: block 2.5 of the file (each file embedded in
// Base64 from the year folder), and the choice, export and view of an attachment.
#include <QByteArray>
#include <QString>

#include "core/state.h"
#include "einvoice/xml_writer_context.h"

namespace einvoice {

enum AttachmentColumn { kAttName = 0, kAttAlgorithm, kAttFormat, kAttDescription, kAttFile };

// The content of the n-th Attachment element (from 1) of the document's file in the year
// folder, lines joined; empty when the file or the element is missing.
QString ReadAttachmentFromXml(int n);
// The name an exported or viewed attachment gets: its name, with "." + its format when it has
// no extension.
QString AttachmentProposedName(int row);

// A file's name as an attachment's name: at most 59 characters, the extension kept.
QString ShortenedAttachmentName(const QString& fileName);

// "Carica Allegato": the chosen file copied into the year folder as the file name + "_" + its
// name; a new row also takes its name (at most 59 characters, extension kept) and format.
void SelectAttachment(int row);
// "Esporta Allegato": the row's content decoded into a file the user chooses.
void ExportAttachment(int row);
// "Visualizza allegato": the row's content in the temporary folder under a safe name, opened
// with its program unless it is a program itself.
void ViewAttachment(int row);

struct AttachmentPageState {
  QString LastExportedFile;  // where the next export starts
};
AttachmentPageState& AttachmentPage();

// Block 2.5 of the file, which the writer's frame calls with the creation's context.
void WriteAttachments(XmlWriterContext& ctx);

}  // namespace einvoice
