// The e-mail texts files: the value lines, the body between its markers, the defaults.
#include "entry/email_texts.h"

#include <gtest/gtest.h>

#include <QTextCursor>
#include <QTextDocument>

#include "core/letterhead.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"
#include "support/full_disk.h"

namespace {

using entry::EmailTexts;
using entry::LoadEmailTexts;
using entry::SaveEmailTexts;

// Files go to the base class's data folder, reached with pathOf(); EmailTexts() is shared state
// that outlives a single load or save.
class EmailTextsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    core::WorkingFolders().SysFolder = dataFolder();
  }
  QStringList linesOf(const QString& name) const {
    QStringList lines;
    core::ReadTextLines(pathOf(name), lines);
    return lines;
  }
};

TEST_F(EmailTextsTest, CcFlagsAddressesAndMarkerLines) {
  QTextDocument body;
  body.setPlainText(QStringLiteral("Buongiorno"));
  // The blanks and the tab are there to be cut: "  Invio Fattura\t" is stored as "Invio Fattura".
  // The Ccn addresses are given without .ccnOn, so they must not reach the file.
  ASSERT_TRUE(SaveEmailTexts(pathOf("Testo.Tem"),
                             {.subject = QStringLiteral("  Invio Fattura\t"),
                              .ccOn = true,
                              .ccAddresses = QStringLiteral(" amministrazione@rossi.it "),
                              .ccnAddresses = QStringLiteral("x@y.it")},
                             body));
  const QStringList lines = linesOf("Testo.Tem");
  // The opening marker at index 67, at least one line of body and the closing marker make 70 lines
  // at the least. The assertion stops the test before a shorter list is indexed past its end.
  ASSERT_GE(lines.size(), 70);
  EXPECT_EQ(lines[0], "Invio Fattura");
  EXPECT_EQ(lines[1], "1");
  EXPECT_EQ(lines[2], "amministrazione@rossi.it");
  EXPECT_EQ(lines[3], "");  // Ccn unticked
  EXPECT_EQ(lines[67], entry::kEmailTextsMarker);
  EXPECT_EQ(lines.last(), entry::kEmailTextsMarker);

  QString subject;
  QTextDocument read;
  EXPECT_TRUE(LoadEmailTexts(pathOf("Testo.Tem"), 1, subject, read));
  EXPECT_EQ(subject, "Invio Fattura");
  EXPECT_TRUE(EmailTexts().EmailCcOn);
  EXPECT_FALSE(EmailTexts().EmailCcnOn);
  EXPECT_EQ(EmailTexts().EmailCcAddresses, "amministrazione@rossi.it");
  EXPECT_EQ(read.toPlainText(), "Buongiorno");
}

TEST_F(EmailTextsTest, BoldAndAccentedBodyRoundTripsByteForByte) {
  QTextDocument body;
  QTextCursor cursor(&body);
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  cursor.insertText(QStringLiteral("Gentile Cliente, "));
  cursor.insertText(QStringLiteral("Attenzione:"), bold);
  // The explicit plain format ends the bold; without it the cursor would go on with the format of
  // the text just inserted.
  cursor.insertText(QStringLiteral(" la consegna è prevista lunedì."), QTextCharFormat());
  EmailTexts().EmailQuickTextDefinitions = QStringLiteral("Saluti|Cordiali saluti");
  ASSERT_TRUE(SaveEmailTexts(pathOf("a.dat"), {.subject = QStringLiteral("Ordine n. 12")}, body));
  QString subject;
  QTextDocument read;
  ASSERT_TRUE(LoadEmailTexts(pathOf("a.dat"), 1, subject, read));
  EXPECT_EQ(read.toPlainText(), body.toPlainText());
  // What was read is saved again under another name: equal bytes show that the formatting survives
  // too, which toPlainText() cannot tell.
  ASSERT_TRUE(SaveEmailTexts(pathOf("b.dat"), {.subject = subject}, read));
  EXPECT_EQ(readFile("a.dat"), readFile("b.dat"));
  EXPECT_TRUE(readFile("a.dat").contains("\\b Attenzione:"));
  // The body is stored as RTF, where è is written as the escape \'e8, its code in Windows-1252.
  EXPECT_TRUE(readFile("a.dat").contains("\\'e8"));
  EXPECT_EQ(linesOf("a.dat")[6], "Saluti|Cordiali saluti");  // the mail form's quick texts kept
}

TEST_F(EmailTextsTest, BodyLinesLoseLeadingBlanksAndAFarMarkerGivesNoBody) {
  QTextDocument body;
  body.setPlainText(QStringLiteral("Prima riga\n    seconda riga rientrata"));
  ASSERT_TRUE(SaveEmailTexts(pathOf("near.Tem"), {.subject = QStringLiteral("Oggetto")}, body));
  QString subject;
  LoadEmailTexts(pathOf("near.Tem"), 1, subject, body);
  EXPECT_EQ(body.toPlainText(), "Prima riga\nseconda riga rientrata");

  // The 1002 empty lines take the indexes 0 to 1001, so the opening marker falls at 1002 instead
  // of 67. The load still succeeds but gives no body, and it must clear the text that body holds
  // from near.Tem.
  QStringList far = QStringList(1002);
  far[0] = QStringLiteral("Oggetto");
  far << entry::kEmailTextsMarker << QStringLiteral("{\\rtf1\\ansi testo\\par}") << entry::kEmailTextsMarker;
  ASSERT_TRUE(core::WriteTextLines(pathOf("far.Tem"), far));
  EXPECT_TRUE(LoadEmailTexts(pathOf("far.Tem"), 1, subject, body));
  EXPECT_EQ(body.toPlainText(), "");
}

TEST_F(EmailTextsTest, MissingFileProposesTheDefaultsOfTheKindGiven) {
  // Each signature text and each letterhead line gives one line of the body, empty ones included:
  // the four empty entries after "20121 Milano" become the four blank lines before "P.IVA".
  core::SystemData().SignatureTexts = {QStringLiteral("Mario Rossi"), QStringLiteral("Ufficio vendite"), QString()};
  core::Letterhead().UserDataLines = {QStringLiteral("Rossi Srl"),
                                      QStringLiteral("Via Roma 1"),
                                      QStringLiteral("20121 Milano"),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QString(),
                                      QStringLiteral("P.IVA 01234567890")};
  QString subject;
  QTextDocument body;
  EXPECT_FALSE(LoadEmailTexts(pathOf("nessuno.dat"), 7, subject, body));
  EXPECT_EQ(subject, "Invio Ordine in Pdf");
  EXPECT_EQ(body.toPlainText(),
            "Gentile Cliente,\nCon la presente Le invio in allegato il nostro ordine di acquisto.\n\nCordiali "
            "saluti.\nMario Rossi\nUfficio vendite\n\n\n__________________________\nRossi Srl\nVia Roma 1\n20121 "
            "Milano\n\n\n\n\nP.IVA 01234567890\n");
  // A mail of no document: nothing proposed.
  EXPECT_FALSE(LoadEmailTexts(pathOf("nessuno.dat"), 0, subject, body));
  // Both variables still held the order's texts from the call before, so kind 0 has to empty them.
  EXPECT_EQ(subject, "");
  EXPECT_EQ(body.toPlainText(), "");
}

TEST_F(EmailTextsTest, FullDiskKeepsTheOldFile) {
  QTextDocument body;
  body.setPlainText(QStringLiteral("vecchio"));
  ASSERT_TRUE(SaveEmailTexts(pathOf("t.dat"), {.subject = QStringLiteral("Vecchio")}, body));
  const QByteArray before = readFile("t.dat");
  body.setPlainText(QString(20000, QLatin1Char('x')));
  {
    // The body of 20000 characters is far beyond the 4096 given here. The inner block ends the
    // full disk before the file is read again.
    testing_support::FullDisk full(4096);
    EXPECT_FALSE(SaveEmailTexts(pathOf("t.dat"), {.subject = QStringLiteral("Nuovo")}, body));
  }
  // Truncating the old file before the new text is known to fit would lose "vecchio" here.
  EXPECT_EQ(readFile("t.dat"), before);
}

}  // namespace
