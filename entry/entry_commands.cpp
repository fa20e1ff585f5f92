// The command routines of document entry, bound by name for the main window's commands.
#include "core/access_rights.h"
#include "core/command_routines.h"
#include "documents/document_series.h"
#include "entry/entry_services.h"

namespace entry {

namespace entry_commands {

// "Parametri" of a document kind: the numbering book, then its parameters, again while the
// user asks to go on with the next book.
bool OpenDocumentParameters(const QStringList& args) {
  const int kind = core::CommandInt(args, 0);
  const bool chooseBook = core::CommandFlag(args, 1);
  const QString k = QString::number(kind);
  const QString b = chooseBook ? QStringLiteral("1") : QStringLiteral("0");
  const QString notB = chooseBook ? QStringLiteral("0") : QStringLiteral("1");
  // Asked before the book is chosen, which would otherwise come up for nothing.
  if (!core::CheckModuleAccess(core::kParametersModule, false, true)) return false;
  // Cleared once: the books' window shows the box as the user left it, ticked while the
  // succession goes on, and clears it when closed.
  documents::Series().EditParametersInSuccession = false;
  do {
    if (core::CallCommandRoutine(QStringLiteral("ChooseDocumentSeries"), {k, b, b, notB}))
      core::CallCommandRoutine(QStringLiteral("ShowDocumentParametersForm"), {k});
  } while (documents::Series().EditParametersInSuccession);
  return false;
}

}  // namespace entry_commands

void RegisterCommandRoutines(core::CommandRoutineTable& t) {
  t.put("OpenDocumentEditor", [](const QStringList& a) {
    entry::OpenDocumentEditor(core::CommandInt(a, 0), core::CommandInt(a, 1), core::CommandInt(a, 2),
                              {.modify = core::CommandFlag(a, 3),
                               .numberKnown = core::CommandFlag(a, 4),
                               .keepSeries = core::CommandFlag(a, 5),
                               .partyViewable = core::CommandFlag(a, 6),
                               .repeatInsertion = core::CommandFlag(a, 7),
                               .defaultBook = core::CommandFlag(a, 8),
                               .linesFromClipboard = core::CommandFlag(a, 9)});
    return false;
  });
  t.put("ShowDocumentParametersForm",
        [](const QStringList& a) { return entry::ShowDocumentParametersForm(core::CommandInt(a, 0)); });
  t.put("OpenDocumentParameters", entry_commands::OpenDocumentParameters);
}

}  // namespace entry
