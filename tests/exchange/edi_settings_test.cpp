/*
 * Checks the Euritmo settings through a load, change, save and load again, so the values compared
 * at the end have been through the file and not just memory. A mapping grid ties the items of a
 * message to numbered questions of the document, and the tests follow such a number from its
 * default, through the grid and the shared customisation, to the answer it selects. Grid rows
 * count from 0, while the item functions and MappedAnswerOf count from 1. The last tests cover the
 * export file names and the text helpers for units, codes and order references. Inputs are set
 * directly in program-wide state such as DocParams(), DocHeader() and FilconadSettings().
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/settings_file.h"
#include "core/text_file.h"
#include "documents/document_parameters.h"
#include "euritmo_fixture.h"

using namespace euritmo_testing;

namespace {

// Reads the first rows without checking the grid's size, so count must not exceed it. Callers pass
// the number of items the message has, as the grids are longer than that.
QStringList Numbers(const exchange::EdiMappingGrid& grid, int count) {
  QStringList out;
  for (int i = 0; i < count; ++i) out << grid[i].number;
  return out;
}

// With nothing saved beforehand, the load falls back on defaults, and the three messages share
// some question numbers: 20 appears in all of them, 26 in two.
TEST_F(EuritmoTest, NewCompanyGetsTheDefaultMappings) {
  const exchange::EdiSettings s =
      exchange::LoadEdiSettings(exchange::EdiSettingsPath(), documents::DocParams().DocParamQuestions);
  EXPECT_EQ(Numbers(s.grids[exchange::kEdiInvoic], 10),
            QStringList({"1", "2", "3", "15", "16", "17", "18", "19", "20", "26"}));
  EXPECT_EQ(Numbers(s.grids[exchange::kEdiDesadv], 4), QStringList({"20", "21", "25", "26"}));
  EXPECT_EQ(Numbers(s.grids[exchange::kEdiOrders], 4), QStringList({"20", "22", "23", "24"}));
  // The grid has 100 rows for 10 invoice items. Row 8 is the ninth item, and row 10, the first
  // past the items, has an empty title.
  EXPECT_EQ(s.grids[exchange::kEdiInvoic].size(), 100);
  EXPECT_EQ(s.grids[exchange::kEdiInvoic][8].title, QStringLiteral("Destinatario$Tp (odf-BGM 57-92)"));
  EXPECT_TRUE(s.grids[exchange::kEdiInvoic][10].title.isEmpty());
  // In the text form a bar follows each number, the last one included, so the position between
  // bars tells the item and an empty number still keeps its place.
  EXPECT_EQ(exchange::DefaultEdiMapping(exchange::kEdiInvoic), QStringLiteral("1|2|3|15|16|17|18|19|20|26|"));
  EXPECT_TRUE(s.sender.texts[exchange::kSenderName].isEmpty());
}

// The company's VAT number fills the sender's field while no settings are saved. Once a value is
// saved it wins: the second load gives 09999999999 although the company still has 01234560017.
TEST_F(EuritmoTest, SenderVatNumberDefaultsFromTheCompany) {
  core::G().SellerVatNumber = QStringLiteral("01234560017");
  exchange::EdiSettings s =
      exchange::LoadEdiSettings(exchange::EdiSettingsPath(), documents::DocParams().DocParamQuestions);
  EXPECT_EQ(s.sender.texts[exchange::kSenderNationalVat], QStringLiteral("01234560017"));
  s.sender.texts[exchange::kSenderNationalVat] = QStringLiteral("09999999999");
  ASSERT_TRUE(exchange::SaveEdiSettings(s));
  EXPECT_EQ(exchange::LoadEdiSettings(exchange::EdiSettingsPath(), documents::DocParams().DocParamQuestions)
                .sender.texts[exchange::kSenderNationalVat],
            QStringLiteral("09999999999"));
}

// Items count from 1, so invoice item 10 is row 9 of the grid and its default is 26, the last
// number of the default mapping. Numbers outside the range, such as 0 or 11, give an empty title
// rather than failing.
TEST_F(EuritmoTest, ItemTitlesAndDefaults) {
  EXPECT_EQ(exchange::GetInvoicItemTitle(4), QStringLiteral("Codice ABI (f-PAT 88)"));
  EXPECT_EQ(exchange::GetInvoicItemDefaultDatum(10), 26);
  EXPECT_EQ(exchange::GetDesadvItemTitle(3), QStringLiteral("P.Cons$Tp$Nome$... (d-NADDP)"));
  EXPECT_EQ(exchange::GetDesadvItemDefaultDatum(2), 21);
  EXPECT_EQ(exchange::GetOrdersItemTitle(4), QStringLiteral("Consegna Data$Ora$Tp (o-DTM 4-12-16)"));
  EXPECT_EQ(exchange::GetOrdersItemDefaultDatum(3), 23);
  EXPECT_TRUE(exchange::GetInvoicItemTitle(11).isEmpty());
  EXPECT_TRUE(exchange::GetOrdersItemTitle(0).isEmpty());
}

// Two kinds of bad number are cleared with different results: one beyond the questions makes the
// refresh return false, text that is not a number is cleared while the refresh returns true. A
// caller that looks at the result alone does not learn of the second.
TEST_F(EuritmoTest, GridNumbersOutsideTheDataAreCleared) {
  documents::DocParams().DocParamQuestions[2] = QStringLiteral("Banca");
  exchange::EdiMappingGrid grid =
      exchange::DefaultMappingGrid(exchange::kEdiInvoic, documents::DocParams().DocParamQuestions);
  // Row 1 has the default number 2, so its label is the text of question 2.
  EXPECT_EQ(grid[1].label, QStringLiteral("Banca"));
  grid[0].number = QStringLiteral("40");
  EXPECT_FALSE(exchange::RefreshMappingGrid(exchange::kEdiInvoic, grid, documents::DocParams().DocParamQuestions));
  EXPECT_TRUE(grid[0].number.isEmpty());
  EXPECT_TRUE(grid[0].label.isEmpty());
  grid[1].number = QStringLiteral("ab");
  EXPECT_TRUE(exchange::RefreshMappingGrid(exchange::kEdiInvoic, grid, documents::DocParams().DocParamQuestions));
  EXPECT_TRUE(grid[1].number.isEmpty());
  // Both cleared rows stay as empty places before the first two bars. Dropping them would move 3
  // to the first item and shift the whole mapping.
  EXPECT_EQ(exchange::MappingTextOfGrid(grid), QStringLiteral("||3|15|16|17|18|19|20|26|"));
}

TEST_F(EuritmoTest, SavingWritesOneLinePerItem) {
  exchange::EdiSettings s = SaveSender();
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(exchange::EdiSettingsPath(), lines));
  EXPECT_EQ(lines[1], QStringLiteral("01234560017"));
  EXPECT_EQ(lines[81], QStringLiteral("ScNfilVx9Ukj"));
  EXPECT_EQ(lines[82], QStringLiteral("v.1"));
  EXPECT_EQ(lines[83], QStringLiteral("10"));
  EXPECT_EQ(lines[84], QStringLiteral("1"));
  EXPECT_EQ(lines.size(), 83 + 3 + 18 * 8) << "10, 4 and 4 items, each with its six lines and marker";
  // Saving also puts the mapping's text in the shared customisation, so code that reads it there
  // sees the change without loading the settings again.
  EXPECT_EQ(core::SharedCustomisation().EdiOrdersMapping, QStringLiteral("20|22|23|24|"));

  // Row 1 is the second order item, whose default is 22. Here 30 lies within the questions, so the
  // refresh keeps it.
  s.grids[exchange::kEdiOrders][1].number = QStringLiteral("30");
  exchange::RefreshMappingGrid(exchange::kEdiOrders, s.grids[exchange::kEdiOrders],
                               documents::DocParams().DocParamQuestions);
  ASSERT_TRUE(exchange::SaveEdiSettings(s));
  const exchange::EdiSettings back =
      exchange::LoadEdiSettings(exchange::EdiSettingsPath(), documents::DocParams().DocParamQuestions);
  EXPECT_EQ(back.sender.texts, s.sender.texts);
  EXPECT_EQ(Numbers(back.grids[exchange::kEdiOrders], 4), QStringList({"20", "30", "23", "24"}));
  EXPECT_EQ(back.grids[exchange::kEdiOrders].size(), 103);
  // Emptied first, so that the text found after the load can only have come from what the save
  // stored.
  core::SharedCustomisation().EdiOrdersMapping.clear();
  ASSERT_TRUE(core::LoadSharedCustomisationParameters());
  EXPECT_EQ(core::SharedCustomisation().EdiOrdersMapping, QStringLiteral("20|30|23|24|"));
  // Item 2 of the orders now has number 30, so its answer is taken from RISPOSTE3[30] and no
  // longer from the default 22.
  documents::DocHeader().RISPOSTE3[30] = QStringLiteral("ORDRSP");
  EXPECT_EQ(exchange::MappedAnswerOf(documents::DocHeader(), exchange::kEdiOrders, 2), QStringLiteral("ORDRSP"));
}

// A folder that does not exist gives false and one message to the user. A path of blanks is
// refused as well.
TEST_F(EuritmoTest, SettingsThatCannotBeWrittenAreReported) {
  exchange::EdiSettings s =
      exchange::LoadEdiSettings(exchange::EdiSettingsPath(), documents::DocParams().DocParamQuestions);
  EXPECT_FALSE(exchange::SaveEdiSettingsFile(dataFolder() + QStringLiteral("missing/Mitt_EDI.dat"), s));
  EXPECT_EQ(port.messageTexts().size(), 1);
  EXPECT_FALSE(exchange::SaveEdiSettingsFile(QStringLiteral(" "), s));
}

// The name is built from the layout number, the document's name and the suffix, and the settings
// change it step by step. The state is kept between the steps, so their order counts.
TEST_F(EuritmoTest, FileNames) {
  exchange::FilconadSettingsState& f = exchange::FilconadSettings();
  f.FilconadLayoutType = 2;
  documents::DocParams().DocEdiFileSuffix = QStringLiteral("Lotto");
  // Without the txt setting the name still ends in a dot.
  EXPECT_EQ(exchange::GetFilconadFileName(QStringLiteral("2014 Fatt 41"), documents::DocParams().DocEdiFileSuffix),
            filconadFolder + QStringLiteral("FILCONAD-2-2014 Fatt 41 Lotto."));
  f.FilconadTxtExtension = true;
  // The slash is dropped from the document's name, as it would otherwise split the path into a
  // folder and a file.
  EXPECT_EQ(exchange::GetFilconadFileName(QStringLiteral("2014 Fatt/41"), documents::DocParams().DocEdiFileSuffix),
            filconadFolder + QStringLiteral("FILCONAD-2-2014 Fatt41 Lotto.txt"));
  // With both settings on, the layout number and the document's name leave the file name, so
  // different documents lead to the same file.
  f.EdiMultipleSupplierCodes = true;
  f.FilconadSingleFile = true;
  EXPECT_EQ(exchange::GetFilconadFileName(QStringLiteral("2014 Fatt 41"), documents::DocParams().DocEdiFileSuffix),
            filconadFolder + QStringLiteral("FILCONAD Lotto.txt"));

  documents::DocParams().DocPresetArticlesPerParty = false;
  EXPECT_EQ(exchange::GetPredefinedArticlesFileName(), dataFolder() + QStringLiteral("ArtcInizFTA.Dat"));
  documents::DocParams().DocPresetArticlesPerParty = true;
  // The party's code becomes part of the name, again without its slash: PV/07 gives PV07.
  documents::DocHeader().RISPOSTE3[6] = QStringLiteral("PV/07");
  EXPECT_EQ(exchange::GetPredefinedArticlesFileName(), dataFolder() + QStringLiteral("ArtcIniz_PV07_1FTA.Dat"));
}

TEST_F(EuritmoTest, SharedHelpers) {
  struct Case {
    QString in;
    QString out;
  };
  // Units are trimmed and matched in either case. One without a code of its own passes through in
  // capitals, as cf does, and an empty one stays empty. Note that ml gives MTR, a length.
  const Case units[] = {{" pz ", "PCE"}, {"KG", "KGM"}, {"ml", "MTR"}, {"M2", "MTK"}, {"LT", "LTR"},
                        {"MM", "MLT"},   {"%", "P1"},   {"HL", "HLT"}, {"cf", "CF"},  {"", ""}};
  for (const Case& c : units) {
    SCOPED_TRACE(c.in.toStdString());
    EXPECT_EQ(exchange::EdiUnitCode(c.in), c.out);
  }
  // A missing unit counts as pieces when there is a quantity; with quantity 0 it stays empty.
  EXPECT_EQ(exchange::EdiUnitCodeOrPieces(QString(), 2), QStringLiteral("PCE"));
  EXPECT_TRUE(exchange::EdiUnitCodeOrPieces(QString(), 0).isEmpty());
  // The part after the dollar is the type, trimmed and put in capitals. The second argument is
  // used when the text has no dollar, as in the last of these checks.
  const exchange::EdiCodeAndType ct = exchange::SplitCodeAndType(QStringLiteral(" 8001 $ va "), QStringLiteral("92"));
  EXPECT_EQ(ct.code, QStringLiteral("8001"));
  EXPECT_EQ(ct.type, QStringLiteral("VA"));
  EXPECT_EQ(exchange::SplitCodeAndType(QStringLiteral("8001"), QStringLiteral("92")).type, QStringLiteral("92"));
  // A number, date and time typed with blanks become the four-part form, with the date turned to
  // year, month, day. A text already in that form comes back unchanged, so normalising twice does
  // no harm.
  EXPECT_EQ(exchange::NormaliseOrderReference(QStringLiteral("4500   01/03/2026 10:30")),
            QStringLiteral("ON$4500$20260301$10:30"));
  EXPECT_EQ(exchange::NormaliseOrderReference(QStringLiteral("VN$12$20260301$")), QStringLiteral("VN$12$20260301$"));
  exchange::EdiExportRun run;
  EXPECT_EQ(exchange::GetExtraAmountLabel(1, run), QStringLiteral("Trasporto"));
  EXPECT_EQ(exchange::GetExtraAmountLabel(4, run), QStringLiteral("Ritenuta d'Acc."));
}

}  // namespace
