// TEditorMainForm: the word processor window over the core's RTF and the letter keys.
#include "setup/forms/word_processor_form.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDialog>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "core/dialog_services.h"
#include "core/file_dialogs.h"
#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/forms/text_box_tabs.h"
#include "core/forms/window_position_keeper.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/question_box.h"
#include "core/rich_text.h"
#include "core/routine_calls.h"
#include "core/small_choosers.h"
#include "core/text_file.h"
#include "core/ui_port.h"
#include "core/working_folders.h"
#include "setup/forms/word_processor_dialogs.h"
#include "setup/forms/word_processor_ruler.h"
#include "setup/letter_models.h"

namespace setup {

namespace word_processor_form {
// The font size a new letter starts from.
constexpr int kInitialFontSize = 8;
}  // namespace word_processor_form

// The text control: dropped files are handed to the window instead of being pasted.
class LetterTextEdit : public QTextEdit {
 public:
  using QTextEdit::QTextEdit;
  // The character before position (1-based as the cursor counts) is protected.
  bool isProtectedAt(int position) const {
    // Position 0 has no character before it. characterCount() includes the closing paragraph mark,
    // so for "abc" it is 4 and the valid positions end at 3.
    if (position <= 0 || position > document()->characterCount() - 1) return false;
    QTextCursor c(document());
    c.setPosition(position);
    // charFormat() of a cursor without selection describes the character before it, so position 3
    // asks about the third character.
    return c.charFormat().boolProperty(core::kProtectedTextProperty);
  }
  std::function<void(const QStringList&)> onFilesDropped;
  std::function<void()> onTextDropped;

  // True when the user's change at the cursor would touch protected text: a character of the
  // selection, the one a deletion takes, or typing between two protected characters.
  bool touchesProtectedText(int key) const {
    const QTextCursor c = textCursor();
    int from = c.selectionStart(), to = c.selectionEnd();
    // With no selection the key decides. Backspace widens the range by one to the left and Delete
    // by one to the right. Another key, or the 0 passed by protectedChange, is an insertion,
    // refused only between two protected characters; text can therefore be added at either end of
    // a protected stretch.
    if (from == to) {
      if (key == Qt::Key_Backspace)
        --from;
      else if (key == Qt::Key_Delete)
        ++to;
      else
        return isProtectedAt(from) && isProtectedAt(from + 1);
    }
    // The character between p and p + 1 is the one before p + 1. A selection from 2 to 5 thus
    // tests positions 3, 4 and 5. max handles Backspace at the start of the text, where from has
    // become -1.
    for (int p = std::max(from, 0); p < to; ++p) {
      if (isProtectedAt(p + 1)) return true;
    }
    return false;
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Arrows and other keys that carry no text pass straight on, so the caret can move through
    // protected text. Cut and paste are matched by key sequence because they may arrive with no
    // text of their own.
    const bool changes = !event->text().isEmpty() || event->key() == Qt::Key_Backspace ||
                         event->key() == Qt::Key_Delete || event->matches(QKeySequence::Cut) ||
                         event->matches(QKeySequence::Paste);
    if (changes && !isReadOnly() && touchesProtectedText(event->key())) {
      core::Ui().beep();
      // Returning without the base call swallows the key, so the text stays as it was.
      return;
    }
    QTextEdit::keyPressEvent(event);
  }

 public:
 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override {
    // Files must be accepted here, or Qt would refuse the drop before insertFromMimeData could
    // hand them over.
    return source->hasUrls() || QTextEdit::canInsertFromMimeData(source);
  }
  // A left click on an address opens it with the system's program.
  void mouseReleaseEvent(QMouseEvent* event) override {
    // The base class goes first, so that the caret and selection are already those left by this
    // click. A release that ends a selection by dragging then opens nothing.
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || textCursor().hasSelection()) return;
    // The mouse position is relative to the viewport, as cursorForPosition expects. The address is
    // looked for within the clicked paragraph, at the position inside it.
    const QTextCursor at = cursorForPosition(event->position().toPoint());
    const QString link = LinkAt(at.block().text(), at.positionInBlock());
    if (!link.isEmpty()) core::ShellOpenFile(link);
  }
  void dropEvent(QDropEvent* event) override {
    // The text is inserted first and reported after, because the insertion names the undo step as
    // typing and the callback must have the last word on the name.
    QTextEdit::dropEvent(event);
    if (!event->mimeData()->hasUrls() && onTextDropped) onTextDropped();
  }
  void insertFromMimeData(const QMimeData* source) override {
    // Pasting and dropping both come through here. Addresses that are not local files are left
    // out, so the list may be empty, which DropFiles ignores.
    if (source->hasUrls() && onFilesDropped) {
      QStringList files;
      for (const QUrl& url : source->urls())
        if (url.isLocalFile()) files.append(url.toLocalFile());
      onFilesDropped(files);
      return;
    }
    QTextEdit::insertFromMimeData(source);
  }
};

namespace word_processor_form {

// The dotted line that follows a dragged ruler marker down the text.
class GuideLine final : public QWidget {
 public:
  explicit GuideLine(QWidget* parent) : QWidget(parent) {
    // The line covers the whole viewport, so without this attribute it would take the mouse from
    // the text while shown.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  void place(int x, bool visible) {
    x_ = x;
    // Fitted to the viewport at each call, since the window may have been resized after the last
    // drag.
    setGeometry(parentWidget()->rect());
    setVisible(visible);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(palette().text().color(), 1, Qt::DotLine));
    p.drawLine(x_, 0, x_, height());
  }

 private:
  int x_ = 0;
};

// Key for the window position: InitEditorOnShow restores with it and reject() stores with it, so
// both must go on using the same text.
constexpr char kFormName[] = "TEditorMainForm";

// The colour menus' 16 colours, then "Automatic" for the system colour.
struct NamedColour {
  // Serves twice, as menu caption and as the name from which QColor is built to tick the current
  // colour. It must stay a colour name that Qt knows.
  const char* name;
  QRgb rgb;
};
constexpr NamedColour kColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0xFF0000},     {"Lime", 0x00FF00},  {"Yellow", 0xFFFF00},
    {"Blue", 0x0000FF},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0x00FFFF},  {"White", 0xFFFFFF},
};

struct KeyItem {
  int code;
  const char* caption;
};
// Codes 403 to 406 have their captions here replaced by PrepareEditorMenus, which also hides the
// ones whose text comes back empty.
constexpr KeyItem kVariousKeys[] = {
    {401, "Data Odierna"},   {402, "Numero Progressivo"}, {403, "Data"},
    {404, "Utente Firma 1"}, {405, "Utente Firma 2"},     {406, "Utente Firma 3"},
    {411, "Ora corrente"},   {412, "Anno corrente aaaa"}, {413, "Anno corrente aa"},
};

// The text's paragraphs as lines for the key replacement; a replaced key takes the format of
// the text where it stood.
class DocumentLines final : public KeyLines {
 public:
  // Keeps a reference and no copy, so an object must not outlive the editor's document. Each call
  // reads the text as it stands then.
  explicit DocumentLines(QTextDocument& document) : document_(document) {}
  int count() const override { return document_.blockCount(); }
  QString line(int index) const override { return document_.findBlockByNumber(index).text(); }
  void replace(int index, int position, int length, const QString& text) override {
    const QTextBlock block = document_.findBlockByNumber(index);
    QTextCursor c(block);
    // Paragraph positions are turned into document positions. For a paragraph starting at 100,
    // position 5 and length 4 select 105 to 109, and insertText replaces that selection. A line
    // break in the new text starts a new paragraph, so count() and the numbers of the paragraphs
    // below can change.
    c.setPosition(block.position() + position);
    c.setPosition(block.position() + position + length, QTextCursor::KeepAnchor);
    c.insertText(text);
  }

 private:
  QTextDocument& document_;
};

class EditorFormWindow final : public WordProcessorWindow {
 public:
  TEditorMainForm* form() {
    // Built at the first letter and kept for the following ones. Whatever the form remembers
    // therefore carries over unless Prepare or InitEditorOnShow sets it again.
    if (form_ == nullptr) form_ = new TEditorMainForm;
    return form_;
  }
  void open(const OpenEditorRequest& request) override {
    TEditorMainForm* f = form();
    // Prepare must run first: it fills the request and the modes that InitEditorOnShow decides by.
    f->Prepare(request);
    f->InitEditorOnShow();
    // In mode 2 the letter is loaded and processed without a window, and the result can be read
    // through plainText().
    if (request.showMode != 2) f->exec();
  }
  // Before the first open() there is no form, and the text is empty.
  QString plainText() const override { return form_ != nullptr ? form_->Editor->toPlainText() : QString(); }

 private:
  TEditorMainForm* form_ = nullptr;
};

}  // namespace word_processor_form

using namespace word_processor_form;

TEditorMainForm::TEditorMainForm(QWidget* parent) : QDialog(parent) {
  setMinimumSize(550, 280);
  resize(920, 560);
  auto* edit = new LetterTextEdit(this);
  core::KeepTabTypingIn(*edit);  // a letter: Tab types a tab, as in any word processor
  Editor = edit;
  edit->onFilesDropped = [this](const QStringList& files) { DropFiles(files); };
  Editor->setAcceptRichText(true);
  Editor->setContextMenuPolicy(Qt::CustomContextMenu);
  // The text keeps 6 pixels from each side of its box, where the ruler's edges stand.
  Editor->document()->setDocumentMargin(6);
  // The text that names no font is shown as the file writes it: the default family at the
  // size the format bar starts from.
  Editor->document()->setDefaultFont(QFont(QString::fromLatin1(core::kRichTextDefaultFamily), kInitialFontSize));
  Editor->document()->setModified(false);
  Ruler = new EditorRuler(this);
  // The ruler measures from the outer edge of the editor, so its zero lies past the frame and the
  // 6 pixel margin.
  Ruler->setTextOffset(6 + Editor->frameWidth());
  auto* guide = new GuideLine(Editor->viewport());
  // The guide line lives on the viewport, which starts inside the frame. With a frame of 1 pixel,
  // ruler position 7 is viewport position 6.
  Ruler->onGuideLine = [this, guide](int x, bool visible) { guide->place(x - Editor->frameWidth(), visible); };
  Ruler->onIndentsChanged = [this](const RulerIndents& r) {
    QTextBlockFormat f = Editor->textCursor().blockFormat();
    // The ruler gives the first line's position and the distance of the other lines from it, while
    // Qt wants the margin of the other lines and the first line's offset. With first 20 and left
    // 15 the margin is 35 and the indent -15, so the first line starts at 20. selectionChanged
    // does the reverse.
    f.setLeftMargin(r.first + r.left);
    f.setTextIndent(-r.left);
    f.setRightMargin(r.right);
    // Merging sets these three values for each selected paragraph and leaves their spacing and
    // alignment alone.
    Editor->textCursor().mergeBlockFormat(f);
  };
  StatusLine = new QLabel(this);
  StatusLine->setMinimumWidth(120);
  StatusModified = new QLabel(this);
  StatusModified->setMinimumWidth(60);
  StatusModified->setAlignment(Qt::AlignCenter);
  auto* status = new QStatusBar(this);
  statusBar_ = status;
  status->addWidget(StatusLine);
  status->addWidget(StatusModified);
  auto* third = new QLabel(this);
  third->setMinimumWidth(50);
  status->addWidget(third);

  auto* fileBar = new QToolBar(this);
  auto* formatBar = new QToolBar(this);
  // The menus come before the toolbars, because buildToolbars looks up the menu actions its
  // buttons trigger. Both come before the signals are connected, since selectionChanged and
  // textChanged use these actions and buttons.
  buildMenus();
  buildToolbars(fileBar, formatBar);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* menuBar = new QMenuBar(this);
  for (QAction* a : menus_) menuBar->addAction(a);
  layout->setMenuBar(menuBar);
  layout->addWidget(fileBar);
  layout->addWidget(formatBar);
  layout->addWidget(Ruler);
  layout->addWidget(Editor, 1);
  layout->addWidget(status);

  connect(Editor, &QTextEdit::cursorPositionChanged, this, &TEditorMainForm::selectionChanged);
  connect(Editor, &QTextEdit::selectionChanged, this, &TEditorMainForm::selectionChanged);
  connect(Editor, &QTextEdit::textChanged, this, &TEditorMainForm::textChanged);
  // The undo entry names what it takes back: typing, deleting, or the command that changed the text.
  connect(Editor->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    // A named command keeps its own name while naming_ is set. Added text is tested before removed
    // text, so typing one letter over five selected ones counts as typing and not as deleting. If
    // neither number is above 0 the name stays.
    if (!naming_)
      undoName_ = added > 0 ? QStringLiteral("digitazione") : removed > 0 ? QStringLiteral("cancellazione") : undoName_;
  });
  edit->onTextDropped = [this] {
    undoName_ = QStringLiteral("drag and drop");
    // The base class has already reported the change with the former name, so the caption of the
    // undo entry is written again.
    textChanged();
  };
  connect(Editor, &QTextEdit::undoAvailable, Action(QStringLiteral("&Annulla")), &QAction::setEnabled);
  connect(Editor, &QTextEdit::redoAvailable, Action(QStringLiteral("&Ripristina")), &QAction::setEnabled);
  connect(Editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu popup(this);
    popup.addAction(QStringLiteral("&Taglia"), Editor, &QTextEdit::cut)
        ->setEnabled(Editor->textCursor().hasSelection());
    popup.addAction(QStringLiteral("&Copia"), Editor, &QTextEdit::copy)
        ->setEnabled(Editor->textCursor().hasSelection());
    popup.addAction(QStringLiteral("&Incolla"), Editor, &QTextEdit::paste)->setEnabled(Editor->canPaste());
    popup.exec(Editor->mapToGlobal(at));
  });
  // A copy made in another program changes what can be pasted without moving the caret, so
  // selectionChanged alone would leave these entries out of date.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
    for (const QString& c : {QStringLiteral("&Incolla"), QStringLiteral("Incolla &Speciale...")})
      Action(c)->setEnabled(Editor->canPaste());
  });
  setDocumentFileName(fileName_);
  // No signal has reached these two yet, so they are called once to bring buttons, ruler, status
  // bar and undo entries in line with the empty text.
  selectionChanged();
  textChanged();
  core::InvioPressesNothing(*this);
}

QAction* TEditorMainForm::addAction(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                                    std::function<void()> run) {
  QAction* a = menu->addAction(caption);
  a->setShortcut(shortcut);
  connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
  // The caption given here stays the key for Action() for good, accelerator mark included. The
  // visible text may change later, as with "&Annulla", without breaking the lookup.
  actions_.insert(caption, a);
  return a;
}

void TEditorMainForm::buildMenus() {
  QMenu* file = new QMenu(QStringLiteral("&File"), this);
  menus_.append(file->menuAction());
  addAction(file, QStringLiteral("&Nuovo"), QKeySequence(QStringLiteral("Ctrl+N")), [this] { NewDocument(); });
  addAction(file, QStringLiteral("&Apri..."), QKeySequence(QStringLiteral("Ctrl+O")), [this] {
    if (CheckSaveChanges()) OpenWithDialog(false);
  });
  addAction(file, QStringLiteral("Apri come Modello"), QKeySequence(QStringLiteral("F4")), [this] {
    if (CheckSaveChanges()) OpenWithDialog(true);
  });
  addAction(file, QStringLiteral("&Salva"), QKeySequence(QStringLiteral("Ctrl+S")), [this] { SaveClick(); });
  addAction(file, QStringLiteral("Salva &con Nome..."), {}, [this] { SaveAsClick(); });
  addAction(file, QStringLiteral("Salva Selezionato..."), {}, [this] { SaveSelectionClick(); });
  addAction(file, QStringLiteral("Salva come Modello"), {}, [this] { SaveAsModelClick(); });
  file->addSeparator();
  addAction(file, QStringLiteral("Stampa"), QKeySequence(QStringLiteral("Ctrl+P")), [this] { PrintClick(); });
  file->addSeparator();
  addAction(file, QStringLiteral("&Chiudi"), QKeySequence(QStringLiteral("Alt+X")), [this] { reject(); });
  addAction(file, QStringLiteral("Esci"), {}, [this] {
    // The difference from "&Chiudi" is this flag in the shared merge data. Prepare shows the entry
    // just when several records are worked through.
    LetterMerge().Stop = true;
    reject();
  });

  QMenu* edit = new QMenu(QStringLiteral("&Modifica"), this);
  menus_.append(edit->menuAction());
  addAction(edit, QStringLiteral("&Annulla"), QKeySequence(QStringLiteral("Ctrl+Z")), [this] {
    // The step being undone is the one that can be redone next, so its name moves to the redo
    // entry. The empty name passed on leaves undoName_ as it is.
    redoName_ = undoName_;
    namedChange(QString(), [this] { Editor->undo(); });
  });
  addAction(edit, QStringLiteral("&Ripristina"), QKeySequence(QStringLiteral("Ctrl+Y")),
            [this] { namedChange(redoName_, [this] { Editor->redo(); }); });
  edit->addSeparator();
  addAction(edit, QStringLiteral("Taglia"), QKeySequence(QStringLiteral("Ctrl+X")), [this] {
    if (protectedChange()) return;
    namedChange(QStringLiteral("taglia"), [this] { Editor->cut(); });
  });
  addAction(edit, QStringLiteral("&Copia"), QKeySequence(QStringLiteral("Ctrl+C")), [this] { Editor->copy(); });
  addAction(edit, QStringLiteral("&Incolla"), QKeySequence(QStringLiteral("Ctrl+V")), [this] {
    if (protectedChange()) return;
    namedChange(QStringLiteral("incolla"), [this] { Editor->paste(); });
  });
  addAction(edit, QStringLiteral("Incolla &Speciale..."), {}, [this] { PasteSpecialClick(); });
  edit->addSeparator();
  addAction(edit, QStringLiteral("Seleziona tutto"), QKeySequence(QStringLiteral("Ctrl+A")),
            [this] { Editor->selectAll(); });
  addAction(edit, QStringLiteral("Seleziona tutto e copia"), QKeySequence(QStringLiteral("F5")), [this] {
    Editor->selectAll();
    Editor->copy();
  });
  edit->addSeparator();
  addAction(edit, QStringLiteral("&Trova..."), QKeySequence(QStringLiteral("Ctrl+F")), [this] { find(false); });
  addAction(edit, QStringLiteral("Trova Successivo"), QKeySequence(QStringLiteral("F3")), [this] { find(true); });
  addAction(edit, QStringLiteral("Sostituisci"), QKeySequence(QStringLiteral("Ctrl+H")), [this] { replace(); });
  edit->addSeparator();
  addAction(edit, QStringLiteral("Proprietà Oggetti"), QKeySequence(QStringLiteral("Alt+Return")), [] {
  })->setEnabled(false);

  QMenu* insert = new QMenu(QStringLiteral("&Inserisci"), this);
  menus_.append(insert->menuAction());
  addAction(insert, QStringLiteral("&Oggetto..."), {}, [] {})->setEnabled(false);
  addAction(insert, QStringLiteral("&Immagine..."), {}, [this] {
    const QString file = core::Ui().chooseOpenFile(
        {QStringLiteral("Immagine"), core::WorkingFolders().ServerFolder.path(), QString(),
         core::DialogFilterOf(QStringLiteral("Bitmap (*.bmp)|*.bmp|Metafile (*.wmf;*.emf)|*.wmf;*.emf|"
                                             "JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|GIF (*.gif)|*.gif"))});
    QImage picture;
    // A cancelled choice, or a file QImage cannot read, ends here with the text and the clipboard
    // untouched.
    if (file.isEmpty() || !picture.load(file)) return;
    QApplication::clipboard()->setImage(picture);
    Editor->textCursor().insertImage(picture);
  });

  QMenu* format = new QMenu(QStringLiteral("F&ormato"), this);
  menus_.append(format->menuAction());
  addAction(format, QStringLiteral("Caratteri..."), {}, [this] {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, Editor->currentFont(), this);
    if (!ok) return;
    QTextCharFormat f;
    // setFont fills in all the font's properties, so the merge overwrites family, size, weight and
    // style together and not just what was changed in the dialog.
    f.setFont(font);
    mergeFormat(f);
  });
  addAction(format, QStringLiteral("Paragrafo..."), {}, [this] { ParagraphClick(); });
  addAction(format, QStringLiteral("Pr&otetto"), {}, [this] {
    QTextCharFormat f;
    // Protection is a property of the characters, turned over from its state at the caret. For a
    // mixed selection that one state decides for the whole.
    f.setProperty(core::kProtectedTextProperty,
                  !Editor->currentCharFormat().boolProperty(core::kProtectedTextProperty));
    mergeFormat(f);
    // Changing the format need not move the caret, so the tick of this entry is refreshed by hand.
    selectionChanged();
  })->setCheckable(true);
  // Qt's text cannot hide characters: the entry stays, disabled.
  addAction(format, QStringLiteral("Nascosto"), {}, [] {})->setEnabled(false);

  keysMenu_ = new QMenu(QStringLiteral("&Chiavi"), this);
  menus_.append(keysMenu_->menuAction());
  buildKeysMenu();

  QMenu* utility = new QMenu(QStringLiteral("Utilità"), this);
  menus_.append(utility->menuAction());
  addAction(utility, QStringLiteral("Inserisci Dati"), {}, [this] { ToggleKeysMode(); });
  addAction(utility, QStringLiteral("Sostituisci Chiavi"), {}, [this] { ReplaceKeysCommand(); });
  addAction(utility, QStringLiteral("Visual. Domande"), {}, [this] {
    // The questions are read again from the text, which may have been edited after the last
    // reading. The answer of the dialog is not needed: nothing is replaced here.
    ReadQuestionsFromText(DocumentLines(*Editor->document()));
    ShowExtraQuestions(this);
  });
  // A separator has no caption, so it gets a key of its own; Prepare finds it by that and hides it
  // along with the email entry.
  actions_.insert(QStringLiteral("EmailSeparator"), utility->addSeparator());
  addAction(utility, QStringLiteral("Invia per Email"), QKeySequence(QStringLiteral("F6")), [this] { EmailClick(); });

  // "Email" on the menu bar is a command of its own.
  emailAction_ = new QAction(QStringLiteral("Email"), this);
  connect(emailAction_, &QAction::triggered, this, [this] { EmailClick(); });
  menus_.append(emailAction_);

  QMenu* help = new QMenu(QStringLiteral("&Help"), this);
  menus_.append(help->menuAction());
  addAction(help, QStringLiteral("&Manuale"), {}, [] { core::ShowHelpManual(); });
}

void TEditorMainForm::buildKeysMenu() {
  auto keyAction = [this](QMenu* menu, int code, const QString& caption) {
    QAction* a = menu->addAction(caption);
    connect(a, &QAction::triggered, this, [this, code] { InsertKey(code); });
    // Keeping the action by its code lets PrepareEditorMenus and RefreshQuestionCaptions fill in
    // the captions later. Field and question entries start with empty text for this reason.
    keyActions_.insert(code, a);
  };
  static const char* const kFieldMenus[] = {"Anagr. campi   1-20", "Anagr. campi 21-40", "Anagr. campi 41-60",
                                            "Anagr. campi 61-80", "Anagr. campi 81-99"};
  for (int m = 0; m < 5; ++m) {
    QMenu* sub = keysMenu_->addMenu(QString::fromLatin1(kFieldMenus[m]));
    // Each menu holds 20 fields, and min shortens the last one: for m = 4 the numbers run from 81
    // to 99 and the codes from 281 to 299.
    for (int n = m * 20 + 1; n <= std::min(m * 20 + 20, 99); ++n) keyAction(sub, 200 + n, QString());
  }
  QMenu* questions = keysMenu_->addMenu(QStringLiteral("Domande Aggiuntive"));
  for (int n = 1; n <= kLetterQuestions; ++n) keyAction(questions, 300 + n, QString());
  QMenu* various = keysMenu_->addMenu(QStringLiteral("Dati Vari"));
  for (const KeyItem& k : kVariousKeys) keyAction(various, k.code, QString::fromUtf8(k.caption));
  QMenu* company = keysMenu_->addMenu(QStringLiteral("Dati Azienda"));
  keyAction(company, 801, QStringLiteral("&Nome"));
  for (int n = 2; n <= 8; ++n) keyAction(company, 800 + n, QStringLiteral("riga &%1").arg(n));
  // Keys of a trade this program does not serve: kept out of sight.
  for (const char* name : {"Trasmittanza Infisso", "Trasmittanza Vetro"}) {
    QMenu* hidden = keysMenu_->addMenu(QString::fromLatin1(name));
    hidden->menuAction()->setVisible(false);
    hiddenMenus_.append(hidden);
  }
}

void TEditorMainForm::buildToolbars(QToolBar* fileBar, QToolBar* formatBar) {
  struct BarItem {
    const char* caption;
    const char* hint;
    const char* action;
  };
  static constexpr BarItem kFileItems[] = {
      {"Nuovo", "Nuovo", "&Nuovo"},       {"Apri", "Apri", "&Apri..."},
      {"Salva", "Salva", "&Salva"},       {"Stampa", "Stampa", "Stampa"},
      {"Trova", "Trova", "&Trova..."},    {"Taglia", "Taglia", "Taglia"},
      {"Copia", "Copia", "&Copia"},       {"Incolla", "Incolla", "&Incolla"},
      {"Annulla", "Annulla", "&Annulla"}, {"Ripristina", "Ripristina", "&Ripristina"},
  };
  for (const BarItem& item : kFileItems) {
    // The text must match the caption given to addAction letter for letter, since it is the lookup
    // key.
    QAction* target = Action(QString::fromUtf8(item.action));
    QAction* b = fileBar->addAction(QString::fromUtf8(item.caption), target, &QAction::trigger);
    b->setToolTip(QString::fromUtf8(item.hint));
    b->setStatusTip(b->toolTip());
    // The button follows its menu entry from now on. The signal reports changes alone, so the
    // present state is copied on the line below.
    connect(target, &QAction::enabledChanged, b, &QAction::setEnabled);
    b->setEnabled(target->isEnabled());
  }
  FontName = new QFontComboBox(formatBar);
  FontName->setMaximumWidth(150);
  formatBar->addWidget(FontName);
  FontSize = new QSpinBox(formatBar);
  FontSize->setRange(1, 400);
  FontSize->setValue(kInitialFontSize);
  formatBar->addWidget(FontSize);
  connect(FontName, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
    // selectionChanged also writes to this box, to show the font at the caret. Without the guard,
    // moving the caret would reformat the text.
    if (updating_) return;
    QTextCharFormat f;
    f.setFontFamilies({font.family()});
    mergeFormat(f);
  });
  connect(FontSize, &QSpinBox::valueChanged, this, [this](int size) {
    // Guarded like the font box. The size shown may be rounded, and writing it back would change
    // 10.5 into 11.
    if (updating_ || size <= 0) return;
    QTextCharFormat f;
    f.setFontPointSize(size);
    mergeFormat(f);
  });
  // The command receives no state from the button: it reads the format at the caret and works out
  // the opposite. triggered comes from the user's click and not from setChecked, so showing the
  // state runs no command.
  auto toggle = [&](const char* caption, const char* hint, std::function<void()> run) {
    QAction* a = formatBar->addAction(QString::fromUtf8(caption));
    a->setToolTip(QString::fromUtf8(hint));
    a->setStatusTip(a->toolTip());
    a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, run = std::move(run)] {
      if (!updating_) run();
    });
    return a;
  };
  boldButton_ = toggle("G", "Grassetto", [this] { BoldClick(); });
  italicButton_ = toggle("C", "Corsivo", [this] { ItalicClick(); });
  underlineButton_ = toggle("S", "Sottolineato", [this] { UnderlineClick(); });
  auto colourMenu = [&](const char* caption, const char* hint, bool background) {
    auto* menu = new QMenu(this);
    auto* group = new QActionGroup(menu);
    for (const NamedColour& c : kColours) {
      QAction* a = menu->addAction(QString::fromLatin1(c.name));
      a->setCheckable(true);
      group->addAction(a);
      // The table leaves the alpha byte at 0; fromRgb ignores it and gives an opaque colour, where
      // fromRgba would give a transparent one.
      const QColor colour = QColor::fromRgb(c.rgb);
      connect(a, &QAction::triggered, this, [this, colour, background] {
        QTextCharFormat f;
        if (background)
          f.setBackground(colour);
        else
          f.setForeground(colour);
        mergeFormat(f);
      });
    }
    QAction* automatic = menu->addAction(QStringLiteral("Automatic"));
    automatic->setCheckable(true);
    group->addAction(automatic);
    connect(automatic, &QAction::triggered, this, [this, background] {
      QTextCharFormat f;
      // "Automatic" has no fixed colour: the background loses its brush and the text takes the
      // colour of the window's palette.
      if (background)
        f.setBackground(Qt::NoBrush);
      else
        f.setForeground(palette().text());
      mergeFormat(f);
    });
    connect(menu, &QMenu::aboutToShow, this, [this, menu, background] {
      const QTextCharFormat f = Editor->currentCharFormat();
      const QColor current = background ? f.background().color() : f.foreground().color();
      for (QAction* a : menu->actions()) {
        // The caption is read as a colour name. "Automatic" is not one, so isValid() keeps it from
        // being ticked.
        const QColor c(a->text());
        a->setChecked(c.isValid() && c == current);
      }
    });
    QAction* a = formatBar->addAction(QString::fromUtf8(caption));
    a->setToolTip(QString::fromUtf8(hint));
    a->setMenu(menu);
  };
  colourMenu("Testo", "Colore testo", false);
  colourMenu("Sfondo", "Colore sfondo", true);
  struct AlignItem {
    const char* caption;
    const char* hint;
    int alignment;
  };
  // The buttons stand in the order left, centre, right, justified, while the codes are those of
  // AlignClick: 0 left, 1 right, 2 centre, 3 justified. Moving a row here means changing
  // kButtonOfAlign in selectionChanged too.
  static constexpr AlignItem kAlign[] = {{"Sx", "Testo allineato a Sinistra", 0},
                                         {"Centro", "Testo Centrato ", 2},
                                         {"Dx", "Testo allineato a Destra", 1},
                                         {"Giust.", "Testo Giustificato", 3}};
  for (const AlignItem& item : kAlign) {
    const int alignment = item.alignment;
    alignButtons_.append(toggle(item.caption, item.hint, [this, alignment] { AlignClick(alignment); }));
  }
  toggle("Elenco", "Rientri", [this] {
    QTextCursor c = Editor->textCursor();
    if (QTextList* list = c.currentList()) {
      QTextBlockFormat f = c.blockFormat();
      list->remove(c.block());
      f.setIndent(0);
      c.setBlockFormat(f);
    } else {
      // The selected paragraphs, or the one at the caret, go into a new list with round bullets.
      c.createList(QTextListFormat::ListDisc);
    }
  });
  toggle("Apice", "Apice", [this] {
    QTextCharFormat f;
    // Superscript and subscript are two values of one property, so choosing one takes the place of
    // the other.
    f.setVerticalAlignment(Editor->currentCharFormat().verticalAlignment() == QTextCharFormat::AlignSuperScript
                               ? QTextCharFormat::AlignNormal
                               : QTextCharFormat::AlignSuperScript);
    mergeFormat(f);
  });
  toggle("Pedice", "Pedice", [this] {
    QTextCharFormat f;
    f.setVerticalAlignment(Editor->currentCharFormat().verticalAlignment() == QTextCharFormat::AlignSubScript
                               ? QTextCharFormat::AlignNormal
                               : QTextCharFormat::AlignSubScript);
    mergeFormat(f);
  });
  fileBar->addSeparator();
  insertDataButton_ = fileBar->addAction(QStringLiteral("InsDati"), this, [this] { ToggleKeysMode(); });
  insertDataButton_->setToolTip(QStringLiteral("Inserisci Dati"));
}

void TEditorMainForm::mergeFormat(const QTextCharFormat& format) {
  // With nothing selected the word at the caret takes the format.
  QTextCursor c = Editor->textCursor();
  // c is a copy of the editor's cursor, so selecting the word does not show in the window.
  if (!c.hasSelection()) c.select(QTextCursor::WordUnderCursor);
  c.mergeCharFormat(format);
  // Sets the format for what is typed next. Where no word is under the caret, this is the only
  // effect of the command.
  Editor->mergeCurrentCharFormat(format);
}

void TEditorMainForm::BoldClick() {
  QTextCharFormat f;
  // Any weight above Normal counts as bold, so a medium or semibold text goes back to Normal at
  // the first click.
  f.setFontWeight(Editor->currentCharFormat().fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
  mergeFormat(f);
}

void TEditorMainForm::ItalicClick() {
  QTextCharFormat f;
  f.setFontItalic(!Editor->currentCharFormat().fontItalic());
  mergeFormat(f);
}

void TEditorMainForm::UnderlineClick() {
  QTextCharFormat f;
  f.setFontUnderline(!Editor->currentCharFormat().fontUnderline());
  mergeFormat(f);
}

void TEditorMainForm::AlignClick(int alignment) {
  static constexpr Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify};
  // The code is used as an index without a check, so callers must keep to 0 to 3.
  Editor->setAlignment(kAlign[alignment]);
  // The caret has not moved, so no signal would update the alignment buttons.
  selectionChanged();
}

void TEditorMainForm::ParagraphClick() {
  QTextCursor c = Editor->textCursor();
  TParagraphFormatForm form(c.blockFormat(), this);
  if (form.exec() != QDialog::Accepted) return;
  // The dialog's values are laid over the paragraph's whole format, so settings it does not show
  // are kept. setBlockFormat then gives this format to each selected paragraph, including what
  // they had different from the caret's.
  QTextBlockFormat f = c.blockFormat();
  form.ApplyTo(f);
  c.setBlockFormat(f);
  selectionChanged();
}

void TEditorMainForm::selectionChanged() {
  // Raised while the boxes and buttons are set, so that their handlers do not take the display of
  // a format for a user's choice and write it into the text.
  updating_ = true;
  const QTextCursor c = Editor->textCursor();
  const QTextCharFormat f = Editor->currentCharFormat();
  boldButton_->setChecked(f.fontWeight() > QFont::Normal);
  italicButton_->setChecked(f.fontItalic());
  underlineButton_->setChecked(f.fontUnderline());
  // Text with no size or font of its own is typed in the document's: the boxes show that one, not
  // the last size chosen (the window is kept for the run, from letter to letter).
  const QFont typedIn = Editor->document()->defaultFont();
  // The size is 0 when the text sets none. A fractional size is rounded for display: 10.5 shows as
  // 11.
  FontSize->setValue(f.fontPointSize() > 0 ? qRound(f.fontPointSize()) : typedIn.pointSize());
  FontName->setCurrentFont(f.fontFamilies().toStringList().isEmpty() ? typedIn
                                                                     : QFont(f.fontFamilies().toStringList().first()));
  const Qt::Alignment a = Editor->alignment() & Qt::AlignHorizontal_Mask;
  const int align = (a & Qt::AlignJustify) == Qt::AlignJustify ? 3
                    : (a & Qt::AlignHCenter)                   ? 2
                    : (a & Qt::AlignRight)                     ? 1
                                                               : 0;
  // Translates the code into the button's place on the bar: centred text has code 2 and ticks
  // button 1, the second one.
  static constexpr int kButtonOfAlign[] = {0, 2, 1, 3};
  for (int i = 0; i < alignButtons_.size(); ++i) alignButtons_[i]->setChecked(i == kButtonOfAlign[align]);
  const QTextBlockFormat b = c.blockFormat();
  // Reverse of what the ruler's callback writes: margin 35 and indent -15 give first 20 and left
  // 15.
  Ruler->setIndents({.first = b.leftMargin() + b.textIndent(), .left = -b.textIndent(), .right = b.rightMargin()});
  updating_ = false;
  // Both numbers are counted from 1 for the user. The line is the paragraph's number, so a
  // paragraph wrapped over three lines on screen counts once.
  StatusLine->setText(QStringLiteral("Line: %1  Col: %2").arg(c.blockNumber() + 1, 3).arg(c.positionInBlock() + 1, 3));
  Action(QStringLiteral("Pr&otetto"))->setChecked(f.boolProperty(core::kProtectedTextProperty));
  const bool selected = c.hasSelection();
  for (const QString& name :
       {QStringLiteral("&Copia"), QStringLiteral("Taglia"), QStringLiteral("Salva Selezionato...")})
    Action(name)->setEnabled(selected);
  for (const QString& name : {QStringLiteral("&Incolla"), QStringLiteral("Incolla &Speciale...")})
    Action(name)->setEnabled(Editor->canPaste());
}

void TEditorMainForm::PasteSpecialClick() {
  const QMimeData* content = QApplication::clipboard()->mimeData();
  // The protection test comes last because it beeps: with nothing to paste the command ends
  // silently.
  if (content == nullptr || !Editor->canPaste() || protectedChange()) return;
  TFormPasteSpecial dialog(*content, this);
  // A content that offers none of the known forms leaves the list empty, and the dialog is not
  // opened.
  if (dialog.ListFormats->count() == 0 || dialog.exec() != QDialog::Accepted) return;
  namedChange(QStringLiteral("incolla"), [&] {
    QTextCursor cursor = Editor->textCursor();
    PasteInForm(cursor, *content, dialog.Chosen());
    // textCursor() returned a copy; setting it back puts the visible caret after the pasted
    // content.
    Editor->setTextCursor(cursor);
  });
}

void TEditorMainForm::textChanged() {
  StatusModified->setText(Editor->document()->isModified() ? QStringLiteral("Modificato") : QString());
  const bool undo = Editor->document()->isUndoAvailable();
  const bool redo = Editor->document()->isRedoAvailable();
  Action(QStringLiteral("&Annulla"))->setEnabled(undo);
  // The entry reads, for example, "&Annulla digitazione". The document reports the change before
  // this runs, so undoName_ already belongs to the latest step; commands run through namedChange
  // refresh it once more.
  Action(QStringLiteral("&Annulla"))->setText(QStringLiteral("&Annulla ") + (undo ? undoName_ : QString()));
  Action(QStringLiteral("&Ripristina"))->setEnabled(redo);
  Action(QStringLiteral("&Ripristina"))->setText(QStringLiteral("&Ripristina ") + (redo ? redoName_ : QString()));
}

bool TEditorMainForm::protectedChange() {
  // The constructor creates Editor as a LetterTextEdit, which makes the cast valid. Key 0 is
  // neither Backspace nor Delete, so without a selection the question is whether text may be
  // inserted at the caret.
  if (!static_cast<LetterTextEdit*>(Editor)->touchesProtectedText(0)) return false;
  core::Ui().beep();
  return true;
}

void TEditorMainForm::namedChange(const QString& name, const std::function<void()>& change) {
  // While this is set the document's change signal does not rename the undo step to typing or
  // deleting.
  naming_ = true;
  change();
  naming_ = false;
  if (!name.isEmpty()) undoName_ = name;
  // The editor's own signal came during change(), when undoName_ still held the previous name, so
  // the captions are refreshed again.
  textChanged();
}

void TEditorMainForm::setDocumentFileName(const QString& name) {
  // The whole path is kept for saving and printing, while the title shows the file's name alone.
  fileName_ = name;
  setWindowTitle(QStringLiteral("%1 - %2").arg(QFileInfo(name).fileName(), core::G().ApplicationTitle));
}

void TEditorMainForm::setFileFilters(bool modelsFirst) {
  filter_ = LetterFileFilter(modes_.documentMode, modelsFirst, defaultExtension_);
}

void TEditorMainForm::Prepare(const OpenEditorRequest& request) {
  request_ = request;
  // The same window serves one letter after another, so the modes are all set anew from the
  // request. A new model needs both conditions: a new document that is opened as a model.
  modes_ = {.documentMode = request.documentMode,
            .keysMode = request.editModel,
            .editModel = request.editModel,
            .newModel = request.editModel && request.newDocument,
            .severalRecords = request.severalRecords,
            .showMode = request.showMode};
  defaultExtension_ = QStringLiteral("rtf");
  // Reads the modes just set, so it must not move above them.
  PrepareEditorMenus();
  Action(QStringLiteral("&Chiudi"))
      ->setText(modes_.severalRecords ? QStringLiteral("S&uccessivo") : QStringLiteral("&Chiudi"));
  Action(QStringLiteral("Esci"))->setVisible(modes_.severalRecords);
  for (QMenu* m : hiddenMenus_) m->menuAction()->setVisible(false);
  // Sending by email belongs to mode 0. The entry, its separator and the command on the menu bar
  // are switched together.
  const bool email = modes_.showMode == 0;
  Action(QStringLiteral("Invia per Email"))->setVisible(email);
  Action(QStringLiteral("EmailSeparator"))->setVisible(email);
  emailAction_->setVisible(email);
}

void TEditorMainForm::PrepareEditorMenus() {
  LetterMergeState& m = LetterMerge();
  // Questions and answers are shared data that outlive a letter, so those of the previous one are
  // emptied here.
  m.Questions = {};
  m.Answers = {};
  const bool keys = modes_.keysMode;
  keysMenu_->setTitle(keys ? QStringLiteral("&Chiavi") : QStringLiteral("&Dati"));
  // The entry names the mode it switches to, not the present one: in keys mode it offers to insert
  // data. ToggleKeysMode writes the same captions, and the two must agree.
  Action(QStringLiteral("Inserisci Dati"))
      ->setText(keys ? QStringLiteral("I&nserisci Dati") : QStringLiteral("I&nserisci Chiavi"));
  if (!modes_.documentMode) {
    RefreshQuestionCaptions();
    for (auto it = keyActions_.begin(); it != keyActions_.end(); ++it) {
      const int code = it.key();
      // The field keys and the codes 403 to 406 have captions that depend on the data of the run.
      // A key whose text comes back empty is hidden, and shown again when a later letter has one.
      if ((code >= 201 && code <= 299) || (code >= 403 && code <= 406)) {
        const QString caption = GetKeyText(code, true);
        it.value()->setText(caption);
        it.value()->setVisible(!caption.isEmpty());
      }
    }
  }
  // A plain document has no keys to insert or replace, so the commands for models and keys
  // disappear from menus and toolbar.
  const bool notDocument = !modes_.documentMode;
  for (const QString& name :
       {QStringLiteral("Apri come Modello"), QStringLiteral("Salva come Modello"), QStringLiteral("Inserisci Dati"),
        QStringLiteral("Sostituisci Chiavi"), QStringLiteral("Visual. Domande")})
    Action(name)->setVisible(notDocument);
  keysMenu_->menuAction()->setVisible(notDocument);
  insertDataButton_->setVisible(notDocument);
}

void TEditorMainForm::RefreshQuestionCaptions() {
  ReadQuestionsFromText(DocumentLines(*Editor->document()));
  // The value is used without a null test, because buildKeysMenu creates an action for each
  // question number.
  for (int n = 1; n <= kLetterQuestions; ++n) keyActions_.value(300 + n)->setText(GetKeyText(300 + n, true));
}

void TEditorMainForm::InitEditorOnShow() {
  setAcceptDrops(true);
  // The place found is remembered and handed back to KeepWindowPosition when the window closes.
  loadedPlace_ = core::RestoreWindowPosition(*this, QString::fromLatin1(word_processor_form::kFormName));
  Editor->ensureCursorVisible();
  setFileFilters(false);
  // A file name has precedence over a new document, and when the request has neither the user is
  // asked for a file.
  if (!request_.fileName.isEmpty()) {
    LoadDocumentFile(request_.fileName);
    if (!modes_.editModel) {
      ReplaceKeysCommand();
      // The keys have been replaced, so the text is a letter and no longer the model it came from.
      // Without a name, SaveClick asks for one instead of writing over the model.
      setDocumentFileName(QString::fromLatin1(kUnnamedDocument));
    }
  } else if (request_.newDocument) {
    NewDocument();
  } else {
    OpenWithDialog(false);
  }
  RebuildUnderscoredNames();
  selectionChanged();
  // What the program itself did to an untouched text (its font, the fields it filled) is no
  // change of the user's to undo; and a cancelled open dialog changes no text, so the undo and
  // redo items are set from the text here.
  if (!Editor->document()->isModified()) Editor->document()->clearUndoRedoStacks();
  textChanged();
}

void TEditorMainForm::NewDocument() {
  if (!CheckSaveChanges()) return;
  setDocumentFileName(QString::fromLatin1(kUnnamedDocument));
  Editor->clear();
  Editor->setReadOnly(false);
  // clear() leaves the typing format in place when the caret already stands at the start, so the
  // new text would begin in the last font or colour chosen.
  Editor->setCurrentCharFormat(QTextCharFormat());
  Editor->document()->setModified(false);
  selectionChanged();
  textChanged();
}

// Does not ask about unsaved changes: the menu commands call CheckSaveChanges beforehand. A
// cancelled choice returns false and leaves text and name alone.
bool TEditorMainForm::OpenWithDialog(bool modelsFirst) {
  setFileFilters(modelsFirst);
  const QString chosen = core::Ui().chooseOpenFile({QStringLiteral("Apri"), core::WorkingFolders().ServerFolder.path(),
                                                    QString(), core::DialogFilterOf(OpenFileFilter(filter_))});
  if (chosen.isEmpty()) return false;
  LoadDocumentFile(chosen);
  // The former answers belonged to another text. The captions of the question keys are then read
  // from the one just loaded.
  LetterMerge().Answers = {};
  RefreshQuestionCaptions();
  return true;
}

void TEditorMainForm::LoadDocumentFile(const QString& fileName) {
  if (QFileInfo::exists(fileName)) core::LoadRichTextFile(fileName, *Editor->document());
  setDocumentFileName(fileName);
  // On opening, this runs before the window is shown, when there is no focus to give.
  if (isVisible()) Editor->setFocus();
  // Loading is not an edit by the user, and without this CheckSaveChanges would ask about a text
  // nobody touched.
  Editor->document()->setModified(false);
  textChanged();
}

bool TEditorMainForm::writeDocument(const QString& fileName, bool selectionOnly) {
  QByteArray bytes;
  if (selectionOnly) {
    QTextDocument part;
    // The selection is copied with its formats into a temporary document, which can be written
    // like a whole letter.
    QTextCursor(&part).insertFragment(Editor->textCursor().selection());
    bytes = core::WriteRichText(part);
  } else {
    bytes = core::WriteRichText(*Editor->document());
  }
  if (!core::WriteFileBytes(fileName, bytes)) {
    // The failure is reported here, so callers only have to stop on false. Name and modified mark
    // are not touched in this method, which lets SaveSelectionClick use it without the letter
    // counting as saved.
    core::ShowError(QStringLiteral("Non si riesce a salvare su: ") + fileName);
    return false;
  }
  return true;
}

bool TEditorMainForm::SaveClick() {
  // Without a name of its own, or as a new model, the text goes through the file dialog. The
  // result counts for CheckSaveChanges, which must not go on after a save that failed or was
  // cancelled.
  if (fileName_ == QLatin1String(kUnnamedDocument) || modes_.newModel) {
    if (modes_.newModel) setFileFilters(true);
    return SaveAsClick();
  }
  return saveWholeText(WithDefaultExtension(fileName_, defaultExtension_));
}

bool TEditorMainForm::saveWholeText(const QString& name) {
  // The second argument says whether writing a model is intended: during SaveAsModelClick or while
  // a new model is being made.
  if (!ConfirmModelWrite(name, modelWriteAllowed_ || modes_.newModel)) return false;
  if (!writeDocument(name, false)) return false;
  // Name and modified mark change after the write has succeeded. If it fails, the text still
  // counts as modified and the user is asked again on closing.
  setDocumentFileName(name);
  Editor->document()->setModified(false);
  textChanged();
  return true;
}

core::FileChoice TEditorMainForm::saveChoice() const {
  // An unnamed text proposes an empty name, so the internal placeholder does not become a file
  // name.
  const QString proposed = fileName_ == QLatin1String(kUnnamedDocument) ? QString() : QFileInfo(fileName_).fileName();
  return {QStringLiteral("Salva con Nome"), core::WorkingFolders().ServerFolder.path(), proposed,
          core::DialogFilterOf(filter_)};
}

bool TEditorMainForm::SaveAsClick() {
  if (filter_.isEmpty()) setFileFilters(false);
  const QString chosen = core::Ui().chooseSaveFile(saveChoice());
  return !chosen.isEmpty() && SaveDocumentAs(chosen);
}

bool TEditorMainForm::SaveAsModelClick() {
  // Raised for this one save and lowered right after, whatever its result, so that a later plain
  // save is checked as usual.
  modelWriteAllowed_ = true;
  setFileFilters(true);
  const bool saved = SaveAsClick();
  modelWriteAllowed_ = false;
  return saved;
}

bool TEditorMainForm::SaveDocumentAs(const QString& fileName) {
  const QString name = modes_.newModel ? WithReplacedExtension(fileName, defaultExtension_)
                                       : WithDefaultExtension(fileName, defaultExtension_);
  // The question about overwriting needs the final name, so the extension is settled first. A
  // refusal stops before anything is written.
  return core::ConfirmOverwrite(name) && saveWholeText(name);
}

bool TEditorMainForm::SaveSelectionClick() {
  const QString file = core::ChooseFileToSave(
      saveChoice(), [this](const QString& chosen) { return WithDefaultExtension(chosen, defaultExtension_); });
  return !file.isEmpty() && writeDocument(file, true);
}

bool TEditorMainForm::CheckSaveChanges() {
  // True means that the caller may replace or close the text. An unmodified one passes without a
  // question.
  if (!Editor->document()->isModified()) return true;
  const QString question = fileName_ == QLatin1String(kUnnamedDocument) || modes_.newModel
                               ? QStringLiteral("Salvare le modifiche")
                               : QStringLiteral("Salvare le modifiche di %1?").arg(fileName_);
  const int answer = core::AskQuestion(QString(), question, false, true);
  Editor->setFocus();
  // 0 cancels the caller's action, 1 saves first, and the remaining answer gives up the changes.
  // After a save that fails or is cancelled the result is false too, so the text is not lost.
  if (answer == 0) return false;
  if (answer == 1) return SaveClick();
  return true;
}

void TEditorMainForm::PrintTo(QPrinter& printer) {
  printer.setDocName(fileName_);
  // The merge data notes a printed letter when PrintOnPrinter reports success. print() returns
  // nothing, so the callback supplies the true itself.
  if (core::PrintOnPrinter(printer, [&] {
        Editor->document()->print(&printer);
        return true;
      }))
    LetterMerge().Printed = true;
}

void TEditorMainForm::PrintClick() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) PrintTo(printer);
}

void TEditorMainForm::DropFiles(const QStringList& files) {
  // Of several files dropped together the first is opened, and a path of more than 260 characters
  // is ignored.
  if (files.isEmpty() || files.first().size() > 260) return;
  // The files come from another window, so this one is brought to the front before it may ask
  // about unsaved changes.
  raise();
  activateWindow();
  if (CheckSaveChanges()) LoadDocumentFile(files.first());
}

void TEditorMainForm::EmailClick() {
  // The text goes out without its formatting, to the recipient held in the shared merge data.
  core::calls::SendTextByEmail({.to = LetterMerge().Recipient, .text = Editor->toPlainText()});
}

void TEditorMainForm::ToggleKeysMode() {
  // Decides what InsertKey puts in the text from now on: the key's markup or the value behind it.
  // Keys already in the letter stay as they are.
  modes_.keysMode = !modes_.keysMode;
  const bool keys = modes_.keysMode;
  keysMenu_->setTitle(keys ? QStringLiteral("&Chiavi") : QStringLiteral("&Dati"));
  Action(QStringLiteral("Inserisci Dati"))
      ->setText(keys ? QStringLiteral("I&nserisci Dati") : QStringLiteral("I&nserisci Chiavi"));
}

void TEditorMainForm::InsertKey(int code) {
  if (!modes_.keysMode) {
    // In data mode the present value goes in as ordinary text, so later replacements find no key
    // there.
    Editor->textCursor().insertText(GetKeyText(code, false));
    return;
  }
  const bool question = code >= 301 && code <= 320;
  if (question) {
    // A reference into the shared questions: code 301 is index 0 and 320 is index 19. Assigning to
    // it below changes the merge data itself.
    QString& stored = LetterMerge().Questions[code - 301];
    QString entry;
    // "Annulla" keeps the question as it was and puts no key in the letter.
    if (!core::PromptText(QStringLiteral("Richieste aggiuntive"), QStringLiteral("Domanda %1").arg(code - 300), stored,
                          entry, false))
      return;
    stored = StoredQuestion(entry);
  }
  Editor->textCursor().insertText(MakeKeyMarkup(code));
  // The questions are read back from the text, so the new markup has to be in it before the
  // captions are refreshed.
  if (question) RefreshQuestionCaptions();
}

bool TEditorMainForm::ReplaceAllKeys() {
  RebuildUnderscoredNames();
  DocumentLines lines(*Editor->document());
  // The questions are asked before any change. A text without them opens no dialog, and a refused
  // dialog returns false with the letter untouched.
  if (ReadQuestionsFromText(lines) && !ShowExtraQuestions(this)) return false;
  QTextCursor edit(Editor->document());
  // An edit block belongs to the document and not to one cursor, so the replacements made by
  // DocumentLines fall inside it and are undone in one step.
  edit.beginEditBlock();
  ReplaceKeysInLines(lines);
  edit.endEditBlock();
  return true;
}

void TEditorMainForm::ReplaceKeysCommand() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ReplaceAllKeys();
  modes_.editModel = false;
  // With a model's extension as the default, the filled text takes the letter's extension and
  // loses its name, so the next save asks where to put it.
  if (IsModelExtension(defaultExtension_)) {
    setDocumentFileName(QString::fromLatin1(kUnnamedDocument));
    defaultExtension_ = QStringLiteral("rtf");
  }
  QApplication::restoreOverrideCursor();
}

void TEditorMainForm::find(bool again) {
  // "Trova Successivo" before any search has no text to repeat and asks for one, like "Trova".
  if (!again || findText_.isEmpty()) {
    bool ok = false;
    // A selection is proposed as the text to look for, otherwise the last text searched.
    const QString start = Editor->textCursor().hasSelection() ? Editor->textCursor().selectedText() : findText_;
    const QString text =
        QInputDialog::getText(this, QStringLiteral("Trova"), QStringLiteral("Trova:"), QLineEdit::Normal, start, &ok);
    Editor->setFocus();
    if (!ok || text.isEmpty()) return;
    findText_ = text;
  }
  // The search goes forward from the caret and does not start again at the top. A failed repeat
  // just beeps, since reaching the last match is the normal end of a series of F3.
  if (Editor->find(findText_)) return;
  if (again) {
    core::Ui().beep();
  } else {
    core::ShowWarning(QStringLiteral("Text \"%1\" not found.").arg(findText_));
  }
}

void TEditorMainForm::replace() {
  bool ok = false;
  const QString start = Editor->textCursor().hasSelection() ? Editor->textCursor().selectedText() : findText_;
  const QString what = QInputDialog::getText(this, QStringLiteral("Sostituisci"), QStringLiteral("Trova:"),
                                             QLineEdit::Normal, start, &ok);
  if (!ok || what.isEmpty()) return;
  const QString with = QInputDialog::getText(this, QStringLiteral("Sostituisci"), QStringLiteral("Sostituisci con:"),
                                             QLineEdit::Normal, QString(), &ok);
  // An empty replacement is allowed and deletes each match; only a cancelled prompt stops here.
  if (!ok) return;
  findText_ = what;
  // Starts at the top so that the whole letter is covered, wherever the caret was.
  Editor->moveCursor(QTextCursor::Start);
  int replaced = 0;
  // After each insertion the caret stands behind the new text and the search goes on from there.
  // Replacing "a" with "aa" therefore ends, as the inserted letters are not searched again.
  while (Editor->find(what)) {
    Editor->textCursor().insertText(with);
    ++replaced;
  }
  if (replaced == 0) core::ShowWarning(QStringLiteral("Text \"%1\" not found.").arg(what));
  Editor->setFocus();
}

bool TEditorMainForm::event(QEvent* event) {
  // The hint of the control under the mouse takes the status bar.
  if (event->type() == QEvent::StatusTip) {
    // A dialog has no status bar of its own to receive hints, as a main window has, so the event
    // is caught here. An empty tip, sent when the mouse leaves, clears the message.
    statusBar_->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QDialog::event(event);
}

// Escape and the window's close button lead here as well as the menu, so each of them asks about
// unsaved changes. On a refusal the window stays open.
void TEditorMainForm::reject() {
  if (!CheckSaveChanges()) return;
  core::KeepWindowPosition(*this, QString::fromLatin1(word_processor_form::kFormName), loadedPlace_);
  QDialog::reject();
}

void InstallWordProcessorForm() {
  // The address is handed over below, so the object must live as long as it can be used, which
  // static ensures. The form inside it is not created until the first letter is opened.
  static EditorFormWindow window;  // the window, installed once for the run
  InstallWordProcessorWindow(&window);
}

}  // namespace setup
