// Showing invoice and notification files by their kind.
#include "einvoice/einvoice_file_view.h"

#include <QFileInfo>

#include "core/access_rights.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/messages.h"
#include "core/system_data.h"
#include "core/text_utils.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "documents/document_access.h"
#include "documents/document_kinds.h"
#include "einvoice/document_viewer.h"
#include "einvoice/einvoice_file_kinds.h"
#include "einvoice/signed_file_content.h"

namespace einvoice {
namespace einvoice_file_view_detail {

// The extension inside a signed file's name: "xml" for IT..._1.xml.p7m, "pdf" for doc.pdf.p7m.
QString InnerExtension(const QString& path) {
  QString inner = core::FileExtension(core::StripExtension(core::FileNameOfPath(path)));
  if (inner.isEmpty()) return QStringLiteral("xml");
  if (inner != QStringLiteral("xml") && inner.contains(QStringLiteral("xml"))) return QStringLiteral("xml");
  return inner;
}

}  // namespace einvoice_file_view_detail

void OpenFileIfExists(const QString& path) {
  if (QFileInfo::exists(path)) core::ShellOpenFile(path);
}

void OpenFileInYearFolder(const QString& fileName) {
  if (!fileName.trimmed().isEmpty()) OpenFileIfExists(core::WorkingFolders().EInvoiceYearFolder.file(fileName));
}

void ViewInvoiceFile(const QString& path) {
  if (path.trimmed().isEmpty()) {
    core::ShowError(QStringLiteral("Nessun file da visualizzare"));
    return;
  }
  if (!QFileInfo::exists(path)) {
    core::ShowError(QStringLiteral("File fattura [") + core::FileNameOfPath(path) + QStringLiteral("] non trovato"));
    return;
  }
  const QString ext = core::FileExtension(path).toUpper();
  if (ext == QStringLiteral("PDF")) {
    OpenFileIfExists(path);
    return;
  }
  QString shown = path;
  const bool signedFile = ext == QStringLiteral("P7M") || ext == QStringLiteral("P7C");
  if (signedFile || !IsFatturaPAFile(path)) {
    shown = core::InTempFolder(QStringLiteral("Temp.") + einvoice_file_view_detail::InnerExtension(path));
    const SignedFileExtraction extraction = ExtractSignedFile(path, shown);
    // A damaged signed file is said to be so, never shown as the bytes it holds.
    if (!extraction.written && signedFile) {
      core::ShowError(extraction.problem);
      return;
    }
    if (!extraction.written) return;
  }
  if (!IsFatturaPAFile(shown)) {
    OpenFileIfExists(shown);
    return;
  }
  // A notification sent as an invoice file is shown with its own kind's stylesheet.
  const int notification = NotificationKindOfFile(shown);
  if (notification > 0) {
    ShowElectronicDocumentViewerOf(false, shown, GetNotificationStylesheetPath(notification), QString(), true, false);
    return;
  }
  // The file says whether it is a simplified invoice, whatever document the editor holds.
  ViewElectronicDocumentOf(IsSimplifiedInvoiceFile(shown), shown, core::SystemData().EInvoiceTabularPreview, QString(),
                           true, false);
}

void ViewChosenInvoiceFile() {
  // The chooser opens on the folder of the sales invoices' files.
  if (!core::CheckModuleAccess(documents::GetDocumentAccessModule(documents::kSalesInvoice), false, true)) return;
  const core::WorkingFoldersState& f = core::WorkingFolders();
  const QString folder = f.EInvoiceYearFolder.isBlank() ? f.EInvoiceFolder.path() : f.EInvoiceYearFolder.path();
  const QString file = core::Ui().chooseOpenFile(
      {QStringLiteral("Visualizza Fattura Elettronica"), folder, QString(),
       core::DialogFilterOf(QStringLiteral("Fatture Elettroniche (xml, p7m)|*.xml;*.XML;*.p7m;*.P7M|Tutti i file|*"))});
  if (!file.isEmpty()) ViewInvoiceFile(file);
}

void ViewNotificationFile(int kind, const QString& notificationFileName) {
  if (kind >= 1 && kind <= 10) {
    ShowElectronicDocumentViewerOf(false, core::WorkingFolders().EInvoiceYearFolder.file(notificationFileName),
                                   GetNotificationStylesheetPath(kind), QString(), true, false);
    return;
  }
  OpenFileInYearFolder(notificationFileName);
}

}  // namespace einvoice
