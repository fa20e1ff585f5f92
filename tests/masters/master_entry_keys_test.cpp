// The master-record form typed into with the keyboard alone, as a shop owner enters an article:
// values and Enter, some fields passed over with a bare Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMap>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/system_data.h"
#include "masters/forms/master_entry_form.h"
#include "masters/forms/variants_form.h"
#include "masters/master_form_state.h"
#include "masters/master_records.h"
#include "masters/variant_entry.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "support/fresh_installation_test.h"
#include "support/search_box_keys.h"

namespace master_entry_keys_test {

using testing_support::FreshInstallationTest;
using testing_support::ModalScript;
using testing_support::On;

// The keys go where the user's keyboard sends them: the window's focus (the cell's editor once
// the first key opened it).
void Type(masters::TFormInser& form, const QString& text) {
  for (const QChar c : text) QTest::keyClick(form.focusWidget(), c.toLatin1());
}

// Enter, and what it queued (the editor's value committed and the editor closed) done before the
// next key, as the event loop does between two keys.
void PressEnter(masters::TFormInser& form) {
  QTest::keyClick(form.focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
}

class MasterEntryKeysTest : public FreshInstallationTest {};

// A new article of a fresh installation: the code and barcode the form proposes are passed over
// with Enter, as are the VAT and the second price; the values typed after them land each in its
// own field, and the saved record holds every field as the form showed it.
TEST_F(MasterEntryKeysTest, EnterGoesOnToTheNextFieldWhetherOrNotItWasTypedInto) {
  storage::PArchivio articles = storage::ArticlesArchive();
  masters::MasterEntryForm();
  // One entry a grid row from the first: a value typed and Enter, or a bare Enter.
  const QStringList typed = {QString(),
                             QString(),
                             QStringLiteral("Trapano avvitatore 18V"),
                             QStringLiteral("pz"),
                             QString(),
                             QStringLiteral("129,90"),
                             QString(),
                             QStringLiteral("119,90")};
  QStringList shown;   // every field's value as the form opened, by field number - 1
  QStringList wanted;  // what the record must hold
  QList<int> rowsReached;
  ModalScript script({On<masters::TFormInser>([&](masters::TFormInser& f) {
    QTableWidget& grid = *f.StringGrid1;
    for (int n = 1; n <= articles->Arita; ++n) shown << masters::MasterFieldValue(n).trimmed();
    wanted = shown;
    ASSERT_EQ(grid.currentRow(), 0) << "the cursor starts on the code";
    for (const QString& text : typed) {
      const int row = grid.currentRow();
      rowsReached << row;
      if (!text.isEmpty()) {
        Type(f, text);
        wanted[grid.item(row, 2)->data(Qt::UserRole).toInt() - 1] = text;
      }
      PressEnter(f);
    }
    rowsReached << grid.currentRow();
    f.BitBtn_Salva->click();
  })});
  script.start();
  ASSERT_TRUE(masters::InsertMasterRecord(articles, {}));
  masters::InstallMasterEntryDialog(nullptr);
  ASSERT_EQ(script.done(), 1u) << "the article's window did not open";
  EXPECT_EQ(rowsReached, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8})) << "each Enter goes one row down";
  // The fields as the program reads them back from the archive's file.
  storage::FreeElementList(articles);
  ASSERT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
  ASSERT_EQ(storage::ElementCount(articles), 1);
  QStringList saved;
  for (int n = 1; n <= articles->Arita; ++n) saved << storage::GetElementField(articles, articles->PE, n).trimmed();
  const QString separator = QStringLiteral(" | ");
  EXPECT_EQ(saved.join(separator).toStdString(), wanted.join(separator).toStdString());
  // The first eight fields as typed, the code and barcode as the form proposed them.
  QStringList first = typed;
  first[0] = shown[0];
  first[1] = shown[1];
  EXPECT_EQ(saved.mid(0, 8).join(separator).toStdString(), first.join(separator).toStdString());
  EXPECT_FALSE(shown[0].isEmpty()) << "the form proposes the next code";
}

// While a new article is entered with sizes and colours, F4 presses the variants button (the notes
// command it stands for elsewhere is hidden then).
TEST_F(MasterEntryKeysTest, F4OpensTheVariantsOfANewArticle) {
  core::SystemData().SizeColourEntryMode = 1;  // the test is about the variants entry: off in a new installation
  storage::PArchivio articles = storage::ArticlesArchive();
  masters::MasterEntryForm();
  masters::InstallVariantsForm();
  bool buttonShown = false;
  int variantsOpened = 0;
  ModalScript script({On<masters::TFormInser>([&](masters::TFormInser& f) {
                        buttonShown = f.BitBtn_Varianti->isVisible();
                        f.activateWindow();
                        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
                        // The key's window runs while this step ends, as the user's key would.
                        QTimer::singleShot(0, &f, [&f] { QTest::keyClick(f.focusWidget(), Qt::Key_F4); });
                      }),
                      On<masters::TFormInsMis>([&](masters::TFormInsMis& v) {
                        ++variantsOpened;
                        v.reject();
                      }),
                      On<masters::TFormInser>([](masters::TFormInser& f) { f.BitBtn_Chiudi->click(); })});
  script.start();
  masters::InsertMasterRecord(articles, {});
  masters::InstallMasterEntryDialog(nullptr);
  masters::InstallVariantsDialog(nullptr);
  EXPECT_TRUE(buttonShown);
  EXPECT_EQ(variantsOpened, 1);
}

// Ctrl+Enter goes back to the row before, the value typed in the row it leaves kept; on the first
// row it stays there.
TEST_F(MasterEntryKeysTest, CtrlEnterGoesBackToTheRowBefore) {
  storage::PArchivio articles = storage::ArticlesArchive();
  masters::MasterEntryForm();
  QList<int> rowsReached;
  QString kept;
  ModalScript script({On<masters::TFormInser>([&](masters::TFormInser& f) {
    QTableWidget& grid = *f.StringGrid1;
    const auto ctrlEnter = [&] {
      QTest::keyClick(f.focusWidget(), Qt::Key_Return, Qt::ControlModifier);
      QCoreApplication::processEvents();
      rowsReached << grid.currentRow();
    };
    rowsReached << grid.currentRow();
    PressEnter(f);
    PressEnter(f);
    rowsReached << grid.currentRow();
    Type(f, QStringLiteral("Trapano"));
    const int typedRow = grid.currentRow();
    ctrlEnter();
    kept = masters::MasterFieldValue(grid.item(typedRow, 2)->data(Qt::UserRole).toInt()).trimmed();
    ctrlEnter();
    ctrlEnter();
    port.answerNext(2);  // "Salvare le modifiche": No
    f.BitBtn_Chiudi->click();
  })});
  script.start();
  masters::InsertMasterRecord(articles, {});
  masters::InstallMasterEntryDialog(nullptr);
  ASSERT_EQ(script.done(), 1u) << "the article's window did not open";
  EXPECT_EQ(rowsReached, (QList<int>{0, 2, 1, 0, 0}));
  EXPECT_EQ(kept, QStringLiteral("Trapano"));
}

// A new client of a fresh installation: the town typed, the province, postcode and region come
// from the list of towns, each whole (the longest region's name too), and the record keeps them so.
TEST_F(MasterEntryKeysTest, ATypedTownFillsItsRegionWhole) {
  storage::PArchivio clients = storage::ClientsArchive();
  masters::MasterEntryForm();
  const QStringList typed = {QStringLiteral("Trattoria da Gino"), QString(), QStringLiteral("Via Roma 3"),
                             QStringLiteral("Tolmezzo")};
  QMap<int, QString> shown;  // by field number, once the town is left
  ModalScript script({On<masters::TFormInser>([&](masters::TFormInser& f) {
    QTableWidget& grid = *f.StringGrid1;
    ASSERT_EQ(grid.currentRow(), 0) << "the cursor starts on the name";
    f.activateWindow();  // the keys go to the window in front, as the user's do
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const QString& text : typed) {
      if (!text.isEmpty()) Type(f, text);
      PressEnter(f);
    }
    for (int r = 0; r < grid.rowCount(); ++r)
      shown[grid.item(r, 0)->data(Qt::UserRole).toInt()] = grid.item(r, 2)->text();
    port.answerNext(1);  // a private client: no VAT number nor fiscal code, "Sì"
    f.BitBtn_Salva->click();
  })});
  script.start();
  ASSERT_TRUE(masters::InsertMasterRecord(clients, {}));
  masters::InstallMasterEntryDialog(nullptr);
  ASSERT_EQ(script.done(), 1u) << "the client's window did not open";
  EXPECT_EQ(shown.value(4), QStringLiteral("TOLMEZZO"));
  EXPECT_EQ(shown.value(5), QStringLiteral("UD"));
  EXPECT_EQ(shown.value(6), QStringLiteral("33028"));
  EXPECT_EQ(shown.value(7), QStringLiteral("FRIULI VENEZIA GIULIA"));
  storage::FreeElementList(clients);
  ASSERT_TRUE(storage::LoadArchive(clients, QStringLiteral("CLIENTI"), false, true));
  ASSERT_EQ(storage::ElementCount(clients), 1);
  EXPECT_EQ(storage::GetElementField(clients, clients->PE, 7).trimmed(), QStringLiteral("FRIULI VENEZIA GIULIA"));
}

// A run of four new articles asks first; "No" leaves the window open with the article typed and
// the run still set, nothing written; "Si" then writes the four articles and closes the window.
TEST_F(MasterEntryKeysTest, ARunOfFourAnsweredNoKeepsTheWindowOpenWithWhatWasTyped) {
  storage::PArchivio articles = storage::ArticlesArchive();
  masters::MasterEntryForm();
  bool openAfterNo = false;
  QString typedAfterNo, codeAfterNo;
  int countAfterNo = 0, savedAfterNo = -1;
  QStringList questions;
  ModalScript script({On<masters::TFormInser>([&](masters::TFormInser& f) {
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTableWidget& grid = *f.StringGrid1;
    int descriptionRow = -1;
    for (int r = 0; r < grid.rowCount(); ++r)
      if (grid.item(r, 0)->data(Qt::UserRole).toInt() == 3) descriptionRow = r;
    testing_support::ClickGridCell(grid, descriptionRow, 2);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("Dado M6"));
    testing_support::PressWhereTheFocusIs(Qt::Key_Return);
    const QString code = grid.item(0, 2)->text();
    QTabBar* tabs = f.PageControl1->findChild<QTabBar*>();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(f.PageControl1->count() - 1).center());
    QTest::mouseClick(f.CheckBox_InsN, Qt::LeftButton, {}, QPoint(6, f.CheckBox_InsN->height() / 2));
    QTest::mouseClick(f.SpinEdit_InsN, Qt::LeftButton);
    testing_support::PressWhereTheFocusIs(Qt::Key_A, Qt::ControlModifier);
    testing_support::TypeWhereTheFocusIs(QStringLiteral("4"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    testing_support::ClickGridCell(grid, descriptionRow, 2);
    port.answerNext(2);  // "Confermi l'inserimento automatico di 4 ...": No
    testing_support::PressWhereTheFocusIs(Qt::Key_F2);
    for (const core::BoxRequest& box : port.boxes())
      if (!box.isMessage) questions << box.text;
    openAfterNo = f.isVisible();
    typedAfterNo = grid.item(descriptionRow, 2)->text();
    codeAfterNo = grid.item(0, 2)->text() == code ? code : QStringLiteral("changed from ") + code;
    countAfterNo = f.CheckBox_InsN->isChecked() ? f.SpinEdit_InsN->value() : 0;
    storage::FreeElementList(articles);
    storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true);
    savedAfterNo = storage::ElementCount(articles);
    if (!f.isVisible()) return;
    port.answerNext(1);
    testing_support::PressWhereTheFocusIs(Qt::Key_F2);
  })});
  script.start();
  masters::InsertMasterRecord(articles, {});
  masters::InstallMasterEntryDialog(nullptr);
  ASSERT_EQ(script.done(), 1u) << "the article's window did not open";
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Confermi l’inserimento automatico di 4  ")))
      << questions[0].toStdString();
  EXPECT_TRUE(openAfterNo) << "the window closed and the article typed was lost";
  EXPECT_EQ(typedAfterNo, QStringLiteral("Dado M6"));
  EXPECT_EQ(codeAfterNo, QStringLiteral("0001"));
  EXPECT_EQ(countAfterNo, 4) << "the run stays set";
  EXPECT_EQ(savedAfterNo, 0);
  storage::FreeElementList(articles);
  ASSERT_TRUE(storage::LoadArchive(articles, QStringLiteral("ARTICOLI"), false, true));
  EXPECT_EQ(storage::ElementCount(articles), 4);
}

}  // namespace master_entry_keys_test
