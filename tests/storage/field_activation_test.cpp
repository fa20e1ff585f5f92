// Field activation: the ready profiles, the number of sale prices, profiles kept in files and
// the apply of OK to the entry form or the search list.
#include "storage/field_activation.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "archive_fixture.h"
#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "storage/archive_paths.h"
#include "storage/field_access.h"
#include "storage/forms/field_activation_form.h"
#include "storage/predefined_fields.h"

using namespace storage;

namespace {

class FieldActivationTest : public storage_testing::ArchiveTest {
 protected:
  // An archive whose fields are the predefined fields listed, by their default names.
  PArchivio archiveOf(PArchivio a, const QString& name, int layout, const QList<int>& predefined) {
    QStringList names;
    QList<int> lengths;
    for (int p : predefined) {
      names << PredefinedNameOfLayout(layout, p);
      lengths << 5;
    }
    WriteSchema(name, names, lengths, 0);
    WriteRecords(name, 0, {{QStringLiteral("x"), 1, false}}, a->TipoArc7);
    EXPECT_TRUE(LoadArchive(a, name, false, true));
    return a;
  }
  static QList<int> ticked(PArchivio a, const FieldTicks& ticks, const QList<int>& predefined) {
    QList<int> on;
    for (int p : predefined)
      if (ticks[std::size_t(GetPredefinedFieldNumber(a, p) - 1)]) on << p;
    return on;
  }
};

}  // namespace

TEST_F(FieldActivationTest, MediaOnArticlesUsesThreePrices) {
  const QList<int> fields{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 22, 31};
  PArchivio a = archiveOf(ArticlesArchive(), QStringLiteral("ARTICOLI"), 0, fields);
  int prices = 0;
  const FieldTicks media = ProfileTicks(a, ActivationProfile::Medium, {}, prices);
  EXPECT_EQ(prices, 3);
  EXPECT_EQ(ticked(a, media, fields), (QList<int>{1, 2, 3, 5, 6, 7, 8, 12, 22}));
  EXPECT_EQ(TickedPrices(a, media), 3);
  // With the cash book the sales analysis fields come too; Minima keeps one price.
  const FieldTicks withCashBook = ProfileTicks(a, ActivationProfile::Medium, {.cashBook = true}, prices);
  EXPECT_TRUE(ticked(a, withCashBook, fields).contains(31));
  const FieldTicks minima = ProfileTicks(a, ActivationProfile::Minimal, {}, prices);
  EXPECT_EQ(ticked(a, minima, fields), (QList<int>{1, 2, 3, 6, 22}));
  EXPECT_EQ(ActivatedCountText(minima), QStringLiteral("Attivati 5 campi"));
  EXPECT_EQ(ActivatedCountText(FieldTicks(3)), QStringLiteral("Attenzione! Nessun campo attivato"));
}

TEST_F(FieldActivationTest, MinimaOnClientsKeepsMandatoryFieldsActiveInTheEntryForm) {
  const QList<int> fields{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20};
  PArchivio a = archiveOf(ClientsArchive(), QStringLiteral("CLIENTI"), 1, fields);
  const int code = GetPredefinedFieldNumber(a, 8);
  a->DatiCampi[code].MODIF = 3;
  int prices = 0;
  const FieldTicks minima = ProfileTicks(a, ActivationProfile::Minimal, {}, prices);
  EXPECT_EQ(ticked(a, minima, fields), (QList<int>{1, 2, 3, 4, 5, 6, 9, 10}));
  ASSERT_TRUE(ApplyFieldActivation(a, minima, ActivationSide::Entry));
  EXPECT_TRUE(a->DatiCampi[code].CampoAttivoOk_0Ana1Ric_Att[0]);
  EXPECT_FALSE(a->DatiCampi[GetPredefinedFieldNumber(a, 20)].CampoAttivoOk_0Ana1Ric_Att[0]);
  EXPECT_TRUE(a->DatiCampi[GetPredefinedFieldNumber(a, 20)].CampoAttivoOk_0Ana1Ric_Att[1]);
  // "ricerca" changes only the search list, and the side is kept; the schema holds it.
  FieldTicks onlyName(std::size_t(a->Arita));
  onlyName[1] = true;
  ASSERT_TRUE(ApplyFieldActivation(a, onlyName, ActivationSide::Search));
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  EXPECT_FALSE(a->DatiCampi[1].CampoAttivoOk_0Ana1Ric_Def[1]);
  EXPECT_TRUE(a->DatiCampi[1].CampoAttivoOk_0Ana1Ric_Def[0]);
  EXPECT_FALSE(a->DatiCampi[GetPredefinedFieldNumber(a, 20)].CampoAttivoOk_0Ana1Ric_Def[0]);
  EXPECT_EQ(a->DAT.TpAttivaCampi, 2);
}

TEST_F(FieldActivationTest, AProfileFileTicksByNameAndIgnoresTheRest) {
  PArchivio a = archiveOf(ClientsArchive(), QStringLiteral("CLIENTI"), 1, {1, 3, 9});
  const QStringList items = FieldActivationItems(a);
  const QString path = core::BuildFilePath(dataFolder(), QStringLiteral("Ufficio"), ActivationProfileExtension(a));
  ASSERT_TRUE(SaveActivationProfile(path, items, {true, false, true}));
  EXPECT_EQ(ActivationProfileNames(a), QStringList{QStringLiteral("Ufficio")});
  writeFile(QStringLiteral("Altro.pac"), "Indirizzo\r\ns\r\nCampo inesistente\r\nS\r\n\r\nS\r\n");
  FieldTicks ticks{true, false, true};
  LoadActivationProfile(dataFolder() + QStringLiteral("Altro.pac"), items, ticks);
  EXPECT_EQ(ticks, (FieldTicks{true, true, true}));
  LoadActivationProfile(path, items, ticks);
  EXPECT_EQ(ticks, (FieldTicks{true, false, true}));
  LoadActivationProfile(dataFolder() + QStringLiteral("Manca.pac"), items, ticks);
  EXPECT_EQ(ticks, (FieldTicks{true, false, true}));
}

// A profile clicked in the list is the current one: "Salva con nome" then proposes its name, and
// after a save under another name that one.
TEST_F(FieldActivationTest, SaveAsProposesTheProfileLoadedOrSavedLast) {
  PArchivio a = archiveOf(ClientsArchive(), QStringLiteral("CLIENTI"), 1, {1, 3, 9});
  ASSERT_TRUE(SaveActivationProfile(
      core::BuildFilePath(ArchivesFolderPath(), QStringLiteral("Ufficio"), ActivationProfileExtension(a)),
      FieldActivationItems(a), {true, false, true}));
  core::Customisation().FileDialogsEnabled = true;  // the system's file dialog, answered by the port
  TFormArcAtt form(a);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  ASSERT_EQ(form.ListBox1->count(), 1);
  form.PageControl1->setCurrentIndex(form.PageControl1->count() - 1);  // "Personalizzate"
  QListWidget* list = form.ListBox1;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  const QString other =
      core::BuildFilePath(ArchivesFolderPath(), QStringLiteral("Banco"), ActivationProfileExtension(a));
  port.chooseNextFile(other);
  QTest::mouseClick(form.Button3, Qt::LeftButton);  // "Salva con nome"
  ASSERT_EQ(port.fileChoices().size(), 1);
  EXPECT_EQ(port.fileChoices()[0].fileName, QStringLiteral("Ufficio.pac"));
  port.answerUnscripted(2);
  QTest::mouseClick(form.Button3, Qt::LeftButton);
  ASSERT_EQ(port.fileChoices().size(), 2);
  EXPECT_EQ(port.fileChoices()[1].fileName, QStringLiteral("Banco.pac"));
}

// "Visualizzare:" stands over the clients' boxes when the archive has the fields of one of them
// (here "Categoria A" of "Dati Analisi Vendite"), and not over an empty place when it has none.
TEST_F(FieldActivationTest, TheBoxesTitleStandsOnlyOverBoxesShown) {
  struct Case {
    QList<int> predefined;
    bool titleShown;
  };
  const Case cases[] = {{{1, 3, 9}, false}, {{1, 3, 22}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.titleShown);
    PArchivio a = archiveOf(ClientsArchive(), QStringLiteral("CLIENTI"), 1, c.predefined);
    TFormArcAtt form(a);
    QLabel* title = form.TabSheet1->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Visualizzare:"));
    EXPECT_EQ(title->isVisibleTo(&form), c.titleShown);
  }
}
