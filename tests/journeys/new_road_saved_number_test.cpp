// "Nuovo" of a document kind with "cambia N." ticked and the number of a document already saved
// typed: the number window says "Modifica", and the editor goes on with that very document, its
// party and its lines, as "Modifica" does; no new document is started (no party asked) and none
// is written over the saved one. Every kind whose "Nuovo" opens the number window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "documents/current_document.h"
#include "documents/document_lines.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/search_form.h"
#include "summaries/document_summary.h"

namespace new_road_saved_number_journey {

using testing_support::On;

// The numbers of the kind's documents of 2026, as its summary lists them.
QList<int> Listed(int kind) {
  QList<int> numbers;
  for (const summaries::SummaryDocumentRef& d :
       journeys::KindSummary(kind, summaries::SummaryMode::Summary).list.documentsInRowOrder())
    numbers << d.number;
  return numbers;
}

// The saved document's party and its lines' quantities, read back.
QString PartyAndQuantities() {
  QString text = QString::number(documents::DocHeader().NOMECLIFATT);
  for (const documents::ARTC* line = documents::Doc().CurrentDocLines; line != nullptr; line = line->Pasucc)
    text += QLatin1Char(' ') + line->REC.CODART + QLatin1Char(' ') + QString::number(line->REC.QTA1);
  return text;
}

struct KindCase {
  int kind;
  const char* party;  // the code the search window shows
};

class NewRoadSavedNumber : public journeys::JourneyTest, public testing::WithParamInterface<KindCase> {};

TEST_P(NewRoadSavedNumber, OpensTheSavedDocumentNotANewOneOverIt) {
  const KindCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterMorettiClient();
  journeys::EnterLombardaSupplier();
  journeys::EnterDrillArticle();
  for (const char* quantity : {"3", "5"})
    ASSERT_NO_FATAL_FAILURE(journeys::TypeDocument(view, c.kind, QString::fromLatin1(c.party),
                                                   {{QStringLiteral("TRP-18"), QString::fromLatin1(quantity)}}));
  ASSERT_EQ(journeys::TakeBoxTexts(port), QStringList{}) << "typing the documents";
  ASSERT_EQ(Listed(c.kind), QList<int>({1, 2}));
  journeys::OpenDocument(c.kind, 1);
  const QString saved = PartyAndQuantities();

  QString caption, opened;
  bool searchOpened = false;
  const std::size_t done = journeys::NewDocumentFromMenu(
      view, c.kind,
      {On<entry::TFormNumFat>([&](entry::TFormNumFat& f) {
         f.activateWindow();  // the window in front, as it opens for the user
         ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
         QTest::mouseClick(f.CheckBox_Mod, Qt::LeftButton, {}, QPoint(6, f.CheckBox_Mod->height() / 2));
         ASSERT_TRUE(f.SpinEdit1->isEnabled()) << "\"cambia N.\" leaves the number locked";
         auto* box = f.SpinEdit1->findChild<QLineEdit*>();
         ASSERT_NE(box, nullptr);
         QTest::mouseClick(box, Qt::LeftButton);
         QWidget* focused = QApplication::focusWidget();
         ASSERT_TRUE(focused == box || focused == f.SpinEdit1)
             << "the click left the focus on " << (focused ? focused->metaObject()->className() : "nothing");
         QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(focused, QStringLiteral("1"));
         ASSERT_EQ(f.SpinEdit1->value(), 1);
         caption = f.BitBtn1->text();
         QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
       }),
       [&](QWidget* w) {
         if (auto* search = dynamic_cast<masters::TFormRicer*>(w)) {
           searchOpened = true;  // a new document's party asked for: none chosen
           search->reject();
           return true;
         }
         if (auto* header = dynamic_cast<entry::TFormMfat1*>(w)) {
           header->Button_Dettaglio->click();
           return false;
         }
         auto* lines = dynamic_cast<entry::TFormMfat3*>(w);
         if (!lines) {
           ADD_FAILURE() << "a " << w->metaObject()->className() << " opened";
           w->close();
           return true;
         }
         opened = QString::number(documents::Doc().CurrentDocNumber) + QLatin1Char(':') + PartyAndQuantities();
         QTest::mouseClick(lines->findChild<QPushButton*>(QStringLiteral("BitBtn_Annulla")), Qt::LeftButton);
         return true;
       }});
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(caption, QStringLiteral("Modifica"));
  EXPECT_FALSE(searchOpened) << "a new document was started under a saved one's number";
  EXPECT_EQ(opened, QStringLiteral("1:") + saved);
  EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});
  EXPECT_EQ(Listed(c.kind), QList<int>({1, 2}));
  journeys::OpenDocument(c.kind, 1);
  EXPECT_EQ(PartyAndQuantities(), saved) << "the saved document changed";
}

INSTANTIATE_TEST_SUITE_P(Kinds, NewRoadSavedNumber,
                         testing::Values(KindCase{1, "12"}, KindCase{2, "12"}, KindCase{3, "12"}, KindCase{4, "12"},
                                         KindCase{5, "0005"}, KindCase{6, "0005"}, KindCase{7, "0005"}),
                         [](const testing::TestParamInfo<KindCase>& i) {
                           return "Kind" + std::to_string(i.param.kind);
                         });

}  // namespace new_road_saved_number_journey
