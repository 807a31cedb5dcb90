#include "engine/plugins/organize/PluginSettings.h"
#include "engine/plugins/qbx3/TQbx3Plugin.h"
#include "engine/plugins/qbx3/TQbxModuleRef.h"
#include "foundation/base/plugins/QbxInterfaces.h"
#include "foundation/testkit/TTestEnvironment.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace {

const QString kGain = QStringLiteral(SONMIRA_GAIN_MODULE);

QString Fixture(const char* name)
{
  return QStringLiteral(SONMIRA_QBX3_FIXTURES "/") + QLatin1String(name);
}

// Lets the one-second deferred deletes run.
void SpinFor(int ms)
{
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QStringList CallsIn(const QString& log)
{
  QFile file(log);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Every test leaves the cache empty: deferred deletes done, kept modules gone.
class ModuleLoading : public ::testing::Test
{
protected:
  void TearDown() override
  {
    SpinFor(1100);
    CleanupQbxDlls();
  }
};

} // namespace

TEST_F(ModuleLoading, OnePathInAnyCaseIsOneRecord)
{
  TQbxModuleRef first, second;
  ASSERT_TRUE(first.Load(kGain));
  // Found in the cache: the upper-case path is never looked for on disk.
  ASSERT_TRUE(second.Load(kGain.toUpper()));
  EXPECT_EQ(first.Module(), second.Module());
  EXPECT_EQ(first.RefCount(), 2);
  EXPECT_EQ(first.GetFactoryVersion(), 3);
  ASSERT_NE(first.GetFactory(), nullptr);
  EXPECT_EQ(first.GetFactory()->countClasses(), 2);
  EXPECT_EQ(first.GetQbx2Entry(), nullptr);
  EXPECT_TRUE(first.Module()->LoadedALibrary());
  // Loading again through a handle that holds a module does nothing.
  EXPECT_TRUE(first.Load(Fixture("Refusing.qbx3")));
  EXPECT_EQ(first.RefCount(), 2);

  TQbxModuleRef copy(first);
  EXPECT_EQ(copy.RefCount(), 3);
  copy.Release();
  second.Release();
  EXPECT_EQ(first.RefCount(), 1);
}

TEST_F(ModuleLoading, LastReleaseDetachesAtOnceAndDeletesASecondLater)
{
  const int before = CountCachedQbxModules();
  TQbxModuleRef handle;
  ASSERT_TRUE(handle.Load(kGain));
  EXPECT_EQ(CountCachedQbxModules(), before + 1);
  const TQbxModulePrivate* old = handle.Module();
  handle.Release();
  EXPECT_EQ(CountCachedQbxModules(), before);
  // Loaded again within the second: a new record beside the waiting one.
  TQbxModuleRef again;
  ASSERT_TRUE(again.Load(kGain));
  EXPECT_NE(again.Module(), old);
  EXPECT_EQ(again.RefCount(), 1);
  SpinFor(1200);
  ASSERT_NE(again.GetFactory(), nullptr);
  EXPECT_EQ(again.GetFactory()->countClasses(), 2);
}

TEST_F(ModuleLoading, InternalPathsLoadNothing)
{
  TQbxModuleRef gain;
  ASSERT_TRUE(gain.Load(QStringLiteral("Qbx3InternalPlugin/PluginSet-1002")));
  EXPECT_FALSE(gain.Module()->LoadedALibrary());
  EXPECT_EQ(gain.GetFactoryVersion(), 3);
  Qbx::FactoryInfo info{};
  gain.GetFactory()->getFactoryInfo(&info);
  EXPECT_STREQ(info.vendor, "Vantorell");

  TQbxModuleRef limiter;
  ASSERT_TRUE(limiter.Load(QStringLiteral("Qbx2InternalPlugin/Vivu Dedozi")));
  EXPECT_NE(limiter.GetQbx2Entry(), nullptr);
  EXPECT_EQ(limiter.GetFactoryVersion(), 1);

  // "InternalPlugin" without a known name is tried as a file, and fails.
  TQbxModuleRef unknown;
  EXPECT_FALSE(unknown.Load(QStringLiteral("OtherInternalPlugin/Nothing.qbx3")));
  EXPECT_TRUE(unknown.IsEmpty());
  EXPECT_FALSE(TQbxModuleRef().Load(QString()));
  EXPECT_EQ(TQbxModuleRef().GetFactoryVersion(), 1);
}

TEST_F(ModuleLoading, FailedModulesLeaveNoRecord)
{
  const QString log = TTestEnvironment::NewFolder(QStringLiteral("fixture-log")) + QStringLiteral("/calls");
  qputenv("QBX3_FIXTURE_LOG", log.toUtf8());
  const int before = CountCachedQbxModules();
  struct TCase
  {
    const char* file;
    QStringList calls;
  };
  const TCase cases[] = {
      {"Refusing.qbx3", {QStringLiteral("bundleEntry")}},
      {"NullFactory.qbx3",
       {QStringLiteral("bundleEntry"), QStringLiteral("GetPluginFactory"), QStringLiteral("bundleExit")}},
      // Without an entry the module stays loaded without a factory until the
      // record goes, whose unloading calls its exit.
      {"NoEntry.qbx3", {QStringLiteral("bundleExit")}},
      {"Missing.qbx3", {}},
  };
  for (const TCase& c : cases) {
    QFile::remove(log);
    TQbxModuleRef handle;
    EXPECT_FALSE(handle.Load(Fixture(c.file))) << c.file;
    EXPECT_TRUE(handle.IsEmpty());
    EXPECT_EQ(CallsIn(log), c.calls) << c.file;
  }
  EXPECT_EQ(CountCachedQbxModules(), before);
  // A relative path is never loaded.
  EXPECT_FALSE(TQbxModuleRef().Load(QStringLiteral("Gain.qbx3")));
  qunsetenv("QBX3_FIXTURE_LOG");
}

TEST_F(ModuleLoading, KeptModulesStayUntilCleanup)
{
  const bool keep = PluginSearchSettings().keepPluginsLoadedUntilExit;
  PluginSearchSettings().keepPluginsLoadedUntilExit = true;
  const int before = CountCachedQbxModules();
  {
    TQbxModuleRef handle;
    ASSERT_TRUE(handle.Load(kGain));
    EXPECT_EQ(handle.RefCount(), 2);
  }
  EXPECT_EQ(CountCachedQbxModules(), before + 1);
  PluginSearchSettings().keepPluginsLoadedUntilExit = keep;

  // Released last on another thread: kept rather than unloaded there.
  TQbxModuleRef* moved = new TQbxModuleRef;
  ASSERT_TRUE(moved->Load(QStringLiteral("Qbx3InternalPlugin/PluginSet-1002")));
  const int withInternal = CountCachedQbxModules();
  std::thread other([moved] { delete moved; });
  other.join();
  EXPECT_EQ(CountCachedQbxModules(), withInternal);

  CleanupQbxDlls();
  EXPECT_EQ(CountCachedQbxModules(), 0);
}

TEST_F(ModuleLoading, WorkerLoadsWhileTheMainThreadHoldsHandles)
{
  // The worker's load hops to the main thread, which meanwhile takes the
  // cache mutex itself: neither may wait for the other.
  TQbxModuleRef fromWorker;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    fromWorker.Load(kGain);
    done = true;
  });
  QElapsedTimer timer;
  timer.start();
  while (!done && timer.elapsed() < 10000) {
    TQbxModuleRef probe;
    probe.Load(QStringLiteral("Qbx3InternalPlugin/PluginSet-1002"));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  worker.join();
  EXPECT_TRUE(done);
  EXPECT_FALSE(fromWorker.IsEmpty());
  // Shut-down comes after every holder let go.
  fromWorker.Release();
  CleanupQbxDlls();
}

TEST(ModuleOwnSets, NamesThatStayLoaded)
{
  EXPECT_TRUE(IsOwnPluginSetBundle(QStringLiteral("/x/sonmira quenby plug-in set.qbx3")));
  EXPECT_FALSE(IsOwnPluginSetBundle(QStringLiteral("/x/Sonnox.qbx3")));
  EXPECT_TRUE(IsAlwaysLoadedBundle(QStringLiteral("/x/Sonnox Oxford.qbx3")));
  EXPECT_TRUE(IsAlwaysLoadedBundle(QStringLiteral("/x/waveshell-9.qbx")));
  EXPECT_FALSE(IsAlwaysLoadedBundle(QStringLiteral("/x/Echo.qbx3")));
}

TEST_F(ModuleLoading, OneWrapperOfTheOwnSetIsKeptUntilCleanup)
{
  TQbxModuleRef module;
  ASSERT_TRUE(module.Load(QStringLiteral("Qbx3InternalPlugin/PluginSet-1002")));
  const TPluginRef gain = TPluginRef::Create(QStringLiteral("Gain"), kPluginTypeQbx3, "{X}");
  EXPECT_TRUE(KeepQbx3InstanceUntilExit(nullptr));
  auto* other = new TQbx3Plugin(module.GetFactory(), gain);
  EXPECT_TRUE(KeepQbx3InstanceUntilExit(other)); // not from the own set: the caller deletes it
  delete other;
  auto* own = new TQbx3Plugin(module.GetFactory(), gain);
  own->SetFromOwnPluginSet(true);
  EXPECT_FALSE(KeepQbx3InstanceUntilExit(own));
  auto* second = new TQbx3Plugin(module.GetFactory(), gain);
  second->SetFromOwnPluginSet(true);
  EXPECT_TRUE(KeepQbx3InstanceUntilExit(second)); // one is kept already
  delete second;
  module.Release();
  // The teardown's clean-up deletes the kept one; the sanitizer sees a leak otherwise.
}

// Run only as the child of the test below: a run that releases a module
// and ends at once, within the second its record waits.
TEST(ModuleLoadingChild, DISABLED_ReleasesAModuleAndEnds)
{
  TQbxModuleRef handle;
  ASSERT_TRUE(handle.Load(kGain));
  handle.Release();
}

// A run that ends right after a module's last release still unloads the
// module and frees its record (the leak checker of a sanitized build fails
// the child otherwise).
TEST_F(ModuleLoading, ARunEndingWithinTheSecondAfterAReleaseFreesTheRecord)
{
  QProcess child;
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ModuleLoadingChild.*"),
                                                        QStringLiteral("--gtest_also_run_disabled_tests")});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString output = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
  EXPECT_FALSE(output.contains(QLatin1String("LeakSanitizer"))) << output.toStdString();
  EXPECT_TRUE(output.contains(QLatin1String("[  PASSED  ] 1 test"))) << output.toStdString();
}
