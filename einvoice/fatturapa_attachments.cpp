// Allegati (block 2.5) and the attachments table of the e-invoice data page.
#include "einvoice/fatturapa_attachments.h"

#include <QFile>
#include <QFileInfo>

#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "einvoice/attachment_files.h"
#include "einvoice/einvoice_data.h"
#include "einvoice/einvoice_file_name.h"
#include "einvoice/fatturapa_form_subject.h"
#include "einvoice/life_cycle_record.h"
#include "einvoice/xml_element_writing.h"

namespace einvoice {

AttachmentPageState& AttachmentPage() { return core::StateOf<AttachmentPageState>(); }

namespace fatturapa_attachments {

// This limit counts Base64 characters, not file bytes. Base64 spends 4 characters on 3 bytes, so
// 30408704 characters hold a file of 22806528 bytes.
constexpr int kMaxAttachmentText = 30408704;
// One below the 60 that WriteAttachments passes for NomeAttachment.
constexpr int kMaxProposedName = 59;

const EInvoiceTable& AttachmentGrid() { return EInvoicePage().Data.StringGrid_25; }

// The bytes of an attachment kept in the year folder; empty when the name is blank or the file missing.
QByteArray AttachmentBytes(const QString& storedName) {
  // Only the file name is kept, so a cell holding a whole path is still looked up in the year
  // folder.
  const QString name = core::FileNameOfPath(storedName.trimmed());
  if (name.isEmpty()) return {};
  QByteArray bytes;
  const QString path = core::WorkingFolders().EInvoiceYearFolder.file(name);
  if (!QFileInfo::exists(path) || !core::ReadFileBytes(path, bytes)) return {};
  return bytes;
}

// The content comes from the invoice file, not from the year folder's copy, so a row added after
// the file was made has nothing to show. Rows count from 0 and elements from 1, hence row + 1;
// fromBase64 skips blanks left by joined lines.
QByteArray RowContent(int row) { return QByteArray::fromBase64(ReadAttachmentFromXml(row + 1).toLatin1()); }

}  // namespace fatturapa_attachments

using namespace fatturapa_attachments;

void WriteAttachments(XmlWriterContext& ctx) {
  const EInvoiceData& d = EInvoicePage().Data;
  if (!d.CheckBox_25) return;
  const EInvoiceTable& g = AttachmentGrid();
  // The first row with a blank name ends the list, even when named rows follow it. The written
  // elements therefore match the table's rows without gaps, which RowContent needs to find row 2
  // as the third element.
  for (int row = 0; row < g.rows.size() && !g.cell(row, kAttName).trimmed().isEmpty(); ++row) {
    OpenXmlBlock(ctx, 4, QStringLiteral("<Allegati>"), QStringLiteral("2.5"));
    WriteMandatoryElement(ctx, 6, QStringLiteral("NomeAttachment"), g.cell(row, kAttName), 60, 1);
    WriteOptionalElement(ctx, 6, QStringLiteral("AlgoritmoCompressione"), g.cell(row, kAttAlgorithm), 10, 1);
    WriteOptionalElement(ctx, 6, QStringLiteral("FormatoAttachment"), g.cell(row, kAttFormat), 10, 1);
    WriteOptionalElement(ctx, 6, QStringLiteral("DescrizioneAttachment"), g.cell(row, kAttDescription), 100, 1);
    // The bytes are read and encoded only now, so the stored copy must still be in the year folder
    // when the invoice file is created; if it is missing, the text passed here is empty.
    WriteMandatoryElement(ctx, 6, QStringLiteral("Attachment"),
                          QString::fromLatin1(AttachmentBytes(g.cell(row, kAttFile)).toBase64()), kMaxAttachmentText,
                          1);
    AddXmlLine(ctx, 4, QStringLiteral("</Allegati>"));
  }
}

QString ReadAttachmentFromXml(int n) {
  // The file as created, else its archived copy in the year folder.
  QString path;
  FindEInvoiceFile(path);
  QStringList lines;
  if (!QFileInfo::exists(path) || !core::ReadTextLines(path, lines)) return {};
  // With its leading "<" this tag does not match inside "<NomeAttachment>" or
  // "<FormatoAttachment>", so only the content elements are counted.
  const QString open = QStringLiteral("<Attachment>");
  const QString close = QStringLiteral("</Attachment>");
  int found = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const qsizetype start = lines[i].indexOf(open);
    // For n = 2 the first line with the tag raises found to 1 and is passed over; the second
    // raises it to 2 and is read. Lines without the tag leave the count alone.
    if (start < 0 || ++found < n) continue;
    QString content;
    QString rest = lines[i].mid(start + open.size());
    // The content may run over several lines. The first pass takes what follows the tag; the body
    // then advances j before the loop header loads the next line. If the closing tag never comes,
    // the text gathered up to the end of the file is returned.
    for (qsizetype j = i;; rest = lines[j]) {
      const qsizetype end = rest.indexOf(close);
      if (end >= 0) return content + rest.left(end);
      content += rest.trimmed();
      if (++j >= lines.size()) return content;
    }
  }
  return {};
}

QString AttachmentProposedName(int row) {
  const QString name = AttachmentGrid().cell(row, kAttName).trimmed();
  const QString format = AttachmentGrid().cell(row, kAttFormat).trimmed();
  // "scan" with format "PDF" becomes "scan.PDF", while "scan.pdf" stays as it is.
  return QFileInfo(name).suffix().isEmpty() && !format.isEmpty() ? name + QLatin1Char('.') + format : name;
}

void SelectAttachment(int row) {
  EInvoiceTable& g = EInvoicePage().Data.StringGrid_25;
  // A row outside the table, such as -1, is ignored before the dialog opens.
  if (row < 0 || row >= g.rows.size()) return;
  if (!core::ChooseFileToOpenFiltered(QStringLiteral("File da allegare"), g.cell(row, kAttFile),
                                      core::WorkingFolders().EInvoiceFolder.path(), QString(),
                                      QStringLiteral("Tutti|*")))
    return;
  const QString chosen = core::FileDialogs().ChosenFileName;
  // The year folder has to exist before the copy below can be written into it.
  EnsureEInvoiceYearFolderOf(FormFatturaPaSubject().ref.year);
  // The invoice's file name in front keeps equally named files chosen for different invoices apart
  // in the shared year folder.
  const QString stored = GetEInvoiceFileName(true) + QLatin1Char('_') + core::FileNameOfPath(chosen);
  if (!core::CopyWholeFile(chosen, core::WorkingFolders().EInvoiceYearFolder.file(stored))) {
    core::ShowError(QStringLiteral("Impossibile copiare il file ") + chosen);
    return;
  }
  // The row changes only after the copy succeeded, so a failed copy leaves the former attachment
  // in place.
  g.rows[row][kAttFile] = stored;
  // A name or format already entered is kept; replacing the file of such a row changes only the
  // stored file.
  if (!g.cell(row, kAttName).trimmed().isEmpty() || !g.cell(row, kAttFormat).trimmed().isEmpty()) return;
  g.rows[row][kAttName] = ShortenedAttachmentName(core::FileNameOfPath(chosen));
  g.rows[row][kAttFormat] = QFileInfo(core::FileNameOfPath(chosen)).suffix().toUpper();
}

QString ShortenedAttachmentName(const QString& fileName) {
  const QFileInfo info(fileName);
  const QString extension = info.suffix();
  const QString base = info.completeBaseName();
  // Room for the base after the extension and its dot: for "pdf" 59 - 3 - 1 = 55, so a base of 70
  // characters is cut to 55 and the whole name has 59.
  const int room = kMaxProposedName - int(extension.size()) - (extension.isEmpty() ? 0 : 1);
  return extension.isEmpty() ? base.left(kMaxProposedName) : base.left(room) + QLatin1Char('.') + extension;
}

void ExportAttachment(int row) {
  const QString name = AttachmentProposedName(row);
  if (name.isEmpty()) return;
  AttachmentPageState& page = AttachmentPage();
  // The dialog starts in the folder of the last successful export, or in the exchange folder when
  // there has been none.
  const QString folder = page.LastExportedFile.isEmpty() ? core::WorkingFolders().ExchangeFolder.path()
                                                         : core::FolderOfPath(page.LastExportedFile);
  const QString target =
      core::Ui().chooseSaveFile({QStringLiteral("Salvare su:"), core::FolderOrDataFolder(folder),
                                 SafeAttachmentFileName(name), core::DialogFilterOf(QStringLiteral("Tutti|*.*"))});
  if (target.isEmpty()) return;
  if (!core::WriteFileBytes(target, RowContent(row))) {
    core::ShowError(QStringLiteral("Impossibile scrivere il file ") + target);
    return;
  }
  // Remembered only after the write succeeded, so a cancelled or failed export does not move the
  // next starting folder.
  page.LastExportedFile = target;
}

void ViewAttachment(int row) {
  // Empty bytes stand alike for a missing invoice file, a missing element and an element without
  // content; one message answers them all.
  const QByteArray bytes = RowContent(row);
  if (bytes.isEmpty()) {
    core::ShowTranslatedMessage(QStringLiteral("Nessun file da visualizzare"));
    return;
  }
  // The name comes from the file: reduced to a plain, safe name, and a program is never opened.
  ViewAttachmentFile(AttachmentProposedName(row), bytes);
}

}  // namespace einvoice
