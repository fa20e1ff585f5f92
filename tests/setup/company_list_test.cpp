// The company list: its files, the list page operations, a new company's folder and the chooser.
#include "setup/company_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/company_identity.h"
#include "core/file_lookup.h"
#include "core/folder_checks.h"
#include "core/globals.h"
#include "core/letterhead.h"
#include "core/symbolic_links.h"
#include "core/text_file.h"
#include "core/working_folders.h"
#include "setup/company_list_chooser.h"
#include "setup/setup_services.h"
#include "support/data_folder_test.h"

namespace {

using setup::CompanyEntry;
using setup::CompanyEntryValues;

// The entry dialog answers with the values a test gives it.
struct ScriptedEntryDialog : setup::CompanyEntryDialog {
  // Keeps the values the dialog was opened with, then either cancels, leaving them untouched, or
  // hands back the scripted answer.
  bool run(CompanyEntryValues& values) override {
    shown = values;
    if (!confirm) return false;
    values = answer;
    return true;
  }
  CompanyEntryValues shown, answer;
  // Set to false, the dialog acts as if the user had cancelled it.
  bool confirm = true;
};

// Runs the company list in a data folder of the test's own, with the entry dialog replaced by the
// scripted one and a known letterhead as the running company's heading.
class CompanyListTest : public testing_support::DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    setup::InstallCompanyEntryDialog(&dialog);
    core::Letterhead().UserDataLines[0] = QStringLiteral("Ferramenta Bianchi");
  }
  void TearDown() override {
    // The installed pointer is to a member of this fixture, so it must be withdrawn before the
    // fixture is destroyed.
    setup::InstallCompanyEntryDialog(nullptr);
    DataFolderTest::TearDown();
  }
  // The raw lines of the list file, so that its layout can be checked apart from the code that
  // reads it into entries.
  QStringList listLines() const {
    QStringList lines;
    core::ReadTextLines(setup::CompanyListPath(), lines);
    return lines;
  }
  // A list written by the page: the given rows.
  void writeList(const std::vector<CompanyEntry>& rows) {
    setup::CompanyListPage page;
    page.rows = rows;
    ASSERT_TRUE(page.SaveCompanyList());
  }

  ScriptedEntryDialog dialog;
};

TEST_F(CompanyListTest, AMissingOrEmptyListIsTheOneCompanyOfTheHeading) {
  // The first pass has no file at all, the second a file with just an empty line; both must give
  // the same single company.
  for (bool write : {false, true}) {
    if (write) writeFile("Aziende.Dat", "\r\n");
    const setup::CompanyNameLists lists = setup::ReadCompanyList();
    EXPECT_EQ(lists.allNames, QStringList{"Ferramenta Bianchi"});
    EXPECT_EQ(lists.activeNames, QStringList{"Ferramenta Bianchi"});
    // The reader leaves the folder empty, while the page below shows the default folder of the
    // first place for the same company.
    EXPECT_EQ(lists.folders, QStringList{QString()});
    setup::CompanyListPage page;
    page.LoadCompanyGrid();
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0].Name, QStringLiteral("Ferramenta Bianchi"));
    EXPECT_EQ(page.rows[0].Folder, QStringLiteral(".Archivi"));
  }
}

// A company whose name was never typed (the first start saves the list before) is named by its own
// heading: the running company's letterhead, another company's identity kept in its folder; never
// by the letterhead of an example running meanwhile. With no heading of its own it has no name.
TEST_F(CompanyListTest, AnUnnamedCompanyIsNamedByItsOwnHeadingNeverByAnExampleRunning) {
  const QString ownFolder = core::WithTrailingSlash(core::ResolveDataRelativeFolder(QStringLiteral(".Archivi")));
  // The store is the identity file inside the company's own folder, under the name this station
  // uses for its copy.
  const QString ownStore = ownFolder + core::StationCopyName(core::kCompanyIdentityFile);
  ASSERT_TRUE(QDir().mkpath(ownFolder));
  const QString own = QStringLiteral("Ferramenta Bianchi"), example = QStringLiteral("Colorificio Santini");
  for (const bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "listed" : "no list");
    // As the first start writes it, before the company's name was typed.
    QStringList lines{QStringLiteral("2")};
    for (const QString& name : {QString(), QStringLiteral("Rossi")})
      lines << name << setup::DefaultCompanyFolderName(int(lines.size()) / 24) << QString()
            << QStringList(20, QString()) << QStringLiteral("ScNfilVx9Ukj");
    if (listed)
      ASSERT_TRUE(core::WriteTextLines(setup::CompanyListPath(), lines));
    else
      QFile::remove(setup::CompanyListPath());
    // Without a list there is only the unnamed company, so no other names are expected after it.
    const QStringList others = listed ? QStringList{QStringLiteral("Rossi")} : QStringList{};
    struct Case {
      const char* what;
      QString running, letterhead;
      bool stored;  // the company's identity kept in its folder
      QString name;
    };
    // The three cases separate the sources of the name: the letterhead while the company itself
    // runs, the kept identity while an example runs, and an empty name when neither is available.
    const Case cases[] = {{"on the company", QStringLiteral(".Archivi"), own, false, own},
                          {"on the example", QStringLiteral(".Arch_08"), example, true, own},
                          {"on the example, no heading kept", QStringLiteral(".Arch_08"), example, false, QString()}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      core::WorkingFolders().ServerFolder = core::WorkingFolder(c.running);
      core::Letterhead().UserDataLines[0] = c.letterhead;
      // Removed for each case, so that an identity kept by an earlier one cannot supply the name.
      QFile::remove(ownStore);
      if (c.stored) ASSERT_TRUE(core::WriteFileBytes(ownStore, core::NewCompanyIdentityBytes(own)));
      EXPECT_EQ(setup::ReadCompanyList().allNames, QStringList{c.name} + others);
      setup::NameRunningCompany();
      // The name is checked only when the company itself is running; in the other cases the
      // running company is the example.
      if (c.running == QStringLiteral(".Archivi")) EXPECT_EQ(core::CompanyNaming().CompanyName, own);
      // The list page, loaded and saved meanwhile ("Dati Azienda" confirmed), stores the same.
      if (!listed || c.running == QStringLiteral(".Archivi")) continue;
      setup::CompanyListPage page;
      page.LoadCompanyGrid();
      ASSERT_TRUE(page.SaveCompanyList());
      ASSERT_FALSE(setup::ReadCompanyEntries().empty());
      EXPECT_EQ(setup::ReadCompanyEntries()[0].Name, c.name);
      // The save may have put the name into the list. The next case needs the unnamed record
      // again, or it would find the name there.
      ASSERT_TRUE(core::WriteTextLines(setup::CompanyListPath(), lines));
    }
  }
}

TEST_F(CompanyListTest, CountZeroIsAnEmptyFirstLineAndReadsBackAsZero) {
  writeList({});
  // A count of zero is stored as an empty line, not as "0".
  EXPECT_EQ(listLines(), QStringList{QString()});
  EXPECT_TRUE(setup::ReadCompanyEntries().empty());
}

TEST_F(CompanyListTest, EntriesAreWrittenWithTheirSectionAndReadBack) {
  // Rows given without a folder are written with the default folder of their place, while a custom
  // folder is kept as it is.
  writeList({{"Ferramenta Bianchi", "", ""}, {"Rossi", "", "N"}, {"Verdi", "D:\\Lavoro\\Archivi_Vecchi", ""}});
  const QStringList lines = listLines();
  ASSERT_EQ(lines.size(), 1 + 3 * 24);
  EXPECT_EQ(lines[0], "3");
  EXPECT_EQ(lines.mid(1, 3), (QStringList{"Ferramenta Bianchi", ".Archivi", ""}));
  EXPECT_EQ(lines[24], "ScNfilVx9Ukj");
  EXPECT_EQ(lines.mid(25, 3), (QStringList{"Rossi", ".Archivi_01", "N"}));
  const setup::CompanyNameLists lists = setup::ReadCompanyList();
  EXPECT_EQ(lists.allNames, (QStringList{"Ferramenta Bianchi", "Rossi", "Verdi"}));
  // The "N" takes Rossi out of the active names only. The folders go by the place in the full
  // list, so Verdi's is still at 2.
  EXPECT_EQ(lists.activeNames, (QStringList{"Ferramenta Bianchi", "Verdi"}));
  EXPECT_EQ(lists.folders[2], "D:\\Lavoro\\Archivi_Vecchi");
}

// The companies of the list are known to the writes from the start on, whatever their folders'
// names: a file of the installation linked into another company's folder is not written there.
TEST_F(CompanyListTest, TheWritesKnowTheCompaniesOfTheList) {
  // The folder's name does not follow the default pattern, so only the list can tell that it
  // belongs to a company.
  const QString shop = dataFolder() + QStringLiteral("Negozio2/");
  ASSERT_TRUE(QDir().mkpath(shop));
  writeList({{"Ferramenta Bianchi", "", ""}, {"Negozio", shop, ""}});
  core::SetCompanyFolders({});  // as a new run knows none
  // Called for its effect: loading at start also makes the folders of the listed companies known
  // to the writes.
  setup::LoadAskCompanyAtStart();
  // Writing the file under its own path is allowed; only the way in through the link is refused
  // below.
  ASSERT_TRUE(core::WriteFileBytes(shop + QStringLiteral("Conti.dat"), "negozio"));
  const QString shared = pathOf(QStringLiteral("Condiviso.dat"));
  ASSERT_TRUE(QFile::link(shop + QStringLiteral("Conti.dat"), shared));
  port.clear();
  EXPECT_FALSE(core::WriteFileBytes(shared, "nuovo"));
  EXPECT_EQ(port.messageTexts(),
            QStringList{QStringLiteral("Errore: Il file ") + shared + QStringLiteral(" è un collegamento a ") + shop +
                        QStringLiteral("Conti.dat, nella cartella di un'altra azienda: non è "
                                       "stato scritto")});
  // Read under its real path, to prove that the refused write left the content alone.
  QFile f(shop + QStringLiteral("Conti.dat"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("negozio"));
}

TEST_F(CompanyListTest, ARemovedCompanyKeepsItsPlaceAndTheNextItsFolder) {
  writeList({{"Ferramenta Bianchi", "", ""}, {"Rossi", "", ""}, {"Verdi", "", ""}});
  setup::CompanyListPage page;
  page.LoadCompanyGrid();
  page.selectedRow = 1;
  // Answer 1 confirms the question, as "Si" does.
  port.answerNext(1);
  ASSERT_TRUE(page.DeleteCompany());
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Confermi la cancellazione dell’Azienda \"Rossi\""));
  ASSERT_TRUE(page.SaveCompanyList());
  const QStringList lines = listLines();
  EXPECT_EQ(lines[0], "3");
  EXPECT_EQ(lines.mid(25, 3), (QStringList{"", "", ""}));
  EXPECT_EQ(lines.mid(49, 3), (QStringList{"Verdi", ".Archivi_02", ""}));
  // Removing the last company shortens the file.
  page.selectedRow = 2;
  port.answerNext(1);
  ASSERT_TRUE(page.DeleteCompany());
  // Now places 1 and 2 are both blank. Blank records at the end are dropped, which leaves a count
  // of 1 and 1 + 24 = 25 lines.
  ASSERT_TRUE(page.SaveCompanyList());
  EXPECT_EQ(listLines()[0], "1");
  EXPECT_EQ(listLines().size(), 25);
}

TEST_F(CompanyListTest, ADuplicateNameIsReportedAndTheListSavedAllTheSame) {
  setup::CompanyListPage page;
  // The third name differs from the first only in case and outer spaces, and still counts as the
  // same company.
  page.rows = {{"Rossi Srl", "", ""}, {"Verdi", "", ""}, {" ROSSI SRL ", "", ""}};
  EXPECT_FALSE(page.CheckDuplicateCompanies());
  ASSERT_TRUE(page.SaveCompanyList());
  ASSERT_FALSE(port.messageTexts().isEmpty());
  // The message quotes the later of the two names just as it was typed, spaces included.
  EXPECT_TRUE(port.messageTexts()[0].contains("Azienda duplicata \" ROSSI SRL \""));
  EXPECT_EQ(setup::ReadCompanyEntries().size(), 3u);
}

TEST_F(CompanyListTest, ParamsFileReadsItsFiveLines) {
  // The two lines with 1 are the settings expected on; the two empty ones read as index 0 and a
  // setting that is off; the last is the company's name.
  writeFile("ParamAziende.Dat", "1\r\n\r\n\r\n1\r\nRossi\r\n");
  EXPECT_TRUE(setup::LoadAskCompanyAtStart());
  // A reference to the live state, so the checks after the second load see the new values through
  // it.
  const setup::CompanyListState& c = setup::CompanyList();
  EXPECT_EQ(c.LastCompanyIndex, 0);
  EXPECT_FALSE(c.SameHeaderForAllCompanies);
  EXPECT_TRUE(core::CompanyNaming().SameCustomisationForAllCompanies);
  EXPECT_EQ(c.LastCompanyName, QStringLiteral("Rossi"));
  // Written back the same way; a missing file leaves everything off.
  ASSERT_TRUE(setup::SaveCompanyListParams());
  // Compared byte for byte: zero and off go back as empty lines, not as "0".
  EXPECT_EQ(readFile("ParamAziende.Dat"), QByteArray("1\r\n\r\n\r\n1\r\nRossi\r\n"));
  QFile::remove(pathOf("ParamAziende.Dat"));
  EXPECT_FALSE(setup::LoadAskCompanyAtStart());
  EXPECT_EQ(c.LastCompanyName, QString());
  EXPECT_FALSE(core::CompanyNaming().SameCustomisationForAllCompanies);
}

TEST_F(CompanyListTest, DefaultFoldersAndTheEntryRules) {
  // The first place has no number; later ones carry theirs in at least two digits.
  EXPECT_EQ(setup::DefaultCompanyFolderName(0), ".Archivi");
  EXPECT_EQ(setup::DefaultCompanyFolderName(1), ".Archivi_01");
  EXPECT_EQ(setup::DefaultCompanyFolderName(10), ".Archivi_10");
  // Outer spaces and case do not matter when a default folder is recognised.
  EXPECT_TRUE(setup::IsDefaultCompanyFolder(" .archivi_04"));
  EXPECT_FALSE(setup::IsDefaultCompanyFolder("D:\\Lavoro\\Archivi_Vecchi"));
  EXPECT_EQ(setup::CompanyNameFromFolder("C:\\Dati\\Ditta Rossi\\"), "Ditta Rossi");
  // Name and folder are both blank here, and the folder is the one reported. With the flag off, as
  // in the next check, a blank folder is accepted and the name is reported instead.
  EXPECT_EQ(setup::CompanyEntryError("", true, " "),
            "Selezionare prima la Cartella di Lavoro o utilizzare quella di default creata dal programma");
  EXPECT_EQ(setup::CompanyEntryError(" ", false, ""), "Inserire il Nome dell’Azienda");
  EXPECT_EQ(setup::CompanyEntryError("Rossi", true, "/dati"), QString());
  // A default folder typed in lower case comes back empty from the dialog.
  dialog.answer = {"Rossi", ".archivi_04", true};
  CompanyEntryValues entered;
  ASSERT_TRUE(setup::EditCompanyEntry("", "", true, entered));
  // Empty means the default folder of the company's place, so the number typed is not kept.
  EXPECT_EQ(entered.folder, QString());
}

// Adds what a new company is made from: a template folder with files at its top and in a
// subfolder, and a saved identity with a VAT number that must not reach the new company. Two
// companies are listed already, so the next one takes place 2.
class NewCompanyTest : public CompanyListTest {
 protected:
  void SetUp() override {
    CompanyListTest::SetUp();
    writeFile("Archivi2/CLIENTI.A1R", "clienti");
    writeFile("Archivi2/Tabella.tab", "t");
    writeFile("Archivi2/Xml/Modello.xml", "<x/>");
    core::G().SellerVatNumber = QStringLiteral("01234567890");
    ASSERT_TRUE(core::SaveCompanyIdentity());
    writeList({{"Ferramenta Bianchi", "", ""}, {"Verdi", "", ""}});
  }
};

TEST_F(NewCompanyTest, ANewCompanyGetsItsFolderFromTheTemplateAndItsOwnHeading) {
  setup::CompanyListPage page;
  page.LoadCompanyGrid();
  // No folder is given, so the default one of place 2 is used.
  dialog.answer = {"Rossi", "", true};
  ASSERT_TRUE(page.AddCompany());
  EXPECT_EQ(dialog.shown.name, QString());
  ASSERT_EQ(page.rows.size(), 3u);
  EXPECT_EQ(page.selectedRow, 2);
  // The leading dot of ".Archivi_02" in the list stands for the data folder, so the folder on disk
  // has no dot in its name.
  const QString folder = dataFolder() + "Archivi_02/";
  // The first three come from the template, the subfolder included; the identity file is not in
  // the template and is made for the new company.
  for (const char* name : {"CLIENTI.A1R", "Tabella.tab", "Xml/Modello.xml", "DatiAzienda.dat"})
    EXPECT_TRUE(QFileInfo::exists(folder + name)) << name;
  // The template has neither of these two folders, so adding the company has to create them.
  EXPECT_TRUE(QFileInfo(folder + "DocPdf").isDir());
  EXPECT_TRUE(QFileInfo(folder + "Pdf").isDir());
  // An identity of its own: its name and nothing of the company it was made from, which would
  // otherwise invoice under that company's VAT number; its first opening asks for its data.
  QStringList identity;
  ASSERT_TRUE(core::ReadTextLines(folder + "DatiAzienda.dat", identity));
  EXPECT_EQ(identity[0], QStringLiteral("Rossi"));
  EXPECT_FALSE(identity.contains("01234567890"));
  EXPECT_TRUE(QFileInfo::exists(folder + setup::kCompanySetupMarker));
  // The current company is as it was, in memory and in its store.
  EXPECT_EQ(core::Letterhead().UserDataLines[0], QStringLiteral("Ferramenta Bianchi"));
  EXPECT_EQ(core::G().SellerVatNumber, QStringLiteral("01234567890"));
  // Reading the store again shows that the file was not overwritten either, which the values in
  // memory alone would not prove.
  ASSERT_TRUE(core::LoadCompanyIdentity());
  EXPECT_EQ(core::Letterhead().UserDataLines[0], QStringLiteral("Ferramenta Bianchi"));
  ASSERT_TRUE(page.SaveCompanyList());
  EXPECT_EQ(setup::ReadCompanyList().folders[2], ".Archivi_02");
}

TEST_F(NewCompanyTest, ARemovedCompanysFolderIsNotTakenSilently) {
  // This is the folder that place 2 would get, holding data although no company in the list uses
  // it.
  writeFile("Archivi_02/CLIENTI.A1R", "archivi di una azienda cancellata");
  setup::CompanyListPage page;
  page.LoadCompanyGrid();
  dialog.answer = {"Rossi", "", true};
  port.answerNext(2);  // "No": the next free default folder
  ASSERT_TRUE(page.AddCompany());
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().first().text.contains("contiene già dei dati"));
  EXPECT_EQ(readFile("Archivi_02/CLIENTI.A1R"), QByteArray("archivi di una azienda cancellata"));
  // The refused folder is skipped for the next number, and it is the new folder that receives the
  // template's files.
  EXPECT_EQ(page.rows[2].Folder, ".Archivi_03");
  EXPECT_EQ(readFile("Archivi_03/CLIENTI.A1R"), QByteArray("clienti"));
  // "Si" reuses the folder as it is; "Annulla" adds nothing.
  port.answerNext(1);
  dialog.answer = {"Neri", "", true};
  writeFile("Archivi_04/x.dat", "x");
  ASSERT_TRUE(page.AddCompany());
  EXPECT_EQ(page.rows[3].Folder, ".Archivi_03");
}

TEST_F(CompanyListTest, TheChooserPreselectsTheCompanyOfTheWorkingFolder) {
  writeList({{"Ferramenta Bianchi", "", ""}, {"Rossi", "", ""}, {"Verdi", "", ""}, {"Neri", "", ""}});
  // The chooser has to find the company by this folder, which is the default one of place 3.
  core::WorkingFolders().ServerFolder = core::WorkingFolder(QStringLiteral(".Archivi_03"));
  setup::CompanyChooser c = setup::OpenCompanyChooser();
  // The selection is a place among the active names, not in the full list; here the two agree
  // because no company is switched off.
  EXPECT_EQ(c.lists.activeNames.value(c.selected), QStringLiteral("Neri"));
  ASSERT_TRUE(setup::ConfirmCompanyChoice(c));
  EXPECT_EQ(setup::CompanyList().ChosenCompanyFolder, ".Archivi_03");
  EXPECT_EQ(setup::CompanyList().LastCompanyIndex, 3);
  EXPECT_EQ(setup::CompanyList().LastCompanyName, "Neri");
  // The choice does not reach the file until "Salva parametri".
  EXPECT_FALSE(QFileInfo::exists(setup::CompanyListParamsPath()));
  ASSERT_TRUE(setup::SaveChooserParams(c));
  // Changed in memory first, so that the 3 checked below can come only from the file.
  setup::CompanyList().LastCompanyIndex = 0;
  setup::LoadCompanyListParams();
  EXPECT_EQ(setup::CompanyList().LastCompanyIndex, 3);

  // Switched off, the first active company is preselected.
  writeList({{"Ferramenta Bianchi", "", ""}, {"Rossi", "", ""}, {"Verdi", "", ""}, {"Neri", "", "N"}});
  // Both the remembered place and its file are cleared, so that the earlier choice of Neri plays
  // no part. The working folder is still Neri's, but with "N" it is not among the active names.
  setup::CompanyList().LastCompanyIndex = 0;
  QFile::remove(setup::CompanyListParamsPath());
  c = setup::OpenCompanyChooser();
  EXPECT_EQ(c.selected, 0);
  ASSERT_TRUE(setup::ConfirmCompanyChoice(c));
  EXPECT_EQ(setup::CompanyList().ChosenCompanyFolder, ".Archivi");
}

TEST_F(CompanyListTest, TheChooserGivesACustomFolderUnchanged) {
  writeList({{"Ferramenta Bianchi", "", ""}, {"Rossi", "/srv/dati/rossi/", ""}});
  setup::CompanyChooser c = setup::OpenCompanyChooser();
  c.selected = 1;
  ASSERT_TRUE(setup::ConfirmCompanyChoice(c));
  // A custom folder comes back exactly as listed, its final slash included.
  EXPECT_EQ(setup::CompanyList().ChosenCompanyFolder, "/srv/dati/rossi/");
  c.lists.activeNames.clear();
  // With no active company there is nothing to select, and confirming must be refused.
  c.selected = -1;
  EXPECT_FALSE(setup::ConfirmCompanyChoice(c));
}

}  // namespace
