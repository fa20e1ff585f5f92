// The electronic-invoice steps of the summary: the preview also from a signed file, the export
// of the listed files for the accountant, the folder name and the automatic start.
#include "summaries/summary_einvoice_actions.h"

#include <QDir>
#include <QFile>

#include "articles_summary_fixture.h"
#include "core/folder_names.h"

using namespace summaries;

namespace {

class SummaryEInvoiceActionsTest : public OrderingTest {
 protected:
  void SetUp() override {
    OrderingTest::SetUp();
    yearFolder = dataFolder() + QStringLiteral("FattureEl/Anno_2026/");
    QDir().mkpath(yearFolder);
    core::WorkingFolders().EInvoiceYearFolder = yearFolder;
    core::WorkingFolders().ExchangeFolder = core::MakeDataRelativeFolder(dataFolder() + QStringLiteral("Scambio/"));
    QDir().mkpath(dataFolder() + QStringLiteral("Scambio"));
  }
  static EInvoiceList list(const QList<QStringList>& rows) {
    EInvoiceList l;
    l.rows = {{QStringLiteral("Doc."), QStringLiteral("/B"), QStringLiteral("Data"), QStringLiteral("Nome"),
               QStringLiteral("File XML"), QStringLiteral("Documento Elettronico"),
               QStringLiteral("Documento da Conservare")}};
    l.rows += rows;
    return l;
  }
  QString yearFolder;
};

TEST_F(SummaryEInvoiceActionsTest, AnInvoiceKeptOnlySignedIsPreviewedFromTheSignedFile) {
  ASSERT_TRUE(QFile::copy(testing_support::TestDataPath(QStringLiteral("core/signed/fattura_der.xml.p7m")),
                          yearFolder + QStringLiteral("IT01234567890_00007.xml.p7m")));
  const EInvoiceList l = list({{QStringLiteral("7"), QStringLiteral("A"), QStringLiteral("05/04/2026"),
                                QStringLiteral("Rossi Srl"), QStringLiteral("IT01234567890_00007")}});
  EXPECT_EQ(EInvoiceFileOfRow(l, 1, true, true, yearFolder),
            yearFolder + QStringLiteral("IT01234567890_00007.xml.p7m"));
  PreviewEInvoiceOfRow(l, 1, true, true);
  // The signed content was read and written out for the viewer.
  QFile shown(core::InTempFolder(QStringLiteral("Temp.xml")));
  ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
  QFile original(testing_support::TestDataPath(QStringLiteral("core/signed/fattura.xml")));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(shown.readAll(), original.readAll());
}

TEST_F(SummaryEInvoiceActionsTest, ExportingAListWithoutFilesCreatesNothing) {
  const EInvoiceList l = list({{QStringLiteral("7"),
                                QStringLiteral("A"),
                                QStringLiteral("05/04/2026"),
                                QStringLiteral("Rossi Srl"),
                                {},
                                QStringLiteral("IT01234567890_00007.xml")},
                               {QStringLiteral("8"),
                                QStringLiteral("A"),
                                QStringLiteral("06/04/2026"),
                                QStringLiteral("Bianchi Spa"),
                                {},
                                QStringLiteral("IT01234567890_00008.xml")}});
  const QString name = AccountantFolderName(true, u'A', QDate(2026, 12, 12));
  EXPECT_EQ(name, QStringLiteral("FE-Emesse-A-12-12-2026"));
  EXPECT_FALSE(ExportListedEInvoices(l, true, true, 1, name));
  const QStringList texts = {port.boxes().value(0).text, port.boxes().value(1).text};
  EXPECT_TRUE(texts[0].endsWith(QStringLiteral("Non sono stati trovati i file relativi ai seguenti documenti: 7 - 8")));
  EXPECT_TRUE(texts[1].endsWith(QStringLiteral("Non è stato trovato alcun file")));
  EXPECT_TRUE(QDir(dataFolder() + QStringLiteral("Scambio")).isEmpty());
  EXPECT_EQ(
      AccountantExportHint(name),
      QStringLiteral("Consente di creare la cartella (FE-Emesse-A-12-12-2026) per il Commercialista che contiene i "
                     "file relativi alle FE presenti nel riepilogo"));
}

TEST_F(SummaryEInvoiceActionsTest, TheModeStartsItsStepWhenDocumentsAreListed) {
  struct Case {
    int mode, variant;
    bool listed, repeat;
    AutomaticEInvoiceStep step;
  };
  for (const Case& c :
       {Case{3, 1, true, false, AutomaticEInvoiceStep::Export}, Case{3, 3, true, false, AutomaticEInvoiceStep::Export},
        Case{3, 2, true, false, AutomaticEInvoiceStep::ImportSdi},
        Case{7, 0, true, false, AutomaticEInvoiceStep::DownloadPec},
        Case{3, 1, false, false, AutomaticEInvoiceStep::None}, Case{3, 1, true, true, AutomaticEInvoiceStep::None},
        Case{1, 1, true, false, AutomaticEInvoiceStep::None}}) {
    SCOPED_TRACE(c.mode * 10 + c.variant);
    EXPECT_EQ(AutomaticEInvoiceStepOf(static_cast<SummaryMode>(c.mode), c.variant, c.listed, c.repeat, true), c.step);
  }
}

}  // namespace
