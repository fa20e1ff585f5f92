// The business activity presets: the activity list's search, the named choices and the
// keywords, the ready-made sets loaded from the installation after backing up what they replace.
#include "setup/activity_presets.h"

#include <gtest/gtest.h>

#include <QDir>

#include "core/custom_parameters_shared_state.h"
#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_parameters.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"
#include "setup/setup_state.h"
#include "storage/archive_types.h"
#include "support/data_folder_test.h"

namespace {

using namespace setup;
using testing_support::DataFolderTest;

class ActivityPresetsTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The installation's ready-made sets, one file each.
    core::WorkingFolders().ProgramFolder = dataFolder() + QStringLiteral("Programma/");
    for (const char* set : {"Studio", "Abbigliamento", "Alimentare", "Auto", "GDO", "CONAI"}) {
      const QString folder =
          core::WorkingFolders().ProgramFolder + QStringLiteral("ArchDef/") + QString::fromLatin1(set);
      QDir().mkpath(folder);
      core::WriteTextLines(folder + QStringLiteral("/Set") + QString::fromLatin1(set) + QStringLiteral(".txt"),
                           {QString::fromLatin1(set)});
    }
    company_ = core::WorkingFolders().ServerFolder.path();
    QDir().mkpath(company_);
    core::WriteTextLines(company_ + QStringLiteral("Articoli.A1R"), {QStringLiteral("vecchi articoli")});
  }
  bool loaded(const char* set) const {
    return QFile::exists(company_ + QStringLiteral("Set") + QString::fromLatin1(set) + QStringLiteral(".txt"));
  }
  static bool askProductionLot(int kind) {
    documents::LoadDocumentParameters(documents::GetDocumentParametersFileName(kind));
    return documents::DocParams().DocAskProductionLot;
  }
  QString company_;
};

TEST_F(ActivityPresetsTest, TheSearchFiltersTheList) {
  EXPECT_EQ(
      FilterActivityList(QStringLiteral(" past "), ActivityListHead::Choose),
      (QStringList{QStringLiteral("Paste alimentari"), QStringLiteral("Pasticcerie"), QStringLiteral("Pastifici")}));
  EXPECT_EQ(FilterActivityList(QStringLiteral("zzz"), ActivityListHead::Choose),
            QStringList{QStringLiteral("<Nessuna>")});
  const QStringList all = FilterActivityList(QString(), ActivityListHead::Choose);
  EXPECT_EQ(all.size(), 189);
  EXPECT_EQ(all.first(), QStringLiteral("< Scegliere il tipo di attività svolta >"));
  EXPECT_EQ(FilterActivityList(QStringLiteral("past"), ActivityListHead::NoneButton).first(),
            QStringLiteral("< Nessuna >"));
}

TEST_F(ActivityPresetsTest, PasticcerieLoadsTheFoodSetAndAsksForProductionLots) {
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Altro, QStringLiteral("Pasticcerie")));
  EXPECT_TRUE(CompanyList().ActivityApplied);
  EXPECT_TRUE(loaded("Alimentare"));
  EXPECT_FALSE(loaded("Studio"));
  EXPECT_FALSE(loaded("Abbigliamento"));
  EXPECT_TRUE(askProductionLot(1));
  EXPECT_TRUE(askProductionLot(2));
  EXPECT_EQ(core::SystemData().SizeColourEntryMode, 0);
  // The replaced articles are kept in the backup folder of the change.
  const QStringList backups = QDir(core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef/"))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_EQ(backups.size(), 1);
  EXPECT_EQ(backups.first(), QStringLiteral("12122026100000"));
  EXPECT_TRUE(
      QFile::exists(core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef/12122026100000/Articoli.A1R")));
}

TEST_F(ActivityPresetsTest, WithholdingTaxRenamesArticlesAndQuotes) {
  storage::ArticlesArchive()->DAT.NomeFArchivio7 = QStringLiteral("Articoli");
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Ritenuta, QString()));
  EXPECT_EQ(storage::ArticlesArchive()->DAT.NomeFArchivio7, QStringLiteral("Servizi"));
  EXPECT_EQ(storage::ArticlesArchive()->DAT.NomeElemento1s, QStringLiteral("Servizio"));
  EXPECT_EQ(core::SystemData().QuoteKindName, QStringLiteral("F.Proforme"));
  EXPECT_EQ(core::Customisation().MenuSectionFlags, QStringLiteral("NSSNNSNSSNSSSSS"));
  EXPECT_FALSE(core::Customisation().VerticalMenuEnabled);
  EXPECT_TRUE(loaded("Studio"));
  documents::LoadDocumentParameters(documents::GetDocumentParametersFileName(4));
  EXPECT_EQ(documents::DocParams().DocParamName, QStringLiteral("Fattura Proforma"));
  EXPECT_EQ(documents::DocParams().DocPrintModule1, QStringLiteral("Ritenuta_Acc"));
  EXPECT_EQ(documents::DocParams().DocParamQuestions[1], QStringLiteral("Note"));
}

TEST_F(ActivityPresetsTest, SeriesAGetsTheParametersWhileTheSessionKeepsItsDocument) {
  documents::DocumentState& d = documents::Doc();
  d.CurrentDocKind = 4;
  d.CurrentDocYear = 2025;
  documents::SetCurrentSeriesIndex(1);
  d.CurrentDocNumber = 6;
  documents::DocParams().DocParamName = QStringLiteral("Preventivo aperto");
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Ritenuta, QString()));
  EXPECT_EQ(d.CurrentDocKind, 4);
  EXPECT_EQ(d.CurrentDocYear, 2025);
  EXPECT_EQ(documents::CurrentSeriesIndexOf(4), 1);
  EXPECT_EQ(d.CurrentDocNumber, 6);
  EXPECT_EQ(documents::DocParams().DocParamName, QStringLiteral("Preventivo aperto"));
  // Series A has the new name, the book in use (B) has not.
  documents::LoadDocumentParameters(
      core::JoinPath(documents::DocumentsFolderPath(), documents::GetDocumentParametersBaseName(4) + "A.dat"));
  EXPECT_EQ(documents::DocParams().DocParamName, QStringLiteral("Fattura Proforma"));
  documents::LoadDocumentParameters(documents::GetDocumentParametersFileName(4));
  EXPECT_NE(documents::DocParams().DocParamName, QStringLiteral("Fattura Proforma"));
}

TEST_F(ActivityPresetsTest, NessunaOrNoRealChoiceAppliesNothing) {
  core::SystemData().QuoteKindName = QStringLiteral("Offerte");
  EXPECT_FALSE(ApplyActivityType(ActivityChoice::Nessuna, QString()));
  EXPECT_FALSE(ApplyActivityType(ActivityChoice::Altro, QStringLiteral("< Scegliere il tipo di attività svolta >")));
  EXPECT_FALSE(ApplyActivityType(ActivityChoice::Altro, QStringLiteral("  ")));
  EXPECT_FALSE(CompanyList().ActivityApplied);
  EXPECT_EQ(core::SystemData().QuoteKindName, QStringLiteral("Offerte"));
  EXPECT_FALSE(QDir(core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef/")).exists());
}

TEST_F(ActivityPresetsTest, KeywordsCanMatchSeveralRules) {
  ASSERT_TRUE(
      ApplyActivityType(ActivityChoice::Altro, QStringLiteral("Fornitore Grande Distribuzione Organizzata (GDO)")));
  EXPECT_TRUE(loaded("GDO"));
  EXPECT_FALSE(loaded("Alimentare"));
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Conai, QString()));
  EXPECT_TRUE(loaded("CONAI"));
  EXPECT_EQ(core::SharedCustomisation().SalesDocAmountLabels,
            QStringLiteral("Trasporto|CONAI|Bolli|Ritenuta Acc.|Esenz.|"));
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Altro, QStringLiteral("Calzature")));
  EXPECT_EQ(core::SystemData().SizeColourEntryMode, 2);
}

}  // namespace

namespace {

// An installation without the ready-made sets applies the settings, backs up nothing and says so.
TEST_F(ActivityPresetsTest, AMissingSetIsToldAndNothingIsBackedUp) {
  QDir(core::WorkingFolders().ProgramFolder + QStringLiteral("ArchDef/Alimentare")).removeRecursively();
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Altro, QStringLiteral("Pasticcerie")));
  EXPECT_TRUE(askProductionLot(1));
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Gli archivi predefiniti per l'attività scelta (Alimentare) non sono presenti "
                                       "nell'installazione: sono state applicate solo le impostazioni.")});
  EXPECT_FALSE(QDir(core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef/")).exists());
  port.clear();
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Conai, QString()));
  EXPECT_TRUE(port.messageTexts().isEmpty());
}

}  // namespace
