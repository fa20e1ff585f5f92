#pragma once
// TEditorMainForm, the word processor: menus, the file and format toolbars, the ruler, the
// rich text and the status bar. It edits documents and letter models in the RTF the core
// reads and writes, merges the keys of a model, prints and mails the text.
#include <QDialog>
#include <QMap>
#include <QTextCharFormat>

#include "core/forms/widget_classes.h"
#include "core/forms/window_position_keeper.h"
#include "core/ui_port.h"
#include "setup/word_processor.h"

class QFontComboBox;
class QPrinter;
class QStatusBar;

namespace setup {

class EditorRuler;
class LetterTextEdit;

class TEditorMainForm : public QDialog {
  Q_OBJECT
 public:
  explicit TEditorMainForm(QWidget* parent = nullptr);
  // OpenEditor's part: modes, menus, then the text as the request asks; not shown.
  void Prepare(const OpenEditorRequest& request);
  void InitEditorOnShow();

  // File commands.
  void NewDocument();
  bool OpenWithDialog(bool modelsFirst);
  void LoadDocumentFile(const QString& fileName);
  bool SaveClick();         // "&Salva"
  bool SaveAsClick();       // "Salva &con Nome..."
  bool SaveAsModelClick();  // "Salva come Modello"
  bool SaveDocumentAs(const QString& fileName);
  bool SaveSelectionClick();  // "Salva Selezionato..."
  bool CheckSaveChanges();    // false: "Annulla"
  void PrintClick();
  void PrintTo(QPrinter& printer);
  void DropFiles(const QStringList& files);
  void EmailClick();         // "Invia per Email"
  void PasteSpecialClick();  // "Incolla Speciale...": the clipboard pasted in the form the user picks
  // Format commands.
  void BoldClick();
  void ItalicClick();
  void UnderlineClick();
  void AlignClick(int alignment);  // 0 left, 2 centre, 1 right, 3 justified
  void ParagraphClick();
  // Keys.
  void InsertKey(int code);
  void ToggleKeysMode();      // "Inserisci Dati"
  void ReplaceKeysCommand();  // "Sostituisci Chiavi"
  bool ReplaceAllKeys();
  void PrepareEditorMenus();
  void RefreshQuestionCaptions();

  const QString& FileName() const { return fileName_; }
  const QString& DefaultExtension() const { return defaultExtension_; }
  const EditorModes& Modes() const { return modes_; }
  QAction* Action(const QString& caption) const { return actions_.value(caption); }
  QMenu* KeysMenu() const { return keysMenu_; }

  QTextEdit* Editor = nullptr;
  EditorRuler* Ruler = nullptr;
  QLabel* StatusLine = nullptr;
  QLabel* StatusModified = nullptr;
  QFontComboBox* FontName = nullptr;
  QSpinBox* FontSize = nullptr;

 protected:
  bool event(QEvent* event) override;
  void reject() override;

 private:
  QAction* addAction(QMenu* menu, const QString& caption, const QKeySequence& shortcut, std::function<void()> run);
  void buildMenus();
  void buildToolbars(QToolBar* fileBar, QToolBar* formatBar);
  void buildKeysMenu();
  void mergeFormat(const QTextCharFormat& format);
  void selectionChanged();
  void textChanged();
  bool protectedChange();  // a cut or paste that would touch protected text: refused with a beep
  void namedChange(const QString& name, const std::function<void()>& change);  // the undo entry's name
  void setDocumentFileName(const QString& name);
  bool writeDocument(const QString& fileName, bool selectionOnly);
  bool saveWholeText(const QString& name);  // after the model confirmation; the document takes the name
  core::FileChoice saveChoice() const;      // "Salva con Nome" on the document's name
  void find(bool again);
  void replace();
  void setFileFilters(bool modelsFirst);

  EditorModes modes_;
  QString fileName_ = QString::fromLatin1(kUnnamedDocument);
  QString defaultExtension_ = QStringLiteral("rtf");
  QString filter_;
  QString findText_;
  bool modelWriteAllowed_ = false;
  bool updating_ = false;
  bool naming_ = false;
  QString undoName_;  // "digitazione", "cancellazione", "drag and drop", "taglia", "incolla"
  QString redoName_;
  OpenEditorRequest request_;
  QMap<QString, QAction*> actions_;
  QMap<int, QAction*> keyActions_;
  QMenu* keysMenu_ = nullptr;
  QAction* emailAction_ = nullptr;
  QList<QAction*> menus_;
  core::LoadedWindowPosition loadedPlace_;  // as the position file gave it, for storing the place
  QStatusBar* statusBar_ = nullptr;         // the menu bar's, in order
  QList<QMenu*> hiddenMenus_;
  QAction* insertDataButton_ = nullptr;
  QList<QAction*> alignButtons_;
  QAction* boldButton_ = nullptr;
  QAction* italicButton_ = nullptr;
  QAction* underlineButton_ = nullptr;
};

void InstallWordProcessorForm();

}  // namespace setup
