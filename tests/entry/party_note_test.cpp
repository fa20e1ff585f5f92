// The note of a client: shown as a warning when a new document is opened for the client and the
// note is meant for that kind of document ("#F" invoices, "#T" every kind), not otherwise.
#include <gtest/gtest.h>

#include "editing_cycle_fixture.h"
#include "masters/record_notes.h"
#include "storage/element_list.h"
#include "storage/field_access.h"

namespace {

using entry_testing::EditingCycleTest;

class RecordingNotes : public masters::NotesEditor {
 public:
  RecordingNotes() { masters::InstallNotesEditor(this); }
  ~RecordingNotes() override { masters::InstallNotesEditor(nullptr); }
  masters::NotesEditorResult run(const masters::NotesEditorRequest& request) override {
    requests << request;
    return {};
  }
  QList<masters::NotesEditorRequest> requests;
};

class PartyNoteTest : public EditingCycleTest {
 protected:
  // The note of client 1 (Ferramenta Rossi) as its notes field holds it.
  static void setRossiNote(const QString& note) {
    storage::PArchivio clients = storage::ClientsArchive();
    storage::PuntElem rossi = storage::FindElementByCode(clients->PE, 1);
    ASSERT_NE(rossi, nullptr);
    ASSERT_TRUE(storage::HasPredefinedField(clients, clients->DAT.NcNote));
    QString text = rossi->STR_ELEM.text();
    storage::SetPredefinedField(clients, text, note, clients->DAT.NcNote);
    rossi->STR_ELEM.setText(text);
  }
  // A new invoice for Rossi, its lines closed with "Annulla" and the save declined.
  void newInvoiceForRossi() {
    use(1, 2026);
    documents::Doc().CurrentDocNumber = 1;
    lines.steps = {[] { return int(entry::kLinesClose); }};
    lines.shown = 0;
    port.answerNext(2);  // "Vuoi salvare le modifiche": No
    entry::RunDocumentEditor(1, 3, 1, {.numberKnown = true});
  }
  RecordingNotes notes;
};

TEST_F(PartyNoteTest, TheClientsNoteIsShownWhenADocumentOfItsKindIsOpenedForIt) {
  struct Case {
    const char* note;
    bool shown;
  };
  for (const Case& c : {Case{"#F consegnare al mattino", true}, Case{"#T cliente con fido ridotto", true},
                        Case{"#D solo per i DdT", false}, Case{"", false}}) {
    SCOPED_TRACE(c.note);
    notes.requests.clear();
    setRossiNote(QString::fromUtf8(c.note));
    newInvoiceForRossi();
    ASSERT_EQ(notes.requests.size(), c.shown ? 1 : 0);
    if (!c.shown) continue;
    EXPECT_TRUE(notes.requests[0].warning);
    EXPECT_EQ(notes.requests[0].caption, QStringLiteral("Note di : Ferramenta Rossi S.r.l."));
    EXPECT_EQ(notes.requests[0].archive, storage::ClientsArchive());
  }
  EXPECT_FALSE(entry::HeaderEditor().PartyNoteApplies);  // the request is spent
}

}  // namespace
