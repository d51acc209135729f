// The way "the member chooses again" runs every list window that reads the
// member's chosen row: the client's sources are read for such windows, and
// each is listed with the folder whose test runs it, or as a list no reply
// rewrites.
#include <QRegularExpression>

#include "tests/support/choose_again.h"
#include "tests/support/source_files.h"

namespace {

// What reads or sets the member's chosen row of a list or grid.
const QRegularExpression kChosenRow(
    QStringLiteral(R"(ChosenRow\(|ChosenData\(|ChosenKey\(|selectedItems\(|SelectGridRow\(|->Selected\(\))"));

QStringList SourcesReadingAChosenRow() {
  QStringList found;
  for (const testsupport::SourceFile& source : testsupport::SourceFiles({"client"}, {"*.cpp"}))
    if (source.text.contains(kChosenRow)) found << source.path;
  return found;
}

TEST(ChooseAgainCover, EveryListWindowWithASelectionIsListed) {
  const QStringList found = SourcesReadingAChosenRow();
  EXPECT_GE(found.size(), 20);  // the scan sees the client's lists at all
  for (const QString& source : found)
    EXPECT_TRUE(testsupport::ChooseAgainFolders().contains(source) || testsupport::FixedLists().contains(source))
        << source.toStdString() << " reads a chosen row and is in neither table";
  // Nothing is listed that is no such window any more, or listed twice.
  for (const auto& [source, folder] : testsupport::ChooseAgainFolders()) {
    EXPECT_TRUE(found.contains(source)) << source.toStdString();
    EXPECT_FALSE(testsupport::FixedLists().contains(source)) << source.toStdString();
  }
  for (const auto& [source, why] : testsupport::FixedLists())
    EXPECT_TRUE(found.contains(source)) << source.toStdString();
}

}  // namespace
