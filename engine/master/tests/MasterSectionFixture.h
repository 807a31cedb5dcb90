#pragma once

// The real master section on a real audio engine and playback engine, with
// the simulated device of the playback tests in place of a sound card.

#include "engine/master/MasterSectionPlayback.h"
#include "engine/master/TMasterSection.h"
#include "engine/processing/ElementCodes.h"
#include "engine/processing/TAudioBlockBuffer.h"
#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TAudioQueue.h"
#include "engine/processing/TPlaybackEngine.h"
#include "engine/processing/TPlugin.h"
#include "engine/processing/tests/PlaybackTestSources.h"
#include "engine/processing/tests/TFakePlaybackDevice.h"
#include "engine/processing/tests/TestElements.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <cmath>
#include <functional>
#include <mutex>
#include <thread>

// A document source of a sine per channel at 441 Hz and amplitude 0.9,
// channel c shifted by c.
class TToneSource : public TRampSource
{
public:
  TToneSource(frame_t length, int channels) : TRampSource(length, channels) {}
  int ReadSamples(TReadAgent& reader, float** buffers, int offset, frame_t position, int count,
                  const TSampleReadFlags&, const TFileAccessOptions&, int) override
  {
    for (int c = 0; c < reader.GetChannels().GetChannelCount(); ++c)
      for (int i = 0; i < count; ++i)
        buffers[c][offset + i] = Sample(c, position + i);
    return count;
  }
  static float Sample(int channel, frame_t frame)
  {
    return float(0.9 * std::sin(2 * M_PI * 441.0 * double(frame) / 44100.0 + channel));
  }
};

class MasterSectionFixture : public ::testing::Test
{
public:
  static constexpr int kBlock = 2048;

protected:
  MasterSectionFixture()
  {
    m_device.m_blockingWait = true;
    m_device.m_preparedRate = 44100;
    m_device.m_fade = false;
    CreatePlaybackEngine(m_device);
    m_previousEngine = SetAudioEngine(&m_engine);
    InstallMasterSectionAnswers();
    m_engine.Start();
    EXPECT_TRUE(CreateMasterSection());
    master = TMasterSection::Global();
    Pump();
  }
  ~MasterSectionFixture() override
  {
    EndPlaybackCommandThread();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
    ShutdownMasterSection();
    m_engine.KillAllQueues();
    m_engine.WaitForEnd();
    RemoveMasterSectionAnswers();
    SetAudioEngine(m_previousEngine);
  }

  static void Pump()
  {
    QCoreApplication::processEvents();
    TMainThreadVitalMessageManager::ExecutePendingMessages();
  }

  // The key of a registered plug-in by its name.
  QByteArray KeyOf(const QString& name)
  {
    for (const TPluginInfo& entry : m_engine.GetRegistry().GetEntries())
      if (entry.Ref.GetName() == name)
        return entry.Ref.GetKey();
    ADD_FAILURE() << "no plug-in " << qPrintable(name);
    return {};
  }

  // An effect that multiplies by a fixed gain, registered under its name.
  TPluginRef RegisterGain(const QString& name, float gain)
  {
    TTestBehaviour behaviour;
    behaviour.gain = gain;
    return RegisterElement(name, behaviour);
  }

  // A built-in test element that behaves as told.
  TPluginRef RegisterElement(const QString& name, const TTestBehaviour& behaviour)
  {
    const TPluginRef ref = TPluginRef::Create(name, kPluginTypeBuiltIn);
    TPluginFactories factories;
    factories.createElement = [ref, behaviour](CBQueueDispatcher callback, void* userData, TRefOpcodes*) {
      return &(new TTestElement(ref, behaviour, nullptr, callback, userData))->Handle();
    };
    m_engine.AddInternalPlugIn(ref, QStringLiteral("Test"), QStringLiteral("Tools"), factories);
    return ref;
  }

  // The names of the queue's elements in processing order.
  QStringList ChainNames()
  {
    QStringList names;
    TAudioQueue* queue = master->GetQueue();
    for (TPlugin* element = queue ? queue->FirstElement() : nullptr; element;
         element = queue->NextElement(element))
      names << element->GetName();
    return names;
  }

  // Plays the request to its end and answers what the device played; the
  // device thread calls onBuffer after every buffer it played.
  std::vector<std::vector<float>> PlayToTheEnd(const TPlaybackRequest& request,
                                               std::function<void(qint64 played)> onBuffer = {})
  {
    StartPlaybackThreads();
    std::vector<std::vector<float>> played;
    std::atomic<bool> end{false};
    std::mutex mutex;
    std::thread device([&] {
      qint64 frames = 0;
      while (!end.load()) {
        std::vector<std::vector<float>> out;
        if (m_device.PlayBuffer(&out)) {
          std::lock_guard lock(mutex);
          played.resize(out.size());
          for (size_t c = 0; c < out.size(); ++c)
            played[c].insert(played[c].end(), out[c].begin(), out[c].end());
          frames += out.empty() ? 0 : qint64(out[0].size());
          if (onBuffer)
            onBuffer(frames);
        } else {
          std::this_thread::yield();
        }
      }
    });
    EXPECT_TRUE(StartPlayback(request));
    bool sawRunning = false;
    for (int i = 0; i < 20000; ++i) {
      Pump();
      sawRunning = sawRunning || IsPlaybackRunning();
      if (sawRunning && !IsPlaybackRunning())
        break;
      QThread::msleep(1);
    }
    QThread::msleep(50);
    end.store(true);
    device.join();
    Pump();
    return played;
  }

  // The master section's rendering copy of its chain, run offline in a
  // background queue between a source of the tone and an element that keeps
  // what comes out.
  // `sample` makes the source (the tone by default), silence after `frames`;
  // at least `keep` frames (default: `frames`) are kept.
  std::vector<std::vector<float>> RenderOffline(qint64 frames, int channels, int outChannels,
                                                float (*sample)(int, frame_t) = TToneSource::Sample,
                                                qint64 keep = -1)
  {
    if (keep < 0)
      keep = frames;
    std::vector<std::vector<float>> out;
    out.resize(size_t(outChannels));
    std::mutex mutex;
    std::atomic<qint64> read{0};
    TTestBehaviour source;
    source.onProcess = [&](TAudioBlockBuffer& block) {
      const qint64 at = read.fetch_add(block.frames);
      for (int c = 0; c < channels; ++c)
        for (int i = 0; i < block.frames; ++i)
          block.Work()[c][i] = at + i < frames ? sample(c, at + i) : 0.f;
    };
    source.sourceBlocks = int((keep + kBlock - 1) / kBlock);
    source.outputChannels = channels;
    TTestBehaviour capture;
    capture.onProcess = [&](TAudioBlockBuffer& block) {
      std::lock_guard lock(mutex);
      for (int c = 0; c < outChannels; ++c)
        out[size_t(c)].insert(out[size_t(c)].end(), block.Work()[c], block.Work()[c] + block.frames);
    };
    auto registerKind = [&](const QString& name, TTestBehaviour behaviour) {
      const TPluginRef ref = TPluginRef::Create(name, kPluginTypeBuiltIn);
      TPluginFactories factories;
      factories.createElement = [ref, behaviour](CBQueueDispatcher callback, void* userData, TRefOpcodes*) {
        return &(new TTestElement(ref, behaviour, nullptr, callback, userData))->Handle();
      };
      m_engine.AddInternalPlugIn(ref, QStringLiteral("Test"), QStringLiteral("Tools"), factories);
      return ref;
    };
    std::vector<TQueueElementSpec> chain = master->BuildRenderChain(0, 0);
    std::vector<TQueueElementSpec> specs{{registerKind("Tone Source", source), 0}};
    specs.insert(specs.end(), chain.begin(), chain.end());
    specs.emplace_back(registerKind("Capture", capture), 6);
    int id = 0;
    m_engine.LaunchBackgroundQueue(id, nullptr, false, specs, kQueueKindBackground, 3, kBlock);
    TMasterSection::ReleaseRenderChain(chain);
    EXPECT_NE(id, 0);
    if (id == 0)
      return out;
    m_engine.CommandToQueue(id, TAudioEngine::kCommandStart);
    for (int i = 0; i < 20000 && m_engine.IsQueueRegistered(id); ++i) {
      QCoreApplication::processEvents();
      QThread::msleep(1);
      std::lock_guard lock(mutex);
      if (qint64(out[0].size()) >= keep)
        break;
    }
    m_engine.CommandToQueue(id, TAudioEngine::kCommandKill);
    std::lock_guard lock(mutex);
    return out;
  }

  TFakePlaybackDevice m_device;
  TTestAudioFactory m_factory;
  TAudioEngine m_engine;
  TAudioEngine* m_previousEngine = nullptr;
  TMasterSection* master = nullptr;
};
