// Journey: the invoices' recipient asked by its code ("Ricercare il Cliente/Fornitore attraverso il
// campo "Codice""), "Si" to repeat the client's previous document, and a code that matches nobody:
// the client is picked in the search window with the keyboard, and the new invoice opens with the
// lines of that client's previous invoice, as it does when the code is found.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/document_parameters_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "entry/forms/recipient_by_code_form.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/search_form.h"
#include "storage/archive_types.h"
#include "support/search_box_keys.h"

namespace previous_document_by_code {

using testing_support::PressWhereTheFocusIs;
using testing_support::TypeWhereTheFocusIs;

class PreviousDocumentByCode : public journeys::JourneyTest {};

TEST_F(PreviousDocumentByCode, TheRepeatAskedHoldsForTheClientPickedInTheSearch) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterMorettiClient();
  journeys::EnterRecord(storage::ClientsArchive(), {{1, QStringLiteral("Verdi Marco")},
                                                    {4, QStringLiteral("Brescia")},
                                                    {8, QStringLiteral("0013")},
                                                    {9, QStringLiteral("02345670166")}});
  journeys::EnterDrillArticle();
  ASSERT_NO_FATAL_FAILURE(
      journeys::TypeDocument(view, 1, QStringLiteral("0012"), {{QStringLiteral("TRP-18"), QStringLiteral("3")}}));
  ASSERT_NO_FATAL_FAILURE(journeys::InKindParameters(port, 1, [](entry::TFormSysFat& f) {
    f.ShowPage(30);
    auto* byCode = f.findChild<QCheckBox*>(QStringLiteral("CheckBox8"));
    ASSERT_NE(byCode, nullptr);
    EXPECT_TRUE(byCode->isVisible());
    QTest::mouseClick(byCode, Qt::LeftButton);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
  }));
  port.clear();

  QString asked, picked;
  QStringList lines;
  const std::size_t done = journeys::NewDocumentFromMenu(
      view, 1,
      {journeys::On<entry::TFormNumFat>([](entry::TFormNumFat&) { PressWhereTheFocusIs(Qt::Key_Return); }),
       journeys::On<entry::TFormScCodInt>([&](entry::TFormScCodInt& f) {
         asked = f.windowTitle();
         TypeWhereTheFocusIs(QStringLiteral("999"));  // no client has it
         QApplication::processEvents();               // the window laid out as the user sees it
         // On its round button, where a click chooses it (the row beyond its text does not).
         QTest::mouseClick(f.RadioSi, Qt::LeftButton, {}, QPoint(8, f.RadioSi->height() / 2));
         EXPECT_TRUE(f.RadioSi->isChecked());
         PressWhereTheFocusIs(Qt::Key_Return);  // "OK"
       }),
       journeys::On<masters::TFormRicer>([](masters::TFormRicer&) {
         TypeWhereTheFocusIs(QStringLiteral("Moretti"));
         PressWhereTheFocusIs(Qt::Key_Return);
         PressWhereTheFocusIs(Qt::Key_Return);
       }),
       journeys::On<entry::TFormMfat1>([&](entry::TFormMfat1& header) {
         picked = header.Edit3->text();
         QTest::mouseClick(header.Button_Dettaglio, Qt::LeftButton);
       }),
       journeys::On<entry::TFormMfat3>([&](entry::TFormMfat3& f) {
         for (const documents::ARTC* l = documents::Doc().CurrentDocLines; l != nullptr; l = l->Pasucc)
           lines << l->REC.CODART + u'x' + QString::number(l->REC.QTA1);
         QTest::mouseClick(f.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva")), Qt::LeftButton);
       })});
  EXPECT_EQ(done, 5u) << journeys::TakeBoxTexts(port).join(u'\n').toStdString();
  EXPECT_EQ(asked, QStringLiteral("Scelta del Cliente destinatario del documento"));
  EXPECT_EQ(picked, journeys::kMorettiName);
  EXPECT_EQ(lines, QStringList{QStringLiteral("TRP-18x3")}) << "the previous invoice's lines";
  ASSERT_NO_FATAL_FAILURE(journeys::OpenDocument(1, 2));
  EXPECT_EQ(documents::CountDocumentLines(), 1);
  ASSERT_NE(documents::Doc().CurrentDocLines, nullptr);
  EXPECT_EQ(documents::Doc().CurrentDocLines->REC.CODART, QStringLiteral("TRP-18"));
}

}  // namespace previous_document_by_code
