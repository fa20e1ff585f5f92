#pragma once
// Photos of master records: where the photo frame and the viewer put a picture, and the
// viewer's entry. The photo file of an element is storage::GetElementPhotoPath.
#include <QString>

namespace masters {

struct PhotoPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool stretched = false;  // shown at another size than its own
  bool operator==(const PhotoPlace&) const = default;
};

// The frame: a picture larger than the panel shrinks to it (by the side that exceeds more),
// never grows, and is centred.
PhotoPlace PlacePhotoInPanel(int pictureWidth, int pictureHeight, int panelWidth, int panelHeight);
// The viewer: fitted to the window (grown or shrunk) when fitToWindow, else at its own size;
// centred, with negative offsets for a picture larger than the window.
PhotoPlace PlacePhotoInViewer(int pictureWidth, int pictureHeight, int windowWidth, int windowHeight, bool fitToWindow);

// The viewer window ("Visualizza Foto") on a picture file.
class PhotoViewer {
 public:
  virtual ~PhotoViewer() = default;
  virtual void run(const QString& fileName) = 0;
};
void InstallPhotoViewer(PhotoViewer* viewer);  // not owned; nullptr for none
// Opens the viewer modally when the user may use the articles module.
void OpenPhotoViewer(const QString& fileName);
// Looks the article up by its code (it becomes the archive's current element, nil when not
// found) and opens the viewer on its photo; true when the article exists.
bool ShowArticlePhoto(const QString& code);

}  // namespace masters
