/*
 * Works out where a picture goes in a frame or window and opens the installed viewer on a photo
 * file. The placing functions only calculate and give an empty place for a picture without size.
 * ShowArticlePhoto finds the article and its photo path, then goes through OpenPhotoViewer, where
 * the module's access right is checked.
 */
#include "masters/record_photos.h"

#include <algorithm>

#include "core/access_rights.h"
#include "documents/document_lookup.h"
#include "storage/archive_names.h"
#include "storage/archive_types.h"

namespace masters {

namespace {

constexpr int kArticlesModule = 3;

PhotoPlace Centred(int width, int height, int areaWidth, int areaHeight, bool stretched) {
  return {(areaWidth - width) / 2, (areaHeight - height) / 2, width, height, stretched};
}

double Ratio(int space, int size) { return size == 0 ? 0.0 : double(space) / size; }

PhotoViewer* g_viewer = nullptr;

}  // namespace

PhotoPlace PlacePhotoInPanel(int pictureWidth, int pictureHeight, int panelWidth, int panelHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  if (panelWidth >= pictureWidth && panelHeight >= pictureHeight)
    return Centred(pictureWidth, pictureHeight, panelWidth, panelHeight, false);
  const bool widthExceedsMore = pictureWidth - panelWidth > pictureHeight - panelHeight;
  // A 1024 x 512 picture in a 516 x 516 panel exceeds only in width: the factor is 512 / 1024,
  // giving 512 x 256 at left 2, top 130.
  const double factor =
      widthExceedsMore ? double(panelWidth - 4) / pictureWidth : double(panelHeight - 4) / pictureHeight;
  return Centred(int(pictureWidth * factor), int(pictureHeight * factor), panelWidth, panelHeight, true);
}

PhotoPlace PlacePhotoInViewer(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight,
                              bool fitToWindow) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return {};
  if (!fitToWindow) return Centred(pictureWidth, pictureHeight, windowWidth, windowHeight, false);
  // The smaller factor makes both sides fit, with 4 pixels to spare on the tighter one.
  const double factor = std::min(Ratio(windowWidth - 4, pictureWidth), Ratio(windowHeight - 4, pictureHeight));
  return Centred(int(pictureWidth * factor), int(pictureHeight * factor), windowWidth, windowHeight, true);
}

void InstallPhotoViewer(PhotoViewer* viewer) { g_viewer = viewer; }

void OpenPhotoViewer(const QString& fileName) {
  if (!core::CheckModuleAccess(kArticlesModule, false, true)) return;
  if (g_viewer) g_viewer->run(fileName);
}

bool ShowArticlePhoto(const QString& code) {
  storage::PArchivio articles = storage::ArticlesArchive();
  constexpr int kByCode = 1;
  articles->PElemtr = documents::FindArticle(code, kByCode);
  if (articles->PElemtr == nullptr) return false;
  // The answer tells only that the article exists; it is true even when the access check or a
  // missing viewer keeps the photo from showing.
  OpenPhotoViewer(storage::GetElementPhotoPath(articles, articles->PElemtr));
  return true;
}

}  // namespace masters
