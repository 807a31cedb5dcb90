/*
 * Checks the hosting of version 2 plug-ins from two sides. The shell tests load a fixture library
 * and compare its counters before and after creating, sharing and closing an instance. The
 * callback tests need no library: they register an owner for a zeroed AEffect, send host requests
 * as a plug-in would and read the answers, or what the fake host and editor recorded. An effect
 * used this way needs its owner cleared, or its instance cleaned up, before the owner goes out of
 * scope.
 */
#include "engine/plugins/qbx2/TQbxShell.h"
#include "engine/plugins/qbx2/QbxHostCallbacks.h"
#include "engine/plugins/qbx2/QbxTimeInfo.h"
#include "engine/plugins/qbx2/TQbxHostRecord.h"
#include "engine/plugins/qbx2/TQbxInstance.h"
#include "engine/plugins/qbx2/UadPlugins.h"
#include "engine/processing/AudioEngineHooks.h"
#include "engine/processing/TPluginUi.h"
#include "foundation/base/plugins/AEffect.h"
#include "model/audio/TPluginRef.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The layout must match the data behind FixtureCounters, because Counters() casts a plain pointer
// to this type and nothing checks the fit.
struct TCounters
{
  int opened;
  int closed;
  long long idDuringMain;
  float sampleRate;
  int blockSize;
};

// Returns the live counters, not a snapshot. They run on through all tests of the process, so a
// test compares with values it took earlier instead of with fixed numbers.
TCounters& Counters()
{
  static QLibrary library(QStringLiteral(SONMIRA_QBX2_FIXTURE));
  auto counters = reinterpret_cast<void* (*)()>(library.resolve("FixtureCounters"));
  return *static_cast<TCounters*>(counters());
}

// The id text "4711" comes back as the number 4711 in idDuringMain.
TPluginRef FixtureRef()
{
  return TPluginRef::Create(QStringLiteral("Halver"), 7, "4711");
}

// Its public fields let a test change the owner's answers between two requests without registering
// it again.
class TOwner : public IQbxHostOwner
{
public:
  int inputs = 2, outputs = 2;
  TPluginUi* editor = nullptr;
  IQbxMontageHost* montage = nullptr;
  int OwnerInputChannels() const override { return inputs; }
  int OwnerOutputChannels() const override { return outputs; }
  TPluginUi* OwnerEditor() const override { return editor; }
  IQbxMontageHost* OwnerMontageHost() const override { return montage; }
};

// The montage's plug-in host as the callback sees it.
class TMontageHost : public IQbxMontageHost
{
public:
  int inputs = 2, outputs = 2, sideChain = 0;
  double rate = 48000, sentRate = 0;
  int sentBlock = 0;
  int HostInputCount() const override { return inputs; }
  int HostOutputCount() const override { return outputs; }
  int SideChainInputCount() const override { return sideChain; }
  double MontageSampleRate() const override { return rate; }
  void SendSampleRate(double r) override { sentRate = r; }
  void SendBlockSize(int frames) override { sentBlock = frames; }
};

// Records the last size asked for and counts display updates; the two remaining resize arguments
// are ignored.
class TEditor : public TPluginUi
{
public:
  int width = 0, height = 0, updates = 0;
  void ResizeWindowToView(const QSize& size, int, int) override
  {
    width = size.width(), height = size.height();
  }
  void OnDisplayUpdateRequest() override { ++updates; }
};

// Takes the place of the error reporter while it lives and keeps plug-in name and code of each
// report.
struct TErrors : IAudioChainErrorReporter
{
  void ErrorTextOfAudioChainCode(int, const QString& plugin, int code, const QString&) override
  {
    reports.push_back({plugin, code});
  }
  std::vector<std::pair<QString, int>> reports;
  TScopedService<decltype(g_audioChainErrors)> answered{g_audioChainErrors, this}; // last: put back first
};

} // namespace

// Two shells share one instance: the effect stays open while either of them uses it and closes
// once, with the last.
TEST(TQbxShellTest, CreatesOpensSharesAndClosesOnce)
{
  // This must be a copy. A reference would follow the counters, and "before plus one" could never
  // be reached.
  const TCounters before = Counters();
  {
    TQbxShell shell;
    ASSERT_TRUE(InitQbxPlugin(shell, FixtureRef(), QStringLiteral(SONMIRA_QBX2_FIXTURE), 512, 1).IsOk());
    ASSERT_TRUE(shell.HasInstance());
    EXPECT_EQ(Counters().opened, before.opened + 1);
    EXPECT_EQ(Counters().idDuringMain, 4711); // the current-id request during the main entry
    EXPECT_EQ(CurrentQbxPluginId(), 0);       // and nothing afterwards
    EXPECT_EQ(Counters().sampleRate, 44100.0f);
    EXPECT_EQ(Counters().blockSize, 512);
    EXPECT_TRUE(shell.UsesChunks());
    EXPECT_TRUE(shell.HasEditor());
    // The switch acts on the instance, and the shell's answers on chunks and editor both follow
    // it.
    shell.Instance()->SetParametersOnly(true);
    EXPECT_FALSE(shell.UsesChunks());
    EXPECT_FALSE(shell.HasEditor());

    // Copying a shell opens nothing; it adds a user to the same instance, so the count goes from 1
    // to 2.
    TQbxShell second(shell);
    EXPECT_EQ(second.Instance(), shell.Instance());
    EXPECT_EQ(shell.Instance()->m_useCount, 2);
    // One user remains after this, so the closed counter must not move yet. It moves when the
    // scope ends and the second shell is destroyed.
    shell.Release();
    EXPECT_EQ(Counters().closed, before.closed);
  }
  EXPECT_EQ(Counters().closed, before.closed + 1);
}

// The instance is created on the main thread although a worker asks for it.
TEST(TQbxShellTest, AnotherThreadWaitsForTheMainThreadToCreate)
{
  const int opened = Counters().opened;
  TQbxShell shell;
  std::atomic<bool> done{false};
  bool ok = false;
  std::thread worker([&] {
    // ok can be a plain bool: the worker writes it before it sets done, and the main thread reads
    // it after the join.
    ok = InitQbxPlugin(shell, FixtureRef(), QStringLiteral(SONMIRA_QBX2_FIXTURE), 2048, 1).IsOk();
    done = true;
  });
  // The loop has to come before the join. The worker waits for work done by this thread's event
  // loop, so joining first would leave both threads waiting for each other.
  while (!done)
    QCoreApplication::processEvents();
  worker.join();
  ASSERT_TRUE(ok);
  EXPECT_EQ(Counters().opened, opened + 1);
}

TEST(TQbxShellTest, AFileWithoutPlugInFailsNamingTheFile)
{
  TQbxShell shell;
  const TStatus status =
      InitQbxPlugin(shell, FixtureRef(), QStringLiteral("/nonexistent/Missing.qbx"), 512, 1);
  ASSERT_FALSE(status.IsOk());
  EXPECT_TRUE(status.Error().text.contains(QLatin1String("Missing.qbx")));
  EXPECT_FALSE(shell.HasInstance());
}

// The test never calls NoteVendor itself, so IsSpecial can only be true if creating the instance
// passed the fixture's vendor text on.
TEST(TQbxShellTest, VendorOfTheSpecialMakerSwitchesToBankChunks)
{
  TQbxShell shell;
  ASSERT_TRUE(InitQbxPlugin(shell, FixtureRef(), QStringLiteral(SONMIRA_QBX2_FIXTURE), 512, 1).IsOk());
  AEffect* effect = shell.Instance()->Effect();
  EXPECT_TRUE(UadPlugins::IsSpecial(effect)); // "universal audio inc." in any case
  EXPECT_EQ(UadPlugins::GetChunkIndex(effect), 0);
  EXPECT_EQ(UadPlugins::SetChunkIndex(effect, true), 1);
  EXPECT_EQ(UadPlugins::SetChunkIndex(effect, false), 0);
  EXPECT_EQ(UadPlugins::GetBankCode(effect), 1); // program 0 plus one
  // Without an effect the index is that of the ordinary group.
  EXPECT_EQ(UadPlugins::GetChunkIndex(nullptr), 1);
}

// The effect has no owner here, so these answers must come without a host record. An unknown
// request such as 999 gets 0.
TEST(TQbxHostCallbacksTest, AnswersTheHostRequests)
{
  AEffect effect{};
  char text[64] = {0};
  EXPECT_EQ(AudioMasterMS(&effect, QbxHostRequest::kVersion, 0, 0, nullptr, 0), 2400);
  EXPECT_EQ(AudioMasterMS(&effect, QbxHostRequest::kCanDo, 0, 0, const_cast<char*>("sizeWindow"), 0), 1);
  EXPECT_EQ(AudioMasterMS(&effect, QbxHostRequest::kCanDo, 0, 0, const_cast<char*>("shellCategory"), 0), 0);
  EXPECT_EQ(AudioMasterMS(&effect, QbxHostRequest::kCanDo, 0, 0, const_cast<char*>("other"), 0), 0);
  EXPECT_EQ(AudioMasterMS(&effect, QbxHostRequest::kGetProductText, 0, 0, text, 0), 1);
  EXPECT_STREQ(text, "Sonmira Quenby");
  EXPECT_EQ(AudioMasterMS(&effect, QbxHostRequest::kGetTimeInfo, 0, 0, nullptr, 0), 0); // no record yet
  EXPECT_EQ(AudioMasterMS(&effect, QbxHostRequest::kPinConnected, 1, 0, nullptr, 0), 0);
  EXPECT_EQ(AudioMasterMS(&effect, 999, 0, 0, nullptr, 0), 0);
}

// For pins, index is the pin counted from 0 and value the direction, 0 for input and 1 for output.
// The answer 0 means connected and 1 unconnected, so a zero from an unhandled request reads as
// connected.
TEST(TQbxHostCallbacksTest, PinTwoIsUnconnectedOnlyForAMonoOwner)
{
  AEffect effect{};
  TOwner owner;
  SetQbx2HostOwner(&effect, &owner);
  // The answer is the address of the time info, carried in the integer return value. It belongs to
  // the host record, so it must not be used after the owner is cleared.
  auto* info =
      reinterpret_cast<QbxTimeInfo*>(AudioMasterMS(&effect, QbxHostRequest::kGetTimeInfo, 0, 0, nullptr, 0));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->sampleRate, 44100.0);
  EXPECT_EQ(AudioMasterMS(&effect, QbxHostRequest::kPinConnected, 1, 0, nullptr, 0), 0);
  // The owner is asked anew at each request, so the same pin now gets the other answer.
  owner.inputs = 1;
  EXPECT_EQ(AudioMasterMS(&effect, QbxHostRequest::kPinConnected, 1, 0, nullptr, 0), 1);
  EXPECT_EQ(AudioMasterMS(&effect, QbxHostRequest::kPinConnected, 1, 1, nullptr, 0), 0);
  EXPECT_EQ(AudioMasterMS(&effect, QbxHostRequest::kPinConnected, 0, 0, nullptr, 0), 0);
  // The montage callback leaves pins to the montage's host.
  EXPECT_EQ(CB_AudioMasterQbxMontage(&effect, QbxHostRequest::kPinConnected, 1, 0, nullptr, 0), 0);
  ClearQbx2HostOwner(&effect, &owner);
  EXPECT_EQ(GetQbx2HostRecord(&effect), nullptr); // freed with its last user
}

// The montage callback takes its pin counts from the montage host and hands rate and block size to
// it instead of returning them.
TEST(TQbxHostCallbacksTest, MontagePinsRateBlockSizeAndEditorRequests)
{
  AEffect effect{};
  TOwner owner;
  TMontageHost host;
  TEditor editor;
  SetQbx2HostOwner(&effect, &owner);
  // Index and value default to 0 for the requests that use neither.
  auto ask = [&](int request, int index = 0, QbxIntPtr value = 0) {
    return CB_AudioMasterQbxMontage(&effect, request, index, value, nullptr, 0);
  };
  // Without a montage host every pin counts as connected, and nothing is sent.
  EXPECT_EQ(ask(QbxHostRequest::kPinConnected, 3, 0), 0);
  EXPECT_EQ(ask(QbxHostRequest::kGetSampleRate), 0);
  EXPECT_EQ(ask(QbxHostRequest::kResizeWindow, 300, 200), 0); // no editor
  owner.montage = &host;
  // Each row holds the counts, the pin asked for and the answer expected. With two inputs and one
  // side-chain input, input pin 2 is connected and pin 3 is not. Side-chain inputs do not widen
  // the outputs: with two outputs, output pin 2 is unconnected.
  struct
  {
    int inputs, outputs, sideChain, pin, direction;
    QbxIntPtr answer;
  } pins[] = {
      {2, 2, 0, 0, 0, 0}, {1, 2, 0, 1, 0, 1}, {2, 2, 0, 1, 0, 0}, {2, 2, 0, 2, 0, 1},
      {2, 2, 1, 2, 0, 0}, {2, 2, 1, 3, 0, 1}, {2, 2, 2, 3, 0, 0}, {2, 2, 2, 4, 0, 1},
      {2, 2, 0, 0, 1, 0}, {2, 1, 0, 1, 1, 1}, {2, 2, 0, 1, 1, 0}, {2, 2, 0, 2, 1, 1},
  };
  for (const auto& p : pins) {
    host.inputs = p.inputs, host.outputs = p.outputs, host.sideChain = p.sideChain;
    EXPECT_EQ(ask(QbxHostRequest::kPinConnected, p.pin, p.direction), p.answer)
        << p.inputs << p.outputs << p.sideChain << " pin " << p.pin << " dir " << p.direction;
  }
  // The return value stays 0 even on success; the proof is the 48000 that arrives at the host. The
  // block size request below works alike and sends 2048.
  EXPECT_EQ(ask(QbxHostRequest::kGetSampleRate), 0);
  EXPECT_EQ(host.sentRate, 48000.0);
  EXPECT_EQ(ask(QbxHostRequest::kGetBlockSize), 0);
  EXPECT_EQ(host.sentBlock, 2048);

  owner.editor = &editor;
  // Width travels in index and height in value. The answer is 1 now that an editor took the size,
  // while the same request gave 0 above.
  EXPECT_EQ(ask(QbxHostRequest::kResizeWindow, 300, 200), 1);
  EXPECT_EQ(editor.width, 300);
  EXPECT_EQ(editor.height, 200);
  EXPECT_EQ(ask(QbxHostRequest::kUpdateDisplay), 0);
  EXPECT_EQ(editor.updates, 1);
  ClearQbx2HostOwner(&effect, &owner);
}

// An exception from the effect's close call must not leave Cleanup. It becomes one report under
// the plug-in's name with code 1017, and the host record is still freed.
TEST(TQbxShellTest, AnEffectThatThrowsWhileClosingIsReportedAndTheHostGoesOn)
{
  // Declared first and so destroyed last, which keeps it collecting while the instance below is
  // destroyed.
  TErrors errors;
  AEffect effect{};
  effect.magic = kQbxEffectMagic;
  // Only the close opcode throws; all others answer 0, so the instance gets as far as closing.
  effect.dispatch = [](AEffect*, std::int32_t opcode, std::int32_t, QbxIntPtr, void*, float) -> QbxIntPtr {
    if (opcode == QbxOpcode::kClose)
      throw std::runtime_error("close failed");
    return 0;
  };
  TOwner owner;
  SetQbx2HostOwner(&effect, &owner);
  {
    TQbxInstance instance(&effect, TPluginRef::Create(QStringLiteral("Stubborn"), 7, "9"),
                          QStringLiteral("/x"));
    instance.Cleanup();
    // Neither this second call nor the destructor may close again: each would throw and add a
    // report, and exactly one is expected below.
    instance.Cleanup(); // closes once
  }
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].first, QStringLiteral("Stubborn"));
  EXPECT_EQ(errors.reports[0].second, 1017);
  // The test never clears the owner itself, so the record must have gone with the instance.
  EXPECT_EQ(GetQbx2HostRecord(&effect), nullptr);
}
