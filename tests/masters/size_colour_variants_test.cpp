/*
 * Checks how a base article becomes its size and colour variants, in list mode one row at a time
 * and in matrix mode from a grid of marked cells. Row 0 of the rows is the base; composing adds
 * variant rows after it, takes barcodes from the issuer and reports excessive lengths in the
 * faults. VariantsToAppend then picks the rows to store, leaving the base out. The form that holds
 * the matrix is fitted to the screen separately.
 */
#include "masters/size_colour_variants.h"

#include <gtest/gtest.h>

namespace {

using namespace masters;

// Articles with code (1), barcode (2), description (3), size (4), colour (5) and price (6).
const VariantFields kFields{1, 3, 4, 5, 2};

// kFields counts fields from 1 while a row is indexed from 0, so the size, field 4, is at index 3.
std::vector<VariantRow> BaseRows(const QString& description) {
  return {{QStringLiteral("MAG01"), QStringLiteral("2100000000017"), description, QString(), QString(),
           QStringLiteral("19,90")}};
}

// Issues 2100000000024, 2100000000031, ... and counts the barcodes taken.
struct CountingIssuer {
  int issued = 0;
  BarcodeIssuer issuer() {
    // The function keeps a pointer to this object, so the CountingIssuer has to outlive it.
    return [this](QString& barcode) {
      ++issued;
      // The count is raised before it is used, and 1 is added again: the first call gives
      // 2100000000002.
      barcode = QStringLiteral("21000000000%1").arg(issued + 1, 2, 10, QLatin1Char('0'));
      return true;
    };
  }
};

TEST(SizeColourVariants, ColourCodesAndParts) {
  EXPECT_EQ(VariantColourCode(QStringLiteral("ROSSO#12")), QStringLiteral("ROSSO"));
  EXPECT_EQ(VariantColourCode(QStringLiteral("12#ROSSO")), QStringLiteral("12#ROSSO"));
  // With two signs the last one cuts, the inner one stays and the outer spaces go.
  EXPECT_EQ(VariantColourCode(QStringLiteral(" BLU # 7#X")), QStringLiteral("BLU # 7"));
  EXPECT_EQ(VariantColourCode(QStringLiteral("#VERDE")), QStringLiteral("#VERDE"));
  // The start counts from 1: three characters from the second give "2ML". A shorter value, as in
  // the next check, is returned without padding.
  EXPECT_EQ(VariantValuePart(QStringLiteral("42ML"), 2, 3), QStringLiteral("2ML"));
  EXPECT_EQ(VariantValuePart(QStringLiteral("XL"), 1, 4), QStringLiteral("XL"));
  VariantParameters stored;
  // A count of 0 means not set and takes the default of 2, while the 6 that was set stays.
  stored.colourCodeCount = 0;
  stored.sizeDescriptionCount = 6;
  stored.applyDefaults();
  EXPECT_EQ(stored.colourCodeCount, 2);
  EXPECT_EQ(stored.sizeDescriptionCount, 6);
}

TEST(SizeColourVariants, ComposedCodesAndDescriptions) {
  VariantParameters p;
  struct Case {
    VariantMode mode;
    VariantTextKind kind;
    const char* size;
    const char* colour;
    const char* text;
  };
  // List mode pads the size to three characters, "XL " before the dash, and matrix mode does not.
  // An empty size drops its dash too. In the description the size is cut to 4 characters and the
  // colour to 12.
  const Case cases[] = {
      {VariantMode::Matrix, VariantTextKind::Code, "XL", "ROSSO", "MAG01-XL-RO"},
      {VariantMode::List, VariantTextKind::Code, "XL", "ROSSO", "MAG01-XL -RO"},
      {VariantMode::List, VariantTextKind::Code, "", "ROSSO", "MAG01-RO"},
      {VariantMode::List, VariantTextKind::Code, "XL", "ROSSO#12", "MAG01-XL -RO"},
      {VariantMode::Matrix, VariantTextKind::Description, "XXXL5", "ROSSO CARMINIO", "MAG01-XXXL-ROSSO CARMIN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComposeVariantText(c.mode, c.kind, QStringLiteral("MAG01"), QString::fromUtf8(c.size),
                                 QString::fromUtf8(c.colour), p),
              QString::fromUtf8(c.text));
  }
  p.sizeCodeFirst = 2;
  p.sizeCodeCount = 3;
  EXPECT_EQ(MatrixCellCode(QStringLiteral("42ML"), QStringLiteral("NERO"), p), QStringLiteral("2ML-NE"));
}

// A fresh row takes the base row once and one barcode; the code survives a base article without
// a description.
TEST(SizeColourVariants, AFreshRowCopiesTheBaseOnce) {
  for (const QString& description : {QStringLiteral("Maglia cotone"), QString()}) {
    SCOPED_TRACE(description.toStdString());
    std::vector<VariantRow> rows = BaseRows(description);
    CountingIssuer barcodes;
    VariantLengthFaults faults;
    // Index 1 equals the number of rows, which makes this a fresh row: it is appended as a copy of
    // the base and takes a barcode.
    ComposeVariantRow(rows, 1, VariantMode::List, kFields, QStringLiteral("XL"), QStringLiteral("ROSSO#12"),
                      VariantParameters{}, barcodes.issuer(), faults);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], QStringLiteral("MAG01-XL -RO"));
    EXPECT_EQ(rows[1][1], QStringLiteral("2100000000002"));
    EXPECT_EQ(rows[1][2], description + QStringLiteral("-XL -ROSSO"));
    EXPECT_EQ(rows[1][3], QStringLiteral("XL"));
    EXPECT_EQ(rows[1][4], QStringLiteral("ROSSO#12"));
    EXPECT_EQ(rows[1][5], QStringLiteral("19,90"));
    EXPECT_EQ(barcodes.issued, 1);
    // Changing the colour composes the row again without a new copy or barcode.
    rows[1][5] = QStringLiteral("24,50");
    // The row exists now, so code and description are composed again from row 0, while the price
    // typed into it and its barcode stay.
    ComposeVariantRow(rows, 1, VariantMode::List, kFields, QStringLiteral("XL"), QStringLiteral("BLU"),
                      VariantParameters{}, barcodes.issuer(), faults);
    EXPECT_EQ(rows[1][0], QStringLiteral("MAG01-XL -BL"));
    EXPECT_EQ(rows[1][5], QStringLiteral("24,50"));
    EXPECT_EQ(barcodes.issued, 1);
  }
  std::vector<VariantRow> rows = BaseRows(QStringLiteral("Maglia"));
  VariantLengthFaults faults;
  // A size of spaces and an empty colour count as nothing chosen, so no row is added.
  ComposeVariantRow(rows, 1, VariantMode::List, kFields, QStringLiteral(" "), QString(), VariantParameters{}, {},
                    faults);
  EXPECT_EQ(rows.size(), 1u);
}

TEST(SizeColourVariants, MatrixMarksNumbersAndBuildsVariants) {
  VariantParameters p;
  const QStringList sizes = {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("XL")};
  const QStringList colours = {QStringLiteral("ROSSO#12"), QStringLiteral("BLU")};
  // Row 0 holds the sizes and column 0 the colours without their "#" part, so cell [1][3] is ROSSO
  // in XL.
  VariantGrid matrix = MakeVariantMatrix(sizes, colours, p);
  ASSERT_EQ(matrix.size(), 3u);
  EXPECT_EQ(matrix[0], QStringList({QString(), QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("XL")}));
  EXPECT_EQ(matrix[1][0], QStringLiteral("ROSSO"));
  ToggleMatrixCell(matrix, 1, 3, p);
  EXPECT_EQ(matrix[1][3], QStringLiteral("XL-RO"));
  TypeIntoMatrixCell(matrix, 1, 3, QStringLiteral(" no"), p);
  EXPECT_EQ(matrix[1][3], QString());
  TypeIntoMatrixCell(matrix, 1, 3, QStringLiteral("x"), p);
  TypeIntoMatrixCell(matrix, 2, 1, QStringLiteral("si"), p);
  ToggleMatrixCell(matrix, 2, 2, p);
  // The second toggle clears the mark again, which leaves two marked cells: XL in ROSSO and S in
  // BLU.
  ToggleMatrixCell(matrix, 2, 2, p);
  std::vector<VariantRow> rows = BaseRows(QStringLiteral("Maglia"));
  CountingIssuer barcodes;
  VariantLengthFaults faults;
  // The full colour list goes in beside the matrix because the headings are shortened: the
  // variant's colour field gets "ROSSO#12", not "ROSSO".
  BuildMatrixVariants(matrix, colours, rows, kFields, p, barcodes.issuer(), faults);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[1][0], QStringLiteral("MAG01-XL-RO"));
  EXPECT_EQ(rows[1][4], QStringLiteral("ROSSO#12"));
  EXPECT_EQ(rows[2][0], QStringLiteral("MAG01-S-BL"));
  EXPECT_EQ(barcodes.issued, 2);
  EXPECT_FALSE(faults.codeTooLong || faults.descriptionTooLong);
  EXPECT_EQ(VariantsToAppend(rows, VariantMode::Matrix, kFields).size(), 2u);

  MarkAllMatrixCells(matrix, p);
  EXPECT_EQ(matrix[2][2], QStringLiteral("M-BL"));
  std::vector<VariantRow> longRows = {{QString(34, QLatin1Char('C')), QString(), QString(158, QLatin1Char('D'))}};
  BuildMatrixVariants(matrix, colours, longRows, kFields, p, {}, faults);
  EXPECT_TRUE(faults.codeTooLong);
  EXPECT_TRUE(faults.descriptionTooLong);
  // All six cells are marked, so row 6 is the last cell, XL in BLU, and "-XL-BL" adds 6 characters
  // to the 34.
  EXPECT_EQ(longRows[6][0].size(), 34 + 6);  // reported, not cut
}

// With tables by category the matrix form grows to its grid, each side only where the screen
// still holds it from the form's place.
TEST(SizeColourVariants, MatrixFormFitsItsGridWhereTheScreenAllows) {
  const FormArea screen{0, 0, 1280, 1024};
  struct Case {
    FormArea form;
    MatrixGridExtent grid;
    int width, height;
  };
  // The column width falls from 180 to 90 to 60 as columns are added, and one column fewer than
  // the count is multiplied. In the fourth case 900 + 728 passes 1280, so the width stays while
  // the height still changes to 237.
  const Case cases[] = {
      // 9 columns of 60: 61 * 8 + 240; 6 rows of 20: 21 * 6 + 30 + 81.
      {{100, 100, 900, 520}, {9, 6, 20, 30}, 728, 237},
      {{100, 100, 900, 520}, {3, 2, 20, 30}, 422, 153},  // 90 wide with 3 columns
      {{100, 100, 900, 520}, {2, 2, 20, 30}, 421, 153},  // 180 wide with 2
      {{900, 100, 900, 520}, {9, 6, 20, 30}, 900, 237},  // too wide from here: width kept
      {{100, 900, 900, 520}, {9, 6, 20, 30}, 728, 520},  // too high from here: height kept
  };
  for (const Case& c : cases) {
    const FormArea fitted = FitMatrixForm(c.form, c.grid, screen);
    EXPECT_EQ(fitted.width, c.width);
    EXPECT_EQ(fitted.height, c.height);
    EXPECT_EQ(fitted.left, c.form.left);
    EXPECT_EQ(fitted.top, c.form.top);
  }
}

TEST(SizeColourVariants, ListRowsToAppendNeedASizeOrAColour) {
  std::vector<VariantRow> rows = BaseRows(QStringLiteral("Maglia"));
  // A has only a size and C only a colour, and either is enough. B has neither, like the base row,
  // so both are left out.
  rows.push_back({QStringLiteral("A"), QString(), QString(), QStringLiteral("XL"), QString()});
  rows.push_back({QStringLiteral("B"), QString(), QString(), QString(), QString()});
  rows.push_back({QStringLiteral("C"), QString(), QString(), QString(), QStringLiteral("BLU")});
  const auto chosen = VariantsToAppend(rows, VariantMode::List, kFields);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[1][0], QStringLiteral("C"));
}

}  // namespace
