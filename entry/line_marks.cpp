// Line marks: reading, composing and describing them.
#include "entry/line_marks.h"

#include "documents/document_labels.h"

namespace entry {

namespace {

// Translates the short mark text of a line into separate choices and back, and describes it in
// words. SplitMark brings the text to one form for both ReadLineMark and FormatLineMarkText, so
// they agree on what counts as a mark. EditLineMarks runs the full circle: text to choices, the
// window, choices to text. The kind flags, letters and captions are matched by index and must keep
// the same order.
LineMarkWindow* g_lineMarkWindow = nullptr;

struct MarkParts {
  QString mark;     // the first two characters
  QString letters;  // from the third, at most 100
};
// Blanks around the text and letter case do not matter: " //po " gives the mark "//" and the
// letters "PO".
MarkParts SplitMark(const QString& text) {
  const QString t = text.trimmed().toUpper();
  return {t.left(2), t.mid(2, 100)};
}
bool IsBothMark(const QString& m) { return m == QLatin1String("/-") || m == QLatin1String("-/"); }

}  // namespace

void InstallLineMarkWindow(LineMarkWindow* window) { g_lineMarkWindow = window; }

LineMarkChoice ReadLineMark(const QString& text) {
  const MarkParts p = SplitMark(text);
  LineMarkChoice c;
  c.noPrint = IsBothMark(p.mark) || p.mark == QLatin1String("//");
  c.noTransfer = IsBothMark(p.mark) || p.mark == QLatin1String("--");
  // Letters count only behind a valid mark, so an ordinary text that happens to contain a P sets
  // nothing. Their order is free and other characters are ignored.
  for (std::size_t k = 0; k < kLineMarkKindLetters.size(); ++k)
    c.kinds[k] = (c.noPrint || c.noTransfer) && p.letters.contains(kLineMarkKindLetters[k]);
  // No known letter means the mark holds for every kind, which is the "tutti" choice.
  c.selected = c.kinds[0] || c.kinds[1] || c.kinds[2] || c.kinds[3];
  return c;
}

QString ComposeLineMark(const LineMarkChoice& c) {
  QString result;
  if (c.noPrint && c.noTransfer)
    result = QStringLiteral("/-");
  else if (c.noPrint)
    result = QStringLiteral("//");
  else if (c.noTransfer)
    result = QStringLiteral("--");
  else
    return {};
  // Without a selection the bare mark is written, and any kinds still ticked are ignored.
  if (!c.selected) return result;
  for (std::size_t k = 0; k < kLineMarkKindLetters.size(); ++k)
    if (c.kinds[k]) result += kLineMarkKindLetters[k];
  // "Selected" with no kind ticked gives no mark at all: the bare two characters would be read
  // back as applying to every kind.
  return result.size() == 2 ? QString() : result;
}

// The kind boxes need both a mark and "selezionati"; the caption follows the same three cases as
// the mark.
LineMarkVisibility LineMarkVisibilityOf(const LineMarkChoice& c) {
  LineMarkVisibility v;
  v.groupVisible = c.noPrint || c.noTransfer;
  v.kindsVisible = v.groupVisible && c.selected;
  if (c.noPrint && c.noTransfer)
    v.groupCaption = QStringLiteral(" Indicare quale tipologie di doc. non stampare e non trasferire ");
  else if (c.noPrint)
    v.groupCaption = QStringLiteral(" Indicare quale tipologie di doc. non stampare ");
  else if (c.noTransfer)
    v.groupCaption = QStringLiteral(" Indicare quale tipologie di doc. non trasferire ");
  return v;
}

// Same order as kLineMarkKindLetters, since FormatLineMarkText pairs label and letter by index.
std::array<QString, 4> LineMarkKindCaptions() {
  return {documents::GetQuotesLabel(), documents::GetOrdersLabel(), documents::GetDdtsLabel(),
          documents::GetInvoicesLabel()};
}

QString FormatLineMarkText(const QString& text) {
  const MarkParts p = SplitMark(text);
  QString result;
  if (IsBothMark(p.mark))
    result = QStringLiteral("NON Stampare e NON Trasferire");
  else if (p.mark == QLatin1String("//"))
    result = QStringLiteral("NON Stampare");
  else if (p.mark == QLatin1String("--"))
    result = QStringLiteral("NON Trasferire");
  else
    return {};
  // A bare mark is described without a list, as it is not limited to certain kinds.
  if (p.letters.isEmpty()) return result;
  result += QLatin1Char(':');
  const std::array<QString, 4> labels = LineMarkKindCaptions();
  for (std::size_t k = 0; k < kLineMarkKindLetters.size(); ++k)
    if (p.letters.contains(kLineMarkKindLetters[k])) result += QLatin1Char(' ') + labels[k] + QLatin1Char(',');
  return result;
}

// On "OK" the mark is composed anew, so "-/" comes back as "/-" and characters that are not kind
// letters disappear. Without a window, or on cancel, the text is returned exactly as given.
void EditLineMarks(const QString& text, QString& result) {
  LineMarkChoice choice = ReadLineMark(text);
  result = g_lineMarkWindow && g_lineMarkWindow->run(choice) ? ComposeLineMark(choice) : text;
}

}  // namespace entry
