// The name of a document's e-invoice file, where it lies, and the total check of a written file.
#include "einvoice/einvoice_file_name.h"

#include "core/date_text.h"
#include "core/globals.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "documents/document_totals.h"
#include "einvoice/einvoice_data.h"
#include "einvoice_fixture.h"

using namespace einvoice;

TEST_F(EInvoiceTest, FileNameOfTheYearForm) {
  // Selects the form made of year, series letter and document number; the transmitter does not
  // appear in it.
  core::SystemData().EInvoiceFileNameByNumber = true;
  struct Case {
    int number;
    bool twoDigitYear;
    const char* name;
  };
  // The number is filled with zeros to five digits, 164 becoming 00164, but a longer one such as
  // 123456 is kept whole. Series 0 gives the letter A.
  for (const Case c :
       {Case{164, false, "2024_A_00164"}, Case{164, true, "24_A_00164"}, Case{123456, false, "2024_A_123456"}}) {
    useDocument(2024, 0, c.number);
    core::DateTextGlobals().TwoDigitYear = c.twoDigitYear;
    EXPECT_EQ(GetEInvoiceFileName(false), QLatin1String(c.name));
  }
}

TEST_F(EInvoiceTest, FileNameOfTheTransmitterFormWithTheProgressive) {
  struct Case {
    int year, series, number, sendCounter;
    const char* country;
    const char* code;
    const char* typed;
    const char* name;
  };
  // Without a typed progressive the last part depends on year, series, number and send counter:
  // the first and third cases differ there because the counter goes from 0 to 2. A typed one is
  // used as it is, blanks included. An empty transmitter gives IT and eleven zeros, the country is
  // upper-cased, and a slash is dropped from the code.
  const Case cases[] = {
      {2025, 0, 1, 0, "", "", "", "IT00000000000_TH8BB"},
      {2025, 1, 1, 0, "it", "01234560017", "", "IT01234560017_JS0DB"},
      {2025, 0, 1, 2, "IT", "01234560017", "", "IT01234560017_92ZJV"},
      {2025, 0, 1, 0, "IT", "01234560017", "AB-7", "IT01234560017_AB-7"},
      {2025, 0, 1, 0, "IT", "01234560017", "A B", "IT01234560017_A B"},
      {2025, 0, 1, 0, "IT", "0123/4560017", "X1", "IT01234560017_X1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useDocument(c.year, c.series, c.number);
    core::G().TransmitterCountry = QLatin1String(c.country);
    core::G().TransmitterCode = QLatin1String(c.code);
    // Set in each turn, also when empty, because a progressive left from the case before would
    // take the place of the computed one.
    EInvoicePage().Data.Ed_ProgrFile1 = QLatin1String(c.typed);
    EInvoicePage().SpinEdit_Inv = c.sendCounter;
    EXPECT_EQ(GetEInvoiceFileName(false), QLatin1String(c.name));
  }
}

TEST_F(EInvoiceTest, AFileOnceNamedKeepsItsNameAndIsFoundInTheYearFolder) {
  documents::DocHeader().nf_Xml = QStringLiteral("IT01234560017_AAAAA");
  EInvoicePage().Data.Ed_ProgrFile1 = QStringLiteral("BBBBB");
  // False returns the name stored in the header although another progressive is typed on the page;
  // true passes over the stored name and builds a new one.
  EXPECT_EQ(GetEInvoiceFileName(false), QStringLiteral("IT01234560017_AAAAA"));
  // A new name takes the transmitter, the company typed at the first start.
  const QString newName = QStringLiteral("IT") + testing_support::Company{}.vat + QStringLiteral("_BBBBB");
  EXPECT_EQ(GetEInvoiceFileName(true), newName);
  const QString inFolder = core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("IT01234560017_AAAAA.xml"));
  EXPECT_EQ(GetEInvoiceFilePath(false), inFolder);

  core::WorkingFolders().EInvoiceYearFolder = core::WorkingFolders().EInvoiceFolder.file(QStringLiteral("Anno_2026/"));
  QString path;
  // No file has been written yet, so the answer is the place in the year folder. Once the file
  // exists in the main folder, the second call returns that one.
  FindEInvoiceFile(path);
  EXPECT_EQ(path, core::WorkingFolders().EInvoiceYearFolder.file(QStringLiteral("IT01234560017_AAAAA.xml")));
  ASSERT_TRUE(core::WriteFileBytes(inFolder, "<x/>"));
  FindEInvoiceFile(path);
  EXPECT_EQ(path, inFolder);

  // Stores the newly built name in the header, replacing the one that GetEInvoiceFileName(false)
  // had kept until now.
  AssignEInvoiceFileName();
  EXPECT_EQ(documents::DocHeader().nf_Xml, newName);
}

TEST_F(EInvoiceTest, TotalOfTheXmlAgainstTheDocument) {
  // The folder must exist before the XML file is written into it below.
  QDir().mkpath(dataFolder() + QStringLiteral("FattureEl/Anno_2026"));
  core::WorkingFolders().EInvoiceYearFolder = dataFolder() + QStringLiteral("FattureEl/Anno_2026/");
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.nf_Xml = QStringLiteral("IT01234560017_AAAAA");
  h.TOT_FATTURA = 100;
  h.TotaleRitAcc = 20;
  h.TOT_IMPOSTA = 22;
  ASSERT_TRUE(
      core::WriteTextLines(core::WorkingFolders().EInvoiceYearFolder.file(QStringLiteral("IT01234560017_AAAAA.xml")),
                           {QStringLiteral("<DatiGeneraliDocumento>"),
                            QStringLiteral("        <ImportoTotaleDocumento>120.00</ImportoTotaleDocumento>")}));
  // The file's 120.00 agrees with the document because the withheld 20 is added back to the total
  // of 100.
  CheckXmlTotalAgainstDocumentOf(h, documents::GetDocumentTotalAmount());
  EXPECT_TRUE(port.messageTexts().isEmpty());
  h.SplitPaymentOk = true;  // the VAT is then part of the total due
  // The total is asked for again after the flag is set: 100 + 20 + 22 = 142, which no longer
  // matches 120.00. The message shows the file's figure with its point and the document's with a
  // comma.
  CheckXmlTotalAgainstDocumentOf(h, documents::GetDocumentTotalAmount());
  ASSERT_EQ(port.messageTexts().size(), 1);
  EXPECT_TRUE(port.messageTexts().first().contains(
      QStringLiteral("Il totale documento sul file xml non corrisponde\r\n(Totale xml=120.00 <> doc=142,00)")));
}
