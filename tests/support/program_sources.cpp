#include "support/program_sources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include "support/data_folder_test.h"

namespace testing_support {

QString ProjectRoot() { return QDir(TestDataPath(QStringLiteral("../.."))).canonicalPath() + QLatin1Char('/'); }

QMap<QString, QString> ProgramSourceTexts() {
  static const QSet<QString> notProgram = {QStringLiteral("tests"), QStringLiteral("bench"),   QStringLiteral("data"),
                                           QStringLiteral("docs"),  QStringLiteral("scripts"), QStringLiteral("cmake")};
  QMap<QString, QString> texts;
  const QDir root(ProjectRoot());
  for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (notProgram.contains(folder) || folder.startsWith(QStringLiteral("build")) || folder.startsWith(u'.')) continue;
    QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      if (file.open(QIODevice::ReadOnly))
        texts.insert(root.relativeFilePath(file.fileName()), QString::fromUtf8(file.readAll()));
    }
  }
  return texts;
}

}  // namespace testing_support
