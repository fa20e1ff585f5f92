// The page builder shared by the windows built from control tables: the fields of rows led by a
// caption line up, a caption longer than the limit keeps its own width, and group boxes stand one
// above the other or side by side as the window's layout says.
#include "entry/forms/control_page_builder.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QWidget>
#include <vector>

#include "entry/forms/widget_control_set.h"
#include "support/data_folder_test.h"

namespace {

using entry::BoxFlow;
using entry::ControlKind;
using entry::FormControl;

// The page and the control set are shared state of one test: build() fills both, then leftOf() and
// the checks read them. GoogleTest makes a new fixture object for each test, so no control carries
// over to the next.
class ControlPageBuilderTest : public testing_support::FormsTest {
 protected:
  // Builds the page from the table and lays it out at its own size.
  void build(const std::vector<FormControl>& table, const entry::ControlPageLayout& layout) {
    entry::ControlPageBuilder builder(&page_, controls_, layout);
    for (const FormControl& f : table) builder.add(f);
    builder.finish();
    // The page gets its own preferred size before it is shown, so the widths measured later come
    // from its contents and not from a default window size.
    page_.resize(page_.sizeHint());
    page_.show();
    // Qt normally lays out when the event loop runs, which it does not here. Activating the nested
    // layouts and then the page's own makes the positions valid as soon as build() returns.
    for (QWidget* w : page_.findChildren<QWidget*>())
      if (w->layout() != nullptr) w->layout()->activate();
    page_.layout()->activate();
  }
  // x() alone is relative to the direct parent, so fields in different containers could not be
  // compared. mapTo() needs the widget to be a descendant of page_.
  int leftOf(const QString& name) const { return controls_.widget(name)->mapTo(&page_, QPoint(0, 0)).x(); }

  // The caption is read as UTF-8, so it may hold accented letters; name and group are read as
  // Latin-1. The texts are copied into QStrings, so a temporary buffer may be passed.
  static FormControl control(const char* name, ControlKind kind, const char* caption, bool newLine,
                             const char* group = "") {
    FormControl f;
    f.name = QString::fromLatin1(name);
    f.kind = kind;
    f.caption = QString::fromUtf8(caption);
    f.newLine = newLine;
    f.group = QString::fromLatin1(group);
    return f;
  }

  // Declared before controls_ and so destroyed after it: the child widgets the page owns still
  // exist while the set goes away.
  QWidget page_;
  entry::WidgetControlSet controls_;
};

entry::ControlPageLayout LayoutOf(BoxFlow flow) {
  entry::ControlPageLayout layout;
  layout.flow = flow;
  layout.widestLeadingLabel = 240;
  // Every kind but Label becomes a line edit here. The parent passed in takes ownership of the new
  // widget.
  layout.create = [](const FormControl& f, QWidget* parent) -> QWidget* {
    if (f.kind == ControlKind::Label) return new QLabel(f.caption, parent);
    return new QLineEdit(parent);
  };
  return layout;
}

TEST_F(ControlPageBuilderTest, TheFieldsOfRowsLedByACaptionLineUpAndALongCaptionKeepsItsWidth) {
  const QString longCaption = QStringLiteral("Percorso completo della cartella dove salvare le copie di sicurezza");
  build({control("Label_Cod", ControlKind::Label, "Codice", true), control("Edit_Cod", ControlKind::Edit, "", false),
         control("Label_Rag", ControlKind::Label, "Ragione sociale del cliente", true),
         control("Edit_Rag", ControlKind::Edit, "", false),
         control("Label_Long", ControlKind::Label, longCaption.toUtf8().constData(), true),
         control("Edit_Long", ControlKind::Edit, "", false)},
        LayoutOf(BoxFlow::OwnRows));
  auto* longLabel = controls_.as<QLabel>(QStringLiteral("Label_Long"));
  // Guards the premise: with a font that fitted this caption within the 240 limit, the checks
  // below would prove nothing.
  ASSERT_GT(longLabel->sizeHint().width(), 240);
  EXPECT_EQ(leftOf(QStringLiteral("Edit_Cod")), leftOf(QStringLiteral("Edit_Rag")));
  EXPECT_GT(leftOf(QStringLiteral("Edit_Long")), leftOf(QStringLiteral("Edit_Rag")));
  EXPECT_GE(longLabel->width(), longLabel->sizeHint().width());
}

TEST_F(ControlPageBuilderTest, GroupBoxesStandAsTheLayoutSays) {
  // GroupBox_B does not ask for a new line, yet OwnRows must still put it below GroupBox_A: the
  // flow decides, not newLine.
  const std::vector<FormControl> table = {
      control("GroupBox_A", ControlKind::Group, "Incassi", true),
      control("Label_A", ControlKind::Label, "Conto", true, "GroupBox_A"),
      control("Edit_A", ControlKind::Edit, "", false, "GroupBox_A"),
      control("GroupBox_B", ControlKind::Group, "Pagamenti", false),
      control("Label_B", ControlKind::Label, "Conto", true, "GroupBox_B"),
      control("Edit_B", ControlKind::Edit, "", false, "GroupBox_B"),
  };
  struct Case {
    BoxFlow flow;
    bool sideBySide;
  };
  for (const Case& c : {Case{BoxFlow::OwnRows, false}, Case{BoxFlow::SideBySide, true}}) {
    SCOPED_TRACE(c.sideBySide ? "side by side" : "own rows");
    // Each flow gets a fresh page and set, so the boxes of the first case cannot disturb the
    // second.
    QWidget page;
    entry::WidgetControlSet controls;
    entry::ControlPageBuilder builder(&page, controls, LayoutOf(c.flow));
    for (const FormControl& f : table) builder.add(f);
    builder.finish();
    page.resize(page.sizeHint());
    page.show();
    page.layout()->activate();
    QWidget* a = controls.widget(QStringLiteral("GroupBox_A"));
    QWidget* b = controls.widget(QStringLiteral("GroupBox_B"));
    // Own rows expects different y and B no further right than A; side by side expects equal y and
    // B to the right.
    EXPECT_EQ(a->y() == b->y(), c.sideBySide);
    EXPECT_EQ(b->x() > a->x(), c.sideBySide);
    EXPECT_EQ(controls.widget(QStringLiteral("Edit_B"))->parentWidget(), b);
  }
}

// A grid or text asked by a wrong name is the set's own empty stand-in: what one window wrote there
// is not found by the next.
TEST_F(ControlPageBuilderTest, AWrongNameGivesEachSetItsOwnEmptyGridAndText) {
  {
    entry::WidgetControlSet first;
    first.grid(QStringLiteral("Manca")).insertRows(0, 2);
    first.document(QStringLiteral("Manca")).setPlainText(QStringLiteral("Fornitore Rossi"));
    EXPECT_EQ(first.grid(QStringLiteral("Manca")).rowCount(), 2);
  }
  entry::WidgetControlSet next;
  EXPECT_EQ(next.grid(QStringLiteral("Manca")).rowCount(), 0);
  EXPECT_TRUE(next.document(QStringLiteral("Manca")).isEmpty());
}

}  // namespace
