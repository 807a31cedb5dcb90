/*
 * Brings the device side up for a test and takes it down again, the application object being made
 * first and destroyed last. The settings are read from an empty stream and written to one that is
 * thrown away, so a test starts without stored values.
 */
#include "engine/devices/tests/EngineTestSupport.h"

#include "engine/devices/PortMaps.h"
#include "engine/devices/QuiloEngineState.h"
#include "engine/processing/TPlaybackEngine.h"
#include "foundation/core/TMainThreadVitalMessageManager.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

void TEngineFixture::SetUp()
{
  m_app = std::make_unique<TDeviceTestApplication>();
  ForgetStoredAudioConnections();
  TTaggedInputStream empty(TTaggedStream::kBinaryMode, QByteArray());
  ReadAudioStreamingSettings(empty);
  // The maps outlive a fixture, so entries left by an earlier test would otherwise still apply.
  AudioPortMaps() = {};
  StartAudioDeviceThread(m_source, &m_playbackDevice);
  ASSERT_TRUE(QuiloEngine());
}

void TEngineFixture::TearDown()
{
  // The device thread's start made the playback engine, and ensuring a
  // device started its threads; they end before the device thread does.
  EndPlaybackCommandThread();
  // Messages already queued for the main thread run while the device thread still exists.
  TMainThreadVitalMessageManager::ExecutePendingMessages();
  StopAudioDeviceThread();
  TTaggedOutputStream done(TTaggedStream::kBinaryMode, QString());
  WriteAudioStreamingSettings(done);
  EndAudioStreamingSettings();
  QuiloEngineState().deviceListDirty = false;
  m_app.reset();
}

void TEngineFixture::UseDevice(const QByteArray& id)
{
  Config().m_outputDeviceId = id;
  Config().m_outputDeviceName = QString::fromLatin1(id);
  ApplyAudioStreamingConfig(&Config());
}
