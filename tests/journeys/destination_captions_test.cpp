// Journey: the "Scritte" of a kind's "Parametri" window ("Sconti/Scritte" page) name its goods
// destination: the header editor's destination block takes the kind's caption, and the kind's
// summary titles its three destination columns with the kind's captions of name, address and
// town. A kind left as installed keeps "Destinazione merce" and the columns' own titles.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "entry/forms/document_number_form.h"
#include "entry/forms/document_parameters_form.h"
#include "entry/forms/header_editor_form.h"
#include "entry/forms/line_editor_form.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "summaries/forms/document_summary_form.h"
#include "support/form_shots.h"

namespace destination_captions_journey {

using journeys::ModalScript;
using journeys::On;

constexpr int kDdt = 2, kOrder = 3;

class DestinationCaptionsJourney : public journeys::JourneyTest {
 protected:
  // "Parametri" of the kind: the four "Scritte" typed on the "Sconti/Scritte" page, then "OK".
  void setCaptions(int kind, const QStringList& captions) {
    journeys::InKindParameters(port, kind, [&](entry::TFormSysFat& f) {
      f.ShowPage(61);
      for (int i = 0; i < 4; ++i) {
        auto* edit = f.findChild<QLineEdit*>(QStringLiteral("Ed_Dest%1").arg(i));
        EXPECT_TRUE(edit && edit->isVisible()) << i;
        if (!edit) continue;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, captions[i]);
      }
      QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    });
  }

  // What the header editor showed of the destination block.
  struct ShownBlock {
    QString caption;
    bool visible = false;
    std::string cut = "not opened";
  };
  // "Nuovo" of the kind: the number, the client, the header looked at (and pictured), its
  // "Dettaglio", then "Salva" in the line editor.
  ShownBlock newDocument(int kind) {
    ShownBlock shown;
    const ModalScript::Step partyThenLines = journeys::ChoosePartyThenLines(QStringLiteral("12"));
    const std::size_t done = journeys::NewDocumentFromMenu(
        view, kind,
        {On<entry::TFormNumFat>([](entry::TFormNumFat& f) { f.BitBtn1->click(); }),
         [&](QWidget* w) {
           if (auto* header = dynamic_cast<entry::TFormMfat1*>(w)) {
             shown.caption = header->GroupDestination->title();
             shown.visible = header->GroupDestination->isVisible();
             testing_support::SaveFormShot(*header, QStringLiteral("TFormMfat1_Destinazione_%1").arg(kind));
             shown.cut = testing_support::CutTexts(*header);
           }
           return partyThenLines(w);
         },
         On<entry::TFormMfat3>(
             [](entry::TFormMfat3& f) { f.findChild<QPushButton*>(QStringLiteral("BitBtn_Salva"))->click(); })});
    EXPECT_EQ(done, 3u) << "the windows of kind " << kind << " stopped at step " << done;
    return shown;
  }

  // The titles of the kind's summary window and the texts of its first document's row.
  struct ShownSummary {
    QStringList titles, firstRow;
    std::string cut;
  };
  static ShownSummary summary(int kind) {
    summaries::DocumentSummaryState s = journeys::KindSummary(kind, summaries::SummaryMode::Summary);
    summaries::TFormRiepil form;
    form.prepare(s);
    form.show();
    testing_support::SaveFormShot(form, QStringLiteral("TFormRiepil_Destinazione_%1").arg(kind));
    ShownSummary shown;
    shown.cut = testing_support::CutTexts(form);
    const QAbstractItemModel& m = *form.JvSg->model();
    for (int c = 0; c < m.columnCount(); ++c) {
      shown.titles << m.headerData(c, Qt::Horizontal).toString();
      shown.firstRow << m.index(0, c).data().toString();
    }
    return shown;
  }
};

TEST_F(DestinationCaptionsJourney, TheKindsScritteNameTheDestinationInTheHeaderAndInTheSummary) {
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  ASSERT_NO_FATAL_FAILURE(journeys::EnterMorettiClient({{25, QStringLiteral("Cantiere Moretti")},
                                                        {26, QStringLiteral("Via Bergamo 40")},
                                                        {27, QStringLiteral("24035 Curno BG")}}));
  ASSERT_NO_FATAL_FAILURE(setCaptions(kDdt, {QStringLiteral("Luogo di consegna"), QStringLiteral("Cantiere"),
                                             QStringLiteral("Via del cantiere"), QStringLiteral("Comune")}));

  struct Case {
    int kind;
    const char* block;
    const char* columns[3];
  };
  const Case cases[] = {
      {kDdt, "Luogo di consegna", {"Cantiere", "Via del cantiere", "Comune"}},
      {kOrder, "Destinazione merce", {"Nome Dest. Merce", "Ind. Dest. Merce", "Città Dest. Merce"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const ShownBlock block = newDocument(c.kind);
    EXPECT_EQ(block.caption, QString::fromUtf8(c.block));
    EXPECT_TRUE(block.visible);
    EXPECT_EQ(block.cut, "");
    EXPECT_EQ(journeys::TakeBoxTexts(port), QStringList{});

    const ShownSummary shown = summary(c.kind);
    const int name = int(shown.titles.indexOf(QString::fromUtf8(c.columns[0])));
    ASSERT_GE(name, 0) << shown.titles.join(u'|').toStdString();
    EXPECT_EQ(shown.titles.mid(name, 3), QStringList({QString::fromUtf8(c.columns[0]), QString::fromUtf8(c.columns[1]),
                                                      QString::fromUtf8(c.columns[2])}));
    EXPECT_EQ(shown.firstRow.mid(name, 3).join(u'|').toStdString(), "Cantiere Moretti|Via Bergamo 40|24035 Curno BG");
    EXPECT_EQ(shown.cut, "");
  }
}

}  // namespace destination_captions_journey
