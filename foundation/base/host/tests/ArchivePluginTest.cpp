#include "foundation/base/IPtr.h"
#include "foundation/base/files/FArchiveManager.h"
#include "foundation/base/files/FFileSystem.h"
#include "foundation/base/files/FFileType.h"
#include "foundation/base/files/FPath.h"
#include "foundation/base/files/FStream.h"
#include "foundation/base/host/FComponentRegistry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// A "vfs" path mounts its archive through the archive plug-in that the
// process's component registry found in the program's own "Components"
// folder, loaded for real.
TEST(ArchivePlugin, VfsArchiveIsMountedByTheStagedPluginModule)
{
  static FFileType* archiveType = [] {
    auto* type = new FFileType(u"Memory archive", nullptr, u"marc");
    FFileType::registerFileType(type);
    return type;
  }();
  ASSERT_TRUE(archiveType->isValid());
  ASSERT_EQ(FComponentRegistry::instance()->countComponents(FArchiveManager::kCategory), 1);

  char pattern[] = "/tmp/sonmira-vfs-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path root = pattern;
  std::ofstream(root / "set.marc") << "/Sounds/Kick.wav=kick data\n/a.txt=alpha\n";

  const std::string text = "vfs://" + (root / "set.marc").string() + "//Sounds/Kick.wav";
  IPtr<FPath> path =
      IPtr<FPath>::adopt(new FPath(std::u16string(text.begin(), text.end()).c_str(), FPath::kFile));
  FFileSystem* fileSystem = FArchiveManager::instance()->findFileSystem(path.get());
  ASSERT_NE(fileSystem, nullptr);
  EXPECT_TRUE(fileSystem->isVirtual(path.get()));
  FStream* stream = fileSystem->openRead(path.get(), 5, nullptr);
  ASSERT_NE(stream, nullptr);
  char data[16] = {};
  EXPECT_EQ(stream->readRaw(data, sizeof data - 1), 9);
  EXPECT_STREQ(data, "kick data");
  fileSystem->closeStream(stream);

  FArchiveManager::releaseInstance();
  fs::remove_all(root);
}

} // namespace
