// The print-and-post routines that the folders below posting/ call by name through the command
// table: each reaches the window with the caller's kind, number, purpose, action, number list and,
// when given, year and series.
#include <gtest/gtest.h>

#include <QList>

#include "core/command_routines.h"
#include "core/placeholder.h"
#include "core/reference_date.h"
#include "posting/print_post_dialog.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"
#include "support/layout_archive.h"
#include "support/print_fixture.h"

namespace posting_commands_test {

using posting::PrintAction;
using posting::PrintPostOpening;
using posting::PrintPurpose;

class PostingCommandsTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    const testing_support::LayoutField fields[] = {{"Ragione Sociale", 30}};
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields, {{QStringLiteral("ART01")}}, 1,
                                        storage::AArticoli78);
    testing_support::WriteLayoutArchive(QStringLiteral("CLIENTI"), fields, {{QStringLiteral("Rossi Forniture S.r.l.")}},
                                        2, storage::AClienti7);
    testing_support::WriteLayoutArchive(QStringLiteral("FORNITOR"), fields, {{QStringLiteral("Bianchi Spa")}}, 3,
                                        storage::AFornitori7);
    ASSERT_TRUE(print_fixture::SaveInvoice(2));
    posting::InstallPrintPostWindow([this](const PrintPostOpening& o) { opened << o; });
  }
  void TearDown() override {
    posting::InstallPrintPostWindow({});
    DataFolderTest::TearDown();
  }
  QList<PrintPostOpening> opened;
};

TEST_F(PostingCommandsTest, TheRoutinesByNameOpenTheWindowWithTheCallersArguments) {
  core::ReferenceDateGlobals().TodayYear = 2026;
  // The summaries' "mail" on a row: the row's document, the list of all rows.
  core::CallRoutineOrPlaceholder(
      QStringLiteral("RunDocumentPrintDialog"),
      {QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral(" 3 7")});
  // The editing cycle's "Crea e allega PDF": the kind and the purpose only.
  core::CallRoutineOrPlaceholder(QStringLiteral("ShowDocumentPrintDialog"), {QStringLiteral("1"), QStringLiteral("6")});
  // A summary's row of another year and series: both given after the number list.
  core::CallRoutineOrPlaceholder(QStringLiteral("RunDocumentPrintDialog"),
                                 {QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("1"),
                                  QString(), QStringLiteral("2024"), QStringLiteral("1")});
  ASSERT_EQ(opened.size(), 3) << core::Placeholders().ReachedPlaceholders.join(u',').toStdString();
  EXPECT_EQ(opened[0].kind, 1);
  EXPECT_EQ(opened[0].number, 7);
  EXPECT_EQ(opened[0].purpose, PrintPurpose::Print);
  EXPECT_EQ(opened[0].action, PrintAction::MailAtOnce);
  EXPECT_EQ(opened[0].numberList, QStringLiteral(" 3 7"));
  EXPECT_EQ(opened[1].kind, 1);
  EXPECT_EQ(opened[1].number, 0);
  EXPECT_EQ(opened[1].purpose, PrintPurpose::Pdf);
  EXPECT_EQ(opened[1].action, PrintAction::Show);
  EXPECT_TRUE(opened[1].numberList.isEmpty());
  // The window's own year and series: the session's year and the kind's series unless given.
  EXPECT_EQ(opened[0].year, 2026);
  EXPECT_EQ(opened[0].series, 0);
  EXPECT_EQ(opened[2].number, 4);
  EXPECT_EQ(opened[2].year, 2024);
  EXPECT_EQ(opened[2].series, 1);
  EXPECT_TRUE(core::Placeholders().ReachedPlaceholders.isEmpty());
}

}  // namespace posting_commands_test
