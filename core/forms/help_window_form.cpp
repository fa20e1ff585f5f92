// The help window and the name and link dialog.
#include "core/forms/help_window_form.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include "core/folder_names.h"
#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/printer_queue.h"
#include "core/forms/search_box.h"
#include "core/forms/window_colours_form.h"
#include "core/messages.h"
#include "core/outside_programs.h"
#include "core/text_utils.h"
#include "core/ui_port.h"

namespace core {

namespace help_window_form {

// Shows help pages beside a tree of topics and lets the user change a topic's name and link. A
// topic reached by mouse or keys gives its number, the number gives a link, and the link's page is
// loaded in the browser. The browser's change of source travels the other way and selects the
// matching topic, with followingPage_ keeping that selection from loading the page again. The
// second dialog edits a name and link and hands them back only when confirmed.
constexpr int kTopicNumberRole = Qt::UserRole + 1;
constexpr int kTopicPageRole = Qt::UserRole + 2;

class HelpWindowOpener : public HelpWindowDialog {
 public:
  void open(const QString& caption, const std::vector<HelpTopic>& topics, const QString& page) override {
    TFormHelpHtml form(caption, topics);
    // Loaded before exec, so the window opens with the page in place and, if the page has a topic,
    // with that topic selected.
    form.ShowHelpFile(page);
    form.exec();
  }
};

}  // namespace help_window_form

using namespace help_window_form;

TFormHelpHtml::TFormHelpHtml(const QString& caption, const std::vector<HelpTopic>& topics, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FormHelpHtml"));
  setWindowTitle(caption);
  resize(690, 446);

  auto* left = new QWidget;
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  TreeView1 = new QTreeWidget;
  TreeView1->setHeaderHidden(true);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
  leftLayout->addWidget(TreeView1, 1);
  GroupBox1 = new QGroupBox;
  auto* groupLayout = new QHBoxLayout(GroupBox1);
  JvXPButton_ex = new QPushButton(QStringLiteral("Esplora"));
  JvXPButton_ex->setToolTip(QStringLiteral("Richiama il browser visualizzando l'argomento selezionato"));
  JvXPButton_st = new QPushButton(QStringLiteral("Stampa"));
  JvXPButton_st->setToolTip(QStringLiteral("Stampa l'argomento visualizzato"));
  groupLayout->addWidget(JvXPButton_ex);
  groupLayout->addWidget(JvXPButton_st);
  leftLayout->addWidget(GroupBox1);

  WebBrowser1 = new QTextBrowser;
  WebBrowser1->setOpenLinks(true);
  JvOutlookSplitter1 = new QSplitter(Qt::Horizontal);
  JvOutlookSplitter1->addWidget(left);
  JvOutlookSplitter1->addWidget(WebBrowser1);
  JvOutlookSplitter1->setSizes({200, 490});
  JvOutlookSplitter1->setStretchFactor(1, 1);

  auto* bottom = new QHBoxLayout;
  BitBtn_Ind = new QPushButton(QStringLiteral("Indietro"));
  BitBtn_Av = new QPushButton(QStringLiteral("Avanti"));
  // Both start disabled because there is no history yet; the browser's availability signals below
  // switch them from then on.
  BitBtn_Ind->setEnabled(false);
  BitBtn_Av->setEnabled(false);
  bottom->addStretch(1);
  bottom->addWidget(BitBtn_Ind);
  bottom->addWidget(BitBtn_Av);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(JvOutlookSplitter1, 1);
  layout->addLayout(bottom);

  PopupMenu1 = new QMenu(this);
  connect(PopupMenu1->addAction(QStringLiteral("Espandi")), &QAction::triggered, this, [this] { EspandiClick(); });
  connect(PopupMenu1->addAction(QStringLiteral("Modifica Link")), &QAction::triggered, this,
          [this] { ModificaLinkClick(); });
  connect(TreeView1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(p)); });

  // The tree from the index: each topic under the last one of a smaller depth.
  std::vector<QTreeWidgetItem*> parents;
  for (const HelpTopic& t : topics) {
    // parents holds the path from the root to the last topic added. Depths 0, 1, 1, 0 give a root,
    // two children under it and a second root. A depth that skips levels is cut to the path's
    // length, so a topic of depth 3 right after a root becomes that root's child.
    const size_t depth = std::min<size_t>(size_t(t.depth), parents.size());
    parents.resize(depth);
    auto* item = parents.empty() ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(parents.back());
    item->setText(0, t.title);
    // The number is the topic's key: links are looked up by it and the page shown is matched to
    // it, so the title can change freely.
    item->setData(0, kTopicNumberRole, t.number);
    parents.push_back(item);
  }

  // No topic chosen yet: the index taking the focus highlights none (nor shows its page) until the
  // page shown finds its topic or the user moves.
  TreeView1->setCurrentItem(nullptr);
  // Connected only after the tree is filled and its current item cleared, so building the window
  // loads no page. The click needs its own connection because clicking the topic that is already
  // current changes no current item, yet must bring its page back after a link has led away.
  connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeView1Click(item); });
  // A topic reached with the keys shows its page as a click does.
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (!followingPage_) TreeView1Click(item);
  });
  connect(JvXPButton_ex, &QPushButton::clicked, this, [this] { JvXPButton_exClick(); });
  connect(JvXPButton_st, &QPushButton::clicked, this, [this] { JvXPButton_stClick(); });
  connect(BitBtn_Ind, &QPushButton::clicked, WebBrowser1, &QTextBrowser::backward);
  connect(BitBtn_Av, &QPushButton::clicked, WebBrowser1, &QTextBrowser::forward);
  // The index follows the page shown, however it was reached (a link, back, forward).
  connect(WebBrowser1, &QTextBrowser::sourceChanged, this,
          [this](const QUrl& url) { SelectTopicOfFile(url.toLocalFile()); });
  connect(WebBrowser1, &QTextBrowser::backwardAvailable, BitBtn_Ind, &QWidget::setEnabled);
  connect(WebBrowser1, &QTextBrowser::forwardAvailable, BitBtn_Av, &QWidget::setEnabled);
  // Stays disabled until ShowHelpFile receives a path that is not blank.
  JvXPButton_ex->setEnabled(false);
  core::InvioPressesNothing(*this);
}

void TFormHelpHtml::ShowHelpFile(const QString& path) {
  // Recorded even when the file does not exist, since the button that opens the page outside reads
  // it from here.
  HelpWindow().CurrentPage = path;
  if (QFileInfo(path).isFile()) {
    WebBrowser1->setSource(QUrl::fromLocalFile(path));
  } else {
    // A missing file blanks the browser, so the previous page is not taken for the chosen topic's.
    WebBrowser1->clear();
  }
  JvXPButton_ex->setEnabled(IsFilled(path));
}

void TFormHelpHtml::SelectTopicOfFile(const QString& path) {
  const int topic = HelpTopicOfFile(path);
  // 0 means the page belongs to no topic; the selection then stays where it was.
  if (topic == 0) return;
  for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
    if ((*it)->data(0, kTopicNumberRole).toInt() == topic) {
      // The page is shown already (a link, "Indietro", "Avanti"): the index only follows it.
      followingPage_ = true;
      TreeView1->setCurrentItem(*it);
      followingPage_ = false;
      TreeView1->scrollToItem(*it);  // its folders opened
      return;
    }
}

void TFormHelpHtml::TreeView1Click(QTreeWidgetItem* item) {
  // The current item can become none, and the signal then passes null.
  if (!item) return;
  // The link is looked up at each visit instead of being stored in the tree, so one changed
  // through ModificaLinkClick takes effect the next time the topic is chosen.
  const QString link = HelpLinkOf(item->data(0, kTopicNumberRole).toInt());
  // A link that cannot be shown leaves the present page on view.
  if (IsShowableHelpLink(link)) ShowHelpFile(ResolveHelpPage(link));
}

void TFormHelpHtml::EspandiClick() { TreeView1->expandAll(); }

void TFormHelpHtml::ModificaLinkClick() {
  QTreeWidgetItem* item = TreeView1->currentItem();
  if (!item) return;
  const int number = item->data(0, kTopicNumberRole).toInt();
  QString name = item->text(0);
  QString link = HelpLinkOf(number);
  // The marker for a topic without a link is shown as a blank field, so the user does not have to
  // delete it.
  if (link == kEmptyHelpLink) link.clear();
  if (!AskNameAndLink(name, link)) return;
  item->setText(0, name);
  SetHelpLink(number, link);  // for as long as the window is open; the index is not written
}

void TFormHelpHtml::JvXPButton_exClick() {
  if (IsFilled(HelpWindow().CurrentPage)) OpenWithItsProgram(HelpWindow().CurrentPage);
}

void TFormHelpHtml::JvXPButton_stClick() {
  QPrinter printer;
  // The dialog writes the user's choices into printer, so it must be accepted before printing
  // starts.
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintOnPrinter(printer, [&] {
    // Prints the document loaded in the browser, which is the page on view even when a link led to
    // it and not the tree.
    WebBrowser1->document()->print(&printer);
    return true;
  });
}

void TFormHelpHtml::showEvent(QShowEvent* event) {
  PaintBackground(*this, CurrentWindowColours().window);
  QDialog::showEvent(event);
  // Only the first showing restores the position; a later one keeps the place and size the user
  // has given the window since. The colours are applied at each showing.
  if (!positionLoaded_) {
    position_ = RestoreWindowPosition(*this, objectName());
    positionLoaded_ = true;
  }
}

// Every way out passes here (Esc too, which sends no close event): the size and place are kept
// however the window is closed.
void TFormHelpHtml::done(int result) {
  // Saved before QDialog::done hides the window, and only if it was ever shown, so that a window
  // closed unseen does not overwrite the kept position. The object name must be the same here and
  // in showEvent.
  if (positionLoaded_) KeepWindowPosition(*this, objectName(), position_);
  QDialog::done(result);
}

TFormLeggiNomeLink::TFormLeggiNomeLink(const QString& name, const QString& link, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormLeggiNomeLink"));
  setWindowTitle(QStringLiteral("Leggi"));
  LabeledEdit1 = new QLineEdit(name);
  LabeledEdit2 = new QLineEdit(link);
  SpeedButton1 = new QToolButton;
  SpeedButton1->setText(QStringLiteral("..."));
  BitBtn1 = new QPushButton(QStringLiteral("OK"));
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"));
  BitBtn1->setDefault(false);
  // Push buttons in a dialog are auto-default in Qt, so Invio in a field would press one of them;
  // this is turned off to leave the key to the handlers set below.
  BitBtn1->setAutoDefault(false);
  BitBtn2->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Nome")));
  layout->addWidget(LabeledEdit1);
  layout->addWidget(new QLabel(QStringLiteral("link")));
  auto* linkRow = new QHBoxLayout;
  linkRow->addWidget(LabeledEdit2, 1);
  linkRow->addWidget(SpeedButton1);
  layout->addLayout(linkRow);
  auto* buttons = core::NewButtonRow({}, {BitBtn1, BitBtn2});
  layout->addLayout(buttons);
  resize(420, 170);

  // Invio in the name goes on to the link, or confirms when there is none.
  core::TakeInvioIn(*LabeledEdit1, [this] {
    if (LabeledEdit2->isHidden()) {
      accept();
    } else {
      LabeledEdit2->setFocus();
    }
  });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  LabeledEdit1->setFocus();
  core::InvioPresses(*this, *BitBtn1);
}

void TFormLeggiNomeLink::SpeedButton1Click() {
  // The choice starts in the folder of the link now in the field, with that link proposed as the
  // file.
  const QString chosen =
      Ui().chooseOpenFile({QStringLiteral("File Help"), FolderOfPath(HelpFilePath(LabeledEdit2->text())),
                           LabeledEdit2->text(), QStringLiteral("File Help (*.html)")});
  // A cancelled choice leaves both fields as they were.
  if (chosen.isEmpty()) return;
  LabeledEdit2->setText(FileNameOfPath(chosen));
  // The file's name fills only a blank name, so one already typed is kept.
  if (IsBlank(LabeledEdit1->text())) LabeledEdit1->setText(FileBaseName(chosen));
}

bool AskNameAndLink(QString& name, QString& link) {
  TFormLeggiNomeLink form(name, link);
  // On refusal both arguments keep their values, so the caller can simply stop.
  if (form.exec() != QDialog::Accepted) return false;
  name = form.LabeledEdit1->text();
  link = form.LabeledEdit2->text();
  return true;
}

void InstallHelpWindowForm() {
  // Static so that the installed pointer stays valid after this function returns; a second call
  // installs the same object again.
  static HelpWindowOpener opener;  // the window, installed once for the run
  InstallHelpWindowDialog(&opener);
}

}  // namespace core
