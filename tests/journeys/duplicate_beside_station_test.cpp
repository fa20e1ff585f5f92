// Journey: two stations of a network installation on one data folder. Station 1 has an article's
// "Nuovo" open, its automatic code shown; station 2 (a second process) duplicates the drill with
// "Anagrafica" > "Duplica", which takes a new automatic code as "Nuovo" does: it is told the
// archive is busy, and nothing is saved, so the two stations never save the same code. Once
// station 1 has saved, station 2's duplicate takes the next code. And in the office: station 2
// has a client's window open since before station 1 duplicated another client; its own
// "Duplica" then takes the code after the one station 1 saved, not the one its list suggests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "journey_steps.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/search_form.h"
#include "masters/master_records.h"
#include "masters/search_dialog.h"
#include "shell/main_commands.h"
#include "station_journey.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "support/manual_pictures.h"

namespace duplicate_beside_station_journey {

using journeys::ModalScript;
using journeys::On;

constexpr int kCode = 1;
constexpr int kClientCode = 8;  // the clients' automatic code, "CODICE"

// The menu bar's menu `path[0]` opened by a click on its title, then its item `path[1]` reached
// with the arrow keys and chosen with Invio.
void ChooseMenuItem(QMenuBar& bar, const QString& menu, const QString& item) {
  QAction* title = nullptr;
  for (QAction* a : bar.actions())
    if (a->text() == menu) title = a;
  ASSERT_NE(title, nullptr) << menu.toStdString();
  QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(title).center());
  for (int round = 0; round < 100 && !title->menu()->isVisible(); ++round) QApplication::processEvents();
  auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(open, nullptr) << menu.toStdString() << " did not open";
  for (int press = 0;
       press <= open->actions().size() && !(open->activeAction() && open->activeAction()->text() == item); ++press)
    QTest::keyClick(open, Qt::Key_Down);
  ASSERT_TRUE(open->activeAction() && open->activeAction()->text() == item) << item.toStdString();
  QTest::keyClick(open, Qt::Key_Return);
}

class DuplicateBesideStationJourney : public journeys::StationsJourney {
 protected:
  // The articles' codes as the file holds them, in their order.
  static QStringList storedCodes() {
    storage::PArchivio a = storage::ArticlesArchive();
    EXPECT_TRUE(storage::LoadArchive(a, QStringLiteral("ARTICOLI"), false, true));
    QStringList codes;
    for (storage::PuntElem e = a->PE; e != nullptr; e = e->Psucc)
      codes << storage::GetElementPredefinedField(a, e, kCode).trimmed();
    return codes;
  }

  // The clients' codes as the file holds them, in their order.
  static QStringList storedClientCodes() {
    storage::PArchivio a = storage::ClientsArchive();
    EXPECT_TRUE(storage::LoadArchive(a, a->NOME_ARCH7, false, true));
    QStringList codes;
    for (storage::PuntElem e = a->PE; e != nullptr; e = e->Psucc)
      codes << storage::GetElementPredefinedField(a, e, kClientCode).trimmed();
    return codes;
  }

  // "Modifica" of the archive `letter` from the main menu, the element whose column `title` shows
  // `shown` chosen in the search window, then in its window `before`, "Anagrafica" > "Duplica"
  // with the questions answered `answers`, and `after`.
  void duplicateFromMenu(QChar letter, const QString& title, const QString& shown, const QList<int>& answers,
                         const std::function<void(masters::TFormInser&)>& after,
                         const std::function<void()>& before = {}) {
    masters::TFormRicer search;
    masters::InstallSearchDialog(&search);
    masters::TFormInser form;  // this station's own window
    masters::InstallMasterEntryDialog(&form);
    ModalScript script({
        On<masters::TFormRicer>([&](masters::TFormRicer& f) { testing_support::ChooseSearchRow(f, title, shown); }),
        On<masters::TFormInser>([&](masters::TFormInser& f) {
          if (before) before();
          for (int answer : answers) port.answerNext(answer);
          ChooseMenuItem(*f.MainMenu, QStringLiteral("Anagrafica"), QStringLiteral("Duplica"));
          after(f);
        }),
    });
    script.start();
    const QString item = core::RegistryItemName(letter, QStringLiteral("Modifica"));
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    core::RunMainCommand(item, view);
    masters::InstallMasterEntryDialog(nullptr);
    masters::InstallSearchDialog(nullptr);
    EXPECT_EQ(script.done(), 2u) << "the windows stopped at step " << script.done();
  }
  void duplicateDrill(const QList<int>& answers, const std::function<void(masters::TFormInser&)>& after) {
    duplicateFromMenu(QChar('A'), QStringLiteral("Codice Articolo"), QStringLiteral("TRP-18"), answers, after);
  }
};

TEST_F(DuplicateBesideStationJourney, DuplicaWaitsForTheInsertionAnotherStationHasOpen) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterDrillArticle();
  ASSERT_NO_FATAL_FAILURE(restartAsStationOne());

  // Station 1: "Nuovo" of the articles, the next automatic code shown; station 2 duplicates the
  // drill meanwhile, and is told the archive is busy.
  QString shownCode;
  masters::MasterEntryForm();
  ModalScript script({On<masters::TFormInser>([&](masters::TFormInser& f) {
    shownCode = masters::MasterRecords().FieldValues.value(
        storage::GetPredefinedFieldNumber(storage::ArticlesArchive(), kCode) - 1);
    EXPECT_TRUE(testing_support::WorkOnAnotherStation([this] {
      port.clear();
      // "No" to waiting for the archive: no new code is asked for.
      duplicateDrill({2}, [this](masters::TFormInser& f2) {
        EXPECT_EQ(journeys::TakeBoxTexts(port),
                  QStringList{QStringLiteral("L'Archivio Anagrafica risulta occupato dalla postazione N° 1 - . "
                                             "Riprovare")});
        f2.BitBtn_Chiudi->click();
      });
    })) << "station 2";
    f.BitBtn_SalvaClick();
  })});
  script.start();
  const QString item = core::RegistryItemName(QChar('A'), QStringLiteral("Nuovo"));
  core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
  core::RunMainCommand(item, view);
  masters::InstallMasterEntryDialog(nullptr);
  ASSERT_EQ(script.done(), 1u) << "the new article's window did not open";
  ASSERT_FALSE(shownCode.trimmed().isEmpty()) << "no automatic code shown";
  EXPECT_EQ(storedCodes(), (QStringList{QStringLiteral("TRP-18"), shownCode.trimmed()}));

  // Station 1 has saved: station 2's duplicate takes the next code.
  EXPECT_TRUE(testing_support::WorkOnAnotherStation([this] {
    port.clear();
    duplicateDrill({1}, [](masters::TFormInser&) {});
    EXPECT_EQ(journeys::TakeBoxTexts(port), (QStringList{QStringLiteral("Confermi variazione Codice Articolo"),
                                                         QStringLiteral("Inserimento effettuato")}));
  })) << "station 2";
  const QStringList codes = storedCodes();
  ASSERT_EQ(codes.size(), 3);
  EXPECT_EQ(codes[2],
            QString::number(shownCode.trimmed().toInt() + 1).rightJustified(shownCode.trimmed().size(), u'0'));
}

// The office: station 2 opened Moretti's window before station 1 duplicated Neri and saved the
// copy as 0013. Station 2's "Duplica" then takes 0014 from the file, though its list still ends
// at 0012.
TEST_F(DuplicateBesideStationJourney, ADuplicateFromAWindowOpenedEarlierTakesTheCodeAfterTheOtherStations) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterNeriClient();
  journeys::EnterMorettiClient();
  ASSERT_NO_FATAL_FAILURE(restartAsStationOne());
  // "Confermi variazione Codice", "... P.IVA/CodFisc. ... duplicato confermi inserimento": "Sì".
  const QList<int> yesToAll = {1, 1};
  const QStringList duplicateBoxes = {QStringLiteral("Confermi variazione Codice"),
                                      QStringLiteral("Campo \"P.IVA/CodFisc.\" duplicato confermi inserimento"),
                                      QStringLiteral("Inserimento effettuato")};

  testing_support::StationHoldingOn station2([&](const std::function<void()>& pause) {
    port.clear();
    duplicateFromMenu(
        QChar('C'), QStringLiteral("Ragione Sociale"), journeys::kMorettiName, yesToAll, [](masters::TFormInser&) {},
        pause);
    EXPECT_EQ(journeys::TakeBoxTexts(port), duplicateBoxes);
  });
  ASSERT_TRUE(station2.paused()) << "station 2's window did not open";

  duplicateFromMenu(QChar('C'), QStringLiteral("Ragione Sociale"), QStringLiteral("Colorificio Neri S.n.c."), yesToAll,
                    [](masters::TFormInser&) {});
  EXPECT_EQ(journeys::TakeBoxTexts(port), duplicateBoxes);
  EXPECT_EQ(storedClientCodes(), (QStringList{QStringLiteral("0011"), QStringLiteral("0012"), QStringLiteral("0013")}));

  ASSERT_TRUE(station2.finish()) << "station 2's duplicate";
  EXPECT_EQ(storedClientCodes(), (QStringList{QStringLiteral("0011"), QStringLiteral("0012"), QStringLiteral("0013"),
                                              QStringLiteral("0014")}));
}

}  // namespace duplicate_beside_station_journey
