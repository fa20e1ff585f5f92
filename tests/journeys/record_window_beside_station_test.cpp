// Journey: two stations of a network installation on one data folder. Station 1 opens an article,
// then a client, with "Modifica" and changes them; while its window is open, station 2 (a second
// process) types an invoice of that article for that client and posts it. Saved afterwards, the
// record keeps what station 2 posted (the stock sold, the client's balance), and a quantity typed
// in the window moves the stock by what the user typed over the figure the window showed.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>

#include "core/clock.h"
#include "journey_steps.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/search_form.h"
#include "masters/master_records.h"
#include "masters/search_dialog.h"
#include "shell/main_commands.h"
#include "station_journey.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/date_field_typing.h"
#include "warehouse/journal_store.h"

namespace record_window_journey {

using journeys::ModalScript;
using journeys::On;

// The predefined fields the rounds look at.
constexpr int kName = 1, kAddress = 3, kBalance = 14;
constexpr int kArticleDescription = 3, kStock = 22;

class RecordWindowBesideStationJourney : public journeys::StationsJourney {
 protected:
  // A predefined field of the element named `name` (its predefined field 1), as the file holds it now.
  static QString storedField(storage::PArchivio a, int predefined, const QString& name) {
    for (storage::PuntElem e = a->PE; e != nullptr; e = e->Psucc) {
      if (storage::GetElementField(a, e, storage::GetPredefinedFieldNumber(a, kName)).trimmed() != name) continue;
      QString text;
      storage::ReadElementText(a, e, text);
      return storage::GetPredefinedField(a, text, predefined);
    }
    return QStringLiteral("<missing>");
  }

  // The row of the record's window that shows the predefined field.
  static int rowOf(masters::TFormInser& f, storage::PArchivio a, int predefined) {
    const int field = storage::GetPredefinedFieldNumber(a, predefined);
    for (int i = 0; i < f.StringGrid1->rowCount(); ++i)
      if (f.StringGrid1->item(i, 0)->text().section(QLatin1Char(' '), 0, 0).toInt() == field) return i;
    ADD_FAILURE() << "field " << field << " not in the window";
    return -1;
  }
  static QString shownIn(masters::TFormInser& f, storage::PArchivio a, int predefined) {
    const int row = rowOf(f, a, predefined);
    return row >= 0 ? f.StringGrid1->item(row, 2)->text().trimmed() : QString();
  }
  // The keys typed into the cells of the predefined fields.
  static void typeInto(masters::TFormInser& f, storage::PArchivio a, const QList<std::pair<int, QString>>& typed) {
    for (const auto& [predefined, keys] : typed) {
      const int row = rowOf(f, a, predefined);
      if (row >= 0)
        testing_support::TypeIntoGridCell(*f.StringGrid1, row, 2, testing_support::GridCellEntry::Typing, keys);
    }
  }

  // A command of the archive's menu ("Modifica", "Cancella"): the elements whose rows show
  // `shown` chosen in the search window (all of them with "Tutti tab." when `shown` is empty), then
  // `inWindow` acting in the record's window. How many windows opened.
  std::size_t fromArchiveMenu(QChar archiveLetter, const QString& command, const QString& shown,
                              const std::function<void(masters::TFormInser&)>& inWindow) {
    return journeys::FromArchiveMenu(view, archiveLetter, command, shown, inWindow);
  }

  // "Modifica" of the archive from the main menu on the element whose row shows `shown`: in its
  // window the cells of the predefined fields typed over, station 2 at work (`beside`, in a
  // process of its own) while the window is open, and "Salva". What the file held when station 2
  // had finished.
  struct Round {
    QChar archiveLetter;
    storage::PArchivio archive;
    QString shown;
    QList<std::pair<int, QString>> typed;
    int watched;  // the predefined field whose stored value station 2 moves
  };
  QString modifyWhileStationPosts(const Round& r, const std::function<void()>& beside) {
    QString afterStation2;
    const std::size_t opened =
        fromArchiveMenu(r.archiveLetter, QStringLiteral("Modifica"), r.shown, [&](masters::TFormInser& f) {
          typeInto(f, r.archive, r.typed);
          // Station 2, the whole of its work done while this window stays open.
          EXPECT_TRUE(testing_support::WorkOnAnotherStation(beside)) << "station 2 did not post";
          afterStation2 = storedField(r.archive, r.watched, r.shown);
          f.BitBtn_Salva->click();
        });
    EXPECT_EQ(opened, 2u) << "the windows of " << r.shown.toStdString() << " stopped at step " << opened;
    EXPECT_TRUE(masters::MasterRecords().MasterRecordSaved);
    return afterStation2;
  }

  // The program started again as station 1 of the network installation, on the company of the
  // journeys with their client and article.
  void startStation1WithClientAndArticle() {
    ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
    journeys::EnterMorettiClient();
    journeys::EnterDrillArticle();
    ASSERT_NO_FATAL_FAILURE(restartAsStationOne());
  }

  static QStringList stockMovements() {
    QStringList movements;
    for (const warehouse::REC_PNOT2v& p : warehouse::ReadJournalPostings(2026, warehouse::JournalKind::StockQuantity))
      movements << QStringLiteral("%1 %2 -> %3").arg(p.QTA).arg(p.PnImporto).arg(p.PnCosto);
    return movements;
  }

  // Station 2: an invoice of `quantity` TRP-18 for the client typed and posted to the stock and
  // the statement.
  void sellOnStation2(int number, const QString& quantity) {
    journeys::TypeDocument(view, 1, QStringLiteral("12"), {{QStringLiteral("TRP-18"), quantity}});
    journeys::PrintAndPost(1, number, {.warehouse = true, .statement = true},
                           pathOf(QStringLiteral("fattura%1.pdf").arg(number)));
  }
};

TEST_F(RecordWindowBesideStationJourney, ASaveKeepsWhatTheOtherStationPostedWhileTheWindowWasOpen) {
  ASSERT_NO_FATAL_FAILURE(startStation1WithClientAndArticle());

  // The article: its description and its stock typed (10 shown, 15 typed) while station 2 sells 2.
  storage::PArchivio articles = storage::ArticlesArchive();
  const QString sold = modifyWhileStationPosts(
      {.archiveLetter = QChar('A'),
       .archive = articles,
       .shown = QStringLiteral("TRP-18"),
       .typed = {{kArticleDescription, QStringLiteral("Trapano 18V brushless")}, {kStock, QStringLiteral("15")}},
       .watched = kStock},
      [this] { sellOnStation2(1, QStringLiteral("2")); });
  EXPECT_EQ(sold, QStringLiteral("8")) << "station 2's sale";
  EXPECT_EQ(storedField(articles, kStock, QStringLiteral("TRP-18")), QStringLiteral("13"))
      << "10, less the 2 sold, plus the 5 typed";
  EXPECT_EQ(storedField(articles, kArticleDescription, QStringLiteral("TRP-18")),
            QStringLiteral("Trapano 18V brushless"));
  EXPECT_EQ(stockMovements(),
            (QStringList{QStringLiteral("10 0 -> 10"), QStringLiteral("-2 10 -> 8"), QStringLiteral("5 8 -> 13")}));

  // The client: its address typed while station 2 invoices it again.
  storage::PArchivio clients = storage::ClientsArchive();
  const QString balance = modifyWhileStationPosts({.archiveLetter = QChar('C'),
                                                   .archive = clients,
                                                   .shown = journeys::kMorettiName,
                                                   .typed = {{kAddress, QStringLiteral("Via dei Mille 10")}},
                                                   .watched = kBalance},
                                                  [this] { sellOnStation2(2, QStringLiteral("1")); });
  EXPECT_FALSE(balance.isEmpty()) << "station 2's invoices on the client's balance";
  EXPECT_EQ(storedField(clients, kBalance, journeys::kMorettiName), balance);
  EXPECT_EQ(storedField(clients, kAddress, journeys::kMorettiName), QStringLiteral("Via dei Mille 10"));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
}

// Both stations open the article with "Modifica": station 2 first, and types a stock of 11 over
// the 10 shown; station 1 is told the record is taken and answers "Sì" once station 2 has saved.
// Its window then shows the 11 the file holds, and the 12 counted there is the stock stored.
TEST_F(RecordWindowBesideStationJourney, AWindowOpenedAfterWaitingShowsWhatTheOtherStationSaved) {
  ASSERT_NO_FATAL_FAILURE(startStation1WithClientAndArticle());
  storage::PArchivio articles = storage::ArticlesArchive();
  testing_support::StationHoldingOn station2([this, articles](const std::function<void()>& pause) {
    const std::size_t opened =
        fromArchiveMenu(QChar('A'), QStringLiteral("Modifica"), QStringLiteral("TRP-18"), [&](masters::TFormInser& f) {
          EXPECT_EQ(shownIn(f, articles, kStock), QStringLiteral("10"));
          typeInto(f, articles, {{kStock, QStringLiteral("11")}});
          pause();  // station 1 asks for the record now
          f.BitBtn_Salva->click();
        });
    EXPECT_EQ(opened, 2u);
  });
  ASSERT_TRUE(station2.paused()) << "station 2's window did not open";

  QString shown;
  port.actOnNextQuestion([&station2] { EXPECT_TRUE(station2.finish()) << "station 2 did not save"; });
  port.answerNext(1);  // "... risulta occupato ... Riprovare": "Sì", station 2 has saved
  const std::size_t opened =
      fromArchiveMenu(QChar('A'), QStringLiteral("Modifica"), QStringLiteral("TRP-18"), [&](masters::TFormInser& f) {
        shown = shownIn(f, articles, kStock);
        typeInto(f, articles, {{kStock, QStringLiteral("12")}});
        f.BitBtn_Salva->click();
      });
  ASSERT_EQ(opened, 2u);
  EXPECT_EQ(journeys::TakeBoxTexts(port),
            QStringList{QStringLiteral("L'Archivio Anagrafica risulta occupato dalla postazione N° 2 - . Riprovare")});
  EXPECT_EQ(shown, QStringLiteral("11")) << "the window shows the stock station 2 saved";
  EXPECT_EQ(storedField(articles, kStock, QStringLiteral("TRP-18")), QStringLiteral("12"));
  EXPECT_EQ(stockMovements(),
            (QStringList{QStringLiteral("10 0 -> 10"), QStringLiteral("1 10 -> 11"), QStringLiteral("1 11 -> 12")}));
}

// Station 2 has the client open with "Modifica" and a new address typed; station 1 deletes every
// client with "Cancella" and "cancella tutti" (the client after the first one deleted without its
// window, and without its lock). Station 2's "Salva" then says the element is gone and writes
// nothing: the client stays deleted, and the window closes without asking to save.
TEST_F(RecordWindowBesideStationJourney, ARecordDeletedInBulkElsewhereIsNotBroughtBackBySaving) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterNeriClient();
  journeys::EnterMorettiClient();
  ASSERT_NO_FATAL_FAILURE(restartAsStationOne());
  storage::PArchivio clients = storage::ClientsArchive();

  testing_support::StationHoldingOn station2([this, clients](const std::function<void()>& pause) {
    const std::size_t opened =
        fromArchiveMenu(QChar('C'), QStringLiteral("Modifica"), journeys::kMorettiName, [&](masters::TFormInser& f) {
          typeInto(f, clients, {{kAddress, QStringLiteral("Via dei Mille 10")}});
          pause();  // station 1 deletes the clients now
          f.BitBtn_Salva->click();
          EXPECT_TRUE(f.isVisible()) << "the window stays open on a save that wrote nothing";
          f.BitBtn_Chiudi->click();  // nothing left to save to: no question
        });
    EXPECT_EQ(opened, 2u);
    EXPECT_FALSE(masters::MasterRecords().MasterRecordSaved);
    EXPECT_EQ(journeys::TakeBoxTexts(port),
              QStringList{QStringLiteral("Errore: Elemento non più presente nell'archivio CLIENTI")});
  });
  ASSERT_TRUE(station2.paused()) << "station 2's window did not open";

  const std::size_t opened =
      fromArchiveMenu(QChar('C'), QStringLiteral("Cancella"), QString(), [](masters::TFormInser& f) {
        f.CheckBox_CancTutti->click();
        f.BitBtn_Salva->click();  // "Cancella"
      });
  EXPECT_EQ(opened, 2u);
  EXPECT_EQ(storage::ElementCount(clients), 0);
  EXPECT_TRUE(station2.finish()) << "station 2's save";
  ASSERT_TRUE(storage::LoadArchive(clients, clients->NOME_ARCH7, false, true));
  EXPECT_EQ(storage::ElementCount(clients), 0) << "the client deleted in bulk came back";
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
}

// Station 1 has the drill open with "Modifica" and a new description typed; station 2 runs
// "Cancella" on every article with "cancella tutti"; both users answer "Sì" to every question.
// Both stations end, and the drill is gone. When the drill comes first in station 2's walk, its
// window waits for the record ("... risulta occupato ...": "Sì") until station 1 has saved and
// closed. When it comes after the first article it is deleted at once, without its window:
// station 1's "Salva", or the "Sì" to "Salvare le modifiche" when it leaves with "Chiudi", is
// told the element is gone, and the window closes.
TEST_F(RecordWindowBesideStationJourney, AWindowAndADeletionOfAllOnTwoStationsBothEndWithYesToEverything) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(restartAsStationOne());
  storage::PArchivio articles = storage::ArticlesArchive();
  const QString gone = QStringLiteral("Errore: Elemento non più presente nell'archivio ARTICOLI");
  const QString ask = QStringLiteral("Salvare le modifiche");
  struct Case {
    const char* name;
    bool drillFirst;    // the drill first in station 2's walk, so its window waits for it
    bool leaveByClose;  // station 1 leaves with "Chiudi" instead of "Salva"
    QStringList station1Boxes, station2Boxes;
  };
  const Case cases[] = {
      {"drill first, Salva",
       true,
       false,
       {},
       {QStringLiteral("L'Archivio Anagrafica risulta occupato dalla postazione N° 1 - . Riprovare")}},
      {"drill deleted in bulk, Salva", false, false, {gone}, {}},
      {"drill deleted in bulk, Chiudi", false, true, {ask, gone}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A minute on for each round: an error is not shown again within seconds of the same one.
    core::SetFixedClock(startMoment().addSecs(60 * (&c - cases + 1)));
    const std::function<void()> enterOther = [] {
      journeys::EnterRecord(storage::ArticlesArchive(),
                            {{1, QStringLiteral("AVV-12")}, {3, QStringLiteral("Avvitatore 12V")}});
    };
    if (!c.drillFirst) enterOther();
    journeys::EnterDrillArticle();
    if (c.drillFirst) enterOther();
    port.clear();

    testing_support::StationHoldingOn station2([&](const std::function<void()>& pause) {
      pause();  // until station 1's window is open
      port.clear();
      port.answerUnscripted(1);
      if (c.drillFirst) {
        port.answerNext(1);
        port.actOnNextQuestion(pause);  // station 1 saves while this question is read
      }
      const std::size_t opened =
          fromArchiveMenu(QChar('A'), QStringLiteral("Cancella"), QString(), [](masters::TFormInser& f) {
            f.CheckBox_CancTutti->click();
            f.BitBtn_Salva->click();  // "Cancella"
          });
      EXPECT_EQ(opened, 2u);
      EXPECT_EQ(journeys::TakeBoxTexts(port), c.station2Boxes);
    });
    ASSERT_TRUE(station2.paused());

    const std::size_t opened =
        fromArchiveMenu(QChar('A'), QStringLiteral("Modifica"), QStringLiteral("TRP-18"), [&](masters::TFormInser& f) {
          typeInto(f, articles, {{kArticleDescription, QStringLiteral("Trapano 18V brushless")}});
          EXPECT_EQ(station2.goOnToNextPause(), c.drillFirst) << "station 2 waits for the drill only when first";
          for (int k = 0; k < c.station1Boxes.count(ask); ++k) port.answerNext(1);
          if (c.leaveByClose) {
            f.BitBtn_Chiudi->click();
          } else {
            f.BitBtn_Salva->click();
            if (f.isVisible()) f.BitBtn_Chiudi->click();
          }
          if (f.isVisible()) {
            ADD_FAILURE() << "station 1's window does not close";
            f.QDialog::reject();
          }
        });
    EXPECT_EQ(opened, 2u);
    EXPECT_EQ(journeys::TakeBoxTexts(port), c.station1Boxes);
    EXPECT_TRUE(station2.finish()) << "station 2's deletion";
    ASSERT_TRUE(storage::LoadArchive(articles, articles->NOME_ARCH7, false, true));
    EXPECT_EQ(storage::ElementCount(articles), 0) << "every article deleted";
  }
}

}  // namespace record_window_journey
