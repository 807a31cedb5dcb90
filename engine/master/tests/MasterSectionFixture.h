#pragma once

// The real master section on a real audio engine and playback engine, with
// the simulated device of the playback tests in place of a sound card.

#include "engine/master/MasterSectionPlayback.h"
#include "engine/master/TMasterSection.h"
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

class MasterSectionFixture : public ::testing::Test
{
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
    for (const TPluginRegistry::TEntry& entry : m_engine.GetRegistry().GetEntries())
      if (entry.ref.GetName() == name)
        return entry.ref.GetKey();
    ADD_FAILURE() << "no plug-in " << qPrintable(name);
    return {};
  }

  // An effect that multiplies by a fixed gain, registered under its name.
  TPluginRef RegisterGain(const QString& name, float gain)
  {
    const TPluginRef ref = TPluginRef::Create(name, kPluginTypeBuiltIn);
    TPluginFactories factories;
    TTestBehaviour behaviour;
    behaviour.gain = gain;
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

  TFakePlaybackDevice m_device;
  TTestAudioFactory m_factory;
  TAudioEngine m_engine;
  TAudioEngine* m_previousEngine = nullptr;
  TMasterSection* master = nullptr;
};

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
