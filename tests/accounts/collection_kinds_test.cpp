// The tables of collection and payment kinds: their bracketed lines, the rows kept, the account
// names followed after a rename, the choice through the window.
#include "accounts/collection_kinds.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <algorithm>

#include "accounts/accounts_services.h"
#include "accounts/cash_book_accounts.h"
#include "accounts/cash_book_windows.h"
#include "accounts/forms/collection_kinds_form.h"
#include "core/access_rights.h"
#include "core/grid_sort.h"
#include "core/login_prompt.h"
#include "core/text_file.h"
#include "core/users.h"
#include "masters/forms/table_form_widgets.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/logged_user.h"
#include "support/users_fixture.h"

namespace {

using accounts::KindRow;
using accounts::KindRows;

class CollectionKindsTest : public testing_support::FormsTest {
 protected:
  static KindRow kind(const char* description, const char* a1, const char* c1, const char* a2, const char* c2,
                      const char* comment = "") {
    return {QLatin1String(description), QLatin1String(a1), QLatin1String(c1),
            QLatin1String(a2),          QLatin1String(c2), QLatin1String(comment)};
  }
  static QStringList fileLines(const QString& path) {
    QStringList lines;
    core::ReadTextLines(path, lines);
    return lines;
  }
};

TEST_F(CollectionKindsTest, RowsAreWrittenWithTheirBracketsAndReadBack) {
  const QString path = accounts::CollectionKindsPath(QStringLiteral("TpIncass.tab"));
  const KindRows rows{kind("Contanti", "Cassa", "E0001", "", ""),
                      kind("Bonifico", "", "E0009", "Banca", "E0002", "su c/c"),
                      kind("", "", "", "Banca", "E0003", "solo commento")};
  ASSERT_TRUE(accounts::SaveCollectionKindsTable(path, rows));
  EXPECT_EQ(fileLines(path), QStringList({QStringLiteral("Contanti [Cassa] [E0001]"), QString(),
                                          QStringLiteral("Bonifico [Banca] [E0002]"), QStringLiteral("su c/c")}));
  const KindRows back = accounts::LoadCollectionKindsTable(path);
  ASSERT_EQ(back.size(), 2);
  EXPECT_EQ(back[1][accounts::kKindAccount1], QStringLiteral("Banca"));  // the second account took the first pair
  EXPECT_EQ(back[1][accounts::kKindCode1], QStringLiteral("E0002"));
  EXPECT_EQ(back[0][accounts::kKindDescription], QStringLiteral("Contanti"));

  KindRows many;
  for (int i = 0; i < 280; ++i)
    many.append(kind(QString(QStringLiteral("Tipo %1")).arg(i).toLatin1().constData(), "", "", "", ""));
  ASSERT_TRUE(accounts::SaveCollectionKindsTable(path, many));
  EXPECT_EQ(accounts::LoadCollectionKindsTable(path).size(), 280);
}

TEST_F(CollectionKindsTest, RenamedAccountsAreFollowedOnce) {
  const QString path = accounts::CollectionKindsPath(QStringLiteral("TpIncass.tab"));
  KindRows rows{kind("Bonifico Banca", "Banca", "E0002", "", "")};
  ASSERT_TRUE(accounts::SaveCollectionKindsTable(path, rows));
  EXPECT_FALSE(accounts::SyncAccountNamesInKindsTable(path, rows));  // the first time only remembers the list
  ASSERT_TRUE(core::WriteTextLines(
      accounts::GetAccountsFileName(),
      {QStringLiteral("C01"), QStringLiteral("Cassa"), QStringLiteral("B02"), QStringLiteral("Banca Intesa")}));
  EXPECT_TRUE(accounts::SyncAccountNamesInKindsTable(path, rows));
  EXPECT_EQ(rows[0][accounts::kKindAccount1], QStringLiteral("Banca Intesa"));
  EXPECT_EQ(rows[0][accounts::kKindDescription], QStringLiteral("Bonifico Banca Intesa"));
  EXPECT_EQ(fileLines(path).first(), QStringLiteral("Bonifico Banca Intesa [Banca Intesa] [E0002]"));
  EXPECT_FALSE(accounts::SyncAccountNamesInKindsTable(path, rows));
}

TEST_F(CollectionKindsTest, TheWindowChoosesAndWritesOnlyAfterModifica) {
  const QString path = accounts::CollectionKindsPath(QStringLiteral("TpIncass.tab"));
  ASSERT_TRUE(accounts::SaveCollectionKindsTable(
      path, {kind("Contanti", "Cassa", "E0001", "", ""), kind("Assegno", "Banca", "E0004", "", "")}));
  const QByteArray before = readFile(QFileInfo(path).absoluteFilePath().mid(dataFolder().size()));
  accounts::TFormTabInP form({QStringLiteral("Tipi di Incassi"), path, true, true},
                             accounts::LoadCollectionKindsTable(path));
  form.resize(820, 420);
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormTabInP")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  form.Edit_Cerca->setText(QStringLiteral("asse"));
  EXPECT_EQ(masters::TableCellText(*form.StringGrid1, 0, 0), QStringLiteral("Assegno"));

  // The logic with a window that chooses row 2 without editing: the file stays.
  accounts::InstalledCashBookWindows().collectionKinds = [](const accounts::CollectionKindsRequest&,
                                                            const KindRows& rows) {
    accounts::CollectionKindsAnswer a;
    a.chosen = true;
    a.row = rows[1];
    return a;
  };
  QString chosen;
  accounts::ChooseCollectionPaymentType(nullptr, true, true, QStringLiteral("prima"), chosen);
  EXPECT_EQ(chosen, QStringLiteral("Assegno [Banca] [E0004]"));
  EXPECT_EQ(accounts::CollectionKinds().CollectionKindAccount, QStringLiteral("Banca"));
  EXPECT_EQ(readFile(QFileInfo(path).absoluteFilePath().mid(dataFolder().size())), before);
  // Closed without a choice: the caller's text stays.
  accounts::InstalledCashBookWindows().collectionKinds = [](const accounts::CollectionKindsRequest&, const KindRows&) {
    return accounts::CollectionKindsAnswer{};
  };
  accounts::ChooseCollectionPaymentType(nullptr, true, true, QStringLiteral("prima"), chosen);
  EXPECT_EQ(chosen, QStringLiteral("prima"));
}

// From a choose field the table opens to choose; its "Modifica" changes the kinds of the
// collections ("Incassi e Pagamenti"): off for a user who may only look at them, and a change
// that reaches the logic all the same is refused, the file kept; a free user keeps his change.
TEST_F(CollectionKindsTest, AReadOnlyUserOfTheCollectionsChoosesButChangesNoKind) {
  const QString path = accounts::CollectionKindsPath(QStringLiteral("TpIncass.tab"));
  ASSERT_TRUE(accounts::SaveCollectionKindsTable(path, {kind("Contanti", "Cassa", "E0001", "", "")}));
  const QString relative = QFileInfo(path).absoluteFilePath().mid(dataFolder().size());
  const QByteArray before = readFile(relative);
  core::UserRecord& user = testing_support::LogInUserWith({{8, 'N'}});
  {
    accounts::TFormTabInP form({QStringLiteral("Tipi di Incassi"), path, true, true},
                               accounts::LoadCollectionKindsTable(path));
    EXPECT_FALSE(form.Button_Modifica->isEnabled());
  }
  // The window writes its table through SaveChosenCollectionKinds as it closes: the logic
  // refuses a change that reaches it all the same.
  KindRows edited = accounts::LoadCollectionKindsTable(path);
  edited.append(kind("Bonifico", "Banca", "E0002", "", ""));
  const accounts::CollectionKindsRequest request{QStringLiteral("Tipi di Incassi"), path, true, true};
  EXPECT_TRUE(accounts::SaveChosenCollectionKinds(request, edited)) << "the choice holds";
  EXPECT_EQ(readFile(relative), before);
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Errore: Accesso \"Incassi e Pagamenti\" non autorizzato")});
  user.AccessType[7] = QChar('L');
  EXPECT_TRUE(accounts::SaveChosenCollectionKinds(request, edited));
  EXPECT_EQ(accounts::LoadCollectionKindsTable(path).size(), 2);
}

TEST_F(CollectionKindsTest, AnArchiveWithAPaymentTypeFieldUsesThatFieldsTable) {
  QString title, path;
  accounts::InstalledCashBookWindows().collectionKinds = [&](const accounts::CollectionKindsRequest& r,
                                                             const KindRows&) {
    title = r.title;
    path = r.path;
    return accounts::CollectionKindsAnswer{};
  };
  storage::PArchivio a = storage::SuppliersArchive();
  QString chosen;
  accounts::ChooseCollectionPaymentType(a, false, true, QString(), chosen);
  EXPECT_EQ(title, QStringLiteral("Tipi di Pagamenti"));
  EXPECT_TRUE(path.endsWith(QStringLiteral("TpPagame.tab")));
  a->DAT.NcIncPag = 40;
  a->DAT.CorrCampiDef3[40] = 5;
  a->Arita = std::max(a->Arita, 5);
  a->DatiCampi[5].NomeCampo = QStringLiteral("Pagamento");
  a->DatiCampi[5].NFTAB = QStringLiteral("ModiPag");
  accounts::ChooseCollectionPaymentType(a, false, true, QString(), chosen);
  EXPECT_EQ(title, QStringLiteral("Pagamento"));
  EXPECT_TRUE(path.endsWith(QStringLiteral("ModiPag.tab"))) << path.toStdString();
}

TEST_F(CollectionKindsTest, EditModePastesSearchesMovesRowsAndChoosesWithEnter) {
  const KindRows start{kind("Contanti", "Cassa", "E0001", "", ""), kind("Assegno", "Banca", "E0004", "", "")};
  const QString path = accounts::CollectionKindsPath(QStringLiteral("TpIncass.tab"));
  accounts::TFormTabInP form({QStringLiteral("Tipi di Incassi"), path, false, true}, start);
  EXPECT_FALSE(form.Button_Importa->isVisibleTo(&form));
  form.unlock();
  for (QWidget* w :
       std::initializer_list<QWidget*>{form.Button_Importa, form.Button_IncollaTab, form.Button_IncollaCol,
                                       form.ComboBox_Trova, form.Button_Continua, form.Button_Su, form.Button_Giu})
    EXPECT_TRUE(w->isVisibleTo(&form));
  EXPECT_FALSE(form.Edit_Cerca->isVisibleTo(&form));

  // The search from the first row, then "Continua" from the row after the cursor.
  form.ComboBox_Trova->setEditText(QStringLiteral("e000"));
  EXPECT_EQ(form.StringGrid1->currentRow(), 0);
  EXPECT_TRUE(form.Button_Continua->isEnabled());
  form.Button_Continua->click();
  EXPECT_EQ(form.StringGrid1->currentRow(), 1);
  EXPECT_EQ(form.ComboBox_Trova->count(), 1);  // the text joins the box's list

  // Row up swaps the cursor row with the one above; the first row cannot go up.
  form.Button_Su->click();
  EXPECT_EQ(form.rows()[0][accounts::kKindDescription], QStringLiteral("Assegno"));
  EXPECT_EQ(form.StringGrid1->currentRow(), 0);
  EXPECT_FALSE(form.Button_Su->isEnabled());

  // The clipboard into one column from the cursor down, then over the whole table.
  QGuiApplication::clipboard()->setText(QStringLiteral("Nota A\textra\nNota B\n"));
  form.StringGrid1->setCurrentCell(0, accounts::kKindComment);
  form.Button_IncollaCol->click();
  EXPECT_EQ(form.rows()[0][accounts::kKindComment], QStringLiteral("Nota A"));
  EXPECT_EQ(form.rows()[1][accounts::kKindComment], QStringLiteral("Nota B"));
  QGuiApplication::clipboard()->setText(QStringLiteral("Bonifico\tBanca\tE0002\n"));
  form.Button_IncollaTab->click();
  ASSERT_EQ(form.rows().size(), 1);
  EXPECT_EQ(form.rows()[0], kind("Bonifico", "Banca", "E0002", "", ""));

  form.resize(980, 420);
  ASSERT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormTabInP_Modifica")));
  EXPECT_EQ(testing_support::CutTexts(form), "");

  // Enter in the search box is a choice.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(form.ComboBox_Trova, &enter);
  EXPECT_TRUE(form.answer().chosen);
  EXPECT_TRUE(form.answer().edited);
  EXPECT_EQ(fileLines(path), QStringList({QStringLiteral("Bonifico [Banca] [E0002]"), QString()}));
}

// "Ordina" opens the sort window, titled after the table, on the rows up to the last with a
// description or a first account, from the cursor's column; the window is as tall as its rows.
TEST_F(CollectionKindsTest, OrdinaOpensTheSortWindowAndTheWindowFitsItsRows) {
  struct SortWindow : core::GridSortDialog {
    core::GridSortDialogRequest seen;
    bool run(QAbstractItemModel&, const core::GridSortDialogRequest& request) override {
      seen = request;
      return false;
    }
  } sortWindow;
  core::InstallGridSortDialog(&sortWindow);
  KindRows many;
  for (int i = 1; i <= 6; ++i) many << kind(qPrintable(QStringLiteral("Bonifico %1").arg(i)), "Banca", "E0002", "", "");
  many << kind("", "", "", "", "");
  many.last()[accounts::kKindComment] = QStringLiteral("solo una nota");
  const QString path = accounts::CollectionKindsPath(QStringLiteral("TpIncass.tab"));
  accounts::TFormTabInP three({QStringLiteral("Tipi di Incassi"), path, true, true}, many.mid(0, 3));
  accounts::TFormTabInP form({QStringLiteral("Tipi di Incassi"), path, true, true}, many);
  EXPECT_GE(form.height() - three.height(), 3 * form.StringGrid1->verticalHeader()->defaultSectionSize());
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.StringGrid1->setCurrentCell(2, accounts::kKindCode1);
  QTest::mouseClick(form.Button_Ordina, Qt::LeftButton);
  core::InstallGridSortDialog(nullptr);
  EXPECT_EQ(sortWindow.seen.caption, QStringLiteral("Ordina Tabella Tipi di Incassi"));
  EXPECT_EQ(sortWindow.seen.sort.column, accounts::kKindCode1);
  EXPECT_EQ(sortWindow.seen.sort.lastRow, 6);
}

// "OK" after "Modifica" writes the table before the window closes; a table the disk refuses to
// write is said so and the window stays open with the edits, to try again or give up.
TEST_F(CollectionKindsTest, OkWritesTheEditedTableOrStaysOpenWhenTheDiskRefusesIt) {
  const KindRows start{kind("Contanti", "Cassa", "E0001", "", "")};
  const QString missing = QDir(dataFolder()).filePath(QStringLiteral("nessuna/cartella/TpIncass.tab"));
  for (const QString& path : {missing, accounts::CollectionKindsPath(QStringLiteral("TpIncass.tab"))}) {
    SCOPED_TRACE(path.toStdString());
    port.clear();
    accounts::TFormTabInP form({QStringLiteral("Tipi di Incassi"), path, true, true}, start);
    form.show();
    QTest::mouseClick(form.Button_Modifica, Qt::LeftButton);
    masters::SetTableCellText(*form.StringGrid1, 1, accounts::kKindDescription, QStringLiteral("Assegno"));
    QTest::mouseClick(form.Button_OK, Qt::LeftButton);
    if (path == missing) {
      EXPECT_TRUE(form.isVisible());
      EXPECT_EQ(port.messageTexts(), QStringList{QStringLiteral("Errore: Impossibile scrivere il file ") + path});
      EXPECT_EQ(masters::TableCellText(*form.StringGrid1, 1, 0), QStringLiteral("Assegno"));
      QTest::mouseClick(form.Button_Ann, Qt::LeftButton);
      EXPECT_FALSE(form.isVisible());
      EXPECT_FALSE(form.answer().chosen);
      EXPECT_FALSE(QFileInfo::exists(path));
    } else {
      EXPECT_FALSE(form.isVisible());
      EXPECT_TRUE(form.answer().chosen);
      EXPECT_TRUE(port.messageTexts().isEmpty());
      EXPECT_EQ(fileLines(path), QStringList({QStringLiteral("Contanti [Cassa] [E0001]"), QString(),
                                              QStringLiteral("Assegno"), QString()}));
    }
  }
  // A user who may only look at the collections still chooses, is offered no "Modifica", and
  // the table is not written.
  QString letters(26, u'L');
  letters[core::kCollectionsModule - 1] = u'N';
  ASSERT_TRUE(users_testing::TurnAccessControlOnWithUser(QStringLiteral("CASSA"), QStringLiteral("TURNO1"), letters));
  core::SetLoginPromptHandler([](core::LoginPrompt& prompt) {
    prompt.name = QStringLiteral("CASSA");
    prompt.password = QStringLiteral("TURNO1");
    return true;
  });
  ASSERT_TRUE(core::LoginUser(true));
  core::SetLoginPromptHandler(nullptr);
  port.clear();
  const QString path = accounts::CollectionKindsPath(QStringLiteral("TpIncass.tab"));
  const QStringList saved = fileLines(path);
  accounts::TFormTabInP form({QStringLiteral("Tipi di Incassi"), path, true, true}, start);
  form.show();
  EXPECT_FALSE(form.Button_Modifica->isEnabled());
  QTest::mouseClick(form.Button_OK, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.answer().chosen);
  EXPECT_TRUE(port.messageTexts().isEmpty()) << port.messageTexts().join(u'|').toStdString();
  EXPECT_EQ(fileLines(path), saved);
}

}  // namespace
