// Texts made from the current document: state letters, references, deadlines, keys in texts,
// the question index and output file names.
#include "documents/document_texts.h"

#include "document_store_fixture.h"
#include "documents/document_parameters.h"
#include "documents/document_texts_keys.h"
#include "documents/document_texts_output_names.h"
#include "documents/document_value.h"

using namespace documents;

namespace {

// header() returns a reference into the session's open document, so what a test writes there is
// what the text functions read afterwards, with no save or reload between.
class DocumentTextsTest : public DocumentStoreTest {
 protected:
  Rec_TestFatt2v& header() { return Doc().CurrentDocHeader.REC; }
};

}  // namespace

TEST_F(DocumentTextsTest, StateLettersAndTransferReference) {
  // The kind goes in through Doc(), not as an argument. A text given by the caller replaces the
  // letters (2, 3, "testo" gives "testo"), but state 0 stays empty even with a text.
  struct Case {
    int kind;
    int state;
    const char* text;
    const char* letters;
  };
  const Case cases[] = {{1, 5, "", "mp"},  {5, 15, "xx", "xx"},      {1, 0, "xx", ""}, {3, 2, "", "d"},
                        {4, 17, "", "on"}, {2, 3, "testo", "testo"}, {7, 0, "", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    Doc().CurrentDocKind = c.kind;
    EXPECT_EQ(FormatDocumentStatusLetters(c.state, QString::fromUtf8(c.text)), QString::fromUtf8(c.letters));
  }
  // Day and month are padded to two digits and " B " is trimmed before it follows the slash. The
  // flag chooses between "DdT" and "doc.".
  Doc().CurrentDocKind = 3;
  ClearDocumentHeader();
  header().ScaricatoMag = 2;
  header().ImpIncasso = 41;
  header().IncG = 3;
  header().IncM = 4;
  header().IncA = 2026;
  header().TipoIncasso = QStringLiteral(" B ");
  EXPECT_EQ(FormatTransferReference(true, -1), QStringLiteral("il 03/04/2026 nel DdT N. 41/B"));
  EXPECT_EQ(FormatTransferReference(false, -1), QStringLiteral("il 03/04/2026 nel doc. N. 41/B"));
  // The same filled header gives no reference once the kind is 1, so the kind is tested as well as
  // the fields.
  Doc().CurrentDocKind = 1;
  EXPECT_EQ(FormatTransferReference(true, -1), QString());
  // The value is a set of bits: 15 has the lowest four on and gives four marks, while 16 has none
  // of them and gives an empty text.
  EXPECT_EQ(FormatDocumentSentFlags(15), QStringLiteral("st pdf @ pec"));
  EXPECT_EQ(FormatDocumentSentFlags(16), QString());
}

TEST_F(DocumentTextsTest, DeadlineTexts) {
  ClearDocumentHeader();
  // The field holds the number of deadlines, then a date and an amount for each, all closed by a
  // bar.
  header().sScadDoc = QStringLiteral("2|31/01/2027|100,00|28/02/2027|1.200,00|");
  EXPECT_EQ(FormatDocumentDeadlines(100), QStringLiteral("31/01/2027 - 100,00; 28/02/2027 - 1.200,00; "));
  // The whole text has 44 characters. Over the limit, " - " shrinks to a blank and the closing "
  // ..." counts in the limit: 16 characters kept + 4 = 20.
  const QString cut = FormatDocumentDeadlines(20);
  EXPECT_EQ(cut, QStringLiteral("31/01/2027 100,0 ..."));
  EXPECT_EQ(cut.size(), 20);
  EXPECT_EQ(FormatDocumentDeadlineDates(100), QStringLiteral("31/01/2027 - 28/02/2027"));
  // This one reads its argument and not the header. The count and the last bar go, and so do the
  // blanks inside the amount.
  EXPECT_EQ(FormatDeadlinesForExport(QStringLiteral("1|31/01/2027| 1 200,00|")), QStringLiteral("31/01/2027|1200,00"));
}

TEST_F(DocumentTextsTest, KeysInTextsAndTheQuestionIndex) {
  ClearDocumentHeader();
  header().DOMANDE3[3] = QStringLiteral("Vettore");
  header().RISPOSTE3[3] = QStringLiteral("Bartolini");
  header().DOMANDE3[7] = QStringLiteral("Porto");
  struct Case {
    const char* in;
    const char* out;
  };
  // The number in a key needs two digits: [RDA03] is replaced and [RDA3] stays as written.
  const Case cases[] = {
      {"[DDA03]: [RDA03]", "Vettore: Bartolini"}, {"nessuna chiave", "nessuna chiave"},
      {"[DDA99] e [DDA", "[DDA99] e [DDA"},  // no valid number: the text ends as it is
      {"[RDA03][RDA3]", "Bartolini[RDA3]"},       {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ExpandDocumentKeys(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
  }
  // A question that names itself ends too.
  header().DOMANDE3[1] = QStringLiteral("x[DDA01]");
  // The text put in is searched again for keys, so the x repeats; the test needs two rounds and a
  // call that returns.
  EXPECT_TRUE(ExpandDocumentKeys(QStringLiteral("[DDA01]")).startsWith(QStringLiteral("xx")));

  // Questions 1, 3 and 7 have a text by now, so they take positions 1, 2 and 3. 33 is the answer
  // for "not found", both for the empty question 2 and for position 40.
  BuildQuestionIndex(false);
  EXPECT_EQ(QuestionIndex().QuestionCount, 3);
  EXPECT_EQ(GetQuestionNumberAtPosition(2), 3);
  EXPECT_EQ(GetQuestionPosition(7), 3);
  EXPECT_EQ(GetQuestionPosition(2), 33);
  EXPECT_EQ(GetQuestionNumberAtPosition(40), 33);
}

TEST_F(DocumentTextsTest, KeysInTextsTakeTheDocumentVariablesFirst) {
  ClearDocumentHeader();
  DocParams().DocAlphanumericNumber = false;
  Doc().CurrentDocNumber = 57;
  header().NUM_FATT = 7;
  header().DGG = 5;
  header().DMM = 2;
  header().DAA = 2026;
  header().RgG = 9;
  header().RgM = 2;
  header().RgA = 2026;
  header().DOMANDE3[2] = QStringLiteral("Consegna");
  header().RISPOSTE3[2] = QStringLiteral("[Data Cons]");  // inserted after the variables: kept
  // [NUM DOC] comes from NUM_FATT with two digits, [NUM PROG] from CurrentDocNumber, and case does
  // not matter in the keys. The expected text holds a constant for today, so the program's date
  // must stay pinned at 12/12/2026.
  EXPECT_EQ(ExpandDocumentKeys(QStringLiteral("Doc [NUM DOC] del [data doc], prog. [NUM PROG], "
                                              "[DDA02] [DATA CONS], oggi [DATA OGGI]: [RDA02]")),
            QStringLiteral("Doc 07 del 05/02/2026, prog. 57, Consegna 09/02/2026, oggi 12/12/2026: [Data Cons]"));
  // A delivery date that is not set gives an empty text.
  header().RgG = 0;
  EXPECT_EQ(ExpandDocumentKeys(QStringLiteral("<[DATA CONS]>")), QStringLiteral("<>"));
}

TEST_F(DocumentTextsTest, OutputFileNames) {
  Doc().CurrentDocNumber = 12;
  ClearDocumentHeader();
  header().NUM_FATT = 12;
  header().ALFN_FATT2 = QStringLiteral("12");
  header().NomeDoc = QStringLiteral("Fattura");
  header().DestFattNom1 = QStringLiteral("Rossi Srl");
  header().DGG = 5;
  header().DMM = 2;
  header().DAA = 2026;
  DocParams().DocAlphanumericNumber = false;
  // By default the number is padded with blanks on the left and the date closes the name, with
  // blanks in place of slashes.
  const QString name = BuildDocumentOutputFileName(2);
  EXPECT_TRUE(name.contains(QStringLiteral("   12-m2 "))) << name.toStdString();
  EXPECT_TRUE(name.endsWith(QStringLiteral("05 02 2026"))) << name.toStdString();
  // With custom names on, the pattern replaces the default layout, but the copy mark "-m3" is
  // still added at the end.
  DocParams().DocCustomPdfNames = true;
  DocParams().DocPdfNamePattern = QStringLiteral("2-4-7x");
  EXPECT_EQ(BuildDocumentOutputFileName(3), QStringLiteral("Fattura 2026 -m3"));
  EXPECT_EQ(BuildDocumentCopyFileName(QStringLiteral("/pdf/"), QStringLiteral("pdf"), 2),
            QStringLiteral("/pdf/FT_26A1-12_2.pdf"));
  // kEveryCopy puts a wildcard where copy 2 had "_2", which makes the result a search mask and not
  // a name to write to.
  EXPECT_EQ(BuildDocumentCopyFileName(QStringLiteral("/pdf/"), QStringLiteral("pdf"), kEveryCopy),
            QStringLiteral("/pdf/FT_26A1-12*.pdf"));
  EXPECT_EQ(BuildPeriodOutputFileNameOf(CurrentDocumentValue(), {}, {}, 14),
            QStringLiteral("Fattura 2026 A   II Trimestre"));
  EXPECT_EQ(GetDocumentExportExtension(Doc().CurrentDocKind), QStringLiteral("ED1"));
  // Kind 1 ends the extension with its digit and kind 30 with an X, so both keep three characters.
  Doc().CurrentDocKind = 30;
  EXPECT_EQ(GetDocumentExportExtension(Doc().CurrentDocKind), QStringLiteral("EDX"));
}
