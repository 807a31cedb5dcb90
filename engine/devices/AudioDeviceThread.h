#pragma once

// The global entry points of the device engine and its thread. While no
// engine exists (before the thread started, in a background process, after
// it stopped) they report that there is no device and do nothing.

#include "engine/devices/TQuiloDevice.h"

#include <QByteArray>
#include <QString>

class IPlaybackDevice;
class IStreamingEngineSource;
class TAudioStreamingConfig;
class TQuiloEngine;

bool HasReadyAudioDevice();
bool EnsureAudioDevice(bool* initJustDone = nullptr);
void ApplyAudioStreamingConfig(const TAudioStreamingConfig* config);
void GetAudioDeviceList(TVector<TQuiloDevice>* devices, QByteArray* defDeviceId);
bool IsAudioDeviceEnsured();
// Devices came or went (or a refresh asks for it): the next enumeration
// releases the device and lists the devices from scratch.
bool IsAudioDeviceListStale();
void SetAudioDeviceListStale();

// Main thread: starts "Quilo Commands", waits until the engine exists and
// loads the bundle, then makes the playback engine, which plays to the
// playback device (none: nothing can play). Nothing in a background
// process. The real-time callback streams through the source's engine
// (none: buffers are only described); the source and the playback device
// must outlive the thread and the playback engine. The bundle is the file
// "quilo.bundle" of the application's system-library folder; tests name
// another absolute file.
void StartAudioDeviceThread(IStreamingEngineSource* streaming, IPlaybackDevice* playback,
                            const QString& bundleFile = QString());
// Main thread: ends the playback engine, kills the engine, deletes the
// streaming engine and ends the thread.
void StopAudioDeviceThread();
// Main thread: gives the application its events for "QuiloInitLatency" ms,
// in 10 ms steps, while a just-initialised device settles.
void MainThreadBreathingAfterQuiloInit();
// The rounds of 10 ms that many milliseconds give (none below 10).
int BreathingRounds(int latencyMs);

// The default bundle file, by absolute path only.
QString DefaultQuiloBundleFile();

// Keeps the idle chance (bundle idle handlers and message delivery) away
// while the streaming engine reconfigures the device.
class TQuiloIdleBlocker
{
public:
  explicit TQuiloIdleBlocker(bool engage);
  ~TQuiloIdleBlocker();
  TQuiloIdleBlocker(const TQuiloIdleBlocker&) = delete;
  TQuiloIdleBlocker& operator=(const TQuiloIdleBlocker&) = delete;

private:
  // The engine whose mutex was taken: the one it is given back to.
  TQuiloEngine* m_engine = nullptr;
  int m_wasBlocked = 0;
};
