/*
 * Exercises the linked list of elements an archive keeps in memory, together with the naming
 * helpers and option files around it. Each test starts from a small customers archive with three
 * elements, whose texts are cut into fields by position. Lookups name a field by its number in the
 * archive's correspondence table, which leads to the real field, and leave what they find as the
 * archive's current element. The option tests write a shared and a local file and load them back
 * into the same descriptor, so a value changed in between shows what was really read.
 */
#include "storage/element_list.h"

#include <gtest/gtest.h>

#include "archive_fixture.h"
#include "core/globals.h"
#include "storage/archive_names.h"
#include "storage/archive_options.h"
#include "storage/field_access.h"

using namespace storage;

namespace {

// Builds a fresh archive for each test: internal codes 10, 11 and 12 for Rossi, Bianchi and Verdi,
// with the visible codes 1, 2 and 3 in the second field.
class ElementListTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    a.TipoArc7 = AClienti7;
    a.NOME_ARCH7 = QStringLiteral("CLIENTI");
    a.Arita = 2;
    a.DatiCampi[1] = {QStringLiteral("Ragione Sociale"), 1, 10};
    a.DatiCampi[2] = {QStringLiteral("CODICE"), 11, 5};
    // Field numbers 1 and 8 lead to real fields 1 and 2, which is why the lookups below ask for 8
    // to search the code.
    a.DAT.CorrCampiDef3[1] = 1;
    a.DAT.CorrCampiDef3[8] = 2;
    const char* names[] = {"Rossi", "Bianchi", "Verdi"};
    // The padding to ten characters puts the digit at position 11, where the code field begins.
    for (int i = 0; i < 3; ++i)
      NewElementAtEnd(&a, 10 + i, i, QString::fromLatin1(names[i]).leftJustified(10) + QString::number(i + 1));
  }
  RecArchivio a;
};

}  // namespace

TEST_F(ElementListTest, WalksFlagsAndLookupByCode) {
  EXPECT_EQ(CountElements(a.PE), 3);
  EXPECT_EQ(GetLastElement(a.PE)->CodiceInt, 12);
  // Asking for more elements than the list holds shows them all.
  ShowLastElements(a.PE, 10);
  EXPECT_EQ(CountShownElements(a.PE), 3);
  // Each call sets the flags anew: the first element, shown a moment ago, is hidden again.
  ShowLastElements(a.PE, 1);
  EXPECT_FALSE(a.PE->ValidoGrd);
  EXPECT_TRUE(GetLastElement(a.PE)->ValidoGrd);
  ShowFirstElements(a.PE, 2);
  EXPECT_EQ(CountShownElements(a.PE), 2);
  SetAllSelected(a.PE, true);
  EXPECT_EQ(CountSelectedElements(a.PE), 3);
  EXPECT_TRUE(IsCodeSelected(a.PE, 11));
  PuntElem middle = FindElementByCode(a.PE, 11);
  RemoveElement(&a, middle);
  EXPECT_EQ(FindElementByCode(a.PE, 11), nullptr);
  EXPECT_EQ(GetElementField(&a, middle, 1), QStringLiteral("Bianchi"));  // out of the list, still readable
  // Removal must mend both directions: the element after the first now points back to it, which a
  // forward walk alone would not reveal.
  EXPECT_EQ(a.PE->Psucc->Pprec, a.PE);
  EXPECT_EQ(CountElements(a.PE), 2);
  // The lookup must follow the change at once, finding the element under 50 and no longer under
  // 10.
  SetElementCode(a.PE, 50);
  EXPECT_EQ(FindElementByCode(a.PE, 50), a.PE);
  EXPECT_EQ(FindElementByCode(a.PE, 10), nullptr);
  FreeElementList(&a);
  EXPECT_EQ(a.PE, nullptr);
  // Freeing an already empty list is allowed and leaves the count at 0.
  FreeElementList(&a);
  EXPECT_EQ(ElementCount(&a), 0);
}

TEST_F(ElementListTest, LocateSetsTheCurrentElement) {
  LocateElementByField(&a, QStringLiteral(" bianchi "), 1);
  ASSERT_TRUE(HasCurrentElement(&a));
  EXPECT_EQ(a.PElemtr->CodiceInt, 11);
  // An empty text would be contained in every element; it is taken as no match and also clears the
  // current element left by the previous search.
  LocateElementContaining(&a, QString(), 1);
  EXPECT_FALSE(HasCurrentElement(&a));
  LocateElementContaining(&a, QStringLiteral("erd"), 1);
  EXPECT_EQ(a.PElemtr->CodiceInt, 12);
  EXPECT_TRUE(LocateElementByNumber(&a, 1, 8));
  EXPECT_EQ(a.PElemtr->CodiceInt, 10);
  EXPECT_FALSE(LocateElementByNumber(&a, 0, 8));
  // The key is the first field at its full width of ten, a blank, then the second field: hence six
  // blanks between the five letters and the 1.
  LocateElementByTwoFields(&a, QStringLiteral("ROSSI      1"), 1, 8);
  EXPECT_EQ(a.PElemtr->CodiceInt, 10);
  LocateElementByField(&a, QStringLiteral("Rossi"), 40);  // not mapped
  EXPECT_FALSE(HasCurrentElement(&a));
  EXPECT_EQ(FindElementByMainName(&a, QStringLiteral("verdi")), GetLastElement(a.PE));
}

TEST_F(ElementListTest, NamesWithTheirArticles) {
  struct Case {
    QString singular, plural, withArticle, pluralArticle, preposition;
  };
  // Singular and plural are judged separately, so a row may pair unrelated words to cover more
  // openings, such as "Z" and "Ps", which take "lo".
  const Case cases[] = {{"Articolo", "Articoli", "l'Articolo", "gli Articoli", "degli Articoli"},
                        {"Cliente", "Clienti", "il Cliente", "i Clienti", "dei Clienti"},
                        {"Zaino", "Etichette", "lo Zaino", "gli Etichette", "degli Etichette"},
                        {"Psicologo", "Persone", "lo Psicologo", "le Persone", "delle Persone"},
                        {"Ditta", "Ditte", "la Ditta", "le Ditte", "delle Ditte"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.singular.toStdString());
    a.DAT.NomeElemento1s = c.singular;
    a.DAT.NomeElementi2p = c.plural;
    EXPECT_EQ(GetElementNameWithArticle(&a), c.withArticle);
    EXPECT_EQ(GetElementNamesWithArticle(&a), c.pluralArticle);
    EXPECT_EQ(GetElementNamesWithPreposition(&a), c.preposition);
  }
  // No element names are set here, so the display name comes from the archive name alone, with the
  // final letter that its eight characters leave out.
  RecArchivio s;
  s.NOME_ARCH7 = QStringLiteral("FORNITOR");
  EXPECT_EQ(GetArchiveDisplayName(&s), QStringLiteral("Fornitori"));
}

TEST_F(ElementListTest, SmallServices) {
  a.NUMARCH = 7;
  PuntElem e = a.PE;
  SetElementCode(e, 1234);
  // The file name pads the archive number to three digits and the element code to nine.
  EXPECT_EQ(GetElementPhotoPath(&a, e), dataFolder() + QStringLiteral("Dati/d4/F007_000001234.jpg"));
  EXPECT_EQ(MakeElementFileName(QStringLiteral("RecEsC"), AArticoli78, 55), QStringLiteral("RecEsC355"));
  // Folder, extension and case are ignored, and the refusal is also reported in a message naming
  // the archive.
  EXPECT_TRUE(IsMasterArchiveName(QStringLiteral("C:\\Dati\\fornitor.A1K"), true));
  EXPECT_TRUE(
      port.messageTexts().join('|').contains(QStringLiteral("Non è possibile selezionare l'archivio Fornitor")));
  EXPECT_FALSE(IsMasterArchiveName(QStringLiteral("CONTATTI"), true));
  EXPECT_TRUE(NoteAppliesToDocumentKind(QStringLiteral("F"), QStringLiteral("vale #f")));
  EXPECT_TRUE(NoteAppliesToDocumentKind(QStringLiteral("B"), QStringLiteral("#t per tutti")));
  EXPECT_FALSE(NoteAppliesToDocumentKind(QStringLiteral("B"), QStringLiteral("#F")));
  // Blanks are trimmed before the length is applied; otherwise the leading one would use up a
  // place and leave "abc".
  EXPECT_EQ(CheckFieldLength(QStringLiteral(" abcdef "), 4), QStringLiteral("abcd"));
  // A character beyond the 16-bit plane is one character of the field: it fits, whole.
  EXPECT_EQ(CheckFieldLength(QString::fromUtf8("ab\U0001F600"), 3), QString::fromUtf8("ab\U0001F600"));
  // The third character code is the second half of a surrogate pair, so cutting at two QChar units
  // would split the symbol.
  EXPECT_EQ(CheckFieldLength(QString::fromUtf8("a\U0001F600cd"), 2), QString::fromUtf8("a\U0001F600"));
  EXPECT_EQ(GetArchiveListColour(APersonale78, false), 16514043);
}

TEST_F(ElementListTest, OptionFilesReadTheirLimitsAndSurviveARoundTrip) {
  a.DAT.UltimoCodBar = 21000000;
  a.DAT.NumElemRicerca = 5000;
  a.DAT.ParGestireRicercaRapidaOk = true;
  ASSERT_TRUE(SaveAllArchiveOptions(&a));
  EXPECT_TRUE(readFile(QStringLiteral("CLIENTI.DAT")).contains(" 2.10000000000000E+0007\r\n"));
  // Changed after saving, so that only a real read of the file can bring 21000000 back.
  a.DAT.UltimoCodBar = 5;
  LoadArchiveOptions(&a);
  EXPECT_DOUBLE_EQ(a.DAT.UltimoCodBar, 21000000);
  EXPECT_EQ(a.DAT.NumElemRicerca, 5000);
  EXPECT_TRUE(a.DAT.ParGestireRicercaRapidaOk);
  EXPECT_EQ(a.DAT.NomeElemento1s, QStringLiteral("Cliente"));

  // A shared file without lines 22..35, a local one with a search count of 2.
  QByteArray shared;
  for (int i = 1; i <= 21; ++i) shared += "\r\n";
  writeFile(QStringLiteral("CLIENTI.DAT"), shared);
  QByteArray local = "\r\n2\r\n";
  for (int i = 3; i <= 58; ++i) local += "\r\n";
  local += "1\r\n\r\n1\r\n";
  writeFile(QStringLiteral("Sys/CLIENTI_m.Dat"), local);
  a.TipoArc7 = APersonale78;
  LoadArchiveOptions(&a);
  EXPECT_EQ(a.DAT.NumCodFornit, 1);
  EXPECT_EQ(a.DAT.PasCodFornit, 1);
  EXPECT_EQ(a.DAT.NumDescrDoc, 0);
  EXPECT_EQ(a.DAT.NumMagazzini, 0);
  // The 2 in the local file is below the lowest count accepted and is raised to 100.
  EXPECT_EQ(a.DAT.NumElemRicerca, 100);
  EXPECT_TRUE(a.DAT.TipoArchArticoliOk);          // line 59 "1" on a kind 6 archive
  EXPECT_FALSE(a.DAT.ParGestireRicercaRapidaOk);  // line 61 "1"
  EXPECT_EQ(a.DAT.NomeFArchivio7, QStringLiteral("Clienti"));

  // While the program closes, loading does not read the files: the name is emptied and the search
  // count becomes 3000, although the local file still holds the 2 that gave 100 above.
  core::G().ProgramClosing = true;
  a.DAT.NomeFArchivio7 = QStringLiteral("x");
  LoadArchiveOptions(&a);
  EXPECT_TRUE(a.DAT.NomeFArchivio7.isEmpty());
  EXPECT_EQ(a.DAT.NumElemRicerca, 3000);
}
