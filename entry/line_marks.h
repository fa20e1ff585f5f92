#pragma once
// The print and transfer mark of a line, kept in its sixth additional column: "/-" (or "-/")
// neither printed nor transferred, "//" not printed, "--" not transferred, then optional kind
// letters P, O, D, F limiting the mark to quotes, orders, transport documents and invoices.
// "Contrassegna riga attiva del dettaglio" (TFormStTrasf, entry/forms/line_marks_form.h) edits
// it; FormatLineMarkText describes it under the editor's grid.
#include <QString>
#include <array>

namespace entry {

inline constexpr std::array<QChar, 4> kLineMarkKindLetters = {u'P', u'O', u'D', u'F'};

struct LineMarkChoice {
  bool noPrint = false;         // "NON Stampare"
  bool noTransfer = false;      // "NON Trasferire"
  bool selected = false;        // "selezionati", else "tutti"
  std::array<bool, 4> kinds{};  // P, O, D, F
};
LineMarkChoice ReadLineMark(const QString& text);
// The mark written on "OK"; empty for no mark.
QString ComposeLineMark(const LineMarkChoice& choice);

struct LineMarkVisibility {
  bool groupVisible = false;  // GroupBox1 and "tutti"
  bool kindsVisible = false;  // the four kind boxes
  QString groupCaption;
};
LineMarkVisibility LineMarkVisibilityOf(const LineMarkChoice& choice);
// The captions of the four kind boxes: the user's labels of quotes, orders, DdT and invoices.
std::array<QString, 4> LineMarkKindCaptions();

// The description of a mark for Label_Contrassegno; empty when the text is no mark.
QString FormatLineMarkText(const QString& text);

class LineMarkWindow {
 public:
  virtual ~LineMarkWindow() = default;
  virtual bool run(LineMarkChoice& choice) = 0;  // true on "OK"
};
void InstallLineMarkWindow(LineMarkWindow* window);  // not owned; nullptr removes it

// The dialog on a mark: result the new mark on "OK", the text unchanged otherwise.
void EditLineMarks(const QString& text, QString& result);

}  // namespace entry
