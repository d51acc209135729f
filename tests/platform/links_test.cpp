// The one rule for links that every write of the programs follows.
#include "platform/links.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each case is checked twice: IsLink says whether the path itself is a link, and PassesThroughLink
// says whether it, or any folder on the way down from the program folder, is one.
TEST(Links, APathIsRefusedWhenItOrAFolderOnTheWayIsALink) {
  QTemporaryDir outside;
  QTemporaryDir program;
  const QString folder = program.path();
  ASSERT_TRUE(QDir(folder).mkpath("Graphics/1"));
  QFile file(folder + "/Setup.ini");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // A dangling link still counts as a link, even though its target does not exist.
  ASSERT_TRUE(QFile::link(outside.path() + "/victim", folder + "/dangling.ini"));
  ASSERT_TRUE(QFile::link(folder + "/Setup.ini", folder + "/inside.ini"));
  ASSERT_TRUE(QFile::link(outside.path(), folder + "/out"));
  ASSERT_TRUE(QFile::link(folder + "/Graphics", folder + "/gfx"));
  struct Case {
    const char* path;
    bool isLink;
    bool passesThrough;
  };
  // "out/victim" and "gfx/1/bYes.bmp" are not links themselves, but they pass through "out" and
  // "gfx". "missing.ini" does not exist and is refused by neither check.
  const Case cases[] = {
      {"Setup.ini", false, false},  {"missing.ini", false, false},   {"Graphics/1/bYes.bmp", false, false},
      {"dangling.ini", true, true}, {"inside.ini", true, true},      {"out", true, true},
      {"out/victim", false, true},  {"gfx/1/bYes.bmp", false, true}, {"gfx", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const QString path = folder + '/' + c.path;
    EXPECT_EQ(platform::IsLink(path), c.isLink);
    EXPECT_EQ(platform::PassesThroughLink(folder, path), c.passesThrough);
  }
}

}  // namespace
