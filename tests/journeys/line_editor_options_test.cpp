// Journey: the line editor's options on its "Parametri" page as a new installation shows them,
// changed by the user on one invoice (a line typed there saved in capitals), and shown so again
// on the next invoice and after the program is closed and started again.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "documents/document_records.h"
#include "documents/document_state.h"
#include "entry/forms/line_editor_form.h"
#include "entry/line_editor_grid.h"
#include "entry/line_editor_typing.h"
#include "example_sets.h"
#include "journey_fixture.h"
#include "journey_steps.h"

namespace line_editor_options_journey {

class LineEditorOptionsJourney : public journeys::JourneyTest {};

// The boxes of the "Parametri" page as they stand: ticked or not, by name.
struct Ticks {
  bool partOfCode, partOfDescription, newArticle, onlyInStock, amountEdit, discount, price;
  bool replace, upperCase, copyToCode, toArticle, toBarcode, toSupplier;
  bool operator==(const Ticks&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Ticks& t) {
  return os << "code " << t.partOfCode << " description " << t.partOfDescription << " new " << t.newArticle << " stock "
            << t.onlyInStock << " amount " << t.amountEdit << " discount " << t.discount << " price " << t.price
            << " replace " << t.replace << " upper " << t.upperCase << " copy " << t.copyToCode << " article "
            << t.toArticle << " barcode " << t.toBarcode << " supplier " << t.toSupplier;
}

template <class Box>
Box* Named(entry::TFormMfat3& f, const char* name) {
  auto* box = f.findChild<Box*>(QLatin1String(name));
  EXPECT_NE(box, nullptr) << name;
  return box;
}

Ticks ShownTicks(entry::TFormMfat3& f) {
  return {Named<QCheckBox>(f, "CheckBox_RicParz")->isChecked(),
          Named<QCheckBox>(f, "CheckBox_RicDesc")->isChecked(),
          Named<QCheckBox>(f, "CheckBox_InsNvo")->isChecked(),
          Named<QCheckBox>(f, "CheckBox_RicQm0")->isChecked(),
          Named<QCheckBox>(f, "CheckBox_ModImp")->isChecked(),
          Named<QRadioButton>(f, "RadioButton_ModImpSc")->isChecked(),
          Named<QRadioButton>(f, "RadioButton_ModImpPr")->isChecked(),
          Named<QCheckBox>(f, "CheckBox_Sostit")->isChecked(),
          Named<QCheckBox>(f, "CheckBox_Maiusc")->isChecked(),
          Named<QCheckBox>(f, "CheckBox_RipCod")->isChecked(),
          Named<QCheckBox>(f, "CheckBox_RipArt")->isChecked(),
          Named<QCheckBox>(f, "CheckBox_RipBar")->isChecked(),
          Named<QCheckBox>(f, "CheckBox_RipForn")->isChecked()};
}

// "Parametri" brought forward, as a click on its tab does.
void ShowOptionsPage(entry::TFormMfat3& f) {
  for (int i = 0; i < f.PageControl1->count(); ++i)
    if (f.PageControl1->tabText(i) == QStringLiteral("Parametri")) f.PageControl1->setCurrentIndex(i);
}

// A click on a box's mark.
void Click(QAbstractButton* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

TEST_F(LineEditorOptionsJourney, TheOptionsChosenOpenTheNextInvoiceAndTheNextRun) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::OpenExampleSet(view, QStringLiteral("Arch_20")));
  port.clear();

  // A new installation: the searches by part of code and description, the new article and the
  // typed code kept for it on; the in-stock search, the amount edit, the replacement and the
  // capitals off. The user turns the new article off, has an amount typed recalculate the price,
  // a replaced article update the row's figures, the typed texts turn to capitals and a typed
  // code go to the new article's barcode.
  Ticks first{}, second{}, third{};
  ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, 1, [&first](entry::TFormMfat3& f) {
    ShowOptionsPage(f);
    first = ShownTicks(f);
    Click(Named<QCheckBox>(f, "CheckBox_InsNvo"));
    Click(Named<QCheckBox>(f, "CheckBox_ModImp"));
    QAbstractButton* price = Named<QRadioButton>(f, "RadioButton_ModImpPr");
    ASSERT_FALSE(price->isHidden()) << "the choices show with their box";
    Click(price);
    for (const char* box : {"CheckBox_Sostit", "CheckBox_Maiusc", "CheckBox_RipBar"}) Click(Named<QCheckBox>(f, box));
    // A line without an article typed after the invoice's own.
    entry_testing::TypeIntoLineCell(f, entry::kFieldDescription, entry::EditorLines().lastFilledRow() + 1,
                                    QStringLiteral("trasporto a domicilio"));
  }));
  EXPECT_EQ(first, (Ticks{.partOfCode = true, .partOfDescription = true, .newArticle = true, .copyToCode = true}));
  // The invoice saved with the typed line in capitals.
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 1));
  QStringList descriptions;
  for (const documents::ARTC* l = documents::Doc().CurrentDocLines; l; l = l->Pasucc) descriptions << l->REC.DSCR;
  EXPECT_TRUE(descriptions.contains(QStringLiteral("TRASPORTO A DOMICILIO"))) << descriptions.join('|').toStdString();

  const Ticks chosen{.partOfCode = true,
                     .partOfDescription = true,
                     .newArticle = false,
                     .amountEdit = true,
                     .price = true,
                     .replace = true,
                     .upperCase = true,
                     .copyToCode = true,
                     .toBarcode = true};
  ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, 2, [&second](entry::TFormMfat3& f) {
    ShowOptionsPage(f);
    second = ShownTicks(f);
  }));
  EXPECT_EQ(second, chosen);

  // The program closed and started again.
  stopRun(view);
  newRun();
  ASSERT_TRUE(startProgram());
  port.clear();
  ASSERT_NO_FATAL_FAILURE(journeys::EditDocument(view, 1, 1, [&third](entry::TFormMfat3& f) {
    ShowOptionsPage(f);
    third = ShownTicks(f);
  }));
  EXPECT_EQ(third, chosen);
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
}

}  // namespace line_editor_options_journey
