// The installed user port, the silent port used before one is installed (tools, start-up), and
// the path a file dialog proposes.
#include "core/ui_port.h"

#include <QDebug>

#include "core/file_lookup.h"
#include "core/folder_names.h"
#include "core/text_utils.h"
#include "core/working_folders.h"

namespace core {
namespace {

// An answering port that says in the log what it was asked.
class SilentPort final : public AnsweringPort {
 public:
  BoxResult showBox(const BoxRequest& r) override {
    qWarning().noquote() << "[box]" << r.title << ":" << r.text;
    return AnsweringPort::showBox(r);
  }
};

SilentPort& Silent() {
  static SilentPort port;  // installed once for the run
  return port;
}
UiPort*& Installed() {
  static UiPort* port = nullptr;  // installed once for the run
  return port;
}

}  // namespace

QString ProposedPath(const FileChoice& choice) {
  if (IsFilled(choice.fileName)) return JoinPathUnlessQualified(choice.folder, choice.fileName);
  return IsBlank(choice.folder) ? QString() : WithTrailingSlash(ResolveDataRelativeFolder(choice.folder));
}

UiPort& Ui() { return Installed() ? *Installed() : Silent(); }
void InstallUiPort(UiPort* port) { Installed() = port; }

}  // namespace core
