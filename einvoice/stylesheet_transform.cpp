// The stylesheet transformation of e-invoice files with libxslt.
#include "einvoice/stylesheet_transform.h"

#include <libxml/parser.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include "einvoice/xml_file_document.h"

namespace einvoice {
namespace stylesheet_transform_detail {

// Turns an XML file into the bytes that its XSLT stylesheet produces, with the outcome of each
// stage kept in one result. Both files are parsed first; the stylesheet is then compiled, tied to
// the document and the closed security preferences in one context, applied and serialised. The
// deleters let an early return release the libxml2 and libxslt objects made so far, in reverse
// order of creation.
struct StylesheetFree {
  void operator()(xsltStylesheet* s) const { xsltFreeStylesheet(s); }
};
struct SecurityFree {
  void operator()(xsltSecurityPrefs* p) const { xsltFreeSecurityPrefs(p); }
};
struct ContextFree {
  void operator()(xsltTransformContext* c) const { xsltFreeTransformContext(c); }
};
struct BufferFree {
  void operator()(xmlChar* b) const { xmlFree(b); }
};

// Received files are untrusted: the transformation reads no other file, nothing from the
// network, and writes nothing.
std::unique_ptr<xsltSecurityPrefs, SecurityFree> ClosedSecurity() {
  std::unique_ptr<xsltSecurityPrefs, SecurityFree> prefs(xsltNewSecurityPrefs());
  // Null when libxslt cannot allocate the preferences; the caller then stops before transforming.
  if (!prefs) return prefs;
  for (xsltSecurityOption option : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK,
                                    XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY})
    xsltSetSecurityPrefs(prefs.get(), option, xsltSecurityForbid);
  return prefs;
}

}  // namespace stylesheet_transform_detail

StylesheetTransform TransformWithStylesheet(const QString& xmlPath, const QString& stylesheetPath) {
  StylesheetTransform t;
  XmlReadResult xml = ReadXmlFile(xmlPath);
  // A failed XML read does not return here: the stylesheet is still read and compiled, so one call
  // can report the problems of both files.
  t.xmlRead = bool(xml.doc);
  t.xmlProblem = xml.problem;
  XmlReadResult xsl = ReadXmlFile(stylesheetPath);
  t.stylesheetProblem = xsl.problem;
  if (!xsl.doc) return t;
  XmlErrorCatcher catcher;
  // The stylesheet takes the document over.
  std::unique_ptr<xsltStylesheet, stylesheet_transform_detail::StylesheetFree> style(
      xsltParseStylesheetDoc(xsl.doc.get()));
  // On failure the document still belongs to xsl.doc, which frees it; on success it is released
  // below, otherwise it would be freed twice.
  if (!style) {
    if (t.stylesheetProblem.isEmpty()) t.stylesheetProblem = catcher.firstProblem();
    if (t.stylesheetProblem.isEmpty()) t.stylesheetProblem = QStringLiteral("Foglio di stile non valido");
    return t;
  }
  (void)xsl.doc.release();
  t.stylesheetRead = true;
  if (!xml.doc) return t;
  auto security = stylesheet_transform_detail::ClosedSecurity();
  std::unique_ptr<xsltTransformContext, stylesheet_transform_detail::ContextFree> context(
      xsltNewTransformContext(style.get(), xml.doc.get()));
  // The preferences act only once attached to the context, so a failure here ends the call with
  // empty output instead of transforming without them.
  if (!security || !context || xsltSetCtxtSecurityPrefs(security.get(), context.get()) != 0) return t;
  XmlDocPtr result(xsltApplyStylesheetUser(style.get(), xml.doc.get(), nullptr, nullptr, nullptr, context.get()));
  if (!result) return t;
  xmlChar* buffer = nullptr;
  int size = 0;
  // An empty result document succeeds with a null buffer, hence the second test. QByteArray copies
  // the bytes, so the libxml2 buffer can be freed at the end of this block.
  if (xsltSaveResultToString(&buffer, &size, result.get(), style.get()) == 0 && buffer) {
    std::unique_ptr<xmlChar, stylesheet_transform_detail::BufferFree> owner(buffer);
    t.output = QByteArray(reinterpret_cast<const char*>(buffer), size);
  }
  return t;
}

}  // namespace einvoice
