#include "shell/program_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <functional>

#include "core/company_identity.h"
#include "core/custom_parameters.h"
#include "core/custom_parameters_state.h"
#include "core/placeholder.h"
#include "core/system_data.h"
#include "core/text_file.h"
#include "core/window_positions.h"
#include "core/working_folders.h"
#include "core/workstation.h"
#include "core/write_faults.h"
#include "program_start_fixture.h"
#include "setup/company_list.h"
#include "setup/setup_services.h"
#include "setup/setup_state.h"
#include "shell/main_commands.h"
#include "shell/main_commands_rules.h"
#include "shell/main_window_state.h"
#include "shell/master_archives.h"
#include "storage/archive_load.h"
#include "storage/archive_types.h"
#include "storage/element_list.h"
#include "support/child_process.h"
#include "support/network_installation.h"

namespace {

using testing_support::RecordingMainWindowView;

class ProgramStartTest : public testing_support::ProgramStartFixture<testing_support::DataFolderTest> {
 protected:
  QString archives() const { return dataFolder() + QStringLiteral("Dati/Archivi/"); }
};

TEST_F(ProgramStartTest, FirstRunCreatesTheCompanyAndLeavesFilesThatReopen) {
  RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_FALSE(core::G().ProgramClosing);
  EXPECT_EQ(core::WorkingFolders().InstallationState, 2);
  for (const char* base : {"CLIENTI", "FORNITOR", "ARTICOLI", "CONTATTI"}) {
    SCOPED_TRACE(base);
    EXPECT_TRUE(QFile::exists(archives() + QLatin1String(base) + QStringLiteral(".A1K")));
    EXPECT_TRUE(QFile::exists(archives() + QLatin1String(base) + QStringLiteral(".A1R")));
  }
  for (storage::PArchivio a : {storage::ClientsArchive(), storage::SuppliersArchive(), storage::ArticlesArchive(),
                               storage::ContactsArchive()}) {
    SCOPED_TRACE(a->NOME_ARCH7.toStdString());
    EXPECT_GT(a->Arita, 1);
    EXPECT_GT(a->NUMARCH, 0);
    EXPECT_EQ(storage::ElementCount(a), 0);
  }
  EXPECT_EQ(storage::ClientsArchive()->TipoArc7, storage::AClienti7);
  EXPECT_EQ(storage::ContactsArchive()->NOME_ARCH7, QStringLiteral("CONTATTI"));
  // The archive sub-folders.
  EXPECT_TRUE(QDir(archives() + QStringLiteral("Dati/d9")).exists());
  EXPECT_TRUE(QDir(archives() + QStringLiteral("File_Archiviati/Fornitori")).exists());
  // The first run skips the periodic archive check and writes the three settings files.
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("RunArchiveIntegrityCheck")));
  EXPECT_TRUE(core::Customisation().FirstRunDone);
  EXPECT_TRUE(QFile::exists(core::SystemDataPath()));
  EXPECT_TRUE(QFile::exists(core::CustomisationPath()));
  EXPECT_TRUE(QFile::exists(core::SharedCustomisationPath()));
  EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("Dati/D_Install.txt")));
  EXPECT_EQ(view.page, core::SalesPageTag);  // "Menu da aprire all'avvio": Vendite
  // The shipped PDF documents are found, so their "Help" commands show.
  EXPECT_TRUE(view.menuItems.value(QStringLiteral("ManualeinPDF1")));
  EXPECT_TRUE(view.menuItems.value(QStringLiteral("Caratteristichedelprogramma1")));

  stopRun(view);
  QStringList marker;
  ASSERT_TRUE(core::ReadTextLines(dataFolder() + QStringLiteral("Dati/D_Install.txt"), marker));
  EXPECT_EQ(marker, QStringList{QStringLiteral("T:12/12/2026")});
  EXPECT_TRUE(view.calls.contains(QStringLiteral("SaveMainWindowBounds")));

  // The next run opens the same company and runs the periodic check.
  newRun();
  RecordingMainWindowView again;
  ASSERT_TRUE(startRun(again));
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_EQ(core::WorkingFolders().InstallationState, 1);
  EXPECT_GT(storage::ClientsArchive()->Arita, 1);
  // The periodic check runs only on the server of a network installation: nothing checked here.
  EXPECT_EQ(core::Customisation().ArchiveCheckOption145, 0);
  stopRun(again);
}

TEST_F(ProgramStartTest, FourthArchiveWithoutRecordFileStartsSilentlyAndEmpty) {
  RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view));
  stopRun(view);
  ASSERT_TRUE(QFile::remove(archives() + QStringLiteral("CONTATTI.A1R")));
  newRun();
  RecordingMainWindowView again;
  ASSERT_TRUE(startRun(again));
  EXPECT_TRUE(port.boxes().isEmpty());
  EXPECT_EQ(storage::ContactsArchive()->PE, nullptr);
  stopRun(again);
}

TEST_F(ProgramStartTest, MissingClientsArchiveAsksForTheFolderThenCloses) {
  RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view));
  stopRun(view);
  ASSERT_TRUE(QFile::remove(archives() + QStringLiteral("CLIENTI.A1R")));
  newRun();
  port.answerNext(2);  // "... non trovato. Vuoi modificare il percorso": No
  RecordingMainWindowView again;
  EXPECT_FALSE(startRun(again));
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes().at(0).text.startsWith(QStringLiteral("Percorso")));
  EXPECT_TRUE(port.boxes().at(0).text.endsWith(QStringLiteral("non trovato. Vuoi modificare il percorso")));
  EXPECT_TRUE(core::G().ProgramClosing);
  EXPECT_EQ(again.closeRequests, 1);
  // Closing saves nothing: the customisation file keeps its earlier contents.
  const QByteArray before = readFile(QStringLiteral("Dati/Sys/wiultima.dat"));
  stopRun(again);
  EXPECT_EQ(readFile(QStringLiteral("Dati/Sys/wiultima.dat")), before);
}

TEST_F(ProgramStartTest, WorkingFolderChosenWhenTheClientsArchiveIsMissing) {
  RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view));
  stopRun(view);
  // The company moves to another folder inside the data folder.
  QDir().rename(archives(), dataFolder() + QStringLiteral("Dati/Ditta2/"));
  QDir().mkpath(archives());
  QFile::copy(dataFolder() + QStringLiteral("Dati/Ditta2/ARTICOLI.A1K"), archives() + QStringLiteral("ARTICOLI.A1K"));
  newRun();
  QString shown;
  core::MasterArchives().WorkingFolderDialog = [&](QString& folder) {
    shown = folder;
    folder = dataFolder() + QStringLiteral("Dati/Ditta2/");
    return true;
  };
  port.answerNext(1);
  RecordingMainWindowView again;
  EXPECT_TRUE(startRun(again));
  EXPECT_EQ(shown, QStringLiteral(".Archivi/"));
  EXPECT_EQ(core::WorkingFolders().ServerFolder, QStringLiteral(".Ditta2/"));
  EXPECT_GT(storage::ClientsArchive()->Arita, 1);
  stopRun(again);
}

TEST_F(ProgramStartTest, StartPageZeroOpensThePageLeftAtTheLastExit) {
  RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view));
  core::SystemData().StartMenu = 0;
  core::SaveSystemData();
  view.page = core::RegistryPageTag;
  stopRun(view);
  newRun();
  RecordingMainWindowView again;
  again.page = core::SalesPageTag;
  ASSERT_TRUE(startRun(again));
  EXPECT_EQ(again.page, core::RegistryPageTag);
  stopRun(again);
}

// In network mode the first activation opens the system data's network pages once when the
// dialog asked for it.
TEST_F(ProgramStartTest, NetworkFirstActivationOpensTheSystemDataOnceWhenAsked) {
  RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view));
  stopRun(view);
  ASSERT_NO_FATAL_FAILURE(testing_support::UseNetworkInstallation(true, 2));
  newRun();
  setup::SetupServices().NetworkPagesAtStart = true;
  RecordingMainWindowView again;
  startRun(again);
  EXPECT_TRUE(core::PlaceholderReached(QStringLiteral("ShowSystemDataDialog")));
  EXPECT_FALSE(setup::SetupServices().NetworkPagesAtStart);
  core::Placeholders().ReachedPlaceholders.clear();
  core::MainWindowActivate(again);
  EXPECT_FALSE(core::PlaceholderReached(QStringLiteral("ShowSystemDataDialog")));
  stopRun(again);
}

TEST_F(ProgramStartTest, ProgramArguments) {
  struct Case {
    QString argument;
    bool positionsTwo, clamp, external;
  };
  const Case cases[] = {
      {QStringLiteral("2"), true, false, false},      {QStringLiteral("0"), false, true, false},
      {QStringLiteral("02"), false, false, false},    {QStringLiteral("eCoM"), false, false, true},
      {QStringLiteral("ECOMX"), false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument.toStdString());
    core::MainWindowGlobals() = core::MainWindowState{};
    core::WindowPositions() = core::WindowPositionsState{};
    core::ReadProgramArguments({programPath(), c.argument});
    EXPECT_EQ(core::WindowPositions().PositionsSetTwoFlag, c.positionsTwo);
    EXPECT_EQ(core::WindowPositions().PlacementClampFlag, c.clamp);
    EXPECT_EQ(core::MainWindowGlobals().ExternalStartFlag, c.external);
  }
}

TEST_F(ProgramStartTest, ExitConfirmation) {
  struct Case {
    bool confirm, byButton, external;
    int answer;  // -1: nothing asked
    bool closes;
  };
  const Case cases[] = {
      {false, false, false, -1, true}, {true, false, false, 1, true}, {true, false, false, 2, false},
      {true, true, false, -1, true},   {true, false, true, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(&c - cases));
    core::SystemData().ConfirmMainWindowClose = c.confirm;
    core::MainWindowGlobals().ExitByButton = c.byButton;
    core::MainWindowGlobals().ExternalStartFlag = c.external;
    port.clear();
    if (c.answer >= 0) port.answerNext(c.answer);
    EXPECT_EQ(core::MainWindowCloseQuery(), c.closes);
    EXPECT_EQ(port.boxes().size(), c.answer >= 0 ? 1 : 0);
  }
}

TEST_F(ProgramStartTest, ExternalStartSkipsTheExitSteps) {
  RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view, {QStringLiteral("ECOM")}));
  stopRun(view);
  EXPECT_FALSE(QFile::exists(dataFolder() + QStringLiteral("Dati/D_Install.txt")));
  EXPECT_FALSE(view.calls.contains(QStringLiteral("SaveMainWindowBounds")));
}

}  // namespace

namespace {

// Counts the times the menus' changes reach the window, for the test's life.
class MenuSyncCount {
 public:
  MenuSyncCount() : saved_(core::MainMenus().Changed) {
    core::MainMenus().Changed = [this] { ++count; };
  }
  ~MenuSyncCount() { core::MainMenus().Changed = saved_; }
  int count = 0;

 private:
  std::function<void()> saved_;
};

}  // namespace

TEST_F(ProgramStartTest, MenuChangesMadeTogetherReachTheWindowOnce) {
  MenuSyncCount syncs;
  {
    const core::MenuChangesBatch outer;
    core::NotifyMenusChanged();
    {
      const core::MenuChangesBatch inner;
      core::NotifyMenusChanged();
    }
    EXPECT_EQ(syncs.count, 0);
  }
  EXPECT_EQ(syncs.count, 1);
  { const core::MenuChangesBatch nothingTold; }
  EXPECT_EQ(syncs.count, 1);
  core::NotifyMenusChanged();
  EXPECT_EQ(syncs.count, 2);
}

TEST_F(ProgramStartTest, StateRefreshLaysTheMenusOutOnceAndOnlyForAChange) {
  RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view));
  MenuSyncCount syncs;
  core::RefreshMenus();  // several rules, one sync
  EXPECT_EQ(syncs.count, 1);
  EXPECT_FALSE(core::RefreshMainState(view, false));
  const int settled = syncs.count;
  // The same settings again change no item: no sync. A menu setting changed: one.
  EXPECT_FALSE(core::RefreshMainState(view, false));
  EXPECT_EQ(syncs.count, settled);
  core::Customisation().MenuShowTables = !core::Customisation().MenuShowTables;
  EXPECT_FALSE(core::RefreshMainState(view, false));
  EXPECT_EQ(syncs.count, settled + 1);
  stopRun(view);
}

namespace program_start_writes {

// A file as a write leaves it: a whole-file write renames a new file over the old one (a new
// inode); any write moves the modification time.
struct FileState {
  ino_t inode = 0;
  QString modified;
  QByteArray bytes;
};

QMap<QString, FileState> FileStates(const QString& folder) {
  QMap<QString, FileState> states;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) continue;
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    states.insert(path.mid(folder.size()),
                  {st.st_ino, QStringLiteral("%1.%2").arg(st.st_mtim.tv_sec).arg(st.st_mtim.tv_nsec), f.readAll()});
  }
  return states;
}

}  // namespace program_start_writes

// A start and a stop on an installation that nothing changed rewrite no file: the settings, the
// window's place and the markers are written only when their contents differ from the disk's.
// The logs alone grow, by the lines appended to them.
TEST_F(ProgramStartTest, StartAndStopOnAnUnchangedInstallationRewriteNoFile) {
  using program_start_writes::FileState;
  using program_start_writes::FileStates;
  for (int run = 0; run < 2; ++run) {  // the first run makes the company, the second settles it
    RecordingMainWindowView view;
    ASSERT_TRUE(startRun(view));
    stopRun(view);
    newRun();
  }
  const QMap<QString, FileState> before = FileStates(dataFolder());
  RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view));
  EXPECT_TRUE(port.boxes().isEmpty());
  stopRun(view);
  const QMap<QString, FileState> after = FileStates(dataFolder());
  EXPECT_EQ(before.keys(), after.keys());
  QStringList appended;
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    const FileState& was = before.value(it.key());
    EXPECT_EQ(it->inode, was.inode);  // never replaced
    if (it->modified == was.modified) continue;
    EXPECT_TRUE(it->bytes.size() > was.bytes.size() && it->bytes.startsWith(was.bytes));  // only appended
    appended << it.key();
  }
  EXPECT_EQ(appended, QStringList({QStringLiteral("Dati/Archivi/Brisoval2_OpzS2026.dat"),
                                   QStringLiteral("Dati/Archivi/PelmarLog.dat")}));
}

// The company's data ("DatiAzienda.dat") or the company list ("Sys/Aziende.Dat") found as a pipe,
// a link to an endless device, a file of 2 GB or a folder: the start is not held, the
// damaged-file box names the file, and neither the company's data window nor the list's page
// writes anything over it (each says so, naming it). A child process runs each start, so that one
// held by a pipe fails the case instead of the suite.
TEST_F(ProgramStartTest, ACompanyFileThatCannotBeReadIsNamedAtStartAndNeverWrittenOver) {
  {
    RecordingMainWindowView view;
    ASSERT_TRUE(startRun(view));
    stopRun(view);
  }
  const struct {
    const char* what;
    QString path;
    QString named;  // how the box names it
  } files[] = {
      {"the company's data", core::CompanyIdentityPath(), QStringLiteral("Il file dei Dati Azienda ")},
      {"the company list", setup::CompanyListPath(), QStringLiteral("Il file delle Aziende ")},
  };
  const struct {
    const char* what;
    std::function<bool(const QString&)> make;
  } shapes[] = {
      {"a pipe", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
      {"a link to an endless device",
       [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
      {"a file of 2 GB",
       [](const QString& path) {
         QFile f(path);
         return f.open(QIODevice::WriteOnly) && f.resize(qint64(2) << 30);  // sparse: no disk taken
       }},
      {"a folder", [](const QString& path) { return QDir().mkpath(path); }},
  };
  for (const auto& file : files) {
    const QByteArray kept = [&] {
      QByteArray bytes;
      core::ReadFileBytes(file.path, bytes);
      return bytes;
    }();
    for (const auto& shape : shapes) {
      SCOPED_TRACE(std::string(file.what) + " as " + shape.what);
      QFile::remove(file.path);
      ASSERT_TRUE(shape.make(file.path));
      const QFileInfo before(file.path);
      newRun();
      port.clear();
      const QString damaged =
          file.named + file.path + QStringLiteral(" è danneggiato o non può essere letto per intero");
      // 0: told at the start, and both writes refused naming it; 1: anything else.
      const int answer = testing_support::InChildProcess([&] {
        ::alarm(30);  // held by the file: the child ends, and the case fails
        RecordingMainWindowView view;
        if (!startRun(view) || port.messageTexts() != QStringList{QStringLiteral("Errore: ") + damaged}) return 1;
        port.clear();
        const bool identitySaved = core::SaveCompanyIdentity();
        setup::CompanyListPage page;
        page.LoadCompanyGrid();
        const bool listSaved = page.SaveCompanyList();
        const bool identityFile = file.path == core::CompanyIdentityPath();
        if (identitySaved == identityFile || listSaved != identityFile) return 1;
        const QString refused = QStringLiteral("Errore: ") + damaged +
                                QStringLiteral(
                                    ": non è stato riscritto, per non perderne il contenuto. Eliminarlo o "
                                    "sostituirlo con una copia valida (ad esempio da un salvataggio), poi "
                                    "ripetere l'operazione.");
        if (port.messageTexts() != QStringList{refused}) return 1;
        stopRun(view);
        return 0;
      });
      EXPECT_EQ(answer, 0) << port.messageTexts().join(u'|').toStdString();
      const QFileInfo after(file.path);
      EXPECT_EQ(after.isSymLink(), before.isSymLink());
      EXPECT_EQ(after.isDir(), before.isDir());
      EXPECT_EQ(after.isFile(), before.isFile());
      EXPECT_EQ(after.size(), before.size());
      if (after.isDir() && !after.isSymLink()) ASSERT_TRUE(QDir(file.path).removeRecursively());
    }
    QFile::remove(file.path);
    if (!kept.isEmpty()) ASSERT_TRUE(core::WriteFileBytes(file.path, kept));
  }
}

// A company file's write killed between naming its temporary file and the rename leaves the file
// as it was and "<file>.<random>.tmp" beside it: the next start takes that away without a word.
TEST_F(ProgramStartTest, TheNextStartTakesAwayWhatAWriteKilledBeforeItsRenameLeft) {
  {
    RecordingMainWindowView view;
    ASSERT_TRUE(startRun(view));
    stopRun(view);
  }
  const QString target = archives() + QStringLiteral("Conti.Dat");
  ASSERT_TRUE(core::WriteFileBytes(target, "vecchio"));
  testing_support::InChildProcess([&target] {
    core::SetRenameCall([](const char*, const char*) -> int { ::_exit(0); });
    core::WriteFileBytes(target, "nuovo");
    return 1;
  });
  const auto leftovers = [this] { return QDir(archives()).entryList({QStringLiteral("Conti.Dat.*.tmp")}); };
  ASSERT_EQ(leftovers().size(), 1);
  newRun();
  port.clear();
  RecordingMainWindowView view;
  ASSERT_TRUE(startRun(view));
  EXPECT_TRUE(port.boxes().isEmpty()) << port.boxes().value(0).text.toStdString();
  EXPECT_EQ(leftovers(), QStringList{});
  QByteArray kept;
  ASSERT_TRUE(core::ReadFileBytes(target, kept));
  EXPECT_EQ(kept, "vecchio");
  stopRun(view);
}
