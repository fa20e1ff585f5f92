// The small choosers' logic and the named configurations without a display: option lists,
// alignment codes, the text prompt's result, the phrase search, the configuration files.
#include "core/small_choosers.h"

#include <QDir>
#include <QStandardItemModel>

#include "core/file_dialogs.h"
#include "core/grid_utilities.h"
#include "core/named_configurations.h"
#include "core/working_folders.h"
#include "support/data_folder_test.h"

using namespace core;

namespace small_choosers_test {

// Answers the prompts as a user would.
class AnsweringChoosers : public SmallChooserDialogs {
 public:
  QString typed;
  // Accepts at once with the text in typed, whatever title or proposal it is given. The prompts
  // below answer false, so code that reached them would see no choice made.
  bool promptText(const QString&, const QString&, const QString&, bool, QString& result) override {
    result = typed;
    return true;
  }
  bool promptNumber(const QString&, const QString&, int&) override { return false; }
  bool chooseOption(OptionList, int&) override { return false; }
  bool chooseAlignment(int&, bool, bool) override { return false; }
};

// Picks the file named in `answer`.
class AnsweringNamedFiles : public NamedFileDialog {
 public:
  // Left empty, it stands for a chooser closed without a choice.
  QString answer;
  // The last request received. It stays until the next run, so a test must read it before it
  // triggers another choice.
  NamedFileRequest seen;
  QString run(const NamedFileRequest& request) override {
    seen = request;
    return answer;
  }
};

class SmallChoosersTest : public testing_support::DataFolderTest {
 protected:
  // The base class goes first because dataFolder() is used right after it. The two installed
  // pointers refer to members of this fixture.
  void SetUp() override {
    DataFolderTest::SetUp();
    WorkingFolders().DataFolder = dataFolder();
    WorkingFolders().CashBookFolder = core::MakeDataRelativeFolder(dataFolder());
    InstallSmallChooserDialogs(&choosers);
    InstallNamedFileDialog(&namedFiles);
  }
  // The dialogs are uninstalled before the fixture's members are destroyed, or the program would
  // keep pointers to dead objects for the next test.
  void TearDown() override {
    InstallSmallChooserDialogs(nullptr);
    InstallNamedFileDialog(nullptr);
    DataFolderTest::TearDown();
  }
  AnsweringChoosers choosers;
  AnsweringNamedFiles namedFiles;
};

TEST_F(SmallChoosersTest, OptionListsAndTheirPreselection) {
  const OptionListContent dates = OptionListOf(OptionList::DateLayout);
  EXPECT_EQ(dates.items.size(), 9);
  // Choice 12 lies beyond the nine items, whose indexes run from 0 to 8, and still has to give an
  // index within the list.
  EXPECT_EQ(dates.items[OptionItemOfChoice(12, int(dates.items.size()))], QStringLiteral("aaaa gg mm (2021 30 05)"));
  EXPECT_EQ(OptionItemOfChoice(0, int(dates.items.size())), 0);
  EXPECT_TRUE(dates.twoColumns);
  EXPECT_EQ(OptionListOf(OptionList::DataTypeOrNone).items.last(), QStringLiteral("Non usare"));
  EXPECT_EQ(OptionListOf(OptionList::DecimalDigits).items[2], QStringLiteral("2 cifre)"));
}

TEST_F(SmallChoosersTest, AlignmentCodesBothWays) {
  // One code carries several answers: 103 gives both the alignment and the printing of the name.
  // The flag must be the same in both directions, as it also selects which list of alignments the
  // index belongs to.
  const AlignmentChoice plain = AlignmentOfCode(103, false);
  EXPECT_EQ(AlignmentItems(false)[plain.alignment], QStringLiteral("a destra"));
  EXPECT_TRUE(plain.printName);
  EXPECT_EQ(CodeOfAlignment(plain, false), 103);
  // With the flag set the code gives a spacing instead: 21 becomes "si, con due spazi" and
  // "centrato", and packs back to 21.
  const AlignmentChoice spaced = AlignmentOfCode(21, true);
  EXPECT_EQ(SpacingItems()[spaced.spacing], QStringLiteral("si, con due spazi"));
  EXPECT_EQ(AlignmentItems(true)[spaced.alignment], QStringLiteral("centrato"));
  EXPECT_EQ(CodeOfAlignment(spaced, true), 21);
  EXPECT_EQ(AlignmentOfCode(99, true).spacing, 2);  // held within the items
}

TEST_F(SmallChoosersTest, TextPromptGivesTheHiddenMarkerForNothing) {
  EXPECT_EQ(PromptTextResult(QString(), false), QStringLiteral("[...]"));
  // The flag wins over the text: "Note" is dropped and the marker is returned, just as for an
  // empty text.
  EXPECT_EQ(PromptTextResult(QStringLiteral("Note"), true), QStringLiteral("[...]"));
  EXPECT_EQ(PromptTextResult(QStringLiteral("Note"), false), QStringLiteral("Note"));
}

TEST_F(SmallChoosersTest, PhraseSearchAsksFirstThenContinues) {
  QStandardItemModel grid(20, 3);
  grid.setHorizontalHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Valore"), QStringLiteral("Note")});
  // SetGridCell takes the column before the row: the hits are at row 2, columns 0 and 2, and at
  // row 5, column 0.
  SetGridCell(grid, 0, 2, QStringLiteral("Partita IVA"));
  SetGridCell(grid, 2, 2, QStringLiteral("iva esente"));
  SetGridCell(grid, 0, 5, QStringLiteral("Aliquota IVA"));
  choosers.typed = QStringLiteral("iva");
  GridSearchPlace place;
  // The first search takes its phrase from the prompt. "iva" is kept in capitals, and the cells
  // match in either case, as "iva esente" does below.
  ASSERT_TRUE(FindPhraseInGrid(false, grid, place, 1, 0));
  EXPECT_EQ(PhraseSearch().SearchPhrase, QStringLiteral("IVA"));
  EXPECT_EQ(place.row, 2);
  EXPECT_EQ(place.column, 0);
  EXPECT_EQ(GridUtilities().ActiveGridRow, 2);
  ASSERT_TRUE(FindPhraseInGrid(false, grid, place, 1, 0));  // the next column of the row
  EXPECT_EQ(place.column, 2);
  ASSERT_TRUE(FindPhraseInGrid(false, grid, place, 1, 0));  // last column: the next row on
  EXPECT_EQ(place.row, 5);
  EXPECT_FALSE(FindPhraseInGrid(false, grid, place, 1, 0));
  // 20 is the row count, one past the last index 19, so after a failed search the place must not
  // be used to read a cell.
  EXPECT_EQ(place.row, 20);  // no hit up to the last row stays there
  EXPECT_EQ(GridUtilities().ActiveGridRow, -1);
  place = {};
  PhraseSearch().SearchPhrase = QStringLiteral("CAP");
  EXPECT_FALSE(FindPhraseInGrid(false, grid, place, 6, 10));
  // The last argument bounds the search: with 10 it ends at 11, one past that row, where 0 above
  // let it run to the end of the grid.
  EXPECT_EQ(place.row, 11);
  PhraseSearch().SearchPhrase = QStringLiteral("IVA");
  // Row 2 also holds a hit in column 2, which the search by cells found above. Here it is passed
  // over and the next hit is in row 5.
  place = {.column = 0, .row = 2, .wholeRows = true};
  ASSERT_TRUE(FindPhraseInGrid(false, grid, place, 1, 0));  // whole rows: always the next row
  EXPECT_EQ(place.row, 5);
}

TEST_F(SmallChoosersTest, NamedFilesListSearchAndDeleteWithCompanions) {
  for (const char* name : {"Listino A", "Listino B", "Etichette", "Fatture", "Ordini", "Resi", "Zeta"}) {
    writeFile(QString::fromLatin1(name) + QStringLiteral(".~16"), "x");
    writeFile(QString::fromLatin1(name) + QStringLiteral(".~17"), "y");
  }
  // Only files with the main extension are listed, so the fourteen files give seven names. The
  // companions matter when a file is deleted.
  NamedFileRequest r{.extension = QStringLiteral("~16"), .companionExtensions = QStringLiteral("~17")};
  const QStringList all = ListNamedFiles(r, QString(), false);
  EXPECT_EQ(all.size(), 7);
  // The names come sorted, not in the order written: Etichette, Fatture, Listino A, Listino B,
  // Ordini, Resi, Zeta. The deletions below rely on this.
  EXPECT_EQ(all.first(), QStringLiteral("Etichette"));
  EXPECT_TRUE(IsSearchVisible(QString(), int(all.size())));
  EXPECT_EQ(ListNamedFiles(r, QStringLiteral("list"), false), (QStringList{"Listino A", "Listino B"}));
  EXPECT_TRUE(ListNamedFiles(r, QStringLiteral("qq"), false).isEmpty());
  // The search stays visible with no entries left as long as it holds text, so the user can still
  // change a search that found nothing.
  EXPECT_TRUE(IsSearchVisible(QStringLiteral("qq"), 0));
  r.namePrefix = QStringLiteral("L");
  EXPECT_EQ(ListNamedFiles(r, QString(), false).size(), 2);
  r.namePrefix.clear();
  // Deletes Listino A, Fatture and Etichette. The list in all is a copy taken earlier, so its
  // indexes hold while the files go.
  for (int i = 2; i >= 0; --i) DeleteNamedFile(r, all[i]);
  EXPECT_EQ(ListNamedFiles(r, QString(), false), (QStringList{"Listino B", "Ordini", "Resi", "Zeta"}));
  EXPECT_FALSE(QFile::exists(pathOf(QStringLiteral("Etichette.~17"))));
  DeleteNamedFile(r, QStringLiteral("Manca"));  // silent
}

TEST_F(SmallChoosersTest, StoringAsksBeforeOverwritingAndKeepsNameCharacters) {
  writeFile(QStringLiteral("Listino.~16"), "x");
  NamedFileRequest r{.extension = QStringLiteral("~16"), .choice = {.storeMode = true}};
  const QStringList entries = ListNamedFiles(r, QString(), false);
  // The queued answer 2 declines the question, and the empty result tells the caller to write
  // nothing.
  port.answerNext(2);
  EXPECT_EQ(NamedFileForName(r, entries, QStringLiteral("listino"), false), QString());
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Confermi riscrittura\"listino\""));
  // A name that stands apart from an entry only by the characters a file name drops is that
  // entry: its file is not rewritten without the question either.
  port.answerNext(2);
  // The slash is dropped before the comparison, so the question names "Listino", whereas above it
  // quoted the name as typed.
  EXPECT_EQ(NamedFileForName(r, entries, QStringLiteral("Listi/no"), false), QString());
  EXPECT_EQ(port.boxes().size(), 2);
  EXPECT_EQ(port.boxes().last().text, QStringLiteral("Confermi riscrittura\"Listino\""));
  // With the confirmation off the existing file is accepted without a box, so the count of boxes
  // stays at 2.
  NamedConfigurations().ConfirmFileOverwrite = false;
  // The existing file, whatever the case of the name typed.
  EXPECT_EQ(NamedFileForName(r, entries, QStringLiteral("listino"), false), pathOf(QStringLiteral("Listino.~16")));
  EXPECT_EQ(port.boxes().size(), 2);
  // The colon and the slash go and the space stays. The last name is remembered in this cleaned
  // form, not as typed.
  EXPECT_EQ(NamedFileForName(r, entries, QStringLiteral("Prezzi: 2026/A"), false),
            pathOf(QStringLiteral("Prezzi 2026A.~16")));
  EXPECT_EQ(NamedConfigurations().LastName, QStringLiteral("Prezzi 2026A"));
  // A name of spaces alone gives no path, so no file with an empty name can result.
  EXPECT_EQ(NamedFileForName(r, entries, QStringLiteral("  "), false), QString());
  // A request without extension takes the name as typed: no dot is put after it.
  r.extension.clear();
  EXPECT_EQ(NamedFileForName(r, {}, QStringLiteral("nota"), false), pathOf(QStringLiteral("nota")));
}

TEST_F(SmallChoosersTest, AnotherExtensionForgetsTheLastName) {
  NamedConfigurations().LastName = QStringLiteral("Listino");
  NamedConfigurations().LastExtension = QStringLiteral("~16");
  // The chooser's answer is empty here, so what happens to the last name depends on the extension
  // alone: the same one keeps it, another clears it.
  ShowNamedFileForm({.extension = QStringLiteral("~16")});
  EXPECT_EQ(NamedConfigurations().LastName, QStringLiteral("Listino"));
  ShowNamedFileForm({.extension = QStringLiteral("~17")});
  EXPECT_TRUE(NamedConfigurations().LastName.isEmpty());
}

TEST_F(SmallChoosersTest, DefaultValuesGoToOneLineFiles) {
  namedFiles.answer = pathOf(QStringLiteral("Standard.~28"));
  // The blanks around the values and the tab are removed, but the closing bar stays. The file gets
  // a line end, which reading takes off again.
  SaveDefaultSettings(QStringLiteral("  Rossi|\tMario|  "));
  EXPECT_TRUE(namedFiles.seen.choice.storeMode);
  EXPECT_EQ(namedFiles.seen.extension, QStringLiteral("~28"));
  EXPECT_EQ(readFile(QStringLiteral("Standard.~28")), QByteArray("Rossi|Mario|\r\n"));
  QString text;
  LoadDefaultSettings(text);
  EXPECT_FALSE(namedFiles.seen.choice.storeMode);
  EXPECT_EQ(text, QStringLiteral("Rossi|Mario|"));
  // With no file chosen the text is emptied; it does not keep the values loaded before.
  namedFiles.answer.clear();
  LoadDefaultSettings(text);
  EXPECT_TRUE(text.isEmpty());
  // The file choice without the system's dialogs goes through the same chooser.
  namedFiles.answer = pathOf(QStringLiteral("Standard.~28"));
  EXPECT_TRUE(ChooseFileName({.title = QStringLiteral("Leggi"), .extension = QStringLiteral("~28")}));
  EXPECT_EQ(FileDialogs().ChosenFileName, pathOf(QStringLiteral("Standard.~28")));
}

// Without the system's dialogs the chooser gets the whole request: its button says what the
// choice does ("Apri", "Cancella"), not the chooser's own "Seleziona".
TEST_F(SmallChoosersTest, TheFileChoiceHandsTheChooserTheWholeRequest) {
  const FileNameRequest asked{.title = QStringLiteral("Archivio da Cancellare"),
                              .buttonCaption = QStringLiteral("Cancella"),
                              .proposedName = QStringLiteral("CONTATTI"),
                              .folder = dataFolder(),
                              .extension = QStringLiteral("A1K"),
                              .filter = QStringLiteral("Archivi |*.A1K"),
                              .namePrefix = QStringLiteral("AR"),
                              .companionExtensions = QStringLiteral("A1R;DAT"),
                              .save = false,
                              .deleteAllowed = true};
  // Storing and deleting are set to opposite values in each round, so a mix-up of the two on the
  // way to the chooser would show.
  for (const bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    FileNameRequest request = asked;
    request.save = save;
    request.deleteAllowed = !save;
    namedFiles.answer = pathOf(QStringLiteral("CONTATTI.A1K"));
    ASSERT_TRUE(ChooseFileName(request));
    const NamedFileRequest& seen = namedFiles.seen;
    EXPECT_EQ(seen.title, asked.title);
    EXPECT_EQ(seen.buttonCaption, asked.buttonCaption);
    EXPECT_EQ(seen.proposedName, asked.proposedName);
    EXPECT_EQ(seen.folder, asked.folder);
    EXPECT_EQ(seen.extension, asked.extension);
    EXPECT_EQ(seen.filter, asked.filter);
    EXPECT_EQ(seen.namePrefix, asked.namePrefix);
    EXPECT_EQ(seen.companionExtensions, asked.companionExtensions);
    EXPECT_EQ(seen.choice.storeMode, save);
    EXPECT_EQ(seen.choice.deleteAllowed, !save);
    // The request has no such field set, yet the chooser must be allowed to offer the system's
    // dialog in both rounds.
    EXPECT_TRUE(seen.choice.windowsDialogAllowed);
    EXPECT_EQ(FileDialogs().ChosenFileName, pathOf(QStringLiteral("CONTATTI.A1K")));
  }
}

TEST_F(SmallChoosersTest, FormHeightAndFontSize) {
  EXPECT_EQ(NamedFileFormHeight(3, 100, 1000, 0, 100), 270);
  EXPECT_EQ(NamedFileFormHeight(40, 100, 1000, 600, 50), 594);
  // 32 is the upper limit: a step up from it changes nothing, while 10 steps down to 9.
  EXPECT_EQ(NamedFileFontSizeStepped(32, 1), 32);
  EXPECT_EQ(NamedFileFontSizeStepped(10, -1), 9);
}

}  // namespace small_choosers_test
