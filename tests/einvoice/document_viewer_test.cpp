// The viewer's content: the agency's stylesheets give what xsltproc gives, untrusted XML stays
// closed, attachments are listed and saved under safe names only.
#include "einvoice/document_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "conformance_files.h"
#include "core/folder_names.h"
#include "core/program_log.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "einvoice/attachment_files.h"
#include "einvoice/einvoice_file_kinds.h"
#include "einvoice/einvoice_file_view.h"
#include "einvoice/stylesheet_transform.h"
#include "einvoice/xml_file_document.h"
#include "support/child_process.h"
#include "support/data_folder_test.h"
#include "support/required_tools.h"

namespace {

using namespace einvoice;
using einvoice_tests::ConformancePath;

QByteArray Xsltproc(const QString& stylesheet, const QString& xml) {
  QProcess p;
  p.start(QStringLiteral("xsltproc"), {QStringLiteral("--nonet"), stylesheet, xml});
  p.waitForFinished(-1);
  return p.readAllStandardOutput();
}

// An invoice with the given attachments (name, format, bytes) in its body.
QByteArray InvoiceWithAttachments(const QByteArray& invoice,
                                  const std::vector<std::pair<QByteArray, QByteArray>>& files) {
  QByteArray blocks;
  int n = 0;
  for (const auto& [name, bytes] : files) {
    blocks += "<Allegati><NomeAttachment>" + name +
              "</NomeAttachment><FormatoAttachment>TXT</FormatoAttachment>"
              "<DescrizioneAttachment>Documento " +
              QByteArray::number(++n) +
              "</DescrizioneAttachment>"
              "<Attachment>" +
              bytes.toBase64() + "</Attachment></Allegati>";
  }
  QByteArray out = invoice;
  out.replace("</FatturaElettronicaBody>", blocks + "</FatturaElettronicaBody>");
  return out;
}

// A stylesheet of one template on the document, with its output method.
QByteArray OneTemplateStylesheet(const QByteArray& method, const QByteArray& body) {
  return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:output "
         "method=\"" +
         method + "\"/><xsl:template match=\"/\">" + body + "</xsl:template></xsl:stylesheet>";
}

class DocumentViewerTest : public einvoice_tests::ConformanceTest {};

// Every published sample through its shipped stylesheet, the tabular one included, gives
// the bytes xsltproc gives; the viewable copy saved beside the XML file is those bytes.
TEST_F(DocumentViewerTest, TransformEqualsXsltproc) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(!QStandardPaths::findExecutable(QStringLiteral("xsltproc")).isEmpty(),
                                  "xsltproc missing");
  struct Case {
    const char* xml;
    QString stylesheet;
  };
  const Case cases[] = {
      {"fatturapa-samples/IT01234567890_FPA01.xml", GetStylesheetInHelpFolder(QStringLiteral("2"), false)},
      {"fatturapa-samples/IT01234567890_FPR01.xml", GetStylesheetInHelpFolder(QStringLiteral("2"), true)},
      {"fatturapa-samples/IT01234567890_FSM10.xml",
       GetInvoiceStylesheetPath(ConformancePath(QStringLiteral("fatturapa-samples/IT01234567890_FSM10.xml")), false)},
      {"sdi-notifications/IT01234567890_11111_MC_001.xml", GetNotificationStylesheetPath(4)},
      {"sdi-notifications/IT01234567890_11111_MT_001.xml", GetNotificationStylesheetPath(2)},
      {"sdi-notifications/IT01234567890_11111_NE_001.xml", GetNotificationStylesheetPath(7)},
      {"sdi-notifications/IT01234567890_11111_NS_001.xml", GetNotificationStylesheetPath(1)},
      {"sdi-notifications/IT01234567890_11111_RC_001.xml", GetNotificationStylesheetPath(3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    const QString xml = writeFile(core::FileNameOfPath(QString::fromLatin1(c.xml)), sample(c.xml));
    const QByteArray expected = Xsltproc(c.stylesheet, xml);
    ASSERT_FALSE(expected.isEmpty());
    const StylesheetTransform t = TransformWithStylesheet(xml, c.stylesheet);
    EXPECT_TRUE(t.xmlRead && t.stylesheetRead);
    EXPECT_EQ(t.output, expected);
    ShowElectronicDocumentViewerOf(false, xml, c.stylesheet, QStringLiteral("Fat_12_2026"), false, true);
    EXPECT_EQ(readFile(QStringLiteral("Visualizza_Fat_12_2026 _") + core::FileBaseName(xml) + QStringLiteral(".html")),
              expected);
  }
  EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'\n').toStdString();
}

// Received XML is untrusted: an external entity is never read and no DTD is fetched.
TEST_F(DocumentViewerTest, ExternalEntitiesStayClosed) {
  writeFile(QStringLiteral("secret.txt"), "SEGRETO");
  const QString xml = writeFile(QStringLiteral("x.xml"),
                                "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY s SYSTEM "
                                "\"secret.txt\">]>\n<r><a>&s;</a><b>chiaro</b></r>\n");
  const QString xsl = writeFile(
      QStringLiteral("x.xsl"), OneTemplateStylesheet("html", "<html><body><xsl:value-of select=\"r\"/></body></html>"));
  const StylesheetTransform t = TransformWithStylesheet(xml, xsl);
  EXPECT_TRUE(t.output.contains("chiaro"));
  EXPECT_FALSE(t.output.contains("SEGRETO"));
  EXPECT_FALSE(ElementValueOfPath(xml, QStringLiteral("r,a")).contains(QStringLiteral("SEGRETO")));
  // Nor does the transformation read another file.
  writeFile(QStringLiteral("secret.xml"), "<s>SEGRETO</s>");
  const QString reader =
      writeFile(QStringLiteral("d.xsl"),
                OneTemplateStylesheet("xml", "<out>chiaro<xsl:copy-of select=\"document('secret.xml')\"/></out>"));
  const StylesheetTransform d = TransformWithStylesheet(xml, reader);
  EXPECT_FALSE(d.output.contains("SEGRETO"));
}

TEST_F(DocumentViewerTest, MissingFilesAndParseErrors) {
  const QString xsl = GetNotificationStylesheetPath(3);
  EXPECT_TRUE(LoadElectronicDocumentView(pathOf(QStringLiteral("no.xml")), xsl).result.isEmpty());
  const QString xml = writeFile(QStringLiteral("rotto.xml"), "<?xml version=\"1.0\"?>\n<a>\n<b></a>\n");
  EXPECT_TRUE(LoadElectronicDocumentView(xml, pathOf(QStringLiteral("no.xsl"))).result.isEmpty());
  LoadElectronicDocumentView(xml, xsl);
  const QStringList texts = port.messageTexts();
  ASSERT_GE(texts.size(), 3);
  EXPECT_TRUE(texts[0].contains(QStringLiteral("File Xml non trovato (")));
  EXPECT_TRUE(texts[1].contains(QStringLiteral("File Xsl non trovato (")));
  EXPECT_TRUE(texts[2].contains(QStringLiteral(" at 3,"))) << texts[2].toStdString();
}

// An XML file or a stylesheet that is no plain file, or one larger than any the exchange system
// delivers, is refused with its name before a byte is read: a pipe does not hold the viewer, a
// link to an endless device is not read without end, a huge file does not end the program. A
// child process runs each case.
TEST_F(DocumentViewerTest, AFileThatIsNoPlainXmlFileIsRefusedNamingIt) {
  const QString path = pathOf(QStringLiteral("IT01234567890_FPA01.xml"));
  const QString xml = writeFile(QStringLiteral("buona.xml"), sample("fatturapa-samples/IT01234567890_FPA01.xml"));
  const QString failed = QStringLiteral("Lettura non riuscita: ") + path;
  const qint64 huge = qint64(2) << 30;
  struct Case {
    const char* what;
    std::function<bool()> make;
    QString problem;
  };
  const Case cases[] = {
      {"a pipe", [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
       failed + QStringLiteral(" non è un file ordinario")},
      {"a link to an endless device", [&] { return QFile::link(QStringLiteral("/dev/zero"), path); },
       failed + QStringLiteral(" non è un file ordinario")},
      {"a folder", [&] { return QDir().mkpath(path); }, failed + QStringLiteral(" non è un file ordinario")},
      {"a file of 2 GB",
       [&] {
         QFile f(path);
         return f.open(QIODevice::WriteOnly) && f.resize(huge);  // sparse: no disk taken
       },
       failed + QStringLiteral(" è troppo grande (%1 byte, al massimo %2)").arg(huge).arg(kMostXmlFileBytes)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(path).removeRecursively();
    QFile::remove(path);
    ASSERT_TRUE(c.make());
    // 0: refused as the case says, as a document and as a stylesheet; 1: anything else.
    const int answer = testing_support::InChildProcess([&] {
      ::alarm(20);  // held by the file: the child ends, and the case fails
      const XmlReadResult read = ReadXmlFile(path);
      const StylesheetTransform t = TransformWithStylesheet(xml, path);
      return !read.doc && !read.opened && read.problem == c.problem && !t.stylesheetRead &&
                     t.stylesheetProblem == c.problem && t.output.isEmpty()
                 ? 0
                 : 1;
    });
    EXPECT_EQ(answer, 0);
  }
  QDir(path).removeRecursively();
  QFile::remove(path);
}

// Three attachments are listed past the grid's first rows; the second is found under "#2";
// the content comes back decoded.
TEST_F(DocumentViewerTest, AttachmentsListedAndDecoded) {
  const QString xml =
      writeFile(QStringLiteral("allegati.xml"),
                InvoiceWithAttachments(sample("fatturapa-samples/IT01234567890_FPR01.xml"),
                                       {{"primo.txt", "uno"}, {"secondo", "due"}, {"terzo.txt", "tre"}}));
  const std::vector<ViewerAttachment> list = ListInvoiceAttachments(xml);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].name, QStringLiteral("secondo"));
  EXPECT_EQ(list[1].description, QStringLiteral("Documento 2"));
  EXPECT_EQ(AttachmentFileName(list[1]), QStringLiteral("secondo.txt"));
  EXPECT_EQ(AttachmentContent(xml, 2), QByteArray("due"));
  // A file that cannot be read gives no content and is left in the error log (which the
  // diagnostic mode keeps).
  core::ProgramLogGlobals().DiagnosticMode = true;
  EXPECT_TRUE(AttachmentContent(pathOf(QStringLiteral("sparito.xml")), 1).isEmpty());
  QByteArray log;
  core::ReadFileBytes(core::WorkingFolders().SysFolder + QStringLiteral("ErrDebug.dat"), log);
  EXPECT_TRUE(log.contains("@ read DammiAllegato Errore IO")) << log.toStdString();
  EXPECT_EQ(
      ElementValueOfPath(xml, QStringLiteral("FatturaElettronica,FatturaElettronicaBody,Allegati#3,NomeAttachment")),
      QStringLiteral("terzo.txt"));
  EXPECT_TRUE(
      ListInvoiceAttachments(ConformancePath(QStringLiteral("fatturapa-samples/IT01234567890_FPR01.xml"))).empty());

  // "Esporta allegato" writes the decoded bytes where the user chose.
  ElectronicDocumentView view;
  view.xmlPath = xml;
  view.attachments = list;
  port.chooseNextFile(pathOf(QStringLiteral("esportato.txt")));
  ExportAttachment(view, 3);
  EXPECT_EQ(readFile(QStringLiteral("esportato.txt")), QByteArray("tre"));
}

// An attachment named "../../x.sh" is saved inside the temporary folder under a safe name
// and never opened; a plain one is opened with its program.
TEST_F(DocumentViewerTest, AttachmentNamesAreMadeSafe) {
  const QString xml = writeFile(QStringLiteral("allegati.xml"),
                                InvoiceWithAttachments(sample("fatturapa-samples/IT01234567890_FPR01.xml"),
                                                       {{"../../x.sh", "#!/bin/sh\necho x\n"}, {"nota.txt", "nota"}}));
  ElectronicDocumentView view;
  view.xmlPath = xml;
  view.attachments = ListInvoiceAttachments(xml);
  ViewAttachment(view, 1);
  const QString temp = core::WorkingFolders().TempFolder;
  EXPECT_TRUE(QFile::exists(temp + QStringLiteral("x.sh")));
  EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("x.sh")));
  EXPECT_TRUE(port.opened().isEmpty());
  ASSERT_EQ(port.messageTexts().size(), 1);
  ViewAttachment(view, 2);
  EXPECT_EQ(port.opened(), QStringList{temp + QStringLiteral("nota.txt")});

  struct Case {
    const char* name;
    const char* safe;
    bool executable;
  };
  const Case cases[] = {
      {"../../x.sh", "x.sh", true},
      {"..\\..\\Windows\\run.EXE", "run.EXE", true},
      {"fattura 1.pdf", "fattura 1.pdf", false},
      {"a..b/..", "Allegato", true},
      {"nome:con*car?.txt", "nomeconcar.txt", false},
      {".nascosto.pdf", "nascosto.pdf", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SafeAttachmentFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.safe));
    EXPECT_EQ(IsExecutableFileType(SafeAttachmentFileName(QString::fromUtf8(c.name))), c.executable);
  }
}

// A stylesheet that writes no HTML puts its result on the rich-text page.
TEST_F(DocumentViewerTest, TextResultOnTheRichTextPage) {
  const QString xml = writeFile(QStringLiteral("a.xml"), "<?xml version=\"1.0\"?>\n<r><a>testo</a></r>\n");
  const QString xsl =
      writeFile(QStringLiteral("t.xsl"), OneTemplateStylesheet("text", "Esito: <xsl:value-of select=\"r/a\"/>"));
  const ElectronicDocumentView view = LoadElectronicDocumentView(xml, xsl);
  EXPECT_FALSE(view.htmlOutput);
  EXPECT_EQ(view.activePage, ViewerPage::RichText);
  EXPECT_EQ(view.result, QByteArray("Esito: testo"));
  ASSERT_EQ(view.nodeTree.size(), 1u);
  EXPECT_EQ(view.nodeTree[0].label, QStringLiteral("<#document>testo"));
  ASSERT_EQ(view.nodeTree[0].children.size(), 1u);
  EXPECT_EQ(view.nodeTree[0].children[0].children[0].label, QStringLiteral("<a>testo"));
}

TEST_F(DocumentViewerTest, SourceInspector) {
  const QString text = QStringLiteral("<a>\r\n<bé/>\r\n");
  const SourceInspection s = InspectSource(text, 2, 3);
  EXPECT_EQ(s.line, QStringLiteral("<bé/>"));
  EXPECT_EQ(s.character, QStringLiteral("é"));
  EXPECT_EQ(s.code, QStringLiteral("233"));
  EXPECT_TRUE(InspectSource(text, 3, 1).line.isEmpty());
  EXPECT_TRUE(InspectSource(text, 1, 0).character.isEmpty());
}

// "Cambia Formato" shows the other stylesheet; the loop ends when the window closes plainly.
TEST_F(DocumentViewerTest, ChangeFormatSwitchesStylesheet) {
  einvoice_tests::RecordingViewerWindow window;
  window.switchFormatTimes = 1;
  ViewElectronicDocumentOf(false, ConformancePath(QStringLiteral("fatturapa-samples/IT01234567890_FPR01.xml")), false,
                           QString(), true, false);
  ASSERT_EQ(window.shown.size(), 2u);
  EXPECT_TRUE(window.shown[0].stylesheetPath.endsWith(QStringLiteral("fatturapa_v1.2.xsl")));
  EXPECT_TRUE(window.shown[1].stylesheetPath.endsWith(QStringLiteral("FoglioStileTabellare.xsl")));
  EXPECT_EQ(window.shown[0].activePage, ViewerPage::Document);
  EXPECT_EQ(window.shown[0].nodeTree.size(), 1u);
}

// A file shown from a list is a simplified invoice or not by its own content, whatever the
// document the editor holds: only an ordinary invoice offers "Cambia Formato".
TEST_F(DocumentViewerTest, AFileIsSimplifiedByItsOwnContent) {
  struct Case {
    const char* sample;
    bool editorSimplified;
    bool changeFormat;
  };
  const Case cases[] = {{"fatturapa-samples/IT01234567890_FSM10.xml", false, false},
                        {"fatturapa-samples/IT01234567890_FPR01.xml", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    documents::DocHeader().FE_SemplificataOk = c.editorSimplified;
    einvoice_tests::RecordingViewerWindow window;
    ViewInvoiceFile(ConformancePath(QString::fromLatin1(c.sample)));
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].changeFormatVisible, c.changeFormat);
  }
}

}  // namespace
