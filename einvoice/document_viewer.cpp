// The electronic-document viewer's logic: loading, transforming, attachments, HTML copy.
#include "einvoice/document_viewer.h"

#include <libxml/tree.h>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "core/ansi_codec.h"
#include "core/file_dialogs.h"
#include "core/folder_names.h"
#include "core/io_check.h"
#include "core/messages.h"
#include "core/state.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "einvoice/attachment_files.h"
#include "einvoice/einvoice_file_kinds.h"
#include "einvoice/stylesheet_transform.h"
#include "einvoice/xml_file_document.h"

namespace einvoice {
namespace document_viewer_detail {

// AttachmentsOf stops numbering here; AttachmentContent applies no such limit to the number it is
// given.
constexpr int kMaxAttachments = 100;
constexpr int kTreeTextLength = 30;

struct ViewerState {
  QString lastExportedFile;  // the last file an attachment was exported to, for the whole run
};
ViewerState& State() { return core::StateOf<ViewerState>(); }

// The installed window lives for the whole run, outside the program's state.
ElectronicDocumentViewerWindow*& Window() {
  // Null until a window is installed, so ShowElectronicDocumentViewerOf tests it before running
  // it.
  static ElectronicDocumentViewerWindow* window = nullptr;
  return window;
}

// One invalid UTF-8 sequence makes the whole file count as ANSI: a byte E8 followed by a space,
// "è" in Windows-1252, is enough. The decoder converts only when its result is turned into the
// QString, so hasError has to be asked after that line.
QString Utf8OrAnsi(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  return utf8.hasError() ? core::DecodeAnsi(bytes) : text;
}

// An unreadable file gives an empty text, just as an empty file does, and nothing is reported
// here.
QString FileText(const QString& path) {
  QByteArray bytes;
  return core::ReadFileBytes(path, bytes, kMostXmlFileBytes) ? Utf8OrAnsi(bytes) : QString();
}

// libxml2 keeps the namespace prefix out of the name, so "p:FatturaElettronica" compares as
// "FatturaElettronica". The document node has no element name and gets a fixed one.
QString NodeName(const xmlNode* node) {
  return node->type == XML_DOCUMENT_NODE ? QStringLiteral("#document")
                                         : QString::fromUtf8(reinterpret_cast<const char*>(node->name));
}

// The content is the joined text of all descendants, in a copy that the caller must free.
// Collapsing its blanks and line breaks keeps a tree label on one line.
QString NodeText(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  const QString text = content ? QString::fromUtf8(reinterpret_cast<const char*>(content)).simplified() : QString();
  xmlFree(content);
  return text;
}

// Elements and the document get an entry; text, comments and instructions are left out.
ViewerTreeEntry TreeEntryOf(const xmlNode* node) {
  // A parent's label starts with the text of its descendants: <A><B>12</B><C>x</C></A> gives
  // "<A>12x" with the children "<B>12" and "<C>x". The recursion goes as deep as the elements are
  // nested.
  ViewerTreeEntry e;
  e.label = u'<' + NodeName(node) + u'>' + NodeText(node).left(kTreeTextLength);
  for (const xmlNode* child = node->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) e.children.push_back(TreeEntryOf(child));
  return e;
}

// The element's own text (its text children), trimmed and without control characters.
QString OwnText(const xmlNode* node) {
  QString text;
  for (const xmlNode* child = node->children; child; child = child->next)
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
      text += QString::fromUtf8(reinterpret_cast<const char*>(child->content));
  QString kept;
  // A line break inside the text is dropped without a blank in its place, so "ab", a break and
  // "cd" become "abcd".
  for (QChar c : text.trimmed())
    if (c.unicode() >= 32) kept.append(c);
  return kept;
}

// Only the first child element is followed, down to the first level with text of its own. In
// <A><B/><C>7</C></A> the value of A is empty, because B comes first and C is not tried.
QString ValueOf(const xmlNode* node) {
  const QString own = OwnText(node);
  if (!own.trimmed().isEmpty()) return own;
  for (const xmlNode* child = node->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) return ValueOf(child);
  return own;
}

// The element at a path of local names, each with its optional "#n".
const xmlNode* ElementAt(const xmlDoc* doc, const QString& path) {
  // The libxml2 document and node structures begin with the same members, children among them, so
  // the walk can start at the document and find the root element as the first step.
  const xmlNode* parent = reinterpret_cast<const xmlNode*>(doc);
  for (const QString& step : path.split(u',')) {
    const qsizetype hash = step.indexOf(u'#');
    const QString name = hash < 0 ? step : step.left(hash);
    // A "#" with no number after it, or with 0, converts to 0; the countdown then never meets zero
    // and the path is not found.
    int wanted = hash < 0 ? 1 : step.mid(hash + 1).toInt();
    const xmlNode* found = nullptr;
    // The countdown runs only for siblings whose name matches. For "Allegati#2" the first Allegati
    // brings it from 2 to 1 and the second to 0, whatever elements stand between them.
    for (const xmlNode* child = parent->children; child && !found; child = child->next)
      if (child->type == XML_ELEMENT_NODE && NodeName(child) == name && --wanted == 0) found = child;
    if (!found) return nullptr;
    parent = found;
  }
  return parent;
}

// A path that is not found and an element without text both give an empty value.
QString ValueAt(const xmlDoc* doc, const QString& path) {
  const xmlNode* node = ElementAt(doc, path);
  return node ? ValueOf(node) : QString();
}

// The attachments' base path follows the file's own root element.
QString AttachmentsBase(const xmlDoc* doc) {
  const QString root = ElementAt(doc, QStringLiteral("FatturaElettronicaSemplificata"))
                           ? QStringLiteral("FatturaElettronicaSemplificata")
                           : QStringLiteral("FatturaElettronica");
  // With no "#n" on the body, the path leads to the first body. A file with another root finds
  // nothing there and lists no attachments.
  return root + QStringLiteral(",FatturaElettronicaBody,Allegati");
}

// Number 1 goes without "#", which ElementAt reads as the first: 1 ends in "Allegati," and 3 in
// "Allegati#3,". The closing comma lets callers append the element's name directly.
QString AttachmentPrefix(const xmlDoc* doc, int n) {
  return AttachmentsBase(doc) + (n >= 2 ? u'#' + QString::number(n) : QString()) + u',';
}

// Entry i of the list is attachment i + 1 of the file. Exporting and viewing rely on this, as they
// use one row number both for the list and for AttachmentContent.
std::vector<ViewerAttachment> AttachmentsOf(const xmlDoc* doc) {
  std::vector<ViewerAttachment> list;
  for (int n = 1; n <= kMaxAttachments; ++n) {
    const QString prefix = AttachmentPrefix(doc, n);
    ViewerAttachment a;
    a.name = ValueAt(doc, prefix + QStringLiteral("NomeAttachment"));
    // The list ends at the first missing or blank name. Skipping the entry instead would shift the
    // later rows away from their numbers in the file.
    if (a.name.trimmed().isEmpty()) break;
    a.algorithm = ValueAt(doc, prefix + QStringLiteral("AlgoritmoCompressione"));
    a.format = ValueAt(doc, prefix + QStringLiteral("FormatoAttachment"));
    a.description = ValueAt(doc, prefix + QStringLiteral("DescrizioneAttachment"));
    list.push_back(a);
  }
  return list;
}

// Matches the bare tag in all small or all capital letters; any other stylesheet sends its result
// to the rich text page.
bool IsHtmlStylesheet(const QString& text) {
  return text.contains(QStringLiteral("<html>")) || text.contains(QStringLiteral("<HTML>"));
}

}  // namespace document_viewer_detail

// The early returns leave only the caption and the two paths filled, with the Tree page active. A
// parse error does not stop the loading: the source text, the stylesheet and the transformation
// are still tried.
ElectronicDocumentView LoadElectronicDocumentView(const QString& xmlPath, const QString& stylesheetPath) {
  ElectronicDocumentView view;
  view.xmlPath = xmlPath;
  view.stylesheetPath = stylesheetPath;
  view.caption = QStringLiteral("Documento Elettronico : ") + core::FileBaseName(xmlPath);
  // A folder is no file to show: a record without its file names only the year folder.
  if (!QFileInfo(xmlPath).isFile()) {
    core::ShowError(QStringLiteral("File Xml non trovato (") + xmlPath + u')');
    return view;
  }
  if (!QFileInfo(stylesheetPath).isFile()) {
    core::ShowError(QStringLiteral("File Xsl non trovato (") + stylesheetPath + u')');
    return view;
  }
  // Read apart from the parsing, so the source page has its text even when the XML is malformed.
  view.sourceText = document_viewer_detail::FileText(xmlPath);
  XmlReadResult xml = ReadXmlFile(xmlPath);
  if (!xml.problem.isEmpty()) core::ShowError(xml.problem);
  if (xml.doc) {
    view.nodeTree.push_back(document_viewer_detail::TreeEntryOf(reinterpret_cast<const xmlNode*>(xml.doc.get())));
    view.attachments = document_viewer_detail::AttachmentsOf(xml.doc.get());
  }
  view.stylesheetText = document_viewer_detail::FileText(stylesheetPath);
  view.htmlOutput = document_viewer_detail::IsHtmlStylesheet(view.stylesheetText);
  const StylesheetTransform t = TransformWithStylesheet(xmlPath, stylesheetPath);
  if (!t.stylesheetProblem.isEmpty()) core::ShowError(t.stylesheetProblem);
  // The page to open if the transformation yields nothing: the stylesheet's own text when it could
  // be read, otherwise the tree. A result replaces this choice below.
  view.activePage = t.stylesheetRead ? ViewerPage::Stylesheet : ViewerPage::Tree;
  view.result = t.output;
  if (view.result.isEmpty()) {
    core::ShowError(QStringLiteral("Nella trasformazione"));
    return view;
  }
  view.activePage = view.htmlOutput ? ViewerPage::Document : ViewerPage::RichText;
  return view;
}

// The file is parsed again at each call, and a parse problem is not reported: it gives the same
// empty text as a missing element.
QString ElementValueOfPath(const QString& xmlPath, const QString& path) {
  const XmlReadResult xml = ReadXmlFile(xmlPath);
  return xml.doc ? document_viewer_detail::ValueAt(xml.doc.get(), path) : QString();
}

std::vector<ViewerAttachment> ListInvoiceAttachments(const QString& xmlPath) {
  const XmlReadResult xml = ReadXmlFile(xmlPath);
  return xml.doc ? document_viewer_detail::AttachmentsOf(xml.doc.get()) : std::vector<ViewerAttachment>();
}

QByteArray AttachmentContent(const QString& xmlPath, int n) {
  if (xmlPath.trimmed().isEmpty() || n < 1) return {};
  const XmlReadResult xml = ReadXmlFile(xmlPath);
  // Only a file that could not be opened goes to the read-error check. One that opened but did not
  // parse gives empty bytes, with no message from here.
  if (!xml.opened) {
    core::SetIOResult(QFileInfo::exists(xmlPath) ? core::IOReadFault : core::IOFileNotFound);
    core::CheckReadIOResult(QStringLiteral("DammiAllegato"));
  }
  if (!xml.doc) return {};
  // The node is fetched directly, not through ValueAt, because the whole content is wanted as it
  // stands. Qt's base64 decoding skips characters outside its alphabet by default, so line breaks
  // in the data do no harm.
  const xmlNode* node = document_viewer_detail::ElementAt(
      xml.doc.get(), document_viewer_detail::AttachmentPrefix(xml.doc.get(), n) + QStringLiteral("Attachment"));
  if (!node) return {};
  xmlChar* content = xmlNodeGetContent(node);
  // The byte array holds its own copy, so libxml2's buffer can be freed at once.
  const QByteArray base64(content ? reinterpret_cast<const char*>(content) : "");
  xmlFree(content);
  return QByteArray::fromBase64(base64);
}

QString AttachmentFileName(const ViewerAttachment& attachment) {
  return core::AddExtensionIfMissing(attachment.name, attachment.format.trimmed().toLower());
}

void ExportAttachment(const ElectronicDocumentView& view, int n) {
  // A row outside the list is ignored without a message, unlike in ViewAttachment.
  if (n < 1 || n > int(view.attachments.size())) return;
  // The name comes from the invoice's content, so it passes through SafeAttachmentFileName before
  // it is offered as a file name.
  const QString name = SafeAttachmentFileName(AttachmentFileName(view.attachments[size_t(n - 1)]));
  core::FileChoice choice;
  choice.title = QStringLiteral("Salvare su:");
  choice.folder = core::FolderOfFileOrDefault(core::WorkingFolders().ExchangeFolder.path(),
                                              document_viewer_detail::State().lastExportedFile);
  choice.fileName = name;
  choice.filter = core::DialogFilterOf(QStringLiteral("Tutti|*.*"));
  const QString target = core::Ui().chooseSaveFile(choice);
  if (target.isEmpty()) return;
  // The view holds only the attachment's description; the bytes are read again from the XML file,
  // which must still be at its path.
  if (!core::WriteFileBytes(target, AttachmentContent(view.xmlPath, n))) {
    core::ShowError(QStringLiteral("Nella scrittura del file ") + target);
    return;
  }
  // Remembered only after a successful write, so a cancelled or failed export keeps the previous
  // file as the next dialog's starting point.
  document_viewer_detail::State().lastExportedFile = target;
}

void ViewAttachment(const ElectronicDocumentView& view, int n) {
  // The XML file is checked too, as the content is read from it now and not from the view.
  if (n < 1 || n > int(view.attachments.size()) || !QFileInfo::exists(view.xmlPath)) {
    core::ShowError(QStringLiteral("Nessun file da visualizzare"));
    return;
  }
  ViewAttachmentFile(AttachmentFileName(view.attachments[size_t(n - 1)]), AttachmentContent(view.xmlPath, n));
}

SourceInspection InspectSource(const QString& sourceText, int row, int column) {
  SourceInspection s;
  const QStringList lines = core::SplitTextLines(sourceText);
  if (row < 1 || row > lines.size()) return s;
  s.line = lines[row - 1];
  // A column outside the line still leaves the line filled in; only the character and its code
  // stay empty.
  if (column < 1 || column > s.line.size()) return s;
  s.character = s.line.at(column - 1);
  // The code is the UTF-16 unit in decimal: 65 for "A", 8364 for "€". A character beyond the basic
  // plane takes two columns.
  s.code = QString::number(s.line.at(column - 1).unicode());
  return s;
}

// The pointer is used at each later showing, so the window must outlive them or be replaced by
// null, which turns the showing off.
void InstallElectronicDocumentViewerWindow(ElectronicDocumentViewerWindow* window) {
  document_viewer_detail::Window() = window;
}

bool ShowElectronicDocumentViewerOf(bool simplified, const QString& xmlPath, const QString& stylesheetPath,
                                    const QString& documentTitle, bool shown, bool saveHtml) {
  ElectronicDocumentView view = LoadElectronicDocumentView(xmlPath, stylesheetPath);
  view.changeFormatVisible = !simplified;
  // Written before the window is considered, so a run with shown false still leaves its copy. An
  // empty result writes nothing.
  if (saveHtml && !view.result.isEmpty()) {
    const QString copy = core::GetViewerPageFile(xmlPath, documentTitle);
    if (!core::WriteFileBytes(copy, view.result)) core::ShowError(QStringLiteral("Nella scrittura del file ") + copy);
  }
  // False also ends the loop of ViewElectronicDocumentOf, which would otherwise go round without a
  // window.
  if (!shown || !document_viewer_detail::Window()) return false;
  return document_viewer_detail::Window()->run(view);
}

void ViewElectronicDocumentOf(bool simplified, const QString& xmlPath, bool tabular, const QString& documentTitle,
                              bool shown, bool saveHtml) {
  // Each round loads and transforms the file again with the other stylesheet, and with saveHtml
  // writes the copy again. With shown false there is exactly one round.
  while (ShowElectronicDocumentViewerOf(simplified, xmlPath, GetInvoiceStylesheetPath(xmlPath, tabular), documentTitle,
                                        shown, saveHtml))
    tabular = !tabular;
}

}  // namespace einvoice
