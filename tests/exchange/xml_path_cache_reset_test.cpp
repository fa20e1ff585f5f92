// The reader's shortcut to the last path's node goes with the tree it points into: after the
// state reset between tests, a file of the same size read into the fresh tree is read afresh.
#include <gtest/gtest.h>

#include "core/state.h"
#include "exchange/einvoice_xml_tree.h"
#include "support/data_folder_test.h"

namespace {

using XmlPathCacheResetTest = testing_support::DataFolderTest;

TEST_F(XmlPathCacheResetTest, AFileReadAfterTheResetIsNotReadThroughTheLastFilesNodes) {
  // The same elements in another order: the same number of nodes, "b" at another place.
  ASSERT_TRUE(exchange::LoadXmlBytesIntoTree("<a><b><c>1</c></b><d><c>2</c></d></a>", QStringLiteral("uno.xml")));
  EXPECT_EQ(exchange::GetXmlPathValue(QStringLiteral("a,b,c"), QString()), QStringLiteral("1"));
  core::ResetAllState();
  ASSERT_TRUE(exchange::LoadXmlBytesIntoTree("<a><d><c>3</c></d><b><c>4</c></b></a>", QStringLiteral("due.xml")));
  EXPECT_EQ(exchange::GetXmlPathValue(QStringLiteral("a,b,c"), QString()), QStringLiteral("4"));
  EXPECT_EQ(exchange::GetXmlPathValue(QStringLiteral("a,d,c"), QString()), QStringLiteral("3"));
}

}  // namespace
