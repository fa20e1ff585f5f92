// The business activity presets: the activity list's search, the named choices and the
// keywords, the ready-made sets loaded from the installation after backing up what they replace.
#include "setup/activity_presets.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <algorithm>
#include <vector>

#include "core/custom_parameters_shared_state.h"
#include "core/custom_parameters_state.h"
#include "core/folder_names.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/value_tables.h"
#include "core/working_folders.h"
#include "documents/document_kinds.h"
#include "documents/document_lines.h"
#include "documents/document_parameters.h"
#include "documents/document_records.h"
#include "documents/document_series.h"
#include "documents/document_state.h"
#include "documents/document_system_links.h"
#include "documents/document_totals.h"
#include "documents/document_value.h"
#include "printing/document_print_engine.h"
#include "printing/layout_questions.h"
#include "printing/pdp_layout.h"
#include "printing/pdp_layout_file.h"
#include "printing/print_run.h"
#include "set_arrival.h"
#include "setup/setup_state.h"
#include "shell/main_commands.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/record_file.h"
#include "support/data_folder_test.h"
#include "support/fresh_installation_test.h"
#include "support/killed_postings.h"
#include "support/pdf_text.h"
#include "support/required_tools.h"

namespace {

using namespace setup;
using testing_support::DataFolderTest;

// Builds a small installation whose sets hold one marker file each, so a test can tell which set
// was loaded by looking for that marker in the company's folder.
class ActivityPresetsTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // The installation's ready-made sets, one file each.
    core::WorkingFolders().ProgramFolder = dataFolder() + QStringLiteral("Programma/");
    // The folder names must match those the presets look for under ArchDef; the marker for Studio,
    // for instance, is SetStudio.txt.
    for (const char* set : {"Studio", "Abbigliamento", "Alimentare", "Auto", "GDO", "CONAI"}) {
      const QString folder =
          core::WorkingFolders().ProgramFolder + QStringLiteral("ArchDef/") + QString::fromLatin1(set);
      QDir().mkpath(folder);
      core::WriteTextLines(folder + QStringLiteral("/Set") + QString::fromLatin1(set) + QStringLiteral(".txt"),
                           {QString::fromLatin1(set)});
    }
    company_ = core::WorkingFolders().ServerFolder.path();
    QDir().mkpath(company_);
    // Stands for the company's own data. No marker set has a file of this name, yet the tests
    // expect to find it in the backup.
    core::WriteTextLines(company_ + QStringLiteral("Articoli.A1R"), {QStringLiteral("vecchi articoli")});
  }
  bool loaded(const char* set) const {
    return QFile::exists(company_ + QStringLiteral("Set") + QString::fromLatin1(set) + QStringLiteral(".txt"));
  }
  // Loads the parameters of that document kind into the shared DocParams(), replacing whatever was
  // there, so a test that still needs the old content must read it first.
  static bool askProductionLot(int kind) {
    documents::LoadDocumentParameters(documents::GetDocumentParametersFileName(kind));
    return documents::DocParams().DocAskProductionLot;
  }
  QString company_;
};

TEST_F(ActivityPresetsTest, TheSearchFiltersTheList) {
  // The blanks around the text are ignored and so is the case. With the Choose head, a search that
  // finds something returns the matches alone, without the prompt line.
  EXPECT_EQ(
      FilterActivityList(QStringLiteral(" past "), ActivityListHead::Choose),
      (QStringList{QStringLiteral("Paste alimentari"), QStringLiteral("Pasticcerie"), QStringLiteral("Pastifici")}));
  // A search without matches still returns one entry, so the list on the screen is not left blank.
  EXPECT_EQ(FilterActivityList(QStringLiteral("zzz"), ActivityListHead::Choose),
            QStringList{QStringLiteral("<Nessuna>")});
  const QStringList all = FilterActivityList(QString(), ActivityListHead::Choose);
  // The count includes the prompt at the top, so 188 of the entries are activities.
  EXPECT_EQ(all.size(), 189);
  EXPECT_EQ(all.first(), QStringLiteral("< Scegliere il tipo di attività svolta >"));
  // Unlike the Choose head, the NoneButton head stays on top of the matches while a search is
  // active.
  EXPECT_EQ(FilterActivityList(QStringLiteral("past"), ActivityListHead::NoneButton).first(),
            QStringLiteral("< Nessuna >"));
}

TEST_F(ActivityPresetsTest, PasticcerieLoadsTheFoodSetAndAsksForProductionLots) {
  // Pasticcerie is no named choice: it goes in as Altro with its text, and the text decides the
  // set and the settings.
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Altro, QStringLiteral("Pasticcerie")));
  EXPECT_TRUE(CompanyList().ActivityApplied);
  EXPECT_TRUE(loaded("Alimentare"));
  EXPECT_FALSE(loaded("Studio"));
  EXPECT_FALSE(loaded("Abbigliamento"));
  // Kind 1 is the invoice and kind 2 the transport document; each has a parameter file of its own,
  // so both are loaded and checked.
  EXPECT_TRUE(askProductionLot(1));
  EXPECT_TRUE(askProductionLot(2));
  EXPECT_EQ(core::SystemData().SizeColourEntryMode, 0);
  // The replaced articles are kept in the backup folder of the change.
  const QStringList backups = QDir(core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup/"))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  ASSERT_EQ(backups.size(), 1);
  // The name is the time of the change from the tests' fixed clock: 12/12/2026 at 10:00:00 gives
  // 12122026100000.
  EXPECT_EQ(backups.first(), QStringLiteral("12122026100000"));
  EXPECT_TRUE(QFile::exists(core::WorkingFolders().OthersFolder +
                            QStringLiteral("ArchDef_Backup/12122026100000/Articoli.A1R")));
}

// A second change within the same second keeps its backup apart: the first one still holds the
// articles as they were before either.
TEST_F(ActivityPresetsTest, TwoChangesInOneSecondKeepTwoBackups) {
  // The clock does not move between the two calls, so both changes want the same folder name.
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::LottiProduzione, QString()));
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::LottiProduzione, QString()));
  const QString backups = core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup/");
  EXPECT_EQ(QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("12122026100000"), QStringLiteral("12122026100000_2")}));
  QStringList lines;
  // Reads the content and not just the name: a second backup written over the first could leave
  // the same file name with other data.
  ASSERT_TRUE(core::ReadTextLines(backups + QStringLiteral("12122026100000/Articoli.A1R"), lines));
  EXPECT_EQ(lines, QStringList{QStringLiteral("vecchi articoli")});
}

TEST_F(ActivityPresetsTest, WithholdingTaxRenamesArticlesAndQuotes) {
  // Gives the archive its ordinary name first, so that the check below can only pass if the choice
  // renamed it.
  storage::ArticlesArchive()->DAT.NomeFArchivio7 = QStringLiteral("Articoli");
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Ritenuta, QString()));
  EXPECT_EQ(storage::ArticlesArchive()->DAT.NomeFArchivio7, QStringLiteral("Servizi"));
  EXPECT_EQ(storage::ArticlesArchive()->DAT.NomeElemento1s, QStringLiteral("Servizio"));
  EXPECT_EQ(core::SystemData().QuoteKindName, QStringLiteral("F.Proforme"));
  EXPECT_EQ(core::Customisation().MenuSectionFlags, QStringLiteral("NSSNNSNSSNSSSSS"));
  EXPECT_FALSE(core::Customisation().VerticalMenuEnabled);
  EXPECT_TRUE(loaded("Studio"));
  // Kind 4 is the quote. DocParams() holds one kind at a time, so its file has to be loaded before
  // the name, print layout and questions can be checked.
  documents::LoadDocumentParameters(documents::GetDocumentParametersFileName(4));
  EXPECT_EQ(documents::DocParams().DocParamName, QStringLiteral("Fattura Proforma"));
  EXPECT_EQ(documents::DocParams().DocPrintModule1, QStringLiteral("Ritenuta_Acc"));
  EXPECT_EQ(documents::DocParams().DocParamQuestions[1], QStringLiteral("Note"));
}

TEST_F(ActivityPresetsTest, SeriesAGetsTheParametersWhileTheSessionKeepsItsDocument) {
  documents::DocumentState& d = documents::Doc();
  // Puts the session in the middle of a quote: kind 4, year 2025, series index 1 (book B), number
  // 6. Applying the activity has to work on other parameters and then leave all four as they were.
  d.CurrentDocKind = 4;
  d.CurrentDocYear = 2025;
  documents::SetCurrentSeriesIndex(1);
  d.CurrentDocNumber = 6;
  // Changed in memory only and not saved, so the check after the change fails if the parameters
  // are merely read again from the file.
  documents::DocParams().DocParamName = QStringLiteral("Preventivo aperto");
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Ritenuta, QString()));
  EXPECT_EQ(d.CurrentDocKind, 4);
  EXPECT_EQ(d.CurrentDocYear, 2025);
  EXPECT_EQ(documents::CurrentSeriesIndexOf(4), 1);
  EXPECT_EQ(d.CurrentDocNumber, 6);
  // Has to come before the loads below, which overwrite DocParams().
  EXPECT_EQ(documents::DocParams().DocParamName, QStringLiteral("Preventivo aperto"));
  // Series A has the new name, the book in use (B) has not.
  documents::LoadDocumentParameters(
      core::JoinPath(documents::DocumentsFolderPath(), documents::GetDocumentParametersBaseName(4) + "A.dat"));
  EXPECT_EQ(documents::DocParams().DocParamName, QStringLiteral("Fattura Proforma"));
  documents::LoadDocumentParameters(documents::GetDocumentParametersFileName(4));
  EXPECT_NE(documents::DocParams().DocParamName, QStringLiteral("Fattura Proforma"));
}

TEST_F(ActivityPresetsTest, NessunaOrNoRealChoiceAppliesNothing) {
  // A known name, to show that a refused choice leaves the settings alone as well as the archives.
  core::SystemData().QuoteKindName = QStringLiteral("Offerte");
  EXPECT_FALSE(ApplyActivityType(ActivityChoice::Nessuna, QString()));
  // The prompt line of the list can arrive here as if it were an activity when the user picks
  // nothing; it counts as no choice, like the blank text below.
  EXPECT_FALSE(ApplyActivityType(ActivityChoice::Altro, QStringLiteral("< Scegliere il tipo di attività svolta >")));
  EXPECT_FALSE(ApplyActivityType(ActivityChoice::Altro, QStringLiteral("  ")));
  EXPECT_FALSE(CompanyList().ActivityApplied);
  EXPECT_EQ(core::SystemData().QuoteKindName, QStringLiteral("Offerte"));
  // The folder itself must be missing: a refused choice stops before the backup starts.
  EXPECT_FALSE(QDir(core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup/")).exists());
}

// The company's activity as its file keeps it: a named choice by its caption, a listed activity
// under "Altro ..."; what is not one of them reads as none.
TEST_F(ActivityPresetsTest, TheCompanysActivityIsKeptAsApplied) {
  EXPECT_EQ(LoadCompanyActivity(), CompanyActivity{});  // a new company has none
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Altro, QStringLiteral("  Ferramenta ")));
  // The text is kept without the blanks around it.
  EXPECT_EQ(LoadCompanyActivity(), (CompanyActivity{ActivityChoice::Altro, QStringLiteral("Ferramenta")}));
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Conai, QStringLiteral("Ferramenta")));
  // A named choice needs no activity text, so the one passed with it is dropped and does not come
  // back on loading.
  EXPECT_EQ(LoadCompanyActivity(), (CompanyActivity{ActivityChoice::Conai, QString()}));
  // The file has the choice's caption on its first line and the activity on the second. Altro
  // without an activity, with the second line empty or missing, reads as none, and so does an
  // empty file.
  const struct Case {
    QStringList lines;
    CompanyActivity read;
  } cases[] = {
      {{QStringLiteral("Lotti di Produzione"), QString()}, {ActivityChoice::LottiProduzione, QString()}},
      {{QStringLiteral("Altro ..."), QStringLiteral("Panifici")}, {ActivityChoice::Altro, QStringLiteral("Panifici")}},
      {{QStringLiteral("Altro ..."), QString()}, {}},
      {{QStringLiteral("Altro ...")}, {}},
      {{QStringLiteral("Ferramenta")}, {}},  // not a choice's caption
      {{}, {}},
  };
  for (const Case& c : cases) {
    // Names the lines in a failure message, since all the cases share the same checks.
    SCOPED_TRACE(c.lines.join(u'|').toStdString());
    // Writes the file directly, because ApplyActivityType would not produce the incomplete
    // contents tried here.
    ASSERT_TRUE(core::WriteTextLines(CompanyActivityPath(), c.lines));
    EXPECT_EQ(LoadCompanyActivity(), c.read);
  }
  // Here a single text is interpreted: a caption gives its named choice, any other activity
  // becomes Altro with that text. This differs from the file, where an activity alone on the first
  // line reads as none.
  EXPECT_EQ(CompanyActivityFromText(QStringLiteral("Contributo CONAI")), (CompanyActivity{ActivityChoice::Conai, {}}));
  EXPECT_EQ(CompanyActivityFromText(QStringLiteral("Gommisti")),
            (CompanyActivity{ActivityChoice::Altro, QStringLiteral("Gommisti")}));
}

TEST_F(ActivityPresetsTest, KeywordsCanMatchSeveralRules) {
  ASSERT_TRUE(
      ApplyActivityType(ActivityChoice::Altro, QStringLiteral("Fornitore Grande Distribuzione Organizzata (GDO)")));
  EXPECT_TRUE(loaded("GDO"));
  // Checked before the next change, because the markers of all the sets land in the same company
  // folder.
  EXPECT_FALSE(loaded("Alimentare"));
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Conai, QString()));
  EXPECT_TRUE(loaded("CONAI"));
  // The labels are separated by bars and their position counts: CONAI takes the second place, and
  // the last bar closes the list.
  EXPECT_EQ(core::SharedCustomisation().SalesDocAmountLabels,
            QStringLiteral("Trasporto|CONAI|Bolli|Ritenuta Acc.|Esenz.|"));
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Altro, QStringLiteral("Calzature")));
  // The footwear keyword turns on size and colour entry with mode 2, where the pastry shop above
  // leaves it at 0.
  EXPECT_EQ(core::SystemData().SizeColourEntryMode, 2);
}

}  // namespace

namespace {

// An installation without the ready-made sets applies the settings, backs up nothing and says so.
TEST_F(ActivityPresetsTest, AMissingSetIsToldAndNothingIsBackedUp) {
  // Only this set is taken away; CONAI stays, so the second half can show that a missing set does
  // not hinder a later choice.
  QDir(core::WorkingFolders().ProgramFolder + QStringLiteral("ArchDef/Alimentare")).removeRecursively();
  // Still true: the result tells that the activity was applied, even though its archives could not
  // be loaded.
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Altro, QStringLiteral("Pasticcerie")));
  EXPECT_TRUE(askProductionLot(1));
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Gli archivi predefiniti per l'attività scelta (Alimentare) non sono presenti "
                                       "nell'installazione: sono state applicate solo le impostazioni.")});
  EXPECT_FALSE(QDir(core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup/")).exists());
  // The next check compares the whole list of messages, so the one about the missing set must go
  // first.
  port.clear();
  ASSERT_TRUE(ApplyActivityType(ActivityChoice::Conai, QString()));
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Archivi predefiniti \"CONAI\" caricati. Aggiunti: SetCONAI.txt.")});
}

}  // namespace

namespace activity_sets_shipped {

using testing_support::FreshInstallationTest;

// The shipped sets, on a new company whose articles and clients already hold one record each:
// each named choice backs up what its set replaces, the set's files arrive whole (its clients
// added to the company's client), and the archives load again with no box.
struct ShippedSetCase {
  // Picks the rule; the activity text is left empty in the test, because a named choice needs
  // none.
  setup::ActivityChoice choice;
  // The folder name under ArchDef, used also in the expected box and as the suffix of the test's
  // name.
  const char* set;
  int articles;  // records after the load; -1 when the set brings no articles
  // Counts the company's own client too: 1 means that the set adds none, 4 that it adds three. A
  // negative number skips the check.
  int clients;
};

// Serves both TEST_P and TEST_F. The plain tests have no parameter, so GetParam() may be called
// only from the TEST_P body, and nothing in SetUp may use it.
class ShippedActivitySetsTest : public FreshInstallationTest, public ::testing::WithParamInterface<ShippedSetCase> {
 protected:
  void SetUp() override {
    // A failed ASSERT in the base SetUp returns only from that function; without this wrapper the
    // rest would run on a half-built installation.
    ASSERT_NO_FATAL_FAILURE(FreshInstallationTest::SetUp());
    // Gives each archive one record of the user's, so there is something to back up and, for the
    // clients, something the set must add to and not replace.
    for (storage::PArchivio archive : {storage::ArticlesArchive(), storage::ClientsArchive()}) {
      QString record;
      storage::InitRecordText(record, true);
      storage::SetPredefinedField(archive, record, QStringLiteral("Record del cliente prima della scelta"), 1);
      int code = storage::NextElementCode(archive);
      // A negative result means that the record was not saved; the counts expected later would
      // then be wrong for a reason unrelated to the sets.
      ASSERT_GE(storage::SaveNewArchiveRecord(archive, record, code), 0);
    }
    // The user's own categories, in the table a set brings: kept in the backup too.
    ASSERT_TRUE(core::WriteValueTableFile(core::WorkingFolders().ServerFolder.path() + kCategories,
                                          {{QStringLiteral("Categoria dell'utente"), QString()}}));
    // Drops whatever the preparation showed, since the tests check that no box is left beyond the
    // expected one.
    port.clear();
  }
  // The copy test also uses this name, putting a folder in its place to block the set.
  inline static const QString kCategories = QStringLiteral("A_CatMerceologica.tab");
  // The backup folder of a change made at the fixed clock's time.
  static QString backup() {
    // Right only for the first change of a test: with the clock fixed, a second one would get the
    // same name with _2 added.
    return core::WorkingFolders().OthersFolder + QStringLiteral("ArchDef_Backup/12122026100000/");
  }
  // The box that names the set loaded, what it replaced and where the old files are kept.
  void takeLoadedBox(const char* set) {
    // Checks the box and takes it off the port, so the tests can afterwards require that no box
    // remains.
    ASSERT_NO_FATAL_FAILURE(testing_support::TakeSetLoadedBox(port, QString::fromLatin1(set), backup()));
  }
};

TEST_P(ShippedActivitySetsTest, BacksUpLoadsAndReloads) {
  const ShippedSetCase c = GetParam();
  const QString company = core::WorkingFolders().ServerFolder.path();
  const QString set = setup::ArchiveSetFolder(QString::fromLatin1(c.set));
  const QStringList brought = QDir(set).entryList(QDir::Files);
  // Without this, a set folder that is missing or empty would let the loops below pass with
  // nothing compared.
  ASSERT_FALSE(brought.isEmpty()) << set.toStdString();
  // Holds the bytes of those files of the set that the company already has. The others are new,
  // cannot be opened here and need no backup.
  QMap<QString, QByteArray> before;
  for (const QString& name : brought) {
    QFile f(company + name);
    if (f.open(QIODevice::ReadOnly)) before[name] = f.readAll();
  }
  // Has to be taken before the change: the archives are judged by comparison with it, since
  // records may be added to those already there.
  const testing_support::ArchivesBefore archives = testing_support::ArchivesOf(company);
  ASSERT_TRUE(setup::ApplyActivityType(c.choice, QString()));
  ASSERT_NO_FATAL_FAILURE(takeLoadedBox(c.set));
  // The backup holds each replaced file as it was, the option files too.
  for (auto it = before.cbegin(); it != before.cend(); ++it) {
    QFile f(backup() + it.key());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << it.key().toStdString() << " was not backed up";
    // Compared byte for byte, so a file converted or written again on its way to the backup would
    // fail.
    EXPECT_EQ(f.readAll(), it.value()) << it.key().toStdString();
  }
  ASSERT_NO_FATAL_FAILURE(testing_support::ExpectSetArrived(set, company, archives));
  // Reads the archives again from the files just copied; the counts below then speak of what is on
  // disk and not of what was in memory before.
  core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  if (c.articles >= 0) EXPECT_EQ(storage::ElementCount(storage::ArticlesArchive()), c.articles);
  if (c.clients >= 0) EXPECT_EQ(storage::ElementCount(storage::ClientsArchive()), c.clients);
}

// One row for each named choice that brings a set. The numbers follow the shipped files: adding an
// article or a client to a set means changing its row, as with GDO's 1 article and 4 clients.
INSTANTIATE_TEST_SUITE_P(EveryRule, ShippedActivitySetsTest,
                         ::testing::Values(ShippedSetCase{setup::ActivityChoice::Ritenuta, "Studio", 9, 1},
                                           ShippedSetCase{setup::ActivityChoice::TaglieColori, "Abbigliamento", 5, 1},
                                           ShippedSetCase{setup::ActivityChoice::LottiProduzione, "Alimentare", 16, 1},
                                           ShippedSetCase{setup::ActivityChoice::Concessionaria, "Auto", 12, 1},
                                           ShippedSetCase{setup::ActivityChoice::Filconad, "GDO", 1, 4},
                                           ShippedSetCase{setup::ActivityChoice::Conai, "CONAI", 6, 2}),
                         [](const ::testing::TestParamInfo<ShippedSetCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores here and
                           // wants each name different, so a set called with a space or a dash
                           // would need another suffix.
                           return std::string(info.param.set);
                         });

// The retail-chain set brings the invoice and transport-document parameters of re-invoicing (one
// reference line a DdT, the chain's free header fields) and their layouts, which print the shop
// code, the chain's order and the supplier code; the professional's layout prints the fund
// contribution, the withholding and the net to pay.
struct ShippedLayoutDatum {
  // Anything other than "TD" is looked up among the totals, so a mistyped section is not reported
  // as such.
  const char* section;  // "TD" additional datum, "TT" total
  int datum;
  const char* prefix;
};

// Leaves the layout it has read in the shared PdpLayout(), and its callers go on to check more
// fields there; another layout read in between would change what they see.
void ExpectLayoutPrints(const QString& layout, const std::vector<ShippedLayoutDatum>& data) {
  const QString file = printing::LayoutFilePath(layout);
  ASSERT_TRUE(printing::ReadPdpLayout(file, false)) << file.toStdString();
  printing::PdpLayoutState& l = printing::PdpLayout();
  for (const ShippedLayoutDatum& d : data) {
    // The same number means different things in the two sections, so the section chooses the array
    // before the number is used: TD 26 is the order reference, TT 26 the contribution.
    const printing::RecParDoc2& p =
        QByteArray(d.section) == "TD" ? l.AdditionalDataFields[d.datum] : l.TotalFields[d.datum];
    // EXPECT and not ASSERT, so one run lists every missing datum of the layout.
    EXPECT_TRUE(p.isActive()) << layout.toStdString() << " " << d.section << d.datum;
    EXPECT_EQ(p.Prefisso, QString::fromUtf8(d.prefix)) << layout.toStdString() << " " << d.section << d.datum;
  }
}

TEST_F(ShippedActivitySetsTest, RetailChainSetBringsReinvoicingParametersAndLayouts) {
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Filconad, QString()));
  ASSERT_NO_FATAL_FAILURE(takeLoadedBox("GDO"));
  // Kind 1 with series index 0, the first book. The result is a copy, so reading the transport
  // document below does not change it.
  const documents::DocumentParameters invoice = documents::ReadDocumentParametersOf(1, 0);
  EXPECT_EQ(invoice.DocPrintModule1, QStringLiteral("Fattura GDO"));
  EXPECT_EQ(invoice.DocTransferReferences, 1);  // "separato per documento": the FILCONAD file's DdT groups
  // The question's number is also the number of its datum on the layout: question 6 asks for the
  // shop code and TD 6 prints it, and the same goes for 26 and 28.
  EXPECT_EQ(invoice.DocParamQuestions[6], QStringLiteral("Codice Punto Vendita GDO"));
  EXPECT_EQ(invoice.DocParamQuestions[26], QStringLiteral("Riferimento Ordine GDO"));
  EXPECT_EQ(invoice.DocParamQuestions[28], QStringLiteral("Codice Fornitore GDO"));
  EXPECT_EQ(invoice.DocParamQuestions[29], QStringLiteral("Tracciato Record GDO"));
  const documents::DocumentParameters ddt = documents::ReadDocumentParametersOf(2, 0);
  EXPECT_EQ(ddt.DocPrintModule1, QStringLiteral("DdT GDO"));
  EXPECT_EQ(ddt.DocParamQuestions[6], QStringLiteral("Codice Punto Vendita GDO"));
  EXPECT_EQ(ddt.DocParamQuestions[7], QStringLiteral("Causale trasporto"));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  ExpectLayoutPrints(invoice.DocPrintModule1,
                     {{"TD", 6, "Punto Vendita:"}, {"TD", 26, "Rif. Ordine:"}, {"TD", 28, "Codice Fornitore:"}});
  ExpectLayoutPrints(ddt.DocPrintModule1, {{"TD", 6, "Punto Vendita:"},
                                           {"TD", 26, "Rif. Ordine:"},
                                           {"TD", 7, "Causale trasporto:"},
                                           {"TD", 10, "Aspetto dei beni:"}});
  // PdpLayout() still holds the transport document's layout here, since that was the last one
  // read.
  EXPECT_FALSE(printing::PdpLayout().AdditionalDataFields[1].isActive());  // a DdT shows no payment
}

TEST_F(ShippedActivitySetsTest, StudioLayoutPrintsContributionWithholdingAndNet) {
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Ritenuta, QString()));
  ASSERT_NO_FATAL_FAILURE(takeLoadedBox("Studio"));
  const documents::DocumentParameters proforma = documents::ReadDocumentParametersOf(4, 0);
  // Stops here if the name differs, because the checks below would otherwise run against another
  // layout.
  ASSERT_EQ(proforma.DocPrintModule1, QStringLiteral("Ritenuta_Acc"));
  // 26 the contribution, 27 the withholding, 28 the total with it, 15 the document's total: the net.
  ExpectLayoutPrints(proforma.DocPrintModule1, {{"TT", 26, ""}, {"TT", 27, "-"}, {"TT", 28, ""}, {"TT", 15, ""}});
  const printing::PdpLayoutState& l = printing::PdpLayout();
  // The header numbers are not those of the totals: here 25 is the contribution and 26 the
  // withholding, while among the totals they are 26 and 27.
  EXPECT_TRUE(l.HeaderFields[25].isActive() && l.HeaderFields[26].isActive());  // their percentages
  EXPECT_EQ(l.HeaderFields[26].Prefisso, QStringLiteral("Ritenuta d'acconto"));
  EXPECT_EQ(l.HeaderFields[25].Prefisso, QStringLiteral("Contributo integrativo"));
  // The caption of the net is a fixed text of the layout and not the prefix of total 15, which is
  // why that prefix is expected empty above.
  EXPECT_TRUE(std::find(l.ConstantTexts.begin(), l.ConstantTexts.end(), QStringLiteral("Netto a pagare")) !=
              l.ConstantTexts.end());
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
}

using ShippedActivitySetContentsTest = ShippedActivitySetsTest;

// The record of the article with the code, after the set is loaded and the archives reloaded.
QString LoadedArticleRecord(const QString& code) {
  // Searches the archive in memory, so the test must call ReloadMasterArchives after loading the
  // set.
  const storage::PuntElem element = storage::FindElementByMainName(storage::ArticlesArchive(), code);
  // ASSERT cannot be used in a function that returns a value; the failure is noted here, the null
  // element is skipped below and an empty record returned.
  EXPECT_NE(element, nullptr) << code.toStdString();
  QString record;
  if (element != nullptr) storage::GetElementText(element, record);
  return record;
}

// A dealer's vehicles carry their own data, and both dealer layouts print each of it under the
// line of the vehicle sold, inside the sheet.
TEST_F(ShippedActivitySetContentsTest, DealerVehiclesCarryTheirDataAndTheLayoutsPrintIt) {
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Concessionaria, QString()));
  ASSERT_NO_FATAL_FAILURE(takeLoadedBox("Auto"));
  core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
  ASSERT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  const storage::PArchivio articles = storage::ArticlesArchive();
  const QString used = LoadedArticleRecord(QStringLiteral("VU-0001"));
  // Field names and values are matched by position, so both lists must keep the same length and
  // order: the second name, Targa, goes with FX482LM.
  const QStringList vehicleFields = {
      "Telaio",        "Targa",      "Data Immatricolazione", "Km percorsi", "Alimentazione",
      "Cilindrata cc", "Potenza kW", "Colore carrozzeria"};
  const QStringList usedValues = {"VQSB11B5HJK051873", "FX482LM", "14/03/2019", "68450",
                                  "Benzina",           "1084",    "63",         "Blu"};
  for (int n = 0; n < vehicleFields.size(); ++n) {
    const int field = storage::FindFieldByName(articles, vehicleFields[n]);
    // A field number above Arita means that the name was not found; the test stops before reading
    // a field that does not exist.
    ASSERT_LE(field, articles->Arita) << vehicleFields[n].toStdString() << " is not a field of the vehicles";
    EXPECT_EQ(storage::GetField(articles, used, field).trimmed(), usedValues[n]) << vehicleFields[n].toStdString();
  }
  // A new vehicle has its chassis number but no plate yet.
  const QString fresh = LoadedArticleRecord(QStringLiteral("VN-0001"));
  // Fields are stored padded to their width, hence the trimming before each comparison.
  EXPECT_EQ(storage::GetField(articles, fresh, storage::FindFieldByName(articles, QStringLiteral("Telaio"))).trimmed(),
            QStringLiteral("ZQA31V10H0K041562"));
  EXPECT_TRUE(storage::GetField(articles, fresh, storage::FindFieldByName(articles, QStringLiteral("Targa")))
                  .trimmed()
                  .isEmpty());

  const QString company = core::WorkingFolders().ServerFolder.path();
  for (const QString& name : {QStringLiteral("Fattura Concessionaria"), QStringLiteral("Preventivo Concessionaria")}) {
    // Read straight from the company's folder, where the set must have put it.
    ASSERT_TRUE(printing::ReadPdpLayout(company + name + QStringLiteral(".Pdp"), false)) << name.toStdString();
    const printing::PdpLayoutState& layout = printing::PdpLayout();
    // The usual document data stay: the recipient, the lines and the total.
    EXPECT_TRUE(layout.HeaderFields[1].isActive() && layout.DetailFields[2].isActive() &&
                layout.TotalFields[15].isActive())
        << name.toStdString();
    for (const QString& vehicleField : vehicleFields) {
      // ArticleFields is indexed by the field's number in the articles archive, so the layout and
      // the archive of the set have to agree: moving a field in one would print another datum.
      const printing::RecParDoc2& p = layout.ArticleFields[storage::FindFieldByName(articles, vehicleField)];
      EXPECT_TRUE(p.isActive()) << name.toStdString() << ": " << vehicleField.toStdString();
      // Under the description, within the line's own pitch and the sheet's width.
      EXPECT_GT(p.y1, 0) << vehicleField.toStdString();
      // At the pitch or beyond, the datum would fall on the next line of the document and
      // overprint it.
      EXPECT_LT(p.y1, layout.DetailPitch) << vehicleField.toStdString();
      // The right edge, start plus length, must stay at least 10 units inside the sheet.
      EXPECT_LE(p.x1 + p.Lung1, layout.SheetWidth - 10) << vehicleField.toStdString();
    }
  }
}

// The dealer's invoice on paper: under the vehicle sold its chassis number, plate, registration
// and the other vehicle data; under a service line nothing more.
TEST_F(ShippedActivitySetContentsTest, TheDealerInvoicePrintsTheVehicleSold) {
  // The printed text can be read back only with this tool, so it is asked for before any work is
  // done.
  BRISOVAL_REQUIRE_INSTALLED_TOOL(testing_support::PdfToTextAvailable(), "pdftotext is not installed");
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::Concessionaria, QString()));
  ASSERT_NO_FATAL_FAILURE(takeLoadedBox("Auto"));
  core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
  // The kind must be set before the call below, which loads the parameters of the current kind;
  // those are then handed to the print.
  documents::Doc().CurrentDocKind = 1;
  documents::LoadCurrentDocumentParameters();
  documents::Rec_TestFatt2v& h = documents::DocHeader();
  h.NUM_FATT = 1;
  h.DGG = 12;
  h.DMM = 12;
  h.DAA = 2026;
  h.NomeDoc = QStringLiteral("Fattura");
  h.DestFattNom1 = QStringLiteral("Mario Bianchi");
  // Clears the lines of any earlier document, so the page holds only the two added here.
  documents::FreeDocumentLines();
  // One line has the code of a vehicle in the set, the other is a plain service; together they
  // show that the vehicle data follow the article and not the layout alone.
  for (const auto& [code, description, price] : {std::tuple{"VU-0001", "Selvio Brio 1.1 benzina 5 porte", 10900.0},
                                                 std::tuple{"PASS", "Passaggio di proprietà", 390.0}}) {
    documents::ARTC* node = documents::NewDocumentLine();
    node->REC.CODART = QString::fromUtf8(code);
    node->REC.DSCR = QString::fromUtf8(description);
    node->REC.QTA1 = 1;
    node->REC.PRZ = price;
    node->REC.IVA3 = 22;
    // Appended once filled in; the document then holds the node, and the test does not free it.
    documents::AppendDocumentLine(node);
  }
  // Comes after the last line, because the totals to print are worked out from all of them.
  documents::RecalculateDocumentTotals();
  // The process number keeps test runs going on at the same time from writing over each other's
  // file.
  const QString pdf =
      QDir::temp().filePath(QStringLiteral("concessionaria-%1.pdf").arg(QCoreApplication::applicationPid()));
  // Has to be set before printing: the call below names the PDF device but not the file.
  printing::PrintRun().PdfFileName = pdf;
  ASSERT_EQ(printing::PrintDocumentWithLayout(documents::CurrentDocumentValue(),
                                              {.layoutName = QStringLiteral("Fattura Concessionaria.Pdp"),
                                               .device = printing::PrintDeviceKind::Pdf,
                                               .parameters = &documents::DocParams()}),
            printing::PrintOutcome::Printed);
  const QStringList pages = testing_support::PdfPageTexts(pdf);
  // The text is already in memory, so the file goes before the checks and a failed one does not
  // leave it behind.
  QFile::remove(pdf);
  ASSERT_EQ(pages.size(), 1);
  // Turns runs of blanks and line ends into single spaces, so a label and its value match however
  // far apart the tool put them.
  const QString page = pages.first().simplified();
  for (const char* text :
       {"Selvio Brio 1.1 benzina", "Telaio: VQSB11B5HJK051873", "Targa: FX482LM", "Immatricolazione: 14/03/2019",
        "Colore: Blu", "Alimentazione: Benzina", "Cilindrata: 1084", "kW: 63", "Km: 68450", "Passaggio di proprietà"})
    EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
  // Two lines are printed but the chassis label appears once: for the service the labels must
  // vanish too, not only their values.
  EXPECT_EQ(page.count(QStringLiteral("Telaio:")), 1) << "the service line prints no vehicle data";
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
}

// A food producer's articles hold production lots, each with its lot and expiry date.
TEST_F(ShippedActivitySetContentsTest, FoodArticlesHoldTheirLotsWithExpiry) {
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::LottiProduzione, QString()));
  ASSERT_NO_FATAL_FAILURE(takeLoadedBox("Alimentare"));
  core::CallMainRoutine(QStringLiteral("ReloadMasterArchives"));
  ASSERT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  const storage::PArchivio articles = storage::ArticlesArchive();
  struct Lot {
    const char *code, *lot, *expiry;
  };
  // A lot is an article of its own, with the product's code, a plus sign and the lot as its code:
  // MOZ-250+L26346 is lot L26346 of MOZ-250.
  for (const Lot& l : {Lot{"MOZ-250+L26346", "L26346", "26/12/2026"}, Lot{"FOR-STA+L26270", "L26270", "27/09/2027"},
                       Lot{"OLI-EVO+L26329", "L26329", "25/05/2028"}}) {
    const QString record = LoadedArticleRecord(QString::fromLatin1(l.code));
    // Predefined field 63 holds the lot and 56 the expiry date; the lot is thus stored apart from
    // the code and must agree with it.
    EXPECT_EQ(storage::GetPredefinedField(articles, record, 63).trimmed(), QString::fromLatin1(l.lot)) << l.code;
    EXPECT_EQ(storage::GetPredefinedField(articles, record, 56).trimmed(), QString::fromLatin1(l.expiry)) << l.code;
  }
  // The product itself, of which new lots are made, has no lot of its own.
  EXPECT_TRUE(
      storage::GetPredefinedField(articles, LoadedArticleRecord(QStringLiteral("MOZ-250")), 63).trimmed().isEmpty());
}

// A file of the set that cannot take its place (a folder in its way) stops the whole set before
// any file of the company changes, and is told.
using ShippedActivitySetCopyTest = ShippedActivitySetsTest;
TEST_F(ShippedActivitySetCopyTest, ASetThatCannotComeWholeChangesNothingAndIsTold) {
  const QString company = core::WorkingFolders().ServerFolder.path();
  // SetUp wrote this table, and a folder cannot be created while a file has its name.
  ASSERT_TRUE(QFile::remove(company + kCategories));
  ASSERT_TRUE(QDir().mkpath(company + kCategories));  // a folder where the table should go
  // Taken after the folder is in place, so the obstacle itself does not count as a change.
  const QHash<QString, QByteArray> before = testing_support::FolderSnapshot(company);
  // True although no archive was loaded: the activity's settings are applied all the same, and the
  // message tells of the files.
  ASSERT_TRUE(setup::ApplyActivityType(setup::ActivityChoice::LottiProduzione, QString()));
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Errore: Gli archivi predefiniti \"Alimentare\" non sono stati caricati, nessun "
                                       "file dell'Azienda è stato cambiato: non è stato possibile preparare "
                                       "A_CatMerceologica.tab.")});
  const QHash<QString, QByteArray> after = testing_support::FolderSnapshot(company);
  // Goes through the files present before the attempt; one that has since disappeared gives an
  // empty value and fails, unless it was empty already.
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (it.key() != QStringLiteral("ARTICOLI.DAT"))  // the names the activity gives the articles
      EXPECT_TRUE(after.value(it.key()) == it.value()) << it.key().toStdString();
  // The working folder for the copy must not stay behind in the company's folder after the set is
  // given up.
  EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("Ripristino.tmp")));
}

}  // namespace activity_sets_shipped
