// The translator of Qt's own texts, kept in a state struct so that it lives for the run and a
// fresh state (a test's) takes it out of the application again.
#include "core/qt_translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "core/state.h"

namespace core {

namespace qt_translations {

struct QtTranslationsState {
  std::shared_ptr<QTranslator> translator;  // destroyed, it leaves the application
};
QtTranslationsState& QtTranslations() { return StateOf<QtTranslationsState>(); }

}  // namespace qt_translations

QString QtItalianTranslationsFile() {
  return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_it.qm"));
}

bool InstallQtItalianTranslations() {
  qt_translations::QtTranslationsState& state = qt_translations::QtTranslations();
  if (state.translator) return true;
  if (!QCoreApplication::instance()) return false;
  auto translator = std::make_shared<QTranslator>();
  if (!translator->load(QtItalianTranslationsFile()) || !QCoreApplication::installTranslator(translator.get()))
    return false;
  state.translator = std::move(translator);
  return true;
}

}  // namespace core
