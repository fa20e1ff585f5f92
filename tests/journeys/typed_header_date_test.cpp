// Journey: the date of a new invoice's header typed as the user types it, from a fresh
// installation with its first client, with real clicks and keys: the ways into the field (one
// click into its text, a double click and Ctrl+A, Tab), the date typed, Tab. A text the date
// rules cannot read exactly is refused with the box and the field keeps the date it held; never
// is the old text with the new one typed into it read as some other date.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "core/clock.h"
#include "core/forms/typed_date_edit.h"
#include "documents/current_document.h"
#include "entry/forms/document_number_form.h"
#include "entry/forms/header_editor_form.h"
#include "journey_fixture.h"
#include "journey_steps.h"
#include "masters/forms/search_form.h"
#include "masters/search_dialog.h"
#include "shell/main_commands.h"
#include "storage/archive_types.h"
#include "support/date_field_typing.h"

namespace typed_header_date {

using testing_support::BadDateMessage;
using testing_support::DateFieldEntry;
using testing_support::DateFieldTyping;
using testing_support::ModalScript;

class TypedHeaderDateJourney : public journeys::JourneyTest {};

struct HeaderDateCase {
  DateFieldTyping typing;
  const char* shown;  // the field's text as typed, before Tab
  QDate date;         // the header's date after Tab
  bool refused;       // the box "Data "…" errata" of the text shown
};

TEST_F(TypedHeaderDateJourney, NewInvoiceHeaderTakesTheDateOnlyAsTyped) {
  // The invoice is typed on 14 December: the header opens on that date.
  core::SetFixedClock(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
  ASSERT_NO_FATAL_FAILURE(startProgramWithCompany(journeys::Company{}));
  journeys::EnterRecord(storage::ClientsArchive(), {{1, QStringLiteral("Edilizia Moretti S.p.A.")},
                                                    {4, QStringLiteral("Bergamo")},
                                                    {8, QStringLiteral("0012")},
                                                    {9, QStringLiteral("01234560165")}});
  port.clear();
  const QDate opened(2026, 12, 14);
  const HeaderDateCase cases[] = {
      // One click after "14/", the keys go in at the cursor: the text is shown as typed, refused.
      {{.entry = DateFieldEntry::ClickAt, .clickAt = 3, .keys = QStringLiteral("31/02/2026")},
       "14/31/02/202612/2026",
       opened,
       true},
      // One click at the end of the text.
      {{.entry = DateFieldEntry::ClickAt, .clickAt = 10, .keys = QStringLiteral("31/02/2026")},
       "14/12/202631/02/2026",
       opened,
       true},
      // Tab into the field selects its text: the typing replaces it; 31 February is no day.
      {{.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("31/02/2026")}, "31/02/2026", opened, true},
      {{.entry = DateFieldEntry::TabIn, .keys = QStringLiteral("15")}, "15", QDate(2026, 12, 15), false},
      // A key before the date: refused, the field keeps the date it held, not a mix of the two.
      {{.entry = DateFieldEntry::ClickAt, .clickAt = 0, .keys = QStringLiteral("1")},
       "115/12/2026",
       QDate(2026, 12, 15),
       true},
      // A double click, Ctrl+A: the typing replaces the date.
      {{.entry = DateFieldEntry::DoubleClickSelectAll, .keys = QStringLiteral("31/02/2026")},
       "31/02/2026",
       QDate(2026, 12, 15),
       true},
      {{.entry = DateFieldEntry::DoubleClickSelectAll, .keys = QStringLiteral("150327")},
       "150327",
       QDate(2027, 3, 15),
       false},
      {{.entry = DateFieldEntry::DoubleClickSelectAll, .keys = QStringLiteral("28/2/26")},
       "28/2/26",
       QDate(2026, 2, 28),
       false},
  };
  documents::Doc().CurrentDocKind = 1;
  entry::InstallHeaderEditorForms();
  masters::TFormRicer search;
  masters::InstallSearchDialog(&search);
  int headers = 0;
  ModalScript script({
      [](QWidget* w) {
        auto* form = dynamic_cast<entry::TFormNumFat*>(w);
        if (form) form->BitBtn1->click();  // "Inserisci" the next number
        return form != nullptr;
      },
      [&](QWidget* w) {
        if (auto* found = dynamic_cast<masters::TFormRicer*>(w)) {
          found->BitBtn3->click();  // "Ok elemento attivo": the only client
          return false;
        }
        auto* header = dynamic_cast<entry::TFormMfat1*>(w);
        if (header == nullptr) return false;
        ++headers;
        const entry::HeaderFields opening = header->fields();
        EXPECT_EQ(QDate(opening.year, opening.month, opening.day), opened);
        QWidget& field = *header->DateTimePicker1;
        QDate held = opened;
        for (const HeaderDateCase& c : cases) {
          SCOPED_TRACE(c.shown);
          port.clear();
          core::AdvanceClock(5000);  // the same box is not shown twice within 3 seconds
          EXPECT_EQ(testing_support::TypeIntoDateField(field, c.typing), QString::fromUtf8(c.shown));
          EXPECT_EQ(port.messageTexts(),
                    c.refused ? QStringList{BadDateMessage(QString::fromUtf8(c.shown))} : QStringList());
          const entry::HeaderFields f = header->fields();
          EXPECT_EQ(QDate(f.year, f.month, f.day), c.date);
          EXPECT_EQ(testing_support::DateFieldLine(field).text(), c.date.toString(QStringLiteral("dd/MM/yyyy")));
          EXPECT_EQ(c.refused, c.date == held) << "a refused text keeps the date";
          held = c.date;
        }
        port.clear();
        port.answerNext(2);  // "No": the new invoice is not saved
        header->Button_Annulla->click();
        return true;
      },
  });
  script.start();
  const QString item = QStringLiteral("Vendite_Doc1_Nuovo");
  core::MenuItem(item).visible = core::MenuItem(item).enabled = true;
  core::RunMainCommand(item, view);
  masters::InstallSearchDialog(nullptr);
  EXPECT_EQ(script.done(), 2u);
  EXPECT_EQ(headers, 1);
  ASSERT_EQ(port.boxes().size(), 1);
  EXPECT_TRUE(port.boxes()[0].text.contains(QStringLiteral("Vuoi salvare le modifiche")));
}

}  // namespace typed_header_date
