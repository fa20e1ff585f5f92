/*
 * Checks the article and party lookups behind a document against small archives that the fixture
 * writes and loads. A lookup answers either with the element it returns or through the archive's
 * shared selection, PElemtr, which later calls and checks then read. The article codes overlap on
 * purpose: 8001 is one article's barcode and another's code, A1 is both a code and a supplier
 * code, and DUP belongs to three articles, so the order of the search decides the answer. Tests
 * about parties load two clients as well, and settings, current user and current document are
 * global state that a test sets before the call.
 */
#include "documents/document_lookup.h"

#include <gtest/gtest.h>

#include "article_archive_fixture.h"
#include "core/lock_slots.h"
#include "core/system_data.h"
#include "core/users_state.h"
#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "documents/document_value.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "storage/master_file_hooks.h"
#include "support/worker_processes.h"

using namespace documents;

namespace {

class DocumentLookupTest : public documents_testing::ArticleArchiveTest {
 protected:
  // Rows may stop before the last column, and the gaps matter. B2 has only its first supplier
  // code, which leaves the second field free for the recording test, and C5 holds DUP as its
  // second supplier code, so reaching it shows that both fields are searched.
  void SetUp() override {
    ArticleArchiveTest::SetUp();
    // code, barcode, description, VAT, supplier 1, supplier 2, pieces, weight, CONAI, class,
    // package code, short description
    LoadArticles({
        {"A1", "8001", "Vite inox", "22", "F-1", "", "12", "0,5", "2", "1", "PK1", "Vite"},
        {"8001", "", "Bullone", "22", "X9"},
        {"B2", "", "Dado", "10", "A1"},
        {"ART-NO-MAG", "", "Articolo non a magazzino", "22"},
        {"C3", "", "Rondella", "22", "DUP"},
        {"C4", "", "Rondella larga", "22", "DUP"},
        {"C5", "", "Rondella piana", "22", "", "DUP"},
    });
  }

  // Two clients: Rossi Srl (41, with an e-mail) and Bianchi Spa (42).
  void LoadClients() {
    WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale"), QStringLiteral("Email")}, {30, 30}, 3);
    // The name is padded to the 30 characters of its field so that the e-mail begins exactly in
    // the second one. The row of Bianchi Spa stops after the name, which leaves its e-mail empty.
    WriteRecords(QStringLiteral("CLIENTI"), 3,
                 {{QStringLiteral("Rossi Srl").leftJustified(30) + QStringLiteral("a@b.it"), 41, false},
                  {QStringLiteral("Bianchi Spa"), 42, false}});
    // A failed assertion here leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop their own test too.
    ASSERT_TRUE(storage::LoadArchive(storage::ClientsArchive(), QStringLiteral("CLIENTI"), false, true));
  }

  static QString CodeOf(storage::PuntElem e) {
    return e ? storage::GetElementPredefinedField(storage::ArticlesArchive(), e, kArtCode) : QStringLiteral("<none>");
  }
};

TEST_F(DocumentLookupTest, FindArticleFollowsTheSearchOrderOfEachKind) {
  struct Case {
    const char* key;
    int kind;
    const char* code;
  };
  // Two misses are about the kind and not the key: A1 exists but 7 is no kind of search, and X9
  // exists but only as a supplier code, which kind 1 does not look at. DUP fits C3, C4 and C5, and
  // the first one loaded wins.
  const Case cases[] = {
      {"8001", 3, "A1"},  // barcode before code
      {"8001", 1, "8001"},
      {" a1 ", 1, "A1"},  // trimmed and in capitals
      {"8001", 2, "A1"},
      {"VITE", 4, "A1"},  // description, by its start
      {"rondella p", 4, "C5"},
      {"80", 5, "A1"},      // barcode, by its start
      {"80", 1, "<none>"},  // a whole key is not a prefix
      {"X9", 6, "8001"},    // supplier code
      {"DUP", 6, "C3"},
      {"X9", 1, "<none>"},
      {"", 1, "<none>"},
      {"A1", 7, "<none>"},
      {"A1234567890", 1, "<none>"},  // longer than the field
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " kind " + std::to_string(c.kind));
    EXPECT_EQ(CodeOf(FindArticle(QString::fromUtf8(c.key), c.kind)), QString::fromUtf8(c.code));
  }
  EXPECT_TRUE(ArticleCodeExists(QStringLiteral("b2")));
  EXPECT_EQ(GetArticleDescriptionByCode(QStringLiteral("B2")), QStringLiteral("Dado"));
  EXPECT_EQ(GetArticleBarcodeByCode(QStringLiteral("A1")), QStringLiteral("8001"));
  EXPECT_EQ(GetArticleFieldByCode(QStringLiteral("ZZ"), kArtDescription), QString());
  // The archive holds the weight as the text 0,5 with a decimal comma, and it must come back as
  // the number 0.5. A null element counts as 0, so a failed search can be passed straight in.
  EXPECT_DOUBLE_EQ(GetArticleNumericField(FindArticle(QStringLiteral("A1"), 1), kArtUnitWeight), 0.5);
  EXPECT_DOUBLE_EQ(GetArticleNumericField(nullptr, kArtUnitWeight), 0);
}

TEST_F(DocumentLookupTest, FindArticleForCodeSelectsAndTakesThePackageFactor) {
  // PK1 is the package code of A1, so the article is found through its package and the factor
  // becomes its 12 pieces.
  ASSERT_TRUE(FindArticleForCode(QStringLiteral("pk1")));
  EXPECT_EQ(CodeOf(storage::ArticlesArchive()->PElemtr), QStringLiteral("A1"));
  EXPECT_DOUBLE_EQ(Lookup().PackageFactor, 12);
  EXPECT_TRUE(storage::ArticlesArchive()->PElemtr->ValidoSel);

  // Found by supplier code this time: the factor must return to 1, or the 12 of the search before
  // would multiply this article's quantity.
  ASSERT_TRUE(FindArticleForCode(QStringLiteral("x9")));
  EXPECT_EQ(CodeOf(storage::ArticlesArchive()->PElemtr), QStringLiteral("8001"));
  EXPECT_DOUBLE_EQ(Lookup().PackageFactor, 1);
  EXPECT_EQ(storage::CountSelectedElements(storage::ArticlesArchive()->PE), 1);  // the earlier mark cleared

  EXPECT_FALSE(FindArticleForCode(QStringLiteral("  ")));
  EXPECT_FALSE(FindArticleForCode(QStringLiteral("NOTHING")));
  // A failed search also drops the selection left by x9, so nobody goes on with the earlier
  // article by mistake.
  EXPECT_EQ(storage::ArticlesArchive()->PElemtr, nullptr);
}

// Each plus sign skips one of the articles sharing the code. Of C3, C4 and C5, +DUP takes the
// second and ++DUP the third; +++DUP asks for a fourth, which does not exist, and fails instead of
// falling back to the last.
TEST_F(DocumentLookupTest, LeadingPlusSignsPickALaterArticleWhenDuplicatesAreAllowed) {
  core::SystemData().DuplicateSupplierArticleCodes = true;
  ASSERT_TRUE(FindArticleForCode(QStringLiteral("++DUP")));
  EXPECT_EQ(CodeOf(storage::ArticlesArchive()->PElemtr), QStringLiteral("C5"));
  ASSERT_TRUE(FindArticleForCode(QStringLiteral("+DUP")));
  EXPECT_EQ(CodeOf(storage::ArticlesArchive()->PElemtr), QStringLiteral("C4"));
  EXPECT_FALSE(FindArticleForCode(QStringLiteral("+++DUP")));
}

TEST_F(DocumentLookupTest, ACodeInOneArticleAndASupplierCodeOfAnotherIsAmbiguous) {
  QString report;
  bool ambiguous = false;
  // A1 is the code of Vite inox and the first supplier code of Dado, so the report gets one line
  // for each and the code is ambiguous. B2 below has a single match: it is still reported, but the
  // result is false.
  EXPECT_TRUE(CheckAmbiguousArticleCode(QStringLiteral("a1"), report, ambiguous));
  EXPECT_TRUE(ambiguous);
  EXPECT_EQ(report, QStringLiteral("[Cod.Art A1/Vite inox]\r\n[Cod.For1 B2/Dado]\r\n"));
  report.clear();
  ambiguous = false;
  EXPECT_FALSE(CheckAmbiguousArticleCode(QStringLiteral("B2"), report, ambiguous));
  EXPECT_FALSE(ambiguous);
  EXPECT_EQ(report, QStringLiteral("[Cod.Art B2/Dado]\r\n"));
}

TEST_F(DocumentLookupTest, ScannedWeightBarcodesAreCut) {
  storage::ArticlesArchive()->DAT.RicCodBarre_PesoOk = true;
  storage::ArticlesArchive()->DAT.ListaRicCodBarre_Peso = QStringLiteral("21 22");
  // The cut needs the option on, 13 digits and a listed prefix. 2212345678901 starts with 22 and
  // keeps its first seven digits, 2212345; the next code has 12 digits and the one after starts
  // with 23, so both stay whole.
  EXPECT_EQ(TrimVariableWeightBarcode(QStringLiteral(" 2212345678901 ")), QStringLiteral("2212345"));
  EXPECT_EQ(TrimVariableWeightBarcode(QStringLiteral("221234567890")), QStringLiteral("221234567890"));
  EXPECT_EQ(TrimVariableWeightBarcode(QStringLiteral("2312345678901")), QStringLiteral("2312345678901"));
  storage::ArticlesArchive()->DAT.RicCodBarre_PesoOk = false;
  EXPECT_EQ(TrimVariableWeightBarcode(QStringLiteral("2212345678901")), QStringLiteral("2212345678901"));
}

TEST_F(DocumentLookupTest, LineArticleByCodeThenByDescriptionWhenDecodingIsOn) {
  ARTC* line = NewDocumentLine();
  AppendDocumentLine(line);
  line->REC.CODART.clear();
  line->REC.DSCR = QStringLiteral("Bullone");
  core::SystemData().DecodeArticlesByDescription = false;
  EXPECT_EQ(GetLineArticle(line), nullptr);
  // The same line is asked again after the setting changes, so the earlier miss must not have been
  // remembered as a final answer.
  core::SystemData().DecodeArticlesByDescription = true;
  EXPECT_EQ(CodeOf(GetLineArticle(line)), QStringLiteral("8001"));
  EXPECT_EQ(CodeOf(line->PArtc3), QStringLiteral("8001"));  // cached

  ARTC* bySupplier = NewDocumentLine();
  AppendDocumentLine(bySupplier);
  bySupplier->REC.CODART = QStringLiteral("F-1");
  EXPECT_EQ(CodeOf(GetLineArticleBySupplierCode(bySupplier)), QStringLiteral("A1"));
}

TEST_F(DocumentLookupTest, APricedLineWithoutArticleTakesTheNoStockArticle) {
  // A quantity of 2 at a price of 30 makes this a charged line, and its description matches no
  // article. The substitute's code is also written into the line, while the note below, with
  // neither quantity nor price, must stay without a code.
  ARTC* line = NewDocumentLine();
  AppendDocumentLine(line);
  line->REC.CODART.clear();
  line->REC.DSCR = QStringLiteral("Manodopera");
  line->REC.QTA1 = 2;
  line->REC.PRZ = 30;
  EXPECT_EQ(CodeOf(GetLineArticleOrNoStockArticle(line)), kNoStockArticleCode);
  EXPECT_EQ(line->REC.CODART, kNoStockArticleCode);

  ARTC* free = NewDocumentLine();
  AppendDocumentLine(free);
  free->REC.DSCR = QStringLiteral("Nota");
  EXPECT_EQ(GetLineArticleOrNoStockArticle(free), nullptr);
  EXPECT_TRUE(free->REC.CODART.isEmpty());
}

TEST_F(DocumentLookupTest, ASupplierCodeIsRecordedInTheFirstFreeFieldAndSaved) {
  // This selects B2, and the selection matters: RecordArticleSupplierCode is given no article and
  // works on the selected one.
  ASSERT_TRUE(FindArticleForCode(QStringLiteral("B2")));
  // Another station of the network renames the article meanwhile: its name stays.
  testing_support::JoinSharedStations(1, 2);
  ASSERT_TRUE(core::CreateInfoMuFile());
  // The rename happens after this station has loaded B2, so its copy still says Dado. Saving that
  // whole copy would undo the rename; only the supplier code may be written.
  ASSERT_TRUE(testing_support::WorkOnAnotherStation([] {
    storage::SetElementFieldAndSave(FindArticle(QStringLiteral("B2"), 1), storage::ArticlesArchive(), kArtDescription,
                                    QStringLiteral("Dado M8"));
  }));
  RecordArticleSupplierCode(QStringLiteral("new7"));
  RecordArticleSupplierCode(QStringLiteral("A1"));  // already there: nothing changes
  // Reloading makes the checks below read what was saved and not what this station still had in
  // memory. B2 is then looked up afresh.
  ReloadArticles();
  storage::PuntElem b2 = FindArticle(QStringLiteral("B2"), 1);
  ASSERT_NE(b2, nullptr);
  const int first = storage::GetPredefinedFieldNumber(storage::ArticlesArchive(), kArtSupplierCode);
  EXPECT_EQ(storage::GetElementField(storage::ArticlesArchive(), b2, first), QStringLiteral("A1"));
  // The first supplier field was taken by A1, so the new code goes into the next one, in capitals.
  EXPECT_EQ(storage::GetElementField(storage::ArticlesArchive(), b2, first + 1), QStringLiteral("NEW7"));
  EXPECT_EQ(CodeOf(FindArticle(QStringLiteral("NEW7"), 6)), QStringLiteral("B2"));
  EXPECT_EQ(storage::GetElementPredefinedField(storage::ArticlesArchive(), b2, kArtDescription),
            QStringLiteral("Dado M8"));
}

TEST_F(DocumentLookupTest, ThePartyIsFoundByCodeOrByNameAndGivesItsCode) {
  ASSERT_NO_FATAL_FAILURE(LoadClients());
  Doc().CurrentDocKind = 1;
  Rec_TestFatt2v& h = Doc().CurrentDocHeader.REC;

  LocateDocumentParty(storage::ClientsArchive(), 42, false);
  EXPECT_EQ(storage::ClientsArchive()->PElemtr->CodiceInt, 42);

  h.DestFattNom1 = QStringLiteral(" rossi srl ");
  // No client has code 99, so only the name can find Rossi, in spite of its spaces and small
  // letters. The code found, 41, must reach both the header and the key, which each keep a copy.
  LocateDocumentParty(storage::ClientsArchive(), 99, true);
  ASSERT_NE(storage::ClientsArchive()->PElemtr, nullptr);
  EXPECT_EQ(h.NOMECLIFATT, 41);
  EXPECT_EQ(Doc().CurrentDocKey.REC.NOMECLIFATT, 41);

  port.answerNext(2);  // "Destinatario (...) non trovato. Ricercare": no
  // The header still names Rossi, but the last argument is false, so the name is not tried and the
  // user is asked.
  LocateDocumentParty(storage::ClientsArchive(), 99, false);
  EXPECT_EQ(storage::ClientsArchive()->PElemtr, nullptr);
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().last().text.startsWith(QStringLiteral("Destinatario (")));

  // Yes: the archive's search, whose chosen element gives its code.
  storage::MasterFileHooks& hooks = storage::InstalledMasterFileHooks();
  const auto kept = hooks.chooseElement;
  QString searchCaption;
  hooks.chooseElement = [&searchCaption](storage::PArchivio archive, const QString& caption) {
    searchCaption = caption;
    archive->PElemtr = storage::FindElementByCode(archive->PE, 42);
    return true;
  };
  port.answerNext(1);
  LocateDocumentParty(storage::ClientsArchive(), 99, false);
  // The hooks are shared by the whole program and the lambda refers to a local variable, so the
  // original goes back before this test ends.
  hooks.chooseElement = kept;
  EXPECT_EQ(searchCaption, QStringLiteral("Destinatario del documento"));
  ASSERT_NE(storage::ClientsArchive()->PElemtr, nullptr);
  EXPECT_EQ(h.NOMECLIFATT, 42);

  LocateDocumentParty(storage::ClientsArchive(), kNoPartyLookup, false);  // no question
  LocateDocumentParty(nullptr, 1, false);
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Archivio inesistente")));
}

// The e-mail of a document's recipient: its party's e-mail field, else an address in the goods
// destination; a user who may not see the document (partial access "DOC", not its author) gets
// no address of it.
TEST_F(DocumentLookupTest, TheRecipientsEmailIsGivenOnlyToAUserWhoMaySeeTheDocument) {
  ASSERT_NO_FATAL_FAILURE(LoadClients());
  // The e-mail is the second field of the schema written by LoadClients.
  storage::ClientsArchive()->DAT.iNcEmail = 2;
  Document invoice;
  invoice.ref = {kSalesInvoice, 2026, 0, 5};
  invoice.head().NumUtenteIns5 = 1;
  invoice.head().DestMercNom = QStringLiteral("magazzino@bianchi.it");
  core::UsersState& users = core::Users();
  // The restriction counts only while access control is on: user 2 gets the address in the first
  // two cases and nothing in the last two. User 1 is the author and is not held back.
  users.Users[2].PartialAccesses = QStringLiteral("DOC");
  struct Case {
    const char* name;
    int party;
    bool control;
    int user;
    const char* email;
  };
  const Case cases[] = {
      {"the party's field", 41, false, 2, "a@b.it"},
      {"no field of its own: the destination", 42, false, 2, "magazzino@bianchi.it"},
      {"the author", 41, true, 1, "a@b.it"},
      {"another user restricted to his own documents", 41, true, 2, ""},
      {"the same, by the destination", 42, true, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    users.AccessControlOn = c.control;
    users.LoggedUserNumber = c.user;
    invoice.head().NOMECLIFATT = c.party;
    storage::PArchivio archive = nullptr;
    EXPECT_EQ(DocumentRecipientEmailOf(archive, invoice), QString::fromLatin1(c.email));
  }
}

}  // namespace
