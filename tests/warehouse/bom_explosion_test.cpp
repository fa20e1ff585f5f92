// The explosion tree of an article's bill of materials: levels, quantities with waste, the
// formula's reference, the stop at level 12, and the window's picture.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTreeWidget>

#include "core/binary_record.h"
#include "core/text_file.h"
#include "storage/archive_load.h"
#include "storage/archive_names.h"
#include "support/data_folder_test.h"
#include "support/form_shots.h"
#include "support/layout_archive.h"
#include "warehouse/bom_store.h"
#include "warehouse/forms/bom_tree_form.h"

using namespace warehouse;

namespace {

// Builds a small article archive and its master bills on disk, then checks the tree made from
// them, first as a list of nodes and then in the window. SetUp loads the archive, saves three
// bills through saveBill and finally writes the key file, which leads from an article's internal
// code to the first record of its bill. The codes follow the order of the rows: TAVOLO is 1, GAMBA
// 2, VITE 3, ANELLO 4 and PIANO 5.
class BomExplosionTest : public testing_support::FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    static const testing_support::LayoutField fields[] = {{"Codice Articolo", 16}, {"Descrizione", 40}};
    testing_support::WriteLayoutArchive(QStringLiteral("ARTICOLI"), fields,
                                        {{QStringLiteral("TAVOLO"), QStringLiteral("Tavolo da giardino in teak")},
                                         {QStringLiteral("GAMBA"), QStringLiteral("Gamba tornita 70 cm")},
                                         {QStringLiteral("VITE"), QStringLiteral("Vite legno 5x50")},
                                         {QStringLiteral("ANELLO"), QStringLiteral("Anello che contiene se stesso")},
                                         {QStringLiteral("PIANO"), QStringLiteral("Piano in teak 120x80")}},
                                        7, storage::AArticoli78, 4);
    ASSERT_TRUE(storage::LoadArchive(storage::ArticlesArchive(), QStringLiteral("ARTICOLI"), false, true));
    std::array<int, 6> first;
    // Saving over kNoBomRecord starts a new chain and puts its first record here. Entries that get
    // no bill keep the value, so their keys say "no bill".
    first.fill(kNoBomRecord);
    saveBill(first[1], 1, {{"GAMBA", 3, 0, ""}, {"PIANO", 1, 0, "1|2|Rif. piano"}});
    // 10 is the waste in percent: a TAVOLO takes 3 GAMBA, each with 2 VITE, so 3 x 2 x 1.10 = 6.6
    // VITE.
    saveBill(first[2], 2, {{"VITE", 2, 10, ""}});
    // ANELLO lists itself, so only the level limit can end its tree.
    saveBill(first[4], 4, {{"ANELLO", 1, 0, ""}});
    core::BinaryRecord keys(6 * 4);
    // The key of an article sits at 4 times its internal code; slot 0 belongs to no article.
    for (int id = 0; id < 6; ++id) keys.setI32(4 * id, first[std::size_t(id)]);
    ASSERT_TRUE(core::WriteFileBytes(BomKeyFile(), keys.bytes()));
  }
  struct Component {
    const char* code;
    double qta, waste;
    const char* formula;
  };
  // Works through the shared BomList: empties it, fills it with the components, saves the chain
  // and empties it again, so one bill's lines don't run into the next. The caller's first receives
  // the number of the chain's first record.
  static void saveBill(int& first, int compound, const QList<Component>& components) {
    FreeBomList();
    for (const Component& c : components) {
      ArtcDbase node;
      node.Rec.CodArt = QString::fromLatin1(c.code);
      node.Rec.UM3 = QStringLiteral("PZ");
      node.Rec.Qta = c.qta;
      node.Rec.Sfrido = c.waste;
      node.Rec.Formula3 = QString::fromLatin1(c.formula);
      BomStore().BomList.append(node);
    }
    SaveBomChain(first, BomMasterChainFile(), compound);
    FreeBomList();
  }
  // Walks the archive's linked list by internal code and gives nullptr when no element has it.
  static storage::PuntElem article(int code) {
    for (storage::PuntElem e = storage::ArticlesArchive()->PE; e; e = e->Psucc)
      if (e->CodiceInt == code) return e;
    return nullptr;
  }
  // Puts the level before each text, so that one list comparison checks depth and order too.
  static QStringList texts(const QList<BomTreeNode>& nodes) {
    QStringList t;
    for (const BomTreeNode& n : nodes) t << QString::number(n.level) + u' ' + n.text();
    return t;
  }
};

TEST_F(BomExplosionTest, TheTreeShowsEveryLevelWithItsQuantity) {
  // The nodes come depth first: VITE follows its parent GAMBA and precedes PIANO, the second
  // component of TAVOLO.
  const QList<BomTreeNode> nodes = BuildBomExplosionTree(storage::ArticlesArchive(), article(1));
  EXPECT_EQ(texts(nodes), QStringList({QStringLiteral("1 TAVOLO -> Tavolo da giardino in teak"),
                                       QStringLiteral("2 GAMBA -> Gamba tornita 70 cm   {Qtà=3 PZ}"),
                                       QStringLiteral("3 VITE -> Vite legno 5x50   {Qtà=6,6 PZ}"),
                                       QStringLiteral("2 PIANO -> Piano in teak 120x80 <Rif. piano>   {Qtà=1 PZ}")}));
  EXPECT_EQ(texts(BuildBomExplosionTree(storage::ArticlesArchive(), article(3))),
            QStringList({QStringLiteral("1 VITE -> Vite legno 5x50")}))
      << "an article without a bill of materials is one node without quantity";
  const QList<BomTreeNode> loop = BuildBomExplosionTree(storage::ArticlesArchive(), article(4));
  // Each level adds exactly one ANELLO, so the number of nodes equals the number of levels.
  ASSERT_EQ(loop.size(), kBomTreeLevels) << "a component that contains itself stops at level 12";
  EXPECT_EQ(loop.last().level, kBomTreeLevels);
  EXPECT_TRUE(BuildBomExplosionTree(storage::ArticlesArchive(), nullptr).isEmpty());
  // A node's reference holds at most 60 characters of the formula's third part.
  EXPECT_EQ(BomFormulaReference(QStringLiteral("1|2|") + QString(70, u'x')), QString(60, u'x'));
  // With two parts there is no third one to show, so the reference is empty.
  EXPECT_EQ(BomFormulaReference(QStringLiteral("1|2")), QString());
}

TEST_F(BomExplosionTest, TheWindowDrawsTheTree) {
  TFormAlbero form(storage::ArticlesArchive(), article(1));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Esplosione distinta base"));
  ASSERT_EQ(form.TreeView1->topLevelItemCount(), 1);
  QTreeWidgetItem* root = form.TreeView1->topLevelItem(0);
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_EQ(root->child(0)->child(0)->text(0), QStringLiteral("VITE -> Vite legno 5x50   {Qtà=6,6 PZ}"));
  EXPECT_TRUE(root->child(0)->isExpanded());
  // Each node takes the image of its level.
  EXPECT_EQ(root->data(0, TFormAlbero::kImageIndexRole).toInt(), 0);
  EXPECT_EQ(root->child(0)->data(0, TFormAlbero::kImageIndexRole).toInt(), 1);
  EXPECT_EQ(root->child(0)->child(0)->data(0, TFormAlbero::kImageIndexRole).toInt(), 2);
  EXPECT_FALSE(root->child(0)->child(0)->icon(0).isNull());
  // QIcon has no equality operator, so the drawn pixels are compared.
  EXPECT_NE(root->icon(0).pixmap(16).toImage(), root->child(0)->icon(0).pixmap(16).toImage());
  form.CheckBox_Testo->setChecked(true);
  // isVisibleTo tells whether the box would show if the form were shown, so the form need not be
  // on screen.
  EXPECT_FALSE(form.CheckBox_Orizzontale->isVisibleTo(&form));
  form.CheckBox_Testo->setChecked(false);
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormAlbero")));
  EXPECT_EQ(testing_support::CutTexts(form), "");
  // Comes after the picture is taken, because it leaves the root collapsed with its branches
  // hidden.
  form.EspandiClick();
  EXPECT_FALSE(root->isExpanded());
}

TEST_F(BomExplosionTest, ThePhotoBesideTheTreeFollowsTheClickedNode) {
  // The flag belongs to the shared archive, not to the form, so it is set before the window is
  // built and cleared at the end.
  storage::ArticlesArchive()->DAT.GestFotoOk = true;
  // The root has no photo; GAMBA has a red one.
  const QString path = storage::GetElementPhotoPath(storage::ArticlesArchive(), article(2));
  // QImage::save doesn't create folders, so the photo's folder must exist first.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  QImage red(40, 30, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(path, "JPG"));
  TFormAlbero form(storage::ArticlesArchive(), article(1));
  // A node without a photo leaves the image box in place but empty.
  EXPECT_FALSE(form.Image1->isHidden());
  EXPECT_TRUE(form.Image1->pixmap().isNull());
  // The call gets the node's whole text, "GAMBA -> Gamba tornita 70 cm" with its quantity, not a
  // bare article code.
  form.ShowNodePhoto(form.TreeView1->topLevelItem(0)->child(0)->text(0));
  EXPECT_FALSE(form.Image1->pixmap().isNull());
  EXPECT_TRUE(testing_support::SaveFormShot(form, QStringLiteral("TFormAlbero_Foto")));
  storage::ArticlesArchive()->DAT.GestFotoOk = false;
}

}  // namespace
