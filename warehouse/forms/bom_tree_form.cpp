/*
 * Turns the flat list from BuildBomExplosionTree into a tree widget, finding each node's parent by
 * the last item added one level up. The constructor builds the tree, decides whether photos are
 * shown and sizes the window; the later clicks only expand or collapse, print, or change the
 * photo. A click on a component goes from the node's text to its code, then to the article and its
 * photo, so the text's format matters here. The window runs modally through the function that
 * InstallBomTreeForm registers.
 */
#include "warehouse/forms/bom_tree_form.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/forms/form_kit.h"
#include "core/forms/invio_button.h"
#include "core/forms/shell_dialogs.h"
#include "documents/document_lookup.h"
#include "storage/archive_names.h"
#include "warehouse/warehouse_services.h"

namespace warehouse {

namespace bom_tree_form {

// One image a level, as the tree's image list holds them: a disc of the level's colour with its number.
QIcon LevelImage(int index) {
  // The values carry no alpha; QColor built from a QRgb ignores it and gives an opaque colour.
  static const QRgb kColours[kBomTreeLevels] = {0x2f5597, 0x548235, 0xbf9000, 0xc55a11, 0x7030a0, 0x1f7a7a,
                                                0x996633, 0xc00000, 0x3b6e8f, 0x6b8e23, 0x8b4513, 0x595959};
  QPixmap image(16, 16);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  // The remainder keeps the index inside the table, so index 12 would take the first colour again.
  painter.setBrush(QColor(kColours[std::size_t(index) % kBomTreeLevels]));
  painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
  QFont font = painter.font();
  // Two digits need a smaller font to fit the disc: index 8 draws "9" at 11 pixels, index 9 draws
  // "10" at 9.
  font.setPixelSize(index + 1 < 10 ? 11 : 9);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(index + 1));
  // Painting is ended before the icon takes the pixmap, so that no painter is active on it when it
  // is shared.
  painter.end();
  QIcon icon(image);
  // Without a pixmap for this mode, Qt would derive a tinted one for the selected row.
  icon.addPixmap(image, QIcon::Selected);  // the selected image is the same
  return icon;
}

}  // namespace bom_tree_form

TFormAlbero::TFormAlbero(storage::PArchivio archive, storage::PuntElem article, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Esplosione distinta base"));
  // showPhoto reads archive_, so it is set before the photo is loaded further down.
  archive_ = archive;
  const QList<BomTreeNode> nodes = BuildBomExplosionTree(archive, article);
  Label1 = new QLabel(nodes.isEmpty() ? QString() : nodes.first().description.trimmed(), this);
  TreeView1 = new QTreeWidget(this);
  TreeView1->setHeaderHidden(true);
  // Levels count from 1 and index this array directly, hence the extra slot; slot 0 stays unused.
  std::array<QTreeWidgetItem*, kBomTreeLevels + 1> last{};  // the last node added at each level
  std::array<QIcon, kBomTreeLevels> images;                 // the image list, drawn once a level
  for (int i = 0; i < kBomTreeLevels; ++i) images[std::size_t(i)] = bom_tree_form::LevelImage(i);
  // Each parent must come before its children in the list, with levels from 1 to kBomTreeLevels.
  // For levels 1, 2, 3, 2 the fourth node hangs under the first, because last[1] still holds it.
  for (const BomTreeNode& n : nodes) {
    QTreeWidgetItem* item =
        n.level == 1 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(last[std::size_t(n.level - 1)]);
    item->setText(0, n.text());
    item->setData(0, kImageIndexRole, n.level - 1);
    item->setIcon(0, images[std::size_t(n.level - 1)]);
    last[std::size_t(n.level)] = item;
  }
  TreeView1->expandAll();
  TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TreeView1->header()->setStretchLastSection(false);  // a long node scrolls rather than being cut

  Button_Espandi = new QPushButton(QStringLiteral("Espandi"), this);
  Button_Espandi->setToolTip(QStringLiteral("Visualizza tutti i Sottogruppi"));
  Button_Stampa = new QPushButton(QStringLiteral("Stampa"), this);
  CheckBox_Testo = new QCheckBox(QStringLiteral("solo testo"), this);
  CheckBox_Orizzontale = new QCheckBox(QStringLiteral("orizzontale"), this);
  Button_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
  auto* buttons =
      core::NewButtonRow({Button_Espandi, Button_Stampa, CheckBox_Testo, CheckBox_Orizzontale}, {Button_Chiudi});
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  Image1 = new QLabel(this);
  Image1->setFixedSize(200, 200);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setVisible(archive != nullptr && archive->DAT.GestFotoOk);
  auto* middle = new QHBoxLayout;
  middle->addWidget(TreeView1, 1);
  middle->addWidget(Image1, 0, Qt::AlignTop);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);
  // isHidden is asked, not isVisible, because the dialog is not on screen yet and isVisible would
  // be false for every child.
  if (!Image1->isHidden()) {
    showPhoto(article);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
      // A click on a top-level node does nothing, so the photo shown last stays.
      if (item != nullptr && item->parent() != nullptr) ShowNodePhoto(item->text(0));
    });
  }

  connect(Button_Espandi, &QPushButton::clicked, this, &TFormAlbero::EspandiClick);
  connect(Button_Stampa, &QPushButton::clicked, this, &TFormAlbero::StampaClick);
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
  // The text print takes no orientation, so its box is hidden while text is chosen.
  connect(CheckBox_Testo, &QCheckBox::toggled, CheckBox_Orizzontale, &QWidget::setHidden);

  // 25 points a node and the panels, within 350 and nine tenths of the screen.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int most = screen ? screen->availableGeometry().height() * 9 / 10 : 800;
  // Wide enough for the longest node beside the photo, within nine tenths of the screen.
  const int widest = screen ? screen->availableGeometry().width() * 9 / 10 : 1200;
  const int photo = Image1->isHidden() ? 0 : Image1->width() + 12;
  // The column must be fitted to its contents before its width is read for the window.
  TreeView1->resizeColumnToContents(0);
  const int wanted = TreeView1->columnWidth(0) + 2 * TreeView1->frameWidth() + photo + 40;
  // Ten nodes ask for 25 * 10 + 120 = 370 pixels; five ask for 245 and get 350. The inner qMax
  // keeps the upper bound from falling below the lower one on a small screen, as qBound requires.
  resize(qBound(640, wanted, qMax(640, widest)), qBound(350, 25 * int(nodes.size()) + 120, qMax(350, most)));
  core::InvioPressesNothing(*this);
}

void TFormAlbero::EspandiClick() {
  // The flag starts true to match the expandAll in the constructor, so the first click collapses.
  // Nodes opened or closed by hand do not change it.
  expanded_ = !expanded_;
  if (expanded_)
    TreeView1->expandAll();
  else
    TreeView1->collapseAll();
}

void TFormAlbero::StampaClick() {
  if (CheckBox_Testo->isChecked())
    core::PrintTreeViewAsText(*TreeView1, windowTitle());
  else
    core::PrintTreeViewAsImage(*TreeView1, CheckBox_Orizzontale->isChecked());
}

void InstallBomTreeForm() {
  InstalledBomTreeWindow() = [](storage::PArchivio archive, storage::PuntElem article) {
    TFormAlbero form(archive, article);
    // exec returns only when the window is closed, so the form can live on the stack.
    form.exec();
  };
}

void TFormAlbero::showPhoto(storage::PuntElem element) {
  const QPixmap photo(storage::GetElementPhotoPath(archive_, element));
  // A missing or unreadable file gives a null pixmap, and the label is cleared so that the
  // previous article's photo does not remain.
  if (photo.isNull())
    Image1->clear();
  else
    Image1->setPixmap(photo.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// "A10 -> Vite" gives the code "A10"; a text without the separator is taken whole. When no article
// is found, the photo stays as it is.
void TFormAlbero::ShowNodePhoto(const QString& nodeText) {
  const QString code = nodeText.section(QStringLiteral(" -> "), 0, 0).trimmed();
  if (storage::PuntElem element = code.isEmpty() ? nullptr : documents::FindArticle(code, 1)) showPhoto(element);
}

}  // namespace warehouse
