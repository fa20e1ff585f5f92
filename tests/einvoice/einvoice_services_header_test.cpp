// The e-invoice services header declares services only: it includes no header of its own folder,
// so a unit of another folder that includes it reaches nothing of the e-invoice internals.
#include <gtest/gtest.h>

#include <QDir>

#include "core/text_file.h"
#include "support/data_folder_test.h"

namespace {

TEST(EInvoiceServicesHeaderTest, IncludesNoHeaderOfItsOwnFolder) {
  const QString root = QDir(testing_support::TestDataPath(QStringLiteral("../.."))).canonicalPath();
  QStringList lines;
  ASSERT_TRUE(core::ReadTextLines(root + QStringLiteral("/einvoice/einvoice_services.h"), lines));
  for (const QString& line : lines)
    EXPECT_FALSE(line.trimmed().startsWith(QLatin1String("#include \"einvoice/"))) << line.toStdString();
}

}  // namespace
