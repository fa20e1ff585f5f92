// Journey: two stations of a network installation on one data folder, each giving records new
// automatic codes. A code taken with "Assegna Nuovo Codice" in a record's window ("Modifica") is
// held against the other station until that window has saved it: the other station's "Nuovo",
// or its own "Assegna Nuovo Codice", is told the archive is busy, and once the first has saved it
// takes the next code. The barcode a new article's window shows is taken from the archive's
// counter at once, so the "Cod. Barre" of another station's window gives the next one.
#include <gtest/gtest.h>

#include <QTest>
#include <QToolBar>

#include "journey_steps.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/search_form.h"
#include "masters/master_records.h"
#include "masters/search_dialog.h"
#include "shell/main_commands.h"
#include "station_journey.h"
#include "storage/archive_load.h"
#include "storage/field_access.h"
#include "support/date_field_typing.h"

namespace new_code_beside_station_journey {

using journeys::ModalScript;
using journeys::On;

constexpr int kName = 1, kVatNumber = 9, kArticleDescription = 3;

// One archive of the rounds: its letter in the main menu, the element opened with "Modifica"
// (its row shows `shown`; its name, or an article's description, `shownName`), a second one,
// and what a new element gets typed (its name first).
struct ArchiveRound {
  const char* name;
  QChar letter;
  storage::PArchivio (*archive)();
  QString shown, shownName, other, otherName;
  QList<std::pair<int, QString>> typedInNew;
};

ArchiveRound ClientsRound() {
  return {"clients",
          QChar('C'),
          storage::ClientsArchive,
          journeys::kMorettiName,
          journeys::kMorettiName,
          journeys::kNeriName,
          journeys::kNeriName,
          {{kName, QStringLiteral("Ferramenta Bassi S.r.l.")}, {kVatNumber, QStringLiteral("07654320170")}}};
}
ArchiveRound ArticlesRound() {
  return {"articles",
          QChar('A'),
          storage::ArticlesArchive,
          QStringLiteral("TRP-18"),
          QStringLiteral("Trapano avvitatore 18V"),
          QStringLiteral("AVV-12"),
          QStringLiteral("Avvitatore 12V"),
          {{kArticleDescription, QStringLiteral("Punte da legno")}}};
}

class NewCodeBesideStationJourney : public journeys::StationsJourney {
 protected:
  // The program started again as station 1 of two, on a company with two clients and two
  // articles.
  void startStation1WithTwoOfEach() {
    ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
    journeys::EnterMorettiClient();
    journeys::EnterNeriClient();
    journeys::EnterDrillArticle();
    journeys::EnterRecord(storage::ArticlesArchive(),
                          {{1, QStringLiteral("AVV-12")}, {3, QStringLiteral("Avvitatore 12V")}});
    ASSERT_NO_FATAL_FAILURE(restartAsStationOne());
  }

  // Every element's field `field` as the file holds it, keyed by its name (predefined 1) or, for
  // articles, its description.
  static QMap<QString, QString> stored(storage::PArchivio a, int field) {
    EXPECT_TRUE(storage::LoadArchive(a, a->NOME_ARCH7, false, true));
    const int nameField =
        storage::GetPredefinedFieldNumber(a, a == storage::ArticlesArchive() ? kArticleDescription : kName);
    QMap<QString, QString> values;
    for (storage::PuntElem e = a->PE; e != nullptr; e = e->Psucc)
      values.insert(storage::GetElementRawField(a, e, nameField).trimmed(),
                    storage::GetElementRawField(a, e, field).trimmed());
    return values;
  }

  static int rowOf(masters::TFormInser& f, int field) {
    for (int i = 0; i < f.StringGrid1->rowCount(); ++i)
      if (f.StringGrid1->item(i, 0)->text().section(QLatin1Char(' '), 0, 0).toInt() == field) return i;
    ADD_FAILURE() << "field " << field << " not in the window";
    return -1;
  }
  static QString shownIn(masters::TFormInser& f, int field) {
    const int row = rowOf(f, field);
    return row >= 0 ? f.StringGrid1->item(row, 2)->text().trimmed() : QString();
  }

  // A tool of the record's window clicked with the mouse.
  static void clickTool(masters::TFormInser& f, QAction* tool) {
    QWidget* button = f.ToolBar1->widgetForAction(tool);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << tool->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // "Modifica" of the archive on the element whose row shows `shown`, then `inWindow`. How many
  // windows opened.
  std::size_t modify(const ArchiveRound& r, const QString& shown,
                     const std::function<void(masters::TFormInser&)>& inWindow) {
    masters::TFormRicer search;
    masters::InstallSearchDialog(&search);
    masters::MasterEntryForm();
    ModalScript script({journeys::ChooseRowShowing(shown), On<masters::TFormInser>(inWindow)});
    script.start();
    runMainCommand(r.letter, QStringLiteral("Modifica"));
    masters::InstallSearchDialog(nullptr);
    return script.done();
  }

  // "Nuovo" of the archive: `inWindow` in its window. Whether the window opened.
  bool insert(const ArchiveRound& r, const std::function<void(masters::TFormInser&)>& inWindow) {
    masters::MasterEntryForm();
    ModalScript script({On<masters::TFormInser>(inWindow)});
    script.start();
    runMainCommand(r.letter, QStringLiteral("Nuovo"));
    return script.done() == 1u;
  }

  void runMainCommand(QChar letter, const QString& command) {
    const QString item = core::RegistryItemName(letter, command);
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    core::RunMainCommand(item, view);
    masters::InstallMasterEntryDialog(nullptr);
  }

  // The values of a new element typed into their cells, then "Salva".
  static void typeAndSave(masters::TFormInser& f, const ArchiveRound& r, storage::PArchivio a) {
    for (const auto& [predefined, keys] : r.typedInNew) {
      const int row = rowOf(f, storage::GetPredefinedFieldNumber(a, predefined));
      if (row >= 0)
        testing_support::TypeIntoGridCell(*f.StringGrid1, row, 2, testing_support::GridCellEntry::Typing, keys);
    }
    f.BitBtn_Salva->click();
  }

  // Station 2 in "Modifica" of the element showing `shown`: "Codice" (the tool of "Assegna Nuovo
  // Codice") clicked and "Sì" to its question, then a pause while station 1 works, then "Salva".
  static void assignNewCodeOnStation2(NewCodeBesideStationJourney& t, const ArchiveRound& r,
                                      const std::function<void()>& pause) {
    const std::size_t opened = t.modify(r, r.shown, [&](masters::TFormInser& f) {
      t.port.answerNext(1);  // "Confermi variazione Codice": Sì
      clickTool(f, f.ToolButton_Codice);
      pause();  // station 1 works now
      f.BitBtn_Salva->click();
    });
    EXPECT_EQ(opened, 2u);
  }

  // For clients, then articles: station 2 in "Modifica" of the first element gives it a new code
  // and waits; `station1` (what station 1 does meanwhile, `finished` set once station 2 has been
  // let go on and has saved) answers the name of the element it gave a code. Station 2's element
  // then has the first new code, station 1's the next.
  void eachArchiveBesideANewCode(
      const std::function<QString(const ArchiveRound&, storage::PArchivio, testing_support::StationHoldingOn&,
                                  bool& finished)>& station1) {
    ASSERT_NO_FATAL_FAILURE(startStation1WithTwoOfEach());
    struct Case {
      ArchiveRound round;
      QString taken, next;
    };
    const Case cases[] = {{ClientsRound(), QStringLiteral("0013"), QStringLiteral("0014")},
                          {ArticlesRound(), QStringLiteral("0002"), QStringLiteral("0003")}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.round.name);
      storage::PArchivio a = c.round.archive();
      testing_support::StationHoldingOn station2(
          [&](const std::function<void()>& pause) { assignNewCodeOnStation2(*this, c.round, pause); });
      ASSERT_TRUE(station2.paused()) << "station 2's window did not open";
      port.clear();
      bool finished = false;
      const QString coded = station1(c.round, a, station2, finished);
      if (!finished) EXPECT_TRUE(station2.finish()) << "station 2's save";
      EXPECT_TRUE(finished) << "station 1 was not told the archive is busy";
      const QMap<QString, QString> codes = stored(a, a->DAT.NUMC_CODICE_AUT);
      EXPECT_EQ(codes.value(c.round.shownName), c.taken) << "station 2's new code";
      EXPECT_EQ(codes.value(coded), c.next) << "station 1's code";
    }
  }
};

// Station 2 has given an element a new code with "Assegna Nuovo Codice" and not yet saved;
// station 1's "Nuovo" is told the archive is busy, and after station 2 has saved ("Sì" to
// "Riprovare") its window shows the next code.
TEST_F(NewCodeBesideStationJourney, NuovoWaitsForACodeAssignedInAnotherStationsWindow) {
  eachArchiveBesideANewCode(
      [this](const ArchiveRound& r, storage::PArchivio a, testing_support::StationHoldingOn& station2, bool& finished) {
        port.actOnNextQuestion([&] { finished = station2.finish(); });
        port.answerNext(1);  // "... risulta occupato ... Riprovare": "Sì", station 2 has saved
        QString shownCode;
        EXPECT_TRUE(insert(r, [&](masters::TFormInser& f) {
          shownCode = shownIn(f, a->DAT.NUMC_CODICE_AUT);
          typeAndSave(f, r, a);
        }));
        EXPECT_FALSE(shownCode.isEmpty());
        return r.typedInNew.value(0).second;
      });
}

// Both stations press "Assegna Nuovo Codice" in the windows of two elements: station 1, second,
// is told the archive is busy, and after station 2 has saved it takes the next code.
TEST_F(NewCodeBesideStationJourney, TwoStationsAssigningNewCodesTogetherSaveTwoCodes) {
  eachArchiveBesideANewCode(
      [this](const ArchiveRound& r, storage::PArchivio, testing_support::StationHoldingOn& station2, bool& finished) {
        const std::size_t opened = modify(r, r.other, [&](masters::TFormInser& f) {
          port.answerNext(1);  // "Confermi variazione Codice": Sì
          port.answerNext(1);  // "... risulta occupato ... Riprovare": "Sì", station 2 has saved
          // While the second question is read, station 2 saves.
          port.actOnNextQuestion([&] { port.actOnNextQuestion([&] { finished = station2.finish(); }); });
          clickTool(f, f.ToolButton_Codice);
          f.BitBtn_Salva->click();
        });
        EXPECT_EQ(opened, 2u);
        return r.otherName;
      });
}

// Station 2 has a new article's window open, its barcode shown; station 1 clicks "Cod. Barre" in
// the drill's window and saves. The two barcodes differ, and each is saved.
TEST_F(NewCodeBesideStationJourney, ABarcodeShownInANewArticlesWindowIsNotGivenByAnotherStation) {
  ASSERT_NO_FATAL_FAILURE(startStation1WithTwoOfEach());
  const ArchiveRound r = ArticlesRound();
  storage::PArchivio a = r.archive();
  const int barcodeField = a->DAT.NumCCodBarAuto;
  const QString drillBarcode = stored(a, barcodeField).value(r.shownName);
  testing_support::StationHoldingOn station2([&](const std::function<void()>& pause) {
    EXPECT_TRUE(insert(r, [&](masters::TFormInser& f) {
      pause();  // station 1 works now
      typeAndSave(f, r, a);
    }));
  });
  ASSERT_TRUE(station2.paused()) << "station 2's window did not open";

  port.clear();
  const std::size_t opened = modify(r, r.shown, [&](masters::TFormInser& f) {
    clickTool(f, f.ToolButton_CodBarre);
    f.BitBtn_Salva->click();
  });
  EXPECT_EQ(opened, 2u);
  EXPECT_TRUE(station2.finish()) << "station 2's save";
  const QMap<QString, QString> barcodes = stored(a, barcodeField);
  const QString newName = r.typedInNew.value(0).second;
  EXPECT_NE(barcodes.value(r.shownName), drillBarcode) << "the drill's barcode not changed";
  EXPECT_FALSE(barcodes.value(newName).isEmpty());
  EXPECT_NE(barcodes.value(r.shownName), barcodes.value(newName)) << "one barcode on two articles";
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
}

}  // namespace new_code_beside_station_journey
