// Activity sets chosen on a company as a user chooses them: one after the other, each bringing
// its files with its backup kept apart from the sets; and on a company that has documents, whose
// files are named after its archives' numbers, so every document still opens and prints.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <vector>

#include "core/clock.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_read.h"
#include "documents/document_records.h"
#include "documents/document_store_numbers.h"
#include "posting/forms/print_post_dialog_form.h"
#include "posting/posting_services.h"
#include "posting/print_post_dialog.h"
#include "set_arrival.h"
#include "setup/activity_presets.h"
#include "setup/example_data.h"
#include "shell/company_switch.h"
#include "shell/main_commands.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/fresh_installation_test.h"
#include "support/modal_script.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

namespace activity_sets_on_company {

using setup::ActivityChoice;
using testing_support::FreshInstallationTest;

struct Choice {
  ActivityChoice choice;
  const char* set;
  int clients;  // the clients the set brings
};
const Choice kStudio{ActivityChoice::Ritenuta, "Studio", 0};
const Choice kClothes{ActivityChoice::TaglieColori, "Abbigliamento", 0};
const Choice kFood{ActivityChoice::LottiProduzione, "Alimentare", 0};
const Choice kDealer{ActivityChoice::Concessionaria, "Auto", 0};
const Choice kChains{ActivityChoice::Filconad, "GDO", 3};
const Choice kPackaging{ActivityChoice::Conai, "CONAI", 1};

QString SetFolder(const Choice& c) { return setup::ArchiveSetFolder(QString::fromLatin1(c.set)); }

class ActivitySetsInARowTest : public FreshInstallationTest,
                               public ::testing::WithParamInterface<std::vector<Choice>> {};

TEST_P(ActivitySetsInARowTest, EachSetBringsItsFilesAndKeepsItsBackupApart) {
  const QString company = core::WorkingFolders().ServerFolder.path();
  const QString others = core::WorkingFolders().OthersFolder;
  QStringList backups;
  for (const Choice& c : GetParam()) {
    SCOPED_TRACE(c.set);
    core::AdvanceClock(60000);
    const testing_support::ArchivesBefore archives = testing_support::ArchivesOf(company);
    ASSERT_TRUE(setup::ApplyActivityType(c.choice, QString()));
    backups << core::Now().toString(QStringLiteral("ddMMyyyyHHmmss"));
    ASSERT_NO_FATAL_FAILURE(testing_support::TakeSetLoadedBox(
        port, QString::fromLatin1(c.set), others + QStringLiteral("ArchDef_Backup/") + backups.last() + u'/'));
    ASSERT_NO_FATAL_FAILURE(testing_support::ExpectSetArrived(SetFolder(c), company, archives));
    core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
    EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
    const bool services = c.choice == ActivityChoice::Ritenuta;
    EXPECT_EQ(storage::GetArchiveDisplayName(storage::ArticlesArchive()),
              services ? QStringLiteral("Servizi") : QStringLiteral("Articoli"));
    EXPECT_EQ(storage::GetElementNameSingular(storage::ArticlesArchive()),
              services ? QStringLiteral("Servizio") : QStringLiteral("Articolo"));
  }
  // Each change kept what it replaced in a folder of its own, where no set is looked for.
  EXPECT_EQ(QDir(others + QStringLiteral("ArchDef_Backup")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).join(u' '),
            backups.join(u' '));
  EXPECT_FALSE(QFileInfo::exists(others + QStringLiteral("ArchDef")));
}

INSTANTIATE_TEST_SUITE_P(Sequences, ActivitySetsInARowTest,
                         ::testing::Values(std::vector<Choice>{kStudio, kDealer},
                                           std::vector<Choice>{kStudio, kPackaging, kDealer},
                                           std::vector<Choice>{kChains, kFood, kClothes}));

// The example company of packaging (set 20) with its invoices, transport document, order and
// quote; each activity set chosen on it.
class ActivitySetOnDocumentsTest : public FreshInstallationTest, public ::testing::WithParamInterface<Choice> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(FreshInstallationTest::SetUp());
    ASSERT_TRUE(setup::InstallExampleSet(kExample));
    ASSERT_EQ(core::SwitchDataFolder(view, kExample, true, true), core::DataFolderSwitch::Switched);
    ASSERT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  }
  // Every document of the sales kinds of the year, by kind and number, with its total as printed.
  static QList<std::tuple<int, int, QString>> Documents() {
    QList<std::tuple<int, int, QString>> found;
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    for (int kind = 1; kind <= 4; ++kind) {
      int next = 0;
      if (!documents::NextDocumentNumberOf({kind, 2026, 0, 0}, next)) continue;
      for (int number = 1; number < next; ++number) {
        const documents::DocumentReadResult read = documents::ReadDocument({kind, 2026, 0, number});
        if (read) found.append({kind, number, italian.toString(read.document->head().TOT_FATTURA, 'f', 2)});
      }
    }
    return found;
  }
  inline static const QString kExample = QStringLiteral(".Arch_20");
};

// "Stampa" of the document's kind opened on it as the user opens it, "-> PDF" into `pdf`, the PDF
// not shown.
void PrintToPdf(int kind, int number, testing_support::ScriptedUiPort& port, const QString& pdf) {
  posting::InstallPrintPostDialogForm();
  port.chooseNextFile(pdf);
  port.answerNext(2);
  testing_support::ModalScript script({testing_support::On<posting::TFormFattSt>([](posting::TFormFattSt& f) {
    f.BitBtn_Pdf->click();
    f.BitBtn2->click();
  })});
  script.start();
  posting::RunDocumentPrintDialog(
      {.kind = kind, .number = number, .purpose = posting::PrintPurpose::Print, .action = posting::PrintAction::Show});
  posting::InstallPrintPostWindow({});
  EXPECT_EQ(script.done(), 1u) << "the print window did not open";
}

TEST_P(ActivitySetOnDocumentsTest, EveryDocumentStillOpensAndPrints) {
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  const auto before = Documents();
  ASSERT_EQ(before.size(), 5);
  const int clients = storage::ClientsArchive()->NUMARCH;
  const int articles = storage::ArticlesArchive()->NUMARCH;
  const int ownClients = storage::ElementCount(storage::ClientsArchive());
  ASSERT_TRUE(setup::ApplyActivityType(GetParam().choice, QString()));
  ASSERT_NO_FATAL_FAILURE(testing_support::TakeSetLoadedBox(
      port, QString::fromLatin1(GetParam().set),
      core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup/12122026100000/")));
  core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  // The numbers that name the company's files stay as they were; the set's clients join the
  // company's, whom the documents are made out to.
  EXPECT_EQ(storage::ClientsArchive()->NUMARCH, clients);
  EXPECT_EQ(storage::ArticlesArchive()->NUMARCH, articles);
  EXPECT_EQ(storage::ElementCount(storage::ClientsArchive()), ownClients + GetParam().clients);
  EXPECT_EQ(Documents(), before);
  for (const auto& [kind, number, total] : before) {
    SCOPED_TRACE("kind " + std::to_string(kind) + " number " + std::to_string(number));
    const QString pdf = pathOf(QStringLiteral("documento%1-%2.pdf").arg(kind).arg(number));
    PrintToPdf(kind, number, port, pdf);
    ASSERT_EQ(port.boxes().size(), 1);
    EXPECT_EQ(port.boxes().first().text, QStringLiteral("File ") + pdf + QStringLiteral(" creato. Lo visualizzo"));
    port.clear();
    ASSERT_TRUE(QFileInfo(pdf).isFile()) << "no PDF made";
    // The total as printed, whatever separates its thousands.
    const QString text = testing_support::PdfPageTexts(pdf).join(u'\f');
    EXPECT_TRUE(QString(text).remove(u' ').remove(u'.').contains(QString(total).remove(u'.')))
        << total.toStdString() << " not in the PDF:\n"
        << text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(EverySet, ActivitySetOnDocumentsTest,
                         ::testing::Values(kStudio, kClothes, kFood, kDealer, kChains, kPackaging),
                         [](const ::testing::TestParamInfo<Choice>& info) { return std::string(info.param.set); });

}  // namespace activity_sets_on_company
