// "Inserimento Multiplo": the parts of a line, the answer and the remembered choice.
#include "entry/multiple_column_fill.h"

#include "core/char_filters.h"
#include "core/field_lists.h"
#include "core/text_utils.h"
#include "entry/line_dialogs_memory.h"

namespace entry {

namespace {

// Turns a pasted list of values into bar fields for one grid column. MultiFillColumn builds the
// view from the remembered choice, lets the installed window change it, and on confirmation cuts
// each line to the chosen part and joins the results. Without an installed window the answer is
// the same as a refusal, and result is left untouched.
MultiFillWindow* g_multiFillWindow = nullptr;

}  // namespace

void InstallMultiFillWindow(MultiFillWindow* window) { g_multiFillWindow = window; }

QStringList MultiFillPartItems() {
  return {QStringLiteral("Tutto"), QStringLiteral("la Prima Parola"), QStringLiteral("l'Ultima Parola"),
          QStringLiteral("Prefisso e/o Suffisso"), QStringLiteral("solo i Numeri")};
}

MultiFillVisibility MultiFillVisibilityOf(int part) {
  MultiFillVisibility v;
  v.prefixVisible = part == kFillPrefixSuffix;
  v.separatorVisible = part == kFillFirstWord || part == kFillLastWord || part == kFillPrefixSuffix;
  v.separatorCaption =
      part == kFillPrefixSuffix ? QStringLiteral("Suffisso") : QStringLiteral("Carattere separatore parole");
  return v;
}

QString MultiFillValue(const QString& rawLine, const MultiFillView& view) {
  const QString line = core::TrimControls(rawLine);
  if (line.isEmpty()) return {};
  // The blank stands in only for the word parts; the prefix and suffix case reads view.separator
  // itself, so an empty suffix adds nothing.
  const QString s = view.separator.isEmpty() ? QStringLiteral(" ") : view.separator;
  switch (view.part) {
    case kFillFirstWord: {
      const qsizetype at = line.indexOf(s);
      return at < 0 ? line : line.left(at);
    }
    case kFillLastWord: {
      const qsizetype at = line.lastIndexOf(s.at(0));
      return at < 0 ? line : line.mid(at + 1);
    }
    case kFillPrefixSuffix: return core::TrimControls(view.prefix + line + view.separator);
    case kFillDigitsOnly: return core::KeepDigits(line);
    default: return line;
  }
}

QString MultiFillResult(const MultiFillView& view) {
  QString result;
  QStringList lines = view.lines.split(QLatin1Char('\n'));
  // Only the last empty entry goes. "a", a blank line and "b" still give three fields, so later
  // values keep their row.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // the text's closing line break
  for (const QString& line : lines) result += core::MakeBarField(MultiFillValue(line, view));
  return result;
}

MultiFillView PrepareMultiFill(const QString& heading, bool isQuantityColumn) {
  const int last = LineDialogsMemory().MultiFillLastChoice;
  MultiFillView v;
  v.caption = QStringLiteral("Inserimento Multiplo sulla Colonna \"") + heading + QLatin1Char('"');
  v.quantityColumn = isQuantityColumn;
  // One number holds both choices: 103 means part 3 with the deletion of zero quantities ticked,
  // and MultiFillColumn packs it the same way.
  v.deleteZeroQuantity = last >= 100;
  v.part = last % 100;
  return v;
}

bool MultiFillColumn(const QString& heading, QString& result, bool isQuantityColumn) {
  MultiFillView view = PrepareMultiFill(heading, isQuantityColumn);
  const bool confirmed = g_multiFillWindow && g_multiFillWindow->run(view);
  if (confirmed) result = MultiFillResult(view);
  LineDialogsMemoryState& memory = LineDialogsMemory();
  memory.MultiFillLastChoice = view.part + (view.deleteZeroQuantity ? 100 : 0);
  // The flag is raised only for the quantity column, although the tick itself is remembered for
  // any column.
  memory.DeleteZeroQuantityRows = isQuantityColumn && view.deleteZeroQuantity;
  return confirmed;
}

}  // namespace entry
