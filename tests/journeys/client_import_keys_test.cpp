// Journey: clients imported from a text file by their code. The code is a number: the record's
// window keeps it as typed ("0021"), an import stores the number read ("30"). Reading the same
// file again adds nobody, and an update whose file writes the code without its leading zeros finds
// the client typed with them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "exchange/forms/master_data_import_form.h"
#include "exchange/forms/text_import_controls.h"
#include "exchange/forms/text_layout_view.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/results_grid.h"
#include "masters/forms/search_form.h"
#include "shell/forms/program_forms.h"
#include "storage/archive_types.h"
#include "storage/field_access.h"
#include "support/search_box_keys.h"

namespace client_import_keys_journey {

using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(qMin(8, w->width() / 2), w->height() / 2)); }

// Code, name and VAT number of every client, in the archive's order.
QStringList Clients() {
  QStringList clients;
  storage::PArchivio a = storage::ClientsArchive();
  for (storage::ELEM* e = a->PE; e; e = e->Psucc)
    clients << QStringLiteral("%1 %2 %3")
                   .arg(storage::GetPredefinedField(a, e->STR_ELEM.text(), 8).trimmed(),
                        storage::GetPredefinedField(a, e->STR_ELEM.text(), 1).trimmed(),
                        storage::GetPredefinedField(a, e->STR_ELEM.text(), 9).trimmed());
  return clients;
}

class ClientImportKeysJourney : public journeys::JourneyTest {
 protected:
  QString write(const QByteArray& lines) {
    const QString path = pathOf(QStringLiteral("clienti.csv"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines);
    return path;
  }
  // The window as the user fills it: the data file typed, ";" delimited, found by "Codice"; on
  // the page "Campi" the positions of code, name and VAT number typed (kept afterwards by the
  // parameter file); "Importa". The boxes of the run are taken.
  testing_support::ModalScript::Step fillAndRun(const QString& file, bool import) {
    return journeys::On<exchange::TFormImpTxt>([file, import](exchange::TFormImpTxt& f) {
      f.activateWindow();
      QApplication::setActiveWindow(&f);
      QApplication::processEvents();
      Click(f.Edit1_NfImp->Edit_File);
      PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
      TypeWhereTheFocusIs(file);
      PressWhereTheFocusIs(Qt::Key_Tab);
      Click(f.LayoutOptions->KindButtons->button(0));
      Click(f.LayoutOptions->DelimiterButtons->button(3));  // ";"
      if (import) Click(f.ImportKindButtons->button(0));    // "solo i nuovi"
      Click(f.SearchKeyButtons->button(0));                 // "Codice"
      QTabBar* tabs = f.PageControl1->tabBar();
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
      QTableWidget* grid = f.StringGrid1->FieldGrid;
      int position = -1;
      for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == QStringLiteral("Posiz."))
          position = c;
      ASSERT_GE(position, 0);
      const std::pair<QString, QString> fields[] = {{QStringLiteral("CODICE"), QStringLiteral("1")},
                                                    {QStringLiteral("Ragione Sociale"), QStringLiteral("2")},
                                                    {QStringLiteral("Partita IVA"), QStringLiteral("3")}};
      for (const auto& [name, value] : fields) {
        int row = -1;
        for (int r = 0; r < grid->rowCount() && row < 0; ++r)
          if (grid->item(r, 1) && grid->item(r, 1)->text().trimmed().startsWith(name)) row = r;
        ASSERT_GE(row, 0) << name.toStdString();
        testing_support::ClickGridCell(*grid, row, position);
        PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
        TypeWhereTheFocusIs(value);
        PressWhereTheFocusIs(Qt::Key_Return);
      }
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
      Click(f.BitBtn1);
      EXPECT_FALSE(f.isVisible());
      if (f.isVisible()) f.reject();
    });
  }
  void runMenuItem(const QString& action, std::vector<testing_support::ModalScript::Step> steps) {
    const std::size_t windows = steps.size();
    testing_support::ModalScript script(std::move(steps));
    script.start();
    const QString item = core::StructureItemName(QChar('C'), action);
    core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
    core::RunMainCommand(item, view);
    EXPECT_EQ(script.done(), windows) << action.toStdString();
    for (const QString& box : journeys::TakeBoxTexts(port))
      EXPECT_TRUE(box == QStringLiteral("Operazione Terminata") ||
                  box.startsWith(QStringLiteral("Attenzione! Parametri")))
          << box.toStdString();
  }
};

TEST_F(ClientImportKeysJourney, ReadingTheSameFileAgainAddsNobody) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  shell::InstallProgramForms();
  port.clear();
  const QString file = write("0030;Trenta Srl;44444444448\r\n");
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    runMenuItem(QStringLiteral("Importa"), {fillAndRun(file, true)});
    EXPECT_EQ(Clients(), QStringList{QStringLiteral("30 Trenta Srl 44444444448")});
  }
}

TEST_F(ClientImportKeysJourney, AnUpdateFindsTheClientWhateverZerosLeadItsCode) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  shell::InstallProgramForms();
  journeys::EnterRecord(
      storage::ClientsArchive(),
      {{8, QStringLiteral("0021")}, {1, QStringLiteral("Ventuno Srl")}, {9, QStringLiteral("22222222226")}});
  port.clear();
  const QString file = write("21;Ventuno Nuovo Srl;33333333337\r\n");
  // The search window: every element shown, the client chosen, "Ok elemento attivo".
  const auto chooseClient = journeys::On<masters::TFormRicer>([](masters::TFormRicer& f) {
    f.activateWindow();
    QApplication::setActiveWindow(&f);
    QApplication::processEvents();
    Click(f.BitBtn9);
    const QAbstractItemModel& grid = *f.DrawGrid1->model();
    int row = -1;
    for (int r = 0; r < grid.rowCount() && row < 0; ++r)
      for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.index(r, c).data().toString().trimmed() == QStringLiteral("Ventuno Srl")) row = r;
    ASSERT_GE(row, 0);
    testing_support::ClickGridCell(*f.DrawGrid1, row, 1);
    Click(f.BitBtn3);
  });
  runMenuItem(QStringLiteral("Aggiorna"), {chooseClient, fillAndRun(file, false)});
  EXPECT_EQ(Clients(), QStringList{QStringLiteral("21 Ventuno Nuovo Srl 33333333337")});
}

}  // namespace client_import_keys_journey
