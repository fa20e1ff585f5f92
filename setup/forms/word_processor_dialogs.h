#pragma once
// The word processor's small dialogs: TParagraphFormatForm "Paragrafo", TFormWriDomande, the
// extra questions asked when a letter is merged, and "Incolla Speciale", the clipboard's content
// pasted in the form the user picks.
#include <QDialog>

class QButtonGroup;
class QDoubleSpinBox;
class QListWidget;
class QMimeData;
class QTableWidget;
class QTextBlockFormat;
class QTextCursor;

namespace setup {

class TParagraphFormatForm : public QDialog {
  Q_OBJECT
 public:
  explicit TParagraphFormatForm(const QTextBlockFormat& format, QWidget* parent = nullptr);
  // The fields written back on the format; line spacing "at least" when above 0, else single.
  void ApplyTo(QTextBlockFormat& format) const;

  QDoubleSpinBox* LeftIndent = nullptr;
  QDoubleSpinBox* RightIndent = nullptr;
  QDoubleSpinBox* FirstIndent = nullptr;
  QButtonGroup* Alignment = nullptr;  // 0 left, 1 right, 2 centre
  QDoubleSpinBox* SpaceBefore = nullptr;
  QDoubleSpinBox* SpaceAfter = nullptr;
  QDoubleSpinBox* LineSpacing = nullptr;
};

class TFormWriDomande : public QDialog {
  Q_OBJECT
 public:
  explicit TFormWriDomande(QWidget* parent = nullptr);
  void OkClick();     // the 20 answers taken from the grid
  void ClearClick();  // "Svuota"
  void DataClick();   // "Dati": the answer picked from the question's value table
  QTableWidget* StringGrid1 = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
// "Incolla Speciale": the forms the clipboard's content can be pasted in, one a row.
class TFormPasteSpecial : public QDialog {
  Q_OBJECT
 public:
  enum class PasteAs { Formatted, Plain, Picture };
  explicit TFormPasteSpecial(const QMimeData& content, QWidget* parent = nullptr);
  // The form of the chosen row.
  PasteAs Chosen() const;
  QListWidget* ListFormats = nullptr;

 private:
  QList<PasteAs> forms_;
};
// Pastes `content` at the cursor in the form chosen.
void PasteInForm(QTextCursor& cursor, const QMimeData& content, TFormPasteSpecial::PasteAs as);

// The dialog over the merge data's questions; true when confirmed with OK.
bool ShowExtraQuestions(QWidget* parent);

}  // namespace setup
