// The default A4 layouts of a new company.
#include "printing/default_layouts.h"

#include <QFile>
#include <QFileInfo>

#include "core/globals.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/current_document.h"
#include "documents/document_parameters.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout_file.h"
#include "shell/master_archives.h"
#include "support/data_folder_test.h"

using namespace printing;

namespace {

// Checks the layouts a company is given at its start, by installing them into a temporary data
// folder and reading them back. Reading a layout fills the shared PdpLayout(), and WritePdpLayout
// writes that same state out, so a read followed by a write shows whether the file format loses
// anything. The later tests go through the documents' parameters, whose module slots name the
// layouts of a kind, and through OpenMasterArchives, which installs the layouts when a company is
// new.
class DefaultLayoutsTest : public testing_support::DataFolderTest {};

TEST_F(DefaultLayoutsTest, EveryDocumentKindGetsItsLayoutThatReadsAndWritesBackUnchanged) {
  ASSERT_TRUE(InstallDefaultLayouts());
  for (int kind = 1; kind <= 7; ++kind) {
    const QString name = documents::DefaultPrintModuleName(kind);
    SCOPED_TRACE(name.toStdString());
    const QString path = LayoutFilePath(name);
    ASSERT_TRUE(QFileInfo(path).isFile());
    EXPECT_TRUE(path.endsWith(QStringLiteral(" Def.Pdp")));
    // The installed bytes are kept now, because the write further down goes to the same path and
    // replaces them.
    QByteArray written;
    ASSERT_TRUE(core::ReadFileBytes(path, written));
    ASSERT_TRUE(ReadPdpLayout(path, false));
    // This is a reference to the shared layout the read has just filled, so it holds this kind's
    // values until the next read.
    const PdpLayoutState& l = PdpLayout();
    EXPECT_EQ(l.SheetWidth, 210);
    EXPECT_GT(l.DetailEndY, l.DetailStartY);
    for (int datum : {1, 2, 3, 5, 9, 19})
      EXPECT_TRUE(l.DetailFields[datum].isActive()) << "discount column too: " << datum;
    for (int datum : {1, 8, 9, 10, 15}) EXPECT_TRUE(l.HeaderFields[datum].isActive()) << datum;
    for (int datum = 1; datum <= 15; ++datum)
      EXPECT_TRUE(l.TotalFields[datum].isActive()) << "every VAT slot: " << datum;
    for (int datum = 30; datum <= 33; ++datum)
      EXPECT_TRUE(l.TotalFields[datum].isActive()) << "VAT descriptions: " << datum;
    EXPECT_TRUE(l.OnlyExemptVatDescriptions) << "the description of exempt slots only";
    EXPECT_TRUE(l.AdditionalDataFields[1].isActive()) << "the payment answer";
    // Slots 11 to 14 hold the references in order: for n = 3, slot 13 must hold "[RigaInd3]".
    for (int n = 1; n <= 4; ++n)
      EXPECT_EQ(l.ConstantTexts[10 + n], QStringLiteral("[RigaInd%1]").arg(n)) << "the letterhead";
    // What is written comes from the shared state alone, so a field that the read drops or alters
    // would show as a difference in the bytes.
    ASSERT_TRUE(WritePdpLayout(path));
    QByteArray again;
    ASSERT_TRUE(core::ReadFileBytes(path, again));
    EXPECT_EQ(again, written);
  }
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

TEST_F(DefaultLayoutsTest, AnExistingLayoutOfTheSameNameIsLeftAsItWas) {
  // The name differs from the default one in its capitals, so on a file system that tells case
  // apart a plain existence check would miss it and a second file would appear.
  const QString path = core::WorkingFolders().DocumentsFolder.file(QStringLiteral("fattura def.pdp"));
  // The content is plain text and no layout, so the installer has to leave it alone for its name,
  // whatever it holds.
  ASSERT_TRUE(core::WriteFileBytes(path, "il modello dell'utente\r\n"));
  ASSERT_TRUE(InstallDefaultLayouts());
  QByteArray bytes;
  ASSERT_TRUE(core::ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, QByteArray("il modello dell'utente\r\n"));
  EXPECT_EQ(LayoutFilePath(QStringLiteral("Fattura Def")), path) << "found whatever its case, not written twice";
}

// The free slots take the kind's other layouts: never module 1's again, whatever its capitals,
// and of the invoices' layouts the purchase ones go to the purchase invoices alone.
TEST_F(DefaultLayoutsTest, TheKindsFreeLayoutSlotsFindTheKindsOtherLayouts) {
  ASSERT_TRUE(InstallDefaultLayouts());
  printing::PdpLayout() = printing::DefaultLayout();
  // Three more layouts join the defaults: one for invoices, one for purchase invoices, one for
  // delivery notes. Kind 3 gets none, which is the case of an empty slot.
  for (const char* name : {"Fattura Logo", "Fattura Acq Logo", "DdT Logo"})
    ASSERT_TRUE(WritePdpLayoutFile(LayoutFilePath(QString::fromUtf8(name)), PdpLayout()));
  struct Case {
    int kind;
    const char* module1;
    const char* module2;
  };
  // The files were written as "Fattura Logo" and "DdT Logo" but are expected as "Fattura logo" and
  // "Ddt logo": a name found for a free slot comes back with one leading capital, while module 1
  // keeps its own spelling.
  const Case cases[] = {{1, "Fattura Def", "Fattura logo"},
                        {5, "Fattura Acq Def", "Fattura acq logo"},
                        {2, "DdT Def", "Ddt logo"},
                        {3, "Ordine Def", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    documents::Doc().CurrentDocKind = c.kind;
    documents::SetDocumentParameterDefaults();
    documents::DocumentParameters& p = documents::DocParams();
    // The dash stands for a free slot. It also shows that the slot was handled: with nothing to
    // offer, the dash must turn into an empty name, as slot 3 does in every case here.
    p.DocPrintModule2 = QStringLiteral("-");
    p.DocPrintModule3 = QStringLiteral("-");
    // The result tells whether a layout was found for a slot; the expression tests the first
    // character of the expected name, so the empty name of kind 3 gives false.
    EXPECT_EQ(documents::AssignDefaultPrintModules(true), *c.module2 != 0);
    EXPECT_EQ(p.DocPrintModule1, QString::fromUtf8(c.module1));
    EXPECT_EQ(p.DocPrintModule2, QString::fromUtf8(c.module2));
    EXPECT_EQ(p.DocPrintModule3, QString()) << "nothing else of the kind";
  }
}

class NewCompanyLayoutsTest : public testing_support::DataFolderTest {};

TEST_F(NewCompanyLayoutsTest, ANewCompanyStartsWithTheDefaultLayoutsOnce) {
  core::OpenMasterArchives();
  // The archives' opening can end in the program closing; the layouts mean nothing then, so the
  // test stops here.
  ASSERT_FALSE(core::G().ProgramClosing);
  for (int kind = 1; kind <= 7; ++kind)
    EXPECT_TRUE(QFileInfo(LayoutFilePath(documents::DefaultPrintModuleName(kind))).isFile()) << kind;
  // A layout the user deleted does not come back at the next start of the same company.
  const QString invoice = LayoutFilePath(documents::DefaultPrintModuleName(1));
  // The second opening finds a company that already exists, and that must be enough to leave the
  // deleted layout out, although its file is gone.
  ASSERT_TRUE(QFile::remove(invoice));
  core::OpenMasterArchives();
  EXPECT_FALSE(QFileInfo(invoice).exists());
}

// Slot 6 of the invoices and of the quotes (a professional's pro-forma invoice), which prints a
// document with withholding tax, takes the withholding layout the new company gets: a contribution
// charged on top and the taxable amount, the VAT, the document's total, then the withholding and a
// withheld contribution (Enasarco) taken off it, each with its rate and label, and the net to pay.
TEST_F(NewCompanyLayoutsTest, SlotSixOfInvoicesAndQuotesPrintsTheWithholdingAndTheNetToPay) {
  core::OpenMasterArchives();
  struct Case {
    int kind;
    const char* name;
    const char* total;
  };
  // Kinds 1 and 4 have separate layouts that differ in name and in the caption of the total; the
  // rest of the checks is the same for both.
  const Case cases[] = {{1, "FAT058 Fattura con ritenuta", "Totale fattura"},
                        {4, "PRE058 Preventivo con ritenuta", "Totale documento"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(WithholdingLayoutName(c.kind), QString::fromUtf8(c.name));
    const QString path = LayoutFilePath(WithholdingLayoutName(c.kind));
    ASSERT_TRUE(QFileInfo(path).isFile());
    QByteArray written;
    ASSERT_TRUE(core::ReadFileBytes(path, written));
    ASSERT_TRUE(ReadPdpLayout(path, false));
    const PdpLayoutState& l = PdpLayout();
    EXPECT_EQ(l.Description, QStringLiteral("Ritenuta d'acconto e netto a pagare"));
    // Top to bottom: the contribution charged, 13, 14, 28, the withholding, the contribution
    // withheld, 15; the amounts taken off after a minus.
    const int rows[] = {50, 13, 14, 28, 27, 51, 15};
    for (size_t i = 0; i < std::size(rows); ++i) {
      SCOPED_TRACE(rows[i]);
      EXPECT_TRUE(l.TotalFields[rows[i]].isActive());
      // Each row must start lower than the one before it in the list, for example 28 below 14, so
      // the order of the array is the order on the page.
      if (i > 0) EXPECT_GT(l.TotalFields[rows[i]].y1, l.TotalFields[rows[i - 1]].y1);
      EXPECT_EQ(l.TotalFields[rows[i]].Prefisso, rows[i] == 27 || rows[i] == 51 ? QStringLiteral("-") : QString());
    }
    EXPECT_LT(l.TotalFields[15].y1 + 2, 290) << "inside the totals' frame";
    EXPECT_FALSE(l.TotalFields[26].isActive()) << "the contribution by what it does, 50 or 51";
    EXPECT_FALSE(l.HeaderFields[25].isActive());
    for (int datum : {44, 26, 45}) EXPECT_GE(l.HeaderFields[datum].Alln1, 100) << "the rate after its label: " << datum;
    const QStringList captions = {QStringLiteral("Imponibile"), QStringLiteral("IVA"), QString::fromUtf8(c.total),
                                  QStringLiteral("Netto a pagare")};
    // Constant texts 31 to 34 take the captions in list order: row 33 is compared with
    // captions[2], the total's caption of this kind.
    for (int row = 31; row <= 34; ++row) EXPECT_EQ(l.ConstantTexts[row], captions[row - 31]);
    ASSERT_TRUE(WritePdpLayout(path));
    QByteArray again;
    ASSERT_TRUE(core::ReadFileBytes(path, again));
    EXPECT_EQ(again, written);
  }
  for (int kind = 1; kind <= 7; ++kind) {
    SCOPED_TRACE(kind);
    const documents::DocumentParameters p = documents::ReadDocumentParametersOf(kind, 0);
    EXPECT_EQ(p.DocPrintModule6, WithholdingLayoutName(kind));
    // Kinds 1, 4 and 5 have a withholding layout. For the others the name is empty, and the
    // comparison above then requires their slot 6 to be empty too.
    EXPECT_EQ(WithholdingLayoutName(kind).isEmpty(), kind != 1 && kind != 4 && kind != 5);
  }
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

}  // namespace
