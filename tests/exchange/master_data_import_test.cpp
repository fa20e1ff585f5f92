// The master-data import from text: new articles only once per key (in small and large files),
// the chosen elements updated, the line filter, the METEL prices.
#include "exchange/master_data_import.h"

#include <gtest/gtest.h>

#include "core/lock_slots.h"
#include "core/text_file.h"
#include "exchange/text_layout_preview.h"
#include "storage/archive_load.h"
#include "storage/element_list.h"
#include "storage/field_access.h"
#include "storage/field_updates.h"
#include "support/data_folder_test.h"
#include "support/layout_archive.h"
#include "support/worker_processes.h"

namespace {

// The same field has two numbers in these tests: layout rows count from 0 and the field numbers
// given to storage from 1, so "IVA" is row 3 and field 4. The widths matter too: the preview test
// relies on a code of 10 and a description of 40.
const testing_support::LayoutField kMasterArticleFields[] = {
    {"Codice Articolo", 10, -1}, {"Descrizione", 40, -1},    {"Unità di Misura", 4, -1}, {"IVA", 5, 12},
    {"Prezzo 1", 10, 12},        {"Codice a Barre", 13, -1},
};

class MasterDataImportTest : public testing_support::DataFolderTest {
 protected:
  // Two articles are written to disk and then loaded. Tests that must know what reached the disk
  // call LoadArchive again in the same way, so that their checks do not rest on the list the run
  // left in memory.
  void SetUp() override {
    DataFolderTest::SetUp();
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), kMasterArticleFields,
                                        {{"TASS-8", "Tassello nylon 8 mm", "PZ", "22", "0,12", ""},
                                         {"COLLA-PU", "Colla poliuretanica 750 ml", "PZ", "22", "12,90", ""}},
                                        1);
    ASSERT_TRUE(storage::LoadArchive(archive(), QStringLiteral("ARTICOLI"), false, true));
  }
  static storage::PArchivio archive() { return storage::ArticlesArchive(); }
  // Code and description from "code;description", the import of new elements only.
  exchange::MasterImportParameters parameters(const QString& file, bool import = true) const {
    // The layout is built for the mode and the kind of file, so both are set before it. Rows 0 and
    // 1 then read the first and second field of a line; a test that needs another field sets its
    // row itself.
    exchange::MasterImportParameters p;
    p.import = import;
    p.dataFile = file;
    p.options.delimiterSet = exchange::DelimiterSet::MasterData;
    p.options.delimiterIndex = 3;  // ; punto e virgola
    p.layout = exchange::MasterFieldLayout(archive(), import, p.options.kind);
    p.layout.setCell(0, exchange::LayoutColumn::Position, QStringLiteral("1"));
    p.layout.setCell(1, exchange::LayoutColumn::Position, QStringLiteral("2"));
    return p;
  }
  // The path is the same at every call, so a second call overwrites the lines of the first: a run
  // must be finished before the data of the next one is written.
  QString data(const QStringList& lines) const {
    const QString path = dataFolder() + QStringLiteral("dati.txt");
    EXPECT_TRUE(core::WriteTextLines(path, lines));
    return path;
  }
  // Walks the list in memory from PE through Psucc, so it sees the disk only after a reload. The
  // comparison is exact in case once the padding is trimmed: an article stored as "tass-8" would
  // not be counted under "TASS-8", which is why the tests check the run's own count as well.
  static int countCode(const QString& code) {
    int n = 0;
    for (storage::PuntElem e = archive()->PE; e; e = e->Psucc)
      if (storage::GetElementRawField(archive(), e, 1).trimmed() == code) ++n;
    return n;
  }
  // Gives the first element with the code, or nullptr when there is none. The tests look an
  // element up again after LoadArchive instead of keeping the pointer from before it.
  static storage::PuntElem element(const QString& code) {
    for (storage::PuntElem e = archive()->PE; e; e = e->Psucc)
      if (storage::GetElementRawField(archive(), e, 1).trimmed() == code) return e;
    return nullptr;
  }
};

TEST_F(MasterDataImportTest, ARepeatedNewKeyCreatesOneElementWhateverTheFileSize) {
  // One size is small and the other lies just over the limit for large files, so the rule of one
  // element per key is checked on both sides of kLargeMasterFileLines.
  for (int size : {4, exchange::kLargeMasterFileLines + 2}) {
    SCOPED_TRACE(size);
    // The size is part of the code because the archive keeps what the first pass added: with a
    // fixed code the second pass would find its "new" article already there. The second line
    // repeats an existing article in lower case, which must not count as new.
    QStringList lines{QStringLiteral("NEW%1;Vite nuova").arg(size), QStringLiteral("tass-8;Doppione")};
    while (lines.size() < size - 1) lines << QStringLiteral("COLLA-PU;Doppione");
    // The repeat comes last, in lower case, as far as possible from the line that created the
    // article. For size 4 the lines are NEW4, tass-8, COLLA-PU and new4, and only the first adds
    // an element.
    lines << QStringLiteral("new%1;Vite ripetuta").arg(size);
    const exchange::MasterImportResult r = exchange::RunMasterImport(archive(), parameters(data(lines)));
    EXPECT_EQ(r.added, 1);
    EXPECT_EQ(countCode(QStringLiteral("NEW%1").arg(size)), 1);
    EXPECT_EQ(countCode(QStringLiteral("TASS-8")), 1);
    ASSERT_TRUE(storage::LoadArchive(archive(), QStringLiteral("ARTICOLI"), false, true));
    EXPECT_EQ(countCode(QStringLiteral("NEW%1").arg(size)), 1) << "on disk too";
  }
}

TEST_F(MasterDataImportTest, AllImportsEveryLine) {
  exchange::MasterImportParameters p = parameters(data({QStringLiteral("TASS-8;Copia"), QStringLiteral("X;Nuovo")}));
  // With kAllElements the key is not looked up: TASS-8, already in the archive, is added a second
  // time, and "added" counts both lines.
  p.importKind = exchange::kAllElements;
  EXPECT_EQ(exchange::RunMasterImport(archive(), p).added, 2);
  EXPECT_EQ(countCode(QStringLiteral("TASS-8")), 2);
}

TEST_F(MasterDataImportTest, AnUpdateChangesOnlyTheChosenElementsOnce) {
  // ValidoSel marks the element as chosen. COLLA-PU is left unmarked, so its line in the file must
  // change nothing.
  element(QStringLiteral("TASS-8"))->ValidoSel = true;
  // TASS-8 comes twice: the first line, with an empty description, is the one applied, and
  // "Seconda" must not replace it. Hence one update and an empty description at the end.
  const exchange::MasterImportParameters p = parameters(
      data({QStringLiteral("COLLA-PU;Non scelto"), QStringLiteral("TASS-8;"), QStringLiteral("TASS-8;Seconda")}),
      false);
  const exchange::MasterImportResult r = exchange::RunMasterImport(archive(), p);
  EXPECT_EQ(r.updated, 1);
  ASSERT_TRUE(storage::LoadArchive(archive(), QStringLiteral("ARTICOLI"), false, true));
  EXPECT_EQ(storage::GetElementRawField(archive(), element(QStringLiteral("TASS-8")), 2).trimmed(), QString())
      << "an empty field marked for update is emptied";
  // The unit has no position in this layout, so the update has to leave it alone.
  EXPECT_EQ(storage::GetElementRawField(archive(), element(QStringLiteral("TASS-8")), 3).trimmed(),
            QStringLiteral("PZ"));
  EXPECT_EQ(storage::GetElementRawField(archive(), element(QStringLiteral("COLLA-PU")), 2).trimmed(),
            QStringLiteral("Colla poliuretanica 750 ml"));
}

// A station of a network installation: while a question of the run is on screen (a layout
// position that is no number), the other station changes the article's unit; the price read is
// written over the article as that station left it.
TEST_F(MasterDataImportTest, AnUpdateKeepsWhatAnotherStationWroteWhileAQuestionWasOpen) {
  testing_support::JoinSharedStations(1, 2);
  ASSERT_TRUE(core::CreateInfoMuFile());
  element(QStringLiteral("TASS-8"))->ValidoSel = true;
  exchange::MasterImportParameters p = parameters(data({QStringLiteral("TASS-8;Tassello;0,15")}), false);
  // This position only serves to raise the question during which the other station works. The
  // price is laid out apart, in row 4, read from the third field and marked "S" to be updated.
  p.layout.setCell(1, exchange::LayoutColumn::Position, QStringLiteral("(("));
  p.layout.setCell(4, exchange::LayoutColumn::Position, QStringLiteral("3"));
  p.layout.setCell(4, exchange::LayoutColumn::Read, QStringLiteral("S"));
  // The action and the answer are both set up before the run, since the run does not return until
  // its question has been answered. The other station saves field 3 while that question is still
  // open.
  port.actOnNextQuestion([] {
    EXPECT_TRUE(testing_support::WorkOnAnotherStation(
        [] { storage::SetElementFieldByNumberAndSave(archive(), element(QStringLiteral("TASS-8")), 3, "CF"); }));
  });
  port.answerNext(1);  // "Errore nei dati numerici (campo 2, ...), continuo"
  EXPECT_EQ(exchange::RunMasterImport(archive(), p).updated, 1);
  ASSERT_TRUE(storage::LoadArchive(archive(), QStringLiteral("ARTICOLI"), false, true));
  // The two checks go together: the new price shows that the run wrote the article, and the unit
  // "CF" that it did not write back the record as it was before the question, which would have
  // restored "PZ".
  EXPECT_EQ(storage::GetElementRawField(archive(), element(QStringLiteral("TASS-8")), 5).trimmed(),
            QStringLiteral("0,15"));
  EXPECT_EQ(storage::GetElementRawField(archive(), element(QStringLiteral("TASS-8")), 3).trimmed(),
            QStringLiteral("CF"));
}

// Suppliers read from "name;VAT number;country": a VAT number typed with its country's prefix and
// blanks, longer than its field of 11, is kept as the record's window keeps it (its digits whole),
// by a new supplier and by the update of a chosen one; one that fits stays as it is.
TEST_F(MasterDataImportTest, ASuppliersVatNumberLongerThanItsFieldKeepsItsDigits) {
  const testing_support::LayoutField fields[] = {
      {"Ragione Sociale", 30}, {"Partita IVA", 11}, {"Prefisso fiscale paese (IT)", 2}};
  testing_support::WriteLayoutArchive(QStringLiteral("FORNITOR"), fields, {{"Beta S.p.A.", "IT0987654"}}, 2,
                                      storage::AFornitori7);
  storage::PArchivio suppliers = storage::SuppliersArchive();
  ASSERT_TRUE(storage::LoadArchive(suppliers, QStringLiteral("FORNITOR"), false, true));
  // Both modes share this set-up. The three fields are read in file order, row 0 from position 1
  // and so on; only the update needs "S" in the Read column. Matching is by name, as the VAT
  // number is what changes.
  const auto run = [suppliers](const QString& file, bool import) {
    exchange::MasterImportParameters p;
    p.import = import;
    p.dataFile = file;
    p.searchKey = 1;  // by name
    p.options.delimiterSet = exchange::DelimiterSet::MasterData;
    p.options.delimiterIndex = 3;  // ; punto e virgola
    p.layout = exchange::MasterFieldLayout(suppliers, import, p.options.kind);
    for (int field = 0; field < 3; ++field) {
      p.layout.setCell(field, exchange::LayoutColumn::Position, QString::number(field + 1));
      if (!import) p.layout.setCell(field, exchange::LayoutColumn::Read, QStringLiteral("S"));
    }
    return exchange::RunMasterImport(suppliers, p);
  };
  // Cut at 11 characters, "IT03456780171" would become "IT034567801" and lose its last two digits;
  // without the prefix all 11 fit. The second line has blanks to drop as well, the third another
  // country, and the fourth already fits. The first two leave the country empty, so the prefix is
  // recognised without it.
  EXPECT_EQ(run(data({QStringLiteral("Omega S.r.l.;IT03456780171;"), QStringLiteral("Zeta S.r.l.;IT 034 5678 0999;"),
                      QStringLiteral("Dupont SA;FR12345678901;FR"), QStringLiteral("Alfa S.n.c.;03456780172;")}),
                true)
                .added,
            4);
  // The first element is still Beta S.p.A., the only supplier written to the archive beforehand:
  // the new ones follow it in the order of the file, as the final list shows.
  suppliers->PE->ValidoSel = true;  // "Beta S.p.A." chosen for the update
  EXPECT_EQ(run(data({QStringLiteral("Beta S.p.A.;IT 09876540015;IT")}), false).updated, 1);
  ASSERT_TRUE(storage::LoadArchive(suppliers, QStringLiteral("FORNITOR"), false, true));
  QStringList kept;
  // The number is compared untrimmed, unlike the name: its 11 digits must fill the field exactly,
  // with no blank left at the end.
  for (storage::PuntElem e = suppliers->PE; e; e = e->Psucc)
    kept << storage::GetElementRawField(suppliers, e, 1).trimmed() + QStringLiteral(": ") +
                storage::GetElementRawField(suppliers, e, 2);
  EXPECT_EQ(kept, (QStringList{QStringLiteral("Beta S.p.A.: 09876540015"), QStringLiteral("Omega S.r.l.: 03456780171"),
                               QStringLiteral("Zeta S.r.l.: 03456780999"), QStringLiteral("Dupont SA: 12345678901"),
                               QStringLiteral("Alfa S.n.c.: 03456780172")}));
}

TEST_F(MasterDataImportTest, TheLineFilterLooksAtTheStartInUpperCase) {
  exchange::MasterImportParameters p;
  // Two switches are in play: filterOn turns the whole filter on and startsOn the test of the
  // line's beginning. The text is looked for at the start only, so "x;abc" fails although it
  // contains "abc".
  p.filterOn = p.startsOn = true;
  p.startsWith = QStringLiteral("ABC");
  EXPECT_TRUE(exchange::LinePassesFilter(p, QStringLiteral("abc;vite")));
  EXPECT_FALSE(exchange::LinePassesFilter(p, QStringLiteral("x;abc")));
  // These conditions add to the start test, which stays on. Every text that is not empty must be
  // found, in upper or lower case: "ABC vite" fails for want of "inox", while the empty entry
  // excludes nothing.
  p.contains = {QStringLiteral("VITE"), QString(), QStringLiteral("inox")};
  EXPECT_TRUE(exchange::LinePassesFilter(p, QStringLiteral("ABC vite INOX")));
  EXPECT_FALSE(exchange::LinePassesFilter(p, QStringLiteral("ABC vite")));
  // With the filter off the other settings no longer count: "x" passes although the start test is
  // still on and does not match.
  p.filterOn = false;
  EXPECT_TRUE(exchange::LinePassesFilter(p, QStringLiteral("x")));
}

TEST_F(MasterDataImportTest, MetelPricesAreMultipliedAndDivided) {
  exchange::MasterImportParameters p;
  // The parameters have no layout rows here, and the METEL settings are still applied: the file's
  // kind and the multiplier and divisor used below. No rows are created, as the last check shows.
  ApplyMetelLayout(p, archive());
  QString line(130, u' ');
  // The divisor is read from the line itself, at column 119 for 6 characters, and leading blanks
  // are accepted. The price is 12345 x 0.01 = 123.45, then 123.45 / 10 = 12.345.
  line.replace(119, 6, QStringLiteral("    10"));
  bool error = false;
  EXPECT_NEAR(exchange::MasterPriceValue(p, QStringLiteral("12345"), line, error), 12.345, 1e-9);
  // A divisor of 0 is not applied, so there is no division by zero: the price stays at 123.45 and
  // no error is raised.
  line.replace(119, 6, QStringLiteral("     0"));
  EXPECT_NEAR(exchange::MasterPriceValue(p, QStringLiteral("12345"), line, error), 123.45, 1e-9) << "a divisor below 1";
  EXPECT_FALSE(error);
  EXPECT_EQ(p.options.kind, exchange::kFixedWidthLayout);
  EXPECT_EQ(p.layout.rows.size(), 0) << "no grid: nothing laid out";
}

// A price that is no number asks at once, naming its field and its text; "No" stops the run and
// the element of that line is not saved.
TEST_F(MasterDataImportTest, APriceThatIsNoNumberAsksAtOnceNamingItsField) {
  exchange::MasterImportParameters p = parameters(
      data({QStringLiteral("NEW1;Vite nuova;PZ;22;su richiesta"), QStringLiteral("NEW2;Vite altra;PZ;22;3,50")}));
  // Row 4 is the fifth field of the archive, the "campo 5" of the message. A multiplier is set
  // too, so the text that is no number meets the price calculation.
  p.layout.setCell(4, exchange::LayoutColumn::Position, QStringLiteral("5"));
  p.multiplyPrices = true;
  p.multiplier = QStringLiteral("2");
  port.answerNext(2);  // No
  const exchange::MasterImportResult r = exchange::RunMasterImport(archive(), p);
  ASSERT_FALSE(port.boxes().isEmpty());
  EXPECT_TRUE(port.boxes().first().text.contains(
      QStringLiteral("Errore nei dati numerici (campo 5, D=\"su richiesta\"), continuo")))
      << port.boxes().first().text.toStdString();
  // "No" ends the whole run and not just the line: NEW1 is dropped half read, and NEW2, whose
  // price 3,50 is good, is never reached.
  EXPECT_EQ(r.added, 0);
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(countCode(QStringLiteral("NEW1")), 0);
  EXPECT_EQ(countCode(QStringLiteral("NEW2")), 0);
}

// The multiplier and the divisor's place are told when they are no numbers, before the run.
TEST_F(MasterDataImportTest, ABadMultiplierOrDivisorPlaceIsTold) {
  // Multiplier, divisor position and divisor length; the text told is the bad one.
  const QStringList cases[] = {{QStringLiteral("un centesimo"), QStringLiteral("120"), QStringLiteral("6")},
                               {QStringLiteral("0,01"), QStringLiteral("dopo"), QStringLiteral("6")},
                               {QStringLiteral("0,01"), QStringLiteral("120"), QStringLiteral("sei")}};
  // Runs in step with the cases: entry i is the one bad value of case i, and the other two values
  // are good, so the message can only be about that one.
  const QString told[] = {QStringLiteral("un centesimo"), QStringLiteral("dopo"), QStringLiteral("sei")};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(told[i].toStdString());
    exchange::MasterImportParameters p = parameters(data({QStringLiteral("NEW9;Vite")}));
    // Both switches are on so that the multiplier and the divisor's place and length are all in
    // use in each case.
    p.multiplyPrices = p.divisorOn = true;
    p.multiplier = cases[i].at(0);
    p.divisorPosition = cases[i].at(1);
    p.divisorLength = cases[i].at(2);
    // The messages of the pass before are cleared, because the check looks at the first one.
    port.clear();
    exchange::RunMasterImport(archive(), p);
    ASSERT_FALSE(port.messageTexts().isEmpty());
    EXPECT_TRUE(port.messageTexts().first().contains(QStringLiteral("Valore numerico errato (") + told[i] + u')'))
        << port.messageTexts().first().toStdString();
  }
}

TEST_F(MasterDataImportTest, AMetelFileImportsItsArticles) {
  exchange::MasterImportParameters p = parameters(QString());
  // Replaces the semicolon settings that parameters() made. Here the layout has rows, so the METEL
  // positions are filled in, unlike in the price test above.
  ApplyMetelLayout(p, archive());
  QString line = QString(140, u' ');
  line.replace(0, 16, QStringLiteral("MET-1").leftJustified(16));
  line.replace(32, 43, QStringLiteral("Interruttore").leftJustified(43));
  line.replace(108, 11, QStringLiteral("00000012345"));
  line.replace(119, 6, QStringLiteral("000010"));
  line.replace(128, 3, QStringLiteral("PZ "));
  // The file is written last and named in the parameters afterwards. Its first line is a heading
  // that the METEL layout skips, so a single article is added.
  p.dataFile = data({QStringLiteral("testata METEL"), line});
  EXPECT_EQ(exchange::RunMasterImport(archive(), p).added, 1);
  storage::PuntElem e = element(QStringLiteral("MET-1"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(storage::GetElementRawField(archive(), e, 2).trimmed(), QStringLiteral("Interruttore"));
  // The line holds no VAT rate: 22 comes from the layout as a fixed value.
  EXPECT_EQ(storage::GetElementRawField(archive(), e, 4).trimmed(), QStringLiteral("22"));
  // 12345 x 0.01 / 10 = 12.345, stored as text with two decimals and a comma.
  EXPECT_EQ(storage::GetElementRawField(archive(), e, 5).trimmed(), QStringLiteral("12,35"));
}

TEST_F(MasterDataImportTest, AMissingFileIsTold) {
  EXPECT_EQ(exchange::RunMasterImport(archive(), parameters(dataFolder() + QStringLiteral("no.txt"))).added, 0);
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Nell'apertura del file ")));
}

}  // namespace

namespace {

TEST_F(MasterDataImportTest, ThePreviewTableShowsTheRecordsAndTheFieldsTooLong) {
  // No file is named: the preview works on the lines passed to it.
  exchange::MasterImportParameters p = parameters(QString());
  p.skipFirst = true;
  p.options.skipLines = 1;
  // Row 3 is initialised: each record gets the fixed value 22 whatever the line holds, so the
  // field has no position.
  p.layout.setCell(3, exchange::LayoutColumn::Initial, QStringLiteral("S"));
  p.layout.setCell(3, exchange::LayoutColumn::Value, QStringLiteral("22"));
  const QStringList lines{QStringLiteral("codice;descrizione"), QStringLiteral("VITE-M6;Vite M6"),
                          QStringLiteral("CODICE-TROPPO-LUNGO;Rondella"), QString(), QStringLiteral("TASS-8;Tassello")};
  const exchange::MasterPreviewTable t = exchange::PreviewMasterImport(
      archive(), p, lines,
      {QStringLiteral("Codice Articolo"), QStringLiteral("Descrizione"), QStringLiteral("Unità di Misura"),
       QStringLiteral("IVA"), QStringLiteral("Prezzo 1"), QStringLiteral("Codice a Barre")},
      true);
  ASSERT_EQ(t.rows.size(), 3) << "the blank line is no record";
  // Seven cells: the record's number and then the six fields, with nothing in those that are not
  // laid out. The code is shown whole, 19 characters, although its field keeps 10.
  EXPECT_EQ(t.rows[1],
            QStringList({QStringLiteral("2"), QStringLiteral("CODICE-TROPPO-LUNGO"), QStringLiteral("Rondella"),
                         QString(), QStringLiteral("22"), QString(), QString()}));
  EXPECT_EQ(t.titles.value(0), QStringLiteral("N."));
  // The mark "#" and the two lengths tell that the longest code read, 19 characters, exceeds the
  // width of 10. The description next to it has no mark: its longest text, 8 characters, fits in
  // 40.
  EXPECT_EQ(t.titles.value(1), QStringLiteral("#Codice Articolo [10/19]"));
  EXPECT_EQ(t.titles.value(2), QStringLiteral("Descrizione [40/8]"));
  EXPECT_EQ(t.titles.value(4), QStringLiteral("IVA")) << "an initialised field is not measured";
  EXPECT_EQ(t.tooLong, QStringLiteral("Codice ArticoloL=10/19;   "));
  // The range counts lines and not records: four lines follow the heading, one of them blank,
  // against three rows in the table.
  EXPECT_EQ(t.rangeTo, 4);
  ASSERT_FALSE(port.messageTexts().isEmpty());
  EXPECT_TRUE(port.messageTexts().last().contains(QStringLiteral("Campi con lunghezze importati maggiori: ")));
  EXPECT_EQ(storage::ElementCount(archive()), 2) << "nothing is written";
}

TEST_F(MasterDataImportTest, ThePreviewOfALongFileStopsAtTheFirstThousand) {
  QStringList lines;
  for (int i = 0; i < 3500; ++i) lines << QStringLiteral("ART%1;Articolo %1").arg(i);
  for (const bool limited : {true, false}) {
    const exchange::MasterPreviewTable t =
        exchange::PreviewMasterImport(archive(), parameters(QString()), lines, {}, limited);
    // The limit shortens the table only when the last argument asks for it; otherwise all 3500
    // lines become rows.
    EXPECT_EQ(t.rows.size(), limited ? 1000 : 3500);
    EXPECT_EQ(t.rangeTo, limited ? 1002 : 3500);
  }
}

TEST_F(MasterDataImportTest, TheRunShowsEachRecordAndTheElapsedTime) {
  exchange::MasterImportParameters p =
      parameters(data({QStringLiteral("NUOVO-1;Primo"), QStringLiteral("NUOVO-2;Secondo")}));
  QStringList seen;
  exchange::MasterImportWatch watch;
  // The callback keeps a reference to "seen", which therefore has to outlive both runs.
  watch.recordRead = [&seen](const QString& record, int count) { seen << QString::number(count) + u' ' + record; };
  exchange::RunMasterImport(archive(), p, watch);
  EXPECT_TRUE(seen.isEmpty()) << "shown only with \"Monitorare il risultato\" or \"Chiedere conferma\"";
  p.monitor = true;
  // The first run has already created both articles. With kAllElements their existing keys do not
  // hold the lines back, so the second run imports them again.
  p.importKind = exchange::kAllElements;
  exchange::RunMasterImport(archive(), p, watch);
  EXPECT_EQ(seen, QStringList({QStringLiteral("1 NUOVO-1;Primo"), QStringLiteral("2 NUOVO-2;Secondo")}));
  // The argument is in milliseconds: 3723 seconds are 1 hour (3600), 2 minutes (120) and 3
  // seconds.
  EXPECT_EQ(exchange::MasterImportProgressText(3723000), QStringLiteral("Importo i dati 01:02:03"));
}

TEST_F(MasterDataImportTest, PositionsAreDerivedFromTheNamesOfTheFirstLine) {
  exchange::FieldLayout layout = exchange::MasterFieldLayout(archive(), true, exchange::kDelimitedLayout);
  // An old position on "Codice a Barre", a field that no sample ends up naming: it must be gone
  // afterwards, so that positions of an earlier layout do not mix with the derived ones.
  layout.setCell(5, exchange::LayoutColumn::Position, QStringLiteral("9"));
  // The index of a sample plus 1 is the position it gives. A blank name gives none but still takes
  // its place: "PREZZO", after it, is position 3. Case does not matter, and a part of the field's
  // name is enough.
  QList<exchange::PositionSample> samples(4);
  samples[0].fieldName = QStringLiteral("descrizione");
  samples[1].fieldName = QStringLiteral(" ");
  samples[2].fieldName = QStringLiteral("PREZZO");
  samples[3].fieldName = QStringLiteral("Codice");
  exchange::DeriveFieldPositions(layout, samples);
  QStringList positions;
  for (int row = 0; row < layout.rows.size(); ++row) positions << layout.cell(row, exchange::LayoutColumn::Position);
  EXPECT_EQ(positions, QStringList({QStringLiteral("4"), QStringLiteral("1"), QString(), QString(), QStringLiteral("3"),
                                    QString()}))
      << "\"Codice\" takes the first field whose name holds it; the old position is cleared";
}

TEST_F(MasterDataImportTest, TheFpiKeepsThePreviewAndTheNamesOnTheFirstLine) {
  exchange::MasterImportParameters p = parameters(QString());
  p.preview = false;
  p.namesOnFirstLine = true;
  exchange::MasterImportParameters back = parameters(QString());
  // The round trip goes through the lines in memory, with no file. "back" is built separately and
  // its two flags are not set by hand before the lines are read.
  exchange::ReadMasterImportParameterLines(back, archive(), exchange::MasterImportParameterLines(p, true, false));
  EXPECT_FALSE(back.preview);
  EXPECT_TRUE(back.namesOnFirstLine);
}

}  // namespace
