// The archive parameters: the rules that show options, the search through their captions,
// "Ripristina" and the store of OK.
#include "storage/archive_parameters.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "archive_fixture.h"
#include "storage/archive_options.h"
#include "storage/forms/archive_parameters_form.h"

using namespace storage;

// Each row starts from a default REC_DATILOC, lets its setter change a few options and looks for
// one control name in what HiddenParameters returns. Options a setter leaves alone keep their
// defaults, so a changed default can turn a row around: the second ComboBox1 row switches off one
// duplicate check and expects the box to show because another check is still on.
TEST(ArchiveParametersRules, OptionsShowByTheChoicesMade) {
  struct Case {
    const char* name;
    void (*set)(REC_DATILOC&);
    bool hidden;
  };
  // Held the same for the whole table, so two rows on one control differ only by the options set.
  const ParameterContext parties{.vatField = true, .fiscalField = true, .postcodeField = true};
  const Case cases[] = {
      {"ComboBox1", [](REC_DATILOC& d) { d.ContrDuplPivaCodFiscOk = true; }, true},
      {"ComboBox1", [](REC_DATILOC& d) { d.ContrDuplPivaCodFiscOk = false; }, false},
      {"ComboBox1", [](REC_DATILOC& d) { d.ContrDuplInserOk = d.ContrDuplFinalOk = d.ContrDuplPivaCodFiscOk = false; },
       true},
      {"ComboBox5", [](REC_DATILOC& d) { d.InsCodBarAutoOk = false; }, true},
      {"CheckBox4", [](REC_DATILOC& d) { d.TipoArchArticoliOk = true; }, true},
      {"CheckBox4", [](REC_DATILOC& d) { d.TipoArchArticoliOk = false; }, false},
      {"SpinEdit5",
       [](REC_DATILOC& d) {
         d.TipoArchArticoliOk = true;
         // With TipoArchArticoliOk on, a NumCodFornit of 2 shows SpinEdit5, while the 1 of the
         // next row hides it again.
         d.NumCodFornit = 2;
       },
       false},
      {"SpinEdit5",
       [](REC_DATILOC& d) {
         d.TipoArchArticoliOk = true;
         d.NumCodFornit = 1;
       },
       true},
      {"ComboBox3", [](REC_DATILOC& d) { d.TP_ORDINA_AUTO = 0; }, true},
      {"ComboBox3", [](REC_DATILOC& d) { d.TP_ORDINA_AUTO = 1; }, false},
      {"Button_def2", [](REC_DATILOC&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, so that no setter works on what an earlier one left.
    REC_DATILOC d;
    c.set(d);
    EXPECT_EQ(HiddenParameters(d, parties).contains(QLatin1String(c.name)), c.hidden);
  }
}

// The lower-case "partita" has to find "Partita", so the search ignores case. The second argument
// names the controls to leave out: with CheckBox4 in it, the only hit disappears.
TEST(ArchiveParametersRules, TheSearchFindsCaptionsAndTheirPages) {
  const std::vector<ParameterHit> hits = FindParameters(QStringLiteral("partita"), {});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].caption, QStringLiteral("Controllare la Partita IVA"));
  // A hit carries only the page's key; FindParameterPage turns it into the path shown to the user.
  EXPECT_EQ(QString::fromUtf8(FindParameterPage(hits[0].page)->path), QStringLiteral("Automatismi -> Controllo"));
  EXPECT_TRUE(FindParameters(QStringLiteral("partita"), {QStringLiteral("CheckBox4")}).empty());
  EXPECT_TRUE(ParameterSearchLines().contains(
      QStringLiteral("Visualizzare gli avvisi delle note > Si visualizzando le note > Si visualizzando un messaggio > "
                     "Si confermando la lettura dell'avviso  |20")))
      << ParameterSearchLines().join(u'\n').toStdString();
}

// The options are first moved away from the values expected later, so a restore that skipped one
// would be noticed. The counter, for example, has to go from 21000777 back to 21000000.
TEST(ArchiveParametersRules, RestoreResetsOnlyTheResettableOptions) {
  REC_DATILOC d;
  d.TipoArchArticoliOk = true;
  d.NUMC_CODICE_AUT = 9;
  d.N1CAMPO_ORDINA = d.N2CAMPO_ORDINA = 7;
  d.InsCodBarAutoOk = false;
  d.UltimoCodBar = 21000777;
  d.GestFotoOk = false;
  d.GestColoreOk = false;
  d.NumElemRicerca = 50;
  RestoreArchiveParameters(d);
  EXPECT_EQ(d.NUMC_CODICE_AUT, 1);
  EXPECT_EQ(d.N1CAMPO_ORDINA, 3);
  EXPECT_EQ(d.N2CAMPO_ORDINA, 3);
  EXPECT_EQ(d.NumCCodBarAuto, 2);
  EXPECT_TRUE(d.InsCodBarAutoOk);
  EXPECT_EQ(d.UltimoCodBar, 21000000);
  // The last three checks are the other half of the rule: values the user chose here must come
  // through the restore unchanged.
  EXPECT_FALSE(d.GestFotoOk);
  EXPECT_FALSE(d.GestColoreOk);
  EXPECT_EQ(d.NumElemRicerca, 50);
}

class ArchiveParametersTest : public storage_testing::ArchiveTest {};

TEST_F(ArchiveParametersTest, OkStoresBothOptionFiles) {
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale")}, {20}, 0);
  WriteRecords(QStringLiteral("CLIENTI"), 0, {{QStringLiteral("Rossi"), 1, false}});
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  REC_DATILOC d = a->DAT;
  // Zero is below the lowest step kept: after the store and the reload it reads as 1.
  d.PasCodFornit = 0;
  d.NomeElementi2p = QStringLiteral("Clienti del negozio");
  d.NumElemRicerca = 500;
  d.StrRicercaRapida = QStringLiteral("  AB ");
  ASSERT_TRUE(StoreArchiveParameters(a, d));
  // Wiping the options in memory makes the checks below depend on what LoadArchiveOptions reads
  // from the files.
  a->DAT = REC_DATILOC{};
  LoadArchiveOptions(a);
  EXPECT_EQ(a->DAT.PasCodFornit, 1);
  EXPECT_EQ(a->DAT.NomeElementi2p, QStringLiteral("Clienti del negozio"));
  EXPECT_EQ(a->DAT.NumElemRicerca, 500);
  // The blanks around the text are gone after the round trip, "  AB " coming back as "AB".
  EXPECT_EQ(a->DAT.StrRicercaRapida, QStringLiteral("AB"));
}

// A barcode counter typed wrong is said once, when OK stores it: ticking a box and typing in the
// settings search, which only change what the window shows, bring no box up.
TEST_F(ArchiveParametersTest, AnUnreadableNumberIsReportedAtOkNotAtEveryClick) {
  WriteSchema(QStringLiteral("CLIENTI"), {QStringLiteral("Ragione Sociale")}, {20}, 0);
  WriteRecords(QStringLiteral("CLIENTI"), 0, {{QStringLiteral("Rossi"), 1, false}});
  PArchivio a = ClientsArchive();
  ASSERT_TRUE(LoadArchive(a, QStringLiteral("CLIENTI"), false, true));
  TFormSysArc form(a);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.ShowPage(10);
  auto* barcodes = static_cast<QCheckBox*>(form.control(QStringLiteral("CheckBox9")));
  QTest::mouseClick(barcodes, Qt::LeftButton);  // the barcode counter shows
  auto* counter = static_cast<QLineEdit*>(form.control(QStringLiteral("Edit1")));
  ASSERT_TRUE(counter->isVisible());
  counter->setFocus();
  counter->selectAll();
  QTest::keyClicks(counter, QStringLiteral("21O00000"));  // a letter O for a zero
  // Drops whatever came up while the window opened and the number was typed, so the counts below
  // start from zero.
  port.clear();
  // Two clicks hide the counter and show it again, leaving the box ticked with the bad number
  // still in place for OK.
  QTest::mouseClick(barcodes, Qt::LeftButton);
  QTest::mouseClick(barcodes, Qt::LeftButton);
  form.PageControl2->setCurrentIndex(1);
  QTest::keyClicks(form.Edit_Cerca, QStringLiteral("codice"));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  form.OkClick();
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("Dati numerici errati")))
      << port.boxes()[0].text.toStdString();
}
