// Committed and incoming quantities of the articles moved by orders, the checks of the option
// and the warning before a deferred invoice is posted.
#include "documents/committed_quantities.h"

#include "../storage/archive_fixture.h"
#include "core/system_data.h"
#include "documents/current_document.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

using namespace documents;

namespace {

// The quantity tests write a small articles archive, put order lines into the shared current
// document, run an update and read the figures back. The loaded archive, the option and the
// document's kind and lines are all shared state, so they must be in place before the update is
// called. Figures are read after a reload, so a change made only in memory does not pass. The
// remaining tests cover the question about missing fields, the deferred invoice message and the
// format of the current quantity.
constexpr int kArticleA = 1;
constexpr int kArticleB = 2;

// The option is on at the start of each test. The archive is not written here because the tests
// differ in which quantity fields it has.
class CommittedQuantitiesTest : public storage_testing::ArchiveTest {
 protected:
  void SetUp() override {
    ArchiveTest::SetUp();
    core::SystemData().ManageCommittedQuantity = true;
  }
  // ARTICOLI with the given quantity fields after code and description, articles A and B.
  void writeArticles(const QStringList& quantityFields, const QString& committedOfA = QString()) {
    // Names, lengths and the two record texts must grow together, since a value is found by its
    // position. With three quantity fields a record is 10 + 20 + 3 x 10 = 60 characters.
    QStringList names = {QStringLiteral("Codice Articolo"), QStringLiteral("Descrizione")};
    QList<int> lengths = {10, 20};
    QString a = QStringLiteral("A").leftJustified(10) + QStringLiteral("Vite").leftJustified(20);
    QString b = QStringLiteral("B").leftJustified(10) + QStringLiteral("Dado").leftJustified(20);
    for (const QString& field : quantityFields) {
      names.append(field);
      lengths.append(10);
      // Only A's committed field can start with a value; the other quantities are blank and read
      // as 0.
      a += (field == QStringLiteral("Quantità Impegnata") ? committedOfA : QString()).leftJustified(10);
      b += QString(10, QLatin1Char(' '));
    }
    WriteSchema(QStringLiteral("ARTICOLI"), names, lengths, 4);
    WriteRecords(QStringLiteral("ARTICOLI"), 4, {{a, kArticleA, false}, {b, kArticleB, false}}, storage::AArticoli78);
    // Loads the new field layout, which matters when a test writes the archive several times.
    reload();
  }
  static void reload() {
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
  }
  // The stored figure of an article, read again from the record file.
  static double stored(int code, int predefined) {
    // Reloading first drops any figure held only in memory.
    reload();
    storage::PArchivio a = storage::ArticlesArchive();
    // No test expects -1, so a failed read cannot pass for a quantity of 0.
    double value = -1;
    EXPECT_TRUE(
        storage::GetElementNumericPredefinedField(a, storage::FindElementByCode(a->PE, code), predefined, value));
    return value;
  }
  static void order(int kind, const QList<std::pair<QString, double>>& lines) {
    // The order exists only in memory and is not saved. Old lines are freed so that a second call
    // replaces the order instead of adding to it.
    Doc().CurrentDocKind = kind;
    FreeDocumentLines();
    for (const auto& [code, quantity] : lines) {
      ARTC* node = NewDocumentLine();
      node->REC.CODART = code;
      node->REC.QTA1 = quantity;
      AppendDocumentLine(node);
    }
  }
  // The full set of fields; tests that need one missing pass their own list.
  const QStringList allFields = {QStringLiteral("Quantità Impegnata"), QStringLiteral("Quantità in Arrivo"),
                                 QStringLiteral("Quantità Disponibile")};
};

}  // namespace

TEST_F(CommittedQuantitiesTest, ACustomerOrderCommitsItsLinesAndDeletingItTakesThemBack) {
  writeArticles(allFields, QStringLiteral("2"));
  // Two lines of A; a line of quantity 0 and a line without article change nothing.
  order(kClientOrder,
        {{QStringLiteral("A"), 5}, {QStringLiteral("A"), 3}, {QStringLiteral("B"), 0}, {QStringLiteral("ZZZ"), 4}});
  EXPECT_TRUE(IsCommittedQuantityOrder());
  // The result counts lines, not articles: the two lines of A give 2, while B with quantity 0 and
  // the unknown ZZZ are left out.
  EXPECT_EQ(AddOrderQuantitiesToArticles(), 2);
  // 2 already stored, plus 5 and 3 from the two lines.
  EXPECT_DOUBLE_EQ(stored(kArticleA, kArtCommittedQuantity), 10);
  EXPECT_DOUBLE_EQ(stored(kArticleA, kArtIncomingQuantity), 0);
  EXPECT_DOUBLE_EQ(stored(kArticleB, kArtCommittedQuantity), 0);
  EXPECT_EQ(port.waitTexts().value(0), QStringLiteral("Aggiorno Impegnato"));
  // The wait message must be closed again once the update is over.
  EXPECT_FALSE(port.waitShown());

  // The same lines are still in the current document, so 8 is taken off and 10 goes back to 2.
  EXPECT_EQ(RemoveOrderQuantitiesFromArticles(), 2);
  EXPECT_DOUBLE_EQ(stored(kArticleA, kArtCommittedQuantity), 2);
}

TEST_F(CommittedQuantitiesTest, WhichKindsMoveWhichFigure) {
  struct Case {
    const char* name;
    int kind;
    bool option;
    QStringList fields;
    double committed, incoming;
  };
  const QString committed = QStringLiteral("Quantità Impegnata");
  const QString incoming = QStringLiteral("Quantità in Arrivo");
  const Case cases[] = {
      {"supplier order: incoming only", kSupplierOrder, true, allFields, 0, 4},
      {"customer order: committed only", kClientOrder, true, allFields, 4, 0},
      {"invoice: neither", kSalesInvoice, true, allFields, 0, 0},
      {"option off", kClientOrder, false, allFields, 0, 0},
      {"customer order without field 47", kClientOrder, true, {incoming}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rewriting the archive brings the figures back to 0, so one case's 4 does not add to the
    // next.
    writeArticles(c.fields);
    // Set for each case, because the option is shared and would otherwise stay off after the case
    // that disables it.
    core::SystemData().ManageCommittedQuantity = c.option;
    order(c.kind, {{QStringLiteral("A"), 4}});
    AddOrderQuantitiesToArticles();
    storage::PArchivio a = storage::ArticlesArchive();
    // A field missing from the archive cannot be read. In the last case only the incoming figure
    // is checked, and it must stay 0: the committed quantity is not moved there instead.
    if (storage::IsPredefinedFieldMapped(a, kArtCommittedQuantity)) {
      EXPECT_DOUBLE_EQ(stored(kArticleA, kArtCommittedQuantity), c.committed);
    }
    if (storage::IsPredefinedFieldMapped(a, kArtIncomingQuantity)) {
      EXPECT_DOUBLE_EQ(stored(kArticleA, kArtIncomingQuantity), c.incoming);
    }
  }
  // With neither field mapped no record is touched.
  writeArticles({QStringLiteral("Quantità Disponibile")});
  // The last case left the option on, so the zeros below come from the missing fields. Comparing
  // the whole file also catches a write to any other part of a record.
  const QByteArray before = readFile(QStringLiteral("ARTICOLI.A1R"));
  order(kSupplierOrder, {{QStringLiteral("A"), 4}});
  EXPECT_EQ(AddOrderQuantitiesToArticles(), 0);
  order(kClientOrder, {{QStringLiteral("A"), 4}});
  EXPECT_EQ(RemoveOrderQuantitiesFromArticles(), 0);
  EXPECT_EQ(readFile(QStringLiteral("ARTICOLI.A1R")), before);
}

TEST_F(CommittedQuantitiesTest, MissingFieldsAskWhetherToGoOn) {
  struct Case {
    QStringList fields;
    int answer;
    const char* text;
    bool optionAfter;
  };
  // Answer 2 turns the option off and answer 1 keeps it.
  const Case cases[] = {
      {{QStringLiteral("Quantità Impegnata")},
       2,
       "Attenzione! Non è assegnato il campo \"Quantità Disponibile\".  Vuoi continuare a gestire l’impegnato",
       false},
      {{QStringLiteral("Quantità Disponibile")},
       1,
       "Attenzione! Non sono assegnati correttamente i campi \"Quantità Impegnata\" e \"Quantità in Arrivo\"."
       "  Vuoi continuare a gestire l’impegnato",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    writeArticles(c.fields);
    // Turned on again because the first case ends with it off.
    core::SystemData().ManageCommittedQuantity = true;
    // Forgets the previous case's message, so that exactly one is counted below.
    port.clear();
    port.answerNext(c.answer);
    CheckCommittedQuantityFields();
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes()[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(core::SystemData().ManageCommittedQuantity, c.optionAfter);
  }
  writeArticles({QStringLiteral("Quantità in Arrivo"), QStringLiteral("Quantità Disponibile")});
  port.clear();
  CheckCommittedQuantityFields();
  EXPECT_TRUE(port.boxes().isEmpty()) << "one of the two figures is enough";
}

TEST_F(CommittedQuantitiesTest, DeferredInvoiceWarningUntilDismissed) {
  // Both folders are set before the first save, which would otherwise not go to the test's folder.
  core::WorkingFolders().DataFolder = dataFolder();  // the system data files go to the test's folder
  core::WorkingFolders().DocumentsFolder = core::MakeDataRelativeFolder(dataFolder());
  ASSERT_TRUE(core::SaveSystemData());
  Doc().CurrentDocKind = kSalesInvoice;
  DocHeader().ALFN_FATT2 = QStringLiteral("12/B");
  // Of the three values tried, 11 gives no message, while 2 and 10 do.
  DocHeader().TipoDocForn2 = 11;
  WarnDeferredInvoiceUnload();
  EXPECT_TRUE(port.boxes().isEmpty()) << "an immediate invoice";

  DocHeader().TipoDocForn2 = 2;
  WarnDeferredInvoiceUnload();
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_EQ(port.boxes()[0].text, QStringLiteral("Attenzione: Scarico la fattura differita N. 12/B"));
  EXPECT_TRUE(core::SystemData().DeferredInvoiceWarningEnabled);

  DocHeader().TipoDocForn2 = 10;
  // The tick is queued before the call, since the message is answered while the call runs.
  port.tickDontShowAgainOnNextMessage();
  WarnDeferredInvoiceUnload();
  EXPECT_FALSE(core::SystemData().DeferredInvoiceWarningEnabled);
  // Set to true in memory on purpose: only a value loaded from the file can turn it back to false.
  core::SystemData().DeferredInvoiceWarningEnabled = true;
  ASSERT_TRUE(core::LoadSystemData());
  EXPECT_FALSE(core::SystemData().DeferredInvoiceWarningEnabled) << "switched off in the file";
  WarnDeferredInvoiceUnload();
  // Still the two messages given for 2 and 10; the last call adds none.
  EXPECT_EQ(port.boxes().size(), 2);
}

TEST_F(CommittedQuantitiesTest, CurrentQuantityBecomesNumeric) {
  writeArticles({QStringLiteral("Quantità Attuale")});
  // Set before the call, because the field must take this format: ARRNM is expected to be the same
  // 12.
  core::SystemData().QuantityFormat = 12;
  EnsureQuantityFieldFormat();
  storage::PArchivio a = storage::ArticlesArchive();
  // The predefined number is first turned into the field's own number in this archive, which is
  // the index into DatiCampi.
  const storage::INF_CAMPI& f = a->DatiCampi[std::size_t(storage::GetPredefinedFieldNumber(a, kArtCurrentQuantity))];
  EXPECT_EQ(f.NUMOK, 1);
  EXPECT_EQ(f.ARRNM, 12);
}
