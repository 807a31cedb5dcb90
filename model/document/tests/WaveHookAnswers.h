#pragma once

// The one fake of each of the document's hooks (preferences, clipboard,
// recorder, views) for the tests of every
// layer: each is installed for its own lifetime and answers what the test
// put into it.

#include "model/document/TAudioClipboardRecord.h"
#include "model/document/TWave.h"
#include "model/document/TWavePlaybackNotices.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditorPreferences.h"

#include <utility>
#include <vector>

// The editor preferences a test sets, for the tests of every layer: the
// defaults, or those given, hold while it lives (values are the program's
// own, so a change reaches the documents at once), and the preferences held
// before come back when it goes.
class TTestWaveEditorPreferences
{
public:
  TTestWaveEditorPreferences() : TTestWaveEditorPreferences(TWaveEditorPreferences{}) {}
  explicit TTestWaveEditorPreferences(const TWaveEditorPreferences& preferences) { values = preferences; }
  ~TTestWaveEditorPreferences() { values = m_saved; }
  TTestWaveEditorPreferences(const TTestWaveEditorPreferences&) = delete;
  TTestWaveEditorPreferences& operator=(const TTestWaveEditorPreferences&) = delete;

private:
  const TWaveEditorPreferences m_saved = WaveEditorPreferences();

public:
  TWaveEditorPreferences& values = WaveEditorPreferences();
};

// Answers the clipboard document it was given (or the real one, when asked)
// and records what the clipboard tells of its record.
class TTestClipboard : public IWaveClipboardHook
{
public:
  TTestClipboard()
  {
    const TAudioClipboardRecord* record = &TAudioClipboardRecord::Instance();
    QObject::connect(record, &TAudioClipboardRecord::SignalRecorded, &m_receiver,
                     [this](const TWave* media, frame_t first, frame_t last, qint64 channelMode) {
                       records.push_back({media, first, last, channelMode});
                     });
    QObject::connect(record, &TAudioClipboardRecord::SignalCleared, &m_receiver,
                     [this] { ++clearedRecords; });
  }
  struct TRecord
  {
    const TWave* media = nullptr;
    frame_t first = 0, last = -1;
    qint64 channelMode = 0;
  };
  const TWave* GetClipboardDocument() const override
  {
    return answersRealClipboard ? IWaveClipboardHook::GetClipboardDocument() : document;
  }
  bool ClipboardHasAudio() const override { return systemClipboardAudio; }

  const TWave* document = nullptr;
  bool systemClipboardAudio = false;
  bool answersRealClipboard = false;
  std::vector<TRecord> records;
  int clearedRecords = 0;

private:
  QObject m_receiver;
  TScopedHook<THook<IWaveClipboardHook>> m_installed{g_waveClipboardHook, this};
};

class TTestRecorder : public IWaveRecordingHook
{
public:
  TFileName GetCurrentRecordingFile() const override { return file; }
  TFileName file;

private:
  TScopedHook<THook<IWaveRecordingHook>> m_installed{g_waveRecordingHook, this};
};

// The views of documents as far as the document asks them: the display
// type they show (1 the Mid/Side display).
class TTestWaveViewHook : public IWaveViewHook
{
public:
  int GetDisplayType(const TWave&) const override { return displayType; }

  int displayType = 0;

private:
  TScopedHook<THook<IWaveViewHook>> m_installed{g_waveViewHook, this};
};

// What the documents tell playback while it lives: the length a document
// had each time playback was told to drop what it buffered of it, and the
// selection changes told.
class TPlaybackNoticesHeard
{
public:
  TPlaybackNoticesHeard()
  {
    const TWavePlaybackNotices* notices = &TWavePlaybackNotices::Instance();
    QObject::connect(notices, &TWavePlaybackNotices::SignalAudioChanged, &m_receiver,
                     [this](TWave* document) { flushedLengths.push_back(document->GetLength()); });
    QObject::connect(notices, &TWavePlaybackNotices::SignalSelectionChanged, &m_receiver,
                     [this](TWave*) { ++selectionNotices; });
  }

  std::vector<frame_t> flushedLengths;
  int selectionNotices = 0;

private:
  QObject m_receiver;
};
