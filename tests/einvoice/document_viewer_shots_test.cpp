// The electronic-document viewer with a published invoice rendered through its stylesheet.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>

#include "conformance_files.h"
#include "core/system_data.h"
#include "core/window_positions.h"
#include "core/working_folders.h"
#include "einvoice/document_viewer.h"
#include "einvoice/einvoice_file_kinds.h"
#include "einvoice/forms/electronic_document_viewer_form.h"
#include "support/child_process.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"

namespace {

using namespace einvoice;
using testing_support::CutTexts;
using testing_support::SaveFormShot;

class DocumentViewerShotsTest : public testing_support::FormsTest {};

TEST_F(DocumentViewerShotsTest, InvoiceRendered) {
  // The published invoice with two attachments, as a supplier sends it.
  QFile sample(einvoice_tests::ConformancePath(QStringLiteral("fatturapa-samples/IT01234567890_FPR01.xml")));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  QByteArray xml = sample.readAll();
  xml.replace("</FatturaElettronicaBody>",
              "<Allegati><NomeAttachment>Ordine_4512.pdf</NomeAttachment><FormatoAttachment>PDF</FormatoAttachment>"
              "<DescrizioneAttachment>Ordine del cliente</DescrizioneAttachment><Attachment>" +
                  QByteArray("%PDF-1.4").toBase64() +
                  "</Attachment></Allegati><Allegati><NomeAttachment>Bolla_88</NomeAttachment><AlgoritmoCompressione>"
                  "ZIP</AlgoritmoCompressione><FormatoAttachment>ZIP</FormatoAttachment><DescrizioneAttachment>"
                  "Documento di trasporto</DescrizioneAttachment><Attachment>" +
                  QByteArray("PK").toBase64() + "</Attachment></Allegati></FatturaElettronicaBody>");
  const QString path = writeFile(QStringLiteral("IT01234567890_FPR01.xml"), xml);
  const ElectronicDocumentView view = LoadElectronicDocumentView(path, GetInvoiceStylesheetPath(path, false));
  ASSERT_FALSE(view.result.isEmpty());
  TFormVsXml3 form;  // at its own size
  form.ShowView(view);
  EXPECT_EQ(form.PageControl1->currentIndex(), TFormVsXml3::TabOf(ViewerPage::Document));
  EXPECT_EQ(form.DocumentStack->currentWidget(), form.WebBrowser1);
  EXPECT_TRUE(form.PageControl1->isTabVisible(TFormVsXml3::TabOf(ViewerPage::Attachments)));
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormVsXml3")));
  EXPECT_EQ(CutTexts(form), "");

  form.PageControl1->setCurrentIndex(TFormVsXml3::TabOf(ViewerPage::Attachments));
  EXPECT_EQ(form.GridAllegati->item(1, 0)->text(), QStringLiteral("Bolla_88"));
  EXPECT_FALSE(form.Button_VisAllegato->isHidden());
  EXPECT_TRUE(SaveFormShot(form, QStringLiteral("TFormVsXml3_Allegati")));
  EXPECT_EQ(CutTexts(form), "");

  form.PageControl1->setCurrentIndex(TFormVsXml3::TabOf(ViewerPage::Source));
  form.SpinRiga->setValue(2);
  form.SpinColonna->setValue(2);
  EXPECT_EQ(form.EditCarattere->text(), QStringLiteral("p"));
}

// The viewer closed by Esc keeps the size the user gave it, and the next viewer, in another run
// of the program, opens at that size.
TEST_F(DocumentViewerShotsTest, SizeKeptWhenClosedByEsc) {
  {
    TFormVsXml3 form;
    form.show();
    form.resize(860, 540);
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
  }
  core::WindowPositionRecord kept;
  ASSERT_TRUE(core::ReadPositionFile(QStringLiteral("TFormVsXml3"), kept)) << "no position file";
  EXPECT_EQ(kept.width, 860);
  EXPECT_EQ(kept.height, 540);
  EXPECT_EQ(testing_support::InChildProcess([] {
              TFormVsXml3 next;
              return next.size() == QSize(860, 540) ? 0 : 1;
            }),
            0);
}

// Without a kept size, with the windows opened inside the main window, the viewer takes the
// main window's size less 12 each way.
TEST_F(DocumentViewerShotsTest, DefaultSizeInsideTheMainWindow) {
  core::SystemData().WindowOpeningMode = int(core::WindowOpeningMode::InsideMainWindow);
  core::WindowPositions().MainWindowBounds = QRect(20, 10, 900, 600);
  TFormVsXml3 form;
  EXPECT_EQ(form.size(), QSize(888, 588));
}

}  // namespace
