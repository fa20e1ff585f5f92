// The e-invoice data text of a document header: its 111 fields read into the page and back.
#include "einvoice/einvoice_data.h"

#include "core/field_lists.h"
#include "core/reference_date.h"
#include "core/text_file.h"
#include "einvoice/einvoice_data_items.h"
#include "einvoice_fixture.h"

using namespace einvoice;

namespace {

// The kind of each field in the stored order: V the version tag, T text, F flag, R the inverted
// flag of the PA button, I index, G a grid (with its column count in kGridColumns).
const QString kKinds = QStringLiteral("VTF") + QString(5, 'T') + QString(7, 'I') + "TTFI" + QString(16, 'F') +
                       QString(38, 'T') + QString(9, 'G') + "FGTTR" + QString(8, 'T') + "FFIF" + QString(5, 'T') + "F" +
                       QString(5, 'T') + "F";
// One width for each 'G' of kKinds, in the same order, so a grid added there needs its column
// count here or the index runs past the end. Nine grids are fields 74 to 82 and the tenth is field
// 84; field 81, the eighth grid, takes the width 22.
const int kGridColumns[] = {7, 7, 7, 7, 7, 1, 3, 22, 5, 1};

// A text in which every field holds a value of its own: texts "v<n>", flags and the PA button
// "1", indexes n, grids one row of "g<n>c<column>".
QString EveryFieldText() {
  QString text;
  int grid = 0;
  // Fields count from 1, as GetTildeField does, while kKinds is indexed from 0. Putting n into the
  // values makes a field read from the wrong place show up by its number.
  for (int n = 1; n <= kEInvoiceDataFieldCount; ++n) {
    switch (kKinds[n - 1].toLatin1()) {
      case 'V': core::AppendTildeField(QStringLiteral("$1"), text); break;
      // The V is a capital because reading upper-cases field 2, the country; with a small v the
      // text written back would differ from this one.
      case 'T': core::AppendTildeField(QStringLiteral("V%1").arg(n), text); break;
      // The PA button is stored like a flag but means the reverse: its "1" is read as
      // RadioButton_UPA6 off.
      case 'F':
      case 'R': core::AppendTildeField(QStringLiteral("1"), text); break;
      case 'I': core::AppendTildeField(QString::number(n), text); break;
      case 'G':
        // A stored grid starts with its number of rows, and the cells follow one by one, each a
        // field of the text. The reader needs that count to know where the next field begins.
        core::AppendTildeField(QStringLiteral("1"), text);
        for (int c = 0; c < kGridColumns[grid]; ++c)
          core::AppendTildeField(QStringLiteral("g%1c%2").arg(n).arg(c), text);
        // Moves on only after a grid, so the widths stay in step with the 'G' letters and not with
        // the field numbers.
        ++grid;
        break;
      default: ADD_FAILURE() << "a field kind the text does not fill: " << kKinds[n - 1].toLatin1(); break;
    }
  }
  return text;
}

}  // namespace

TEST(EInvoiceDataText, EveryFieldRoundTripsInItsPlace) {
  // Must stop the test here, since EveryFieldText looks up a kind for every field number up to the
  // count.
  ASSERT_EQ(kKinds.size(), kEInvoiceDataFieldCount);
  const QString text = EveryFieldText();
  const EInvoiceDataRead read = ReadEInvoiceDataText(text, 0);
  EXPECT_FALSE(read.wrongVersion);
  EXPECT_FALSE(read.numericError);
  // Comparing the whole text finds lost or altered fields, but two members swapped both in reading
  // and in writing would still pass. The checks by member name below pin fields to their numbers.
  EXPECT_EQ(EInvoiceDataText(read.data, 0), text);

  const EInvoiceData& d = read.data;
  EXPECT_EQ(d.Ed_IT6, QStringLiteral("V2"));  // the country is upper-cased
  EXPECT_EQ(d.Ed_ProgrFile1, QStringLiteral("V8"));
  EXPECT_EQ(d.Cb_TipDoc4, 12);
  EXPECT_EQ(d.Cb_CondPag6, 19);
  EXPECT_EQ(d.Ed_21161, QStringLiteral("V37"));
  EXPECT_EQ(d.Ed_21913d, QStringLiteral("V52"));
  EXPECT_EQ(d.Ed_21913o, QStringLiteral("V54"));
  EXPECT_EQ(d.StringGrid_218.cell(0, 2), QStringLiteral("g80c2"));
  // The last of the 22 columns, so a grid read one column short is noticed.
  EXPECT_EQ(d.StringGrid_242.cell(0, 21), QStringLiteral("g81c21"));
  EXPECT_EQ(d.StringGrid_Causale.cell(0, 0), QStringLiteral("g84c0"));
  EXPECT_EQ(d.Ed_PecCl1, QStringLiteral("V86"));
  EXPECT_FALSE(d.RadioButton_UPA6);  // "1": a private client
  EXPECT_EQ(d.RadioGroup_16, 98);
  EXPECT_EQ(d.Ed_1444_Cogn, QStringLiteral("V110"));
  EXPECT_TRUE(d.CheckBox_Autofat);
}

TEST(EInvoiceDataText, FromRulesLevelOneTheStampFieldHoldsTheMailboxAndTheReasonMovesToItsGrid) {
  EInvoiceDataRead read = ReadEInvoiceDataText(EveryFieldText(), 0);
  // Blanks the only reason in the grid, leaving the single reason text of field 40, "V40", as the
  // one to be moved.
  read.data.StringGrid_Causale.rows[0][0].clear();
  const QString level2 = EInvoiceDataText(read.data, 2);
  // Field 37 held "V37" at level 0; at level 2 the same place carries the mailbox of field 86, and
  // the stamp text is not written there.
  EXPECT_EQ(core::GetTildeField(level2, 37), QStringLiteral("V86"));
  const EInvoiceData again = ReadEInvoiceDataText(level2, 2).data;
  EXPECT_EQ(again.Ed_21161, QStringLiteral("V86"));
  // The old reason ends up as the first grid row and its own field is emptied, so the reason is
  // not held twice.
  EXPECT_EQ(again.StringGrid_Causale.cell(0, 0), QStringLiteral("V40"));
  EXPECT_TRUE(again.Ed_Causale.isEmpty());
}

TEST(EInvoiceDataText, AnEmptyTextLoadsTheDefaults) {
  const EInvoiceData d = ReadEInvoiceDataText(QString(), 2).data;
  EXPECT_EQ(d.Ed_IT6, QStringLiteral("IT"));
  EXPECT_EQ(d.Cbt_Divisa4, QStringLiteral("EUR"));
  // The member names run crosswise to the lists: Cb_TipoPag6 is an index into the payment
  // conditions and Cb_CondPag6 one into the payment modes.
  EXPECT_EQ(EInvoiceItemCode(EInvoiceListItem(EInvoiceList::PaymentConditions, d.Cb_TipoPag6)), QStringLiteral("TP02"));
  EXPECT_EQ(EInvoiceItemCode(EInvoiceListItem(EInvoiceList::PaymentMode, d.Cb_CondPag6)), QStringLiteral("MP05"));
  EXPECT_TRUE(d.RadioButton_UPA6);
  EXPECT_EQ(d.StringGrid_242.rows.size(), 2);  // 3 grid rows with the titles
  EXPECT_EQ(d.StringGrid_242.rows[0].size(), 22);
  // A text that holds data keeps an empty payment condition as item 0.
  QString text = QStringLiteral("$1~IT~~~~~~~~~~~~");
  // Item 0 here is the result of an empty field, not the TP02 default, which is applied only when
  // the whole text is empty.
  EXPECT_EQ(ReadEInvoiceDataText(text, 2).data.Cb_TipoPag6, 0);
}

TEST(EInvoiceDataText, ValuesAreCleanedCutAndBlankRowsDropped) {
  EInvoiceData d;
  // The tilde separates fields, so one typed into a value must become a blank; kept as it is, it
  // would shift the fields after it.
  d.Ed_CodUf1 = QStringLiteral("AB~CD");
  d.Ed_2192 = QString(350, QLatin1Char('x'));
  d.Ed_21111 = QStringLiteral("  12  ");
  // Only the middle row holds data. After the round trip it is row 0, and the grid still has two
  // rows, the second one blank.
  d.StringGrid_218.rows = {{"", "", ""}, {"7", "01/02/2026", "1 2"}, {"", "", ""}};
  const EInvoiceData back = ReadEInvoiceDataText(EInvoiceDataText(d, 2), 2).data;
  EXPECT_EQ(back.Ed_CodUf1, QStringLiteral("AB CD"));
  EXPECT_EQ(back.Ed_2192, QString(300, QLatin1Char('x')));
  EXPECT_EQ(back.Ed_21111, QStringLiteral("12"));
  EXPECT_EQ(back.StringGrid_218.cell(0, 0), QStringLiteral("7"));
  EXPECT_EQ(back.StringGrid_218.rows.size(), 2);
  EXPECT_EQ(DeliveryNotesCaption(back.StringGrid_218), QStringLiteral("Dati DdT (1 riga)"));
  // The caption does not count filled rows: this grid has one filled row out of three and gives 2,
  // while the same data without its blank rows gives 1. A fresh grid gets no number.
  EXPECT_EQ(DeliveryNotesCaption(d.StringGrid_218), QStringLiteral("Dati DdT (2 righe)"));
  EXPECT_EQ(DeliveryNotesCaption(EInvoiceData().StringGrid_218), QStringLiteral("Dati DdT"));
}

TEST(EInvoiceDataText, AStoredGridLongerThanTheGridKeepsTheFieldsAfterIt) {
  EInvoiceData d;
  // With 1200 rows against the 998 that are kept, 202 must be left out without their cells being
  // taken for the next fields. Ed_Rif_126 is checked because it would then hold "SAL" or a blank.
  d.StringGrid_217.rows = QList<QStringList>(1200, QStringList{QStringLiteral("SAL")});
  d.Ed_Rif_126 = QStringLiteral("after");
  const EInvoiceData back = ReadEInvoiceDataText(EInvoiceDataText(d, 2), 2).data;
  EXPECT_EQ(back.StringGrid_217.rows.size(), 998);
  EXPECT_EQ(back.Ed_Rif_126, QStringLiteral("after"));
}

TEST_F(EInvoiceTest, LoadReportsAWrongVersionAndNumbersAndStillReads) {
  // "$9" is not the known version tag, and "#" stands among the index fields 9 to 15, where a
  // number is expected. Each gives its own message, the version first, and the country is loaded
  // all the same.
  LoadDocumentEInvoiceData(QStringLiteral("$9~FR~~~~~~~~#~"));
  EXPECT_EQ(EInvoicePage().Data.Ed_IT6, QStringLiteral("FR"));
  const QStringList shown = port.messageTexts();
  ASSERT_EQ(shown.size(), 2) << shown.join(QStringLiteral(" / ")).toStdString();
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Versione Fattura Elettronica errata")));
  EXPECT_TRUE(shown[1].contains(QStringLiteral("Dati numerici errati -> nei dati della Fattura Elettronica [#]")));
}

TEST_F(EInvoiceTest, ResetKeepsTheChoicesOfACopyButItsProgressives) {
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  EInvoiceData d;
  d.Ed_CodUf1 = QStringLiteral("ABC1234");
  d.Ed_NumInvio1 = QStringLiteral("00012");
  d.Ed_ProgrFile1 = QStringLiteral("AB12C");
  h.sFattutaPa = EInvoiceDataText(d, 2);
  h.nf_Xml = QStringLiteral("IT01234567897_AB12C");
  h.sDati_SdI = QStringLiteral("^1|x|");
  h.StatoFE = 3;
  // False is the reset for a copied document: the recipient code stays, while the sending number,
  // the file progressive, the file name, the SdI data and the state are emptied.
  ResetDocumentEInvoiceData(false);
  const EInvoiceData copy = ReadEInvoiceDataText(h.sFattutaPa, 2).data;
  EXPECT_EQ(copy.Ed_CodUf1, QStringLiteral("ABC1234"));
  EXPECT_TRUE(copy.Ed_NumInvio1.isEmpty());
  EXPECT_TRUE(copy.Ed_ProgrFile1.isEmpty());
  EXPECT_TRUE(h.nf_Xml.isEmpty());
  EXPECT_TRUE(h.sDati_SdI.isEmpty());
  EXPECT_EQ(h.StatoFE, 0);

  struct Case {
    int length;
    bool cleared;
  };
  for (const Case c : {Case{14, true}, Case{15, false}}) {
    // Cutting and then padding gives exactly the wanted length. The limit lies between the two
    // cases: 14 characters are dropped as no data, 15 are kept.
    h.sFattutaPa = QStringLiteral("$1~IT~~~~~~~~~~").left(c.length).leftJustified(c.length, QLatin1Char('~'));
    ResetDocumentEInvoiceData(false);
    EXPECT_EQ(h.sFattutaPa.isEmpty(), c.cleared) << c.length;
  }
  // The last case left a text that was kept, so this shows that true empties it whatever its
  // length.
  ResetDocumentEInvoiceData(true);
  EXPECT_TRUE(h.sFattutaPa.isEmpty());
}

TEST_F(EInvoiceTest, DefaultsFileKeepsOnlyWhatMayBecomeADefault) {
  EInvoiceData& d = EInvoicePage().Data;
  d.Ed_CodUf1 = QStringLiteral("KRRH6B9");
  d.Ed_2192 = QStringLiteral("mittente");      // transport off: not a default
  d.Ed_PivaV = QStringLiteral("01234567890");  // carrier off: not a default
  const QString file = pathOf(QStringLiteral("ParDocXml9.dat"));
  ASSERT_TRUE(SaveEInvoiceDataDefaults(file));
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(file, lines));
  ASSERT_EQ(lines.size(), 1);

  // Empties the page, so that what is found after loading can only come from the file.
  EInvoicePage().Data = EInvoiceData();
  LoadEInvoiceDataDefaults(file);
  EXPECT_EQ(EInvoicePage().Data.Ed_CodUf1, QStringLiteral("KRRH6B9"));
  EXPECT_TRUE(EInvoicePage().Data.Ed_2192.isEmpty());
  EXPECT_TRUE(EInvoicePage().Data.Ed_PivaV.isEmpty());

  // A file that is not there does not leave the page alone: the code loaded just before is
  // replaced by the defaults.
  LoadEInvoiceDataDefaults(pathOf(QStringLiteral("missing.dat")));  // the no-data page
  EXPECT_TRUE(EInvoicePage().Data.Ed_CodUf1.isEmpty());
  EXPECT_EQ(EInvoicePage().Data.Cb_CondPag6, 4);
}

TEST_F(EInvoiceTest, RecipientKindComesFromTheHeadersData) {
  EInvoiceData d;
  d.CheckBox_Fis6 = true;
  d.RadioButton_UPA6 = false;
  documents::DocHeader().sFattutaPa = EInvoiceDataText(d, 2);
  // Both start at the opposite of the expected answer, so the call has to set each of them.
  bool person = false, publicAdministration = true;
  RecipientKindOf(documents::DocHeader(), person, publicAdministration);
  EXPECT_TRUE(person);
  EXPECT_FALSE(publicAdministration);
}

TEST_F(EInvoiceTest, SdiPageReadsAndWritesTheTenFieldsAndTheState) {
  documents::DocHeader().StatoFE = 3;
  // After the "^1" tag come ten fields, each closed by a bar, so the file name, the eighth, is
  // edits[7]. The state is not in this text but comes from the header.
  LoadSdiDataIntoForm(
      QStringLiteral("^1|TD01|Fattura|12|01/02/2026||100,00|22,00|IT01234567897_TH8BB.xml|Consegnata|03/02/2026|"),
      documents::DocHeader());
  EXPECT_EQ(EInvoicePage().Sdi.edits[7], QStringLiteral("IT01234567897_TH8BB.xml"));
  EXPECT_EQ(EInvoicePage().Sdi.ComboBox_StatoFE, 3);
  EInvoicePage().Sdi.ComboBox_StatoFE = 1;
  QString text;
  // Writes to two places: the ten fields go to the text and the state chosen on the page goes to
  // the header's StatoFE.
  WriteSdiDataFromForm(text, documents::DocHeader());
  EXPECT_EQ(text, QStringLiteral(
                      "^1|TD01|Fattura|12|01/02/2026||100,00|22,00|IT01234567897_TH8BB.xml|Consegnata|03/02/2026|"));
  EXPECT_EQ(documents::DocHeader().StatoFE, 1);
  ClearSdiDataFields();
  EXPECT_TRUE(EInvoicePage().Sdi.edits[0].isEmpty());
}
