#pragma once
// A shop's articles and clients written to the test data folder and loaded into the program's
// archives, with their predefined fields mapped: what the catalogue, the photo tools and the
// master list read.
#include <QImage>
#include <QList>
#include <QPainter>
#include <QStringList>

#include "storage/archive_fixture.h"
#include "storage/archive_names.h"
#include "storage/element_list.h"
#include "storage/record_layout.h"
#include "support/layout_archive.h"

namespace masters_testing {

struct ShopField {
  const char* name;
  int length;
  int numeric;     // NUMOK: 0 text, 1 number, 2 date
  int predefined;  // 0 for none
};

// Articles: code, barcode, description, unit, price 1, price 2, minimum stock, quantity, category.
inline const ShopField kShopArticleFields[] = {{"Codice Articolo", 13, 0, 1}, {"Codice a Barre", 13, 0, 2},
                                               {"Descrizione", 40, 0, 3},     {"U.M.", 3, 0, 0},
                                               {"Prezzo 1", 10, 1, 6},        {"Prezzo 2", 10, 1, 7},
                                               {"Scorta Minima", 8, 1, 12},   {"Quantità Attuale", 8, 1, 22},
                                               {"Categoria", 3, 0, 0}};
// Clients: name, its continuation, city, province, code, VAT number.
inline const ShopField kShopClientFields[] = {{"Ragione Sociale", 30, 0, 1}, {"Continuazione Rag. Soc.", 20, 0, 2},
                                              {"Città", 20, 0, 4},           {"Provincia", 2, 0, 5},
                                              {"CODICE", 6, 0, 8},           {"Partita IVA", 11, 0, 9}};

class ShopArchiveTest : public storage_testing::ArchiveTest {
 protected:
  template <size_t N>
  storage::PArchivio writeShopArchive(const QString& name, const ShopField (&shape)[N], const QList<QStringList>& rows,
                                      storage::PArchivio archive, storage::Tarchivio kind, int number) {
    std::vector<testing_support::LayoutField> layout;
    for (const ShopField& f : shape) layout.push_back({f.name, f.length, f.numeric == 1 ? 12 : -1});
    testing_support::WriteLayoutArchive(name, layout, rows, number, kind);
    EXPECT_TRUE(storage::LoadArchive(archive, name, false, true));
    for (size_t i = 0; i < N; ++i)
      if (shape[i].predefined) archive->DAT.CorrCampiDef3[size_t(shape[i].predefined)] = int(i) + 1;
    return archive;
  }
  storage::PArchivio writeArticles(const QList<QStringList>& rows) {
    return writeShopArchive(QStringLiteral("ARTICOLI"), kShopArticleFields, rows, storage::ArticlesArchive(),
                            storage::AArticoli78, 1);
  }
  storage::PArchivio writeShopClients(const QList<QStringList>& rows) {
    return writeShopArchive(QStringLiteral("CLIENTI"), kShopClientFields, rows, storage::ClientsArchive(),
                            storage::AClienti7, 2);
  }

  // Every element chosen, the first one current.
  static void chooseAll(storage::PArchivio a) {
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
    a->PElemtr = a->PE;
  }
  static storage::PuntElem elementOf(storage::PArchivio a, int code) {
    for (storage::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
      if (e->CodiceInt == code) return e;
    return nullptr;
  }

  // A JPEG photo of a product: a coloured box with a label, written as the element's photo.
  static QImage productPicture(int width, int height, const QColor& colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF4, 0xF0));
    QPainter p(&image);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(width / 6, height / 6, width * 2 / 3, height * 2 / 3, width / 12.0, width / 12.0);
    p.setBrush(Qt::white);
    p.drawEllipse(width / 2 - width / 10, height / 2 - width / 10, width / 5, width / 5);
    p.end();
    return image;
  }
  static bool writePhoto(storage::PArchivio a, storage::PuntElem e, const QColor& colour) {
    const QString path = storage::GetElementPhotoPath(a, e);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return productPicture(400, 300, colour).save(path, "JPG");
  }
};

}  // namespace masters_testing
