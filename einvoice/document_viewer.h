#pragma once
// The electronic-document viewer ("Visualizza Documento Elettronico"): an invoice or a
// notification transformed by its stylesheet, with its source text, its node tree, the
// stylesheet's text and the invoice's attachments. Logic builds what the window shows; the
// window (TFormVsXml3) draws it through the interface below.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace einvoice {

struct ViewerTreeEntry {
  QString label;  // "<" + name + ">" + the first 30 characters of its text
  std::vector<ViewerTreeEntry> children;
};

struct ViewerAttachment {
  QString name;         // "Nome allegato"
  QString description;  // "Descrizione del documento"
  QString format;       // "Formattazione"
  QString algorithm;    // "Algoritmo "
};

enum class ViewerPage { Source, Tree, Stylesheet, Document, RichText, Attachments };

struct ElectronicDocumentView {
  QString caption;  // "Documento Elettronico : " + the XML file's base name
  QString xmlPath;
  QString stylesheetPath;
  QString sourceText;  // the XML file's text
  QString stylesheetText;
  std::vector<ViewerTreeEntry> nodeTree;  // the document node and its elements
  QByteArray result;                      // the transformation's output
  bool htmlOutput = false;                // the stylesheet writes HTML ("<html>" in its text)
  bool changeFormatVisible = true;
  std::vector<ViewerAttachment> attachments;
  ViewerPage activePage = ViewerPage::Tree;
};

// Loads what the viewer shows; every problem is reported as it is met (missing files, parse
// errors with reason, line and column, an empty result) and the view keeps what was read.
ElectronicDocumentView LoadElectronicDocumentView(const QString& xmlPath, const QString& stylesheetPath);

// The value of a path of element names ("FatturaElettronica,FatturaElettronicaBody,Allegati#2,
// NomeAttachment"; "#n" for the n-th of that name among its siblings): its own text, trimmed,
// else that of its first child; empty when a name is not found.
QString ElementValueOfPath(const QString& xmlPath, const QString& path);

// The attachments of an invoice file (at most 100), read from its first body.
std::vector<ViewerAttachment> ListInvoiceAttachments(const QString& xmlPath);
// The decoded bytes of the n-th attachment (from 1).
QByteArray AttachmentContent(const QString& xmlPath, int n);
// "Nome allegato" with "Formattazione" as extension when it has none.
QString AttachmentFileName(const ViewerAttachment& attachment);

// "Esporta allegato" and "Visualizza allegato" of row n (from 1).
void ExportAttachment(const ElectronicDocumentView& view, int n);
void ViewAttachment(const ElectronicDocumentView& view, int n);

// The row and column inspector of the source page: the line (from 1), its c-th character and
// that character's code; empty texts outside the text.
struct SourceInspection {
  QString line;
  QString character;
  QString code;
};
SourceInspection InspectSource(const QString& sourceText, int row, int column);

// The window; run shows it modally and answers true when "Cambia Formato" closed it.
class ElectronicDocumentViewerWindow {
 public:
  virtual ~ElectronicDocumentViewerWindow() = default;
  virtual bool run(const ElectronicDocumentView& view) = 0;
};
void InstallElectronicDocumentViewerWindow(ElectronicDocumentViewerWindow* window);  // not owned

// One showing with a given stylesheet; with saveHtml the result is also saved as the viewable
// copy beside the XML file. True when the user asked for the other format. The simplified flag is
// the shown document's (a simplified invoice has one format).
bool ShowElectronicDocumentViewerOf(bool simplified, const QString& xmlPath, const QString& stylesheetPath,
                                    const QString& documentTitle, bool shown, bool saveHtml);
// An invoice with its version's stylesheet or the tabular one, switching on "Cambia Formato".
void ViewElectronicDocumentOf(bool simplified, const QString& xmlPath, bool tabular, const QString& documentTitle,
                              bool shown, bool saveHtml);

}  // namespace einvoice
