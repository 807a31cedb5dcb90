/*
 * Checks that loading a preset or a settings record from a named pipe fails at once, and that a
 * preset in a regular file still round-trips its title. TPlainPreset supplies just enough
 * overrides to make the abstract base usable, so the loading and saving exercised here is the base
 * class's own.
 */
#include "framework/appkit/TAbstractPreset.h"
#include "foundation/core/TConfig.h"
#include "foundation/testkit/ReturnsWithoutWaiting.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class TPlainPreset : public TAbstractPreset
{
public:
  TPlainPreset() : TAbstractPreset(QStringLiteral("Plain"), QStringLiteral("Presets/Plain")) {}
  int Compare(const TAbstractPreset&) const override { return 0; }
  std::unique_ptr<TAbstractPreset> Clone() const override { return std::make_unique<TPlainPreset>(); }
  std::unique_ptr<TAbstractPreset> CreateDefault() const override { return std::make_unique<TPlainPreset>(); }
  bool ResetToDefaults() override { return true; }
};

} // namespace

// Presets name other presets and settings records name files: one that is a
// named pipe is refused at once instead of waiting for a writer.
TEST(TAbstractPreset, APresetOrSettingsRecordThatIsAPipeIsRefusedAtOnce)
{
  const QString pipe = TTestEnvironment::NewFolder("preset-pipe") + "/pipe.dat";
  // Nothing in the test opens this pipe for writing, so an ordinary blocking open for reading
  // would never return.
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_TRUE(ReturnsWithoutWaiting(pipe, [&] {
    TPlainPreset preset;
    EXPECT_FALSE(preset.Load(pipe));
  }));
  EXPECT_TRUE(ReturnsWithoutWaiting(pipe, [&] {
    TConfig config;
    EXPECT_FALSE(config.Load(TFileName(pipe)));
    EXPECT_TRUE(config.GetReadError().contains("is not a regular file"))
        << config.GetReadError().toStdString();
  }));
  // A regular file still loads.
  TPlainPreset written;
  written.SetTitle(QStringLiteral("Kept"));
  const QString plain = TTestEnvironment::NewFolder("preset-plain") + "/plain.dat";
  ASSERT_TRUE(written.SaveWithName(plain));
  // A fresh object, so the title can only have come from the file.
  TPlainPreset read;
  ASSERT_TRUE(read.Load(plain));
  EXPECT_EQ(read.GetTitle(), QStringLiteral("Kept"));
}
