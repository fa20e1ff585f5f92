#pragma once
// "Inserimento Multiplo" (TFormInsCol): one column of the line editor's grid filled over many
// rows from a list of values, one a line of text, each cut to the part the user chooses. The
// answer is a text of bar fields (MakeBarField) that the editor writes down the column from
// the current row. The window (entry/forms/multiple_column_fill_form.h) installs itself behind
// MultiFillWindow.
#include <QString>
#include <QStringList>

namespace entry {

// " Per ogni riga considerare ".
enum MultiFillPart : int { kFillAll = 0, kFillFirstWord, kFillLastWord, kFillPrefixSuffix, kFillDigitsOnly };
QStringList MultiFillPartItems();

struct MultiFillView {
  QString caption;
  bool quantityColumn = false;      // Panel_Qta shown
  int part = kFillAll;              // RadioGroup2
  bool deleteZeroQuantity = false;  // CheckBox_Qta
  QString lines;                    // Memo1
  QString prefix;                   // Edit3
  QString separator;                // Edit4: the word separator, or the suffix
  bool insertSpace = false;         // "Inserire spazio" (shown, not used by the joining)
};
struct MultiFillVisibility {
  bool prefixVisible = false;     // "Prefisso", Edit3, "Inserire spazio"
  bool separatorVisible = false;  // Label15, Edit4
  QString separatorCaption;
};
MultiFillVisibility MultiFillVisibilityOf(int part);

// The field one line of the list gives.
QString MultiFillValue(const QString& line, const MultiFillView& view);
// The bar fields of every line of the list.
QString MultiFillResult(const MultiFillView& view);

class MultiFillWindow {
 public:
  virtual ~MultiFillWindow() = default;
  virtual bool run(MultiFillView& view) = 0;  // true on "OK"
};
void InstallMultiFillWindow(MultiFillWindow* window);  // not owned; nullptr removes it

MultiFillView PrepareMultiFill(const QString& heading, bool isQuantityColumn);
// True on "OK" with the fields in result; the choice is remembered either way, and
// LineDialogsMemory().DeleteZeroQuantityRows tells the caller to delete rows of zero quantity.
bool MultiFillColumn(const QString& heading, QString& result, bool isQuantityColumn);

}  // namespace entry
