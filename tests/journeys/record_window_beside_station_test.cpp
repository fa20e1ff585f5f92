// Journey: two stations of a network installation on one data folder. Station 1 opens an article,
// then a client, with "Modifica" and changes them; while its window is open, station 2 (a second
// process) types an invoice of that article for that client and posts it. Saved afterwards, the
// record keeps what station 2 posted (the stock sold, the client's balance), and a quantity typed
// in the window moves the stock by what the user typed over the figure the window showed.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTableWidget>

#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/search_form.h"
#include "masters/master_records.h"
#include "masters/search_dialog.h"
#include "shell/main_commands.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/date_field_typing.h"
#include "support/worker_processes.h"
#include "warehouse/journal_store.h"

namespace record_window_journey {

using journeys::ModalScript;
using journeys::On;

// The predefined fields the rounds look at.
constexpr int kName = 1, kAddress = 3, kBalance = 14;
constexpr int kArticleDescription = 3, kStock = 22;

class RecordWindowBesideStationJourney : public journeys::JourneyTest {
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

  // "Modifica" of the archive from the main menu: the element whose row shows `shown` chosen in
  // the search window, then in its window the cells of the predefined fields typed over, station
  // 2 at work (`beside`, in a process of its own) while the window is open, and "Salva". What the
  // file held when station 2 had finished.
  struct Round {
    QChar archiveLetter;
    storage::PArchivio archive;
    QString shown;
    QList<std::pair<int, QString>> typed;
    int watched;  // the predefined field whose stored value station 2 moves
  };
  QString modifyWhileStationPosts(const Round& r, const std::function<void()>& beside) {
    masters::TFormRicer search;
    masters::InstallSearchDialog(&search);
    masters::MasterEntryForm();
    QString afterStation2;
    ModalScript script({
        On<masters::TFormRicer>([&r](masters::TFormRicer& f) {
          const QAbstractItemModel& grid = *f.DrawGrid1->model();
          int found = -1;
          for (int row = 0; row < grid.rowCount() && found < 0; ++row)
            for (int column = 0; column < grid.columnCount(); ++column)
              if (grid.index(row, column).data().toString().trimmed() == r.shown) found = row;
          EXPECT_GE(found, 0) << r.shown.toStdString() << " not in the search window";
          f.DrawGrid1->setCurrentIndex(grid.index(std::max(found, 0), 1));
          f.BitBtn3->click();  // "Ok elemento attivo"
        }),
        On<masters::TFormInser>([&](masters::TFormInser& f) {
          for (const auto& [predefined, keys] : r.typed) {
            const int field = storage::GetPredefinedFieldNumber(r.archive, predefined);
            int row = -1;
            for (int i = 0; i < f.StringGrid1->rowCount(); ++i)
              if (f.StringGrid1->item(i, 0)->text().section(QLatin1Char(' '), 0, 0).toInt() == field) row = i;
            ASSERT_GE(row, 0) << "field " << field << " not in the window";
            testing_support::TypeIntoGridCell(*f.StringGrid1, row, 2, testing_support::GridCellEntry::Typing, keys);
          }
          // Station 2, the whole of its work done while this window stays open.
          EXPECT_TRUE(testing_support::WorkOnAnotherStation(beside)) << "station 2 did not post";
          afterStation2 = storedField(r.archive, r.watched, r.shown);
          f.BitBtn_Salva->click();
        }),
    });
    script.start();
    const QString item = core::RegistryItemName(r.archiveLetter, QStringLiteral("Modifica"));
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    core::RunMainCommand(item, view);
    masters::InstallMasterEntryDialog(nullptr);
    masters::InstallSearchDialog(nullptr);
    EXPECT_EQ(script.done(), 2u) << "the windows of " << r.shown.toStdString() << " stopped at step " << script.done();
    EXPECT_TRUE(masters::MasterRecords().MasterRecordSaved);
    return afterStation2;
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
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterMorettiClient();
  journeys::EnterDrillArticle();
  // The program started again as station 1 of the network installation.
  stopRun(view);
  newRun();
  testing_support::JoinSharedStations(1, 2);
  ASSERT_TRUE(startProgram());
  testing_support::JoinSharedStations(1, 2);  // its number over the settings file's
  port.clear();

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
  QStringList movements;
  for (const warehouse::REC_PNOT2v& p : warehouse::ReadJournalPostings(2026, warehouse::JournalKind::StockQuantity))
    movements << QStringLiteral("%1 %2 -> %3").arg(p.QTA).arg(p.PnImporto).arg(p.PnCosto);
  EXPECT_EQ(movements,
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

}  // namespace record_window_journey
