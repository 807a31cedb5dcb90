#pragma once

// The one fake of each of the document's hooks (preferences, clipboard,
// recorder, views, playback start) for the tests of every
// layer: each is installed for its own lifetime and answers what the test
// put into it.

#include "model/document/TWave.h"
#include "model/document/WaveDocumentHooks.h"
#include "model/document/WaveEditorPreferences.h"
#include "model/document/WavePlaybackStartHook.h"

#include <optional>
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
// and records what the clipboard tells the layers above it.
class TTestClipboard : public IWaveClipboardHook
{
public:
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
  void DeleteClipboardDocuments() override { ++deletedDocuments; }
  void SetAudioRangeRecord(const TWave& media, frame_t first, frame_t last, qint64 channelMode) override
  {
    records.push_back({&media, first, last, channelMode});
  }
  void ClearAudioRangeRecord() override { ++clearedRecords; }

  const TWave* document = nullptr;
  bool systemClipboardAudio = false;
  bool answersRealClipboard = false;
  std::vector<TRecord> records;
  int deletedDocuments = 0;
  int clearedRecords = 0;

private:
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

// Records each playback start of a document (its play command, or the play
// tool's channel playback) and answers that it started.
class TTestWavePlaybackStarts : public IWavePlaybackStartHook
{
public:
  struct TStart
  {
    std::optional<EPlayKind> kind; // none: the play tool's channel playback
    frame_t start = 0;             // the start hint, or the channel playback's position
    frame_t length = 0;
    quint64 channels = 0; // 0: the document's own play command
  };
  bool StartDocumentPlayback(TWave& document, bool, EPlayKind kind, frame_t startHint, frame_t length,
                             QObject*, void*, const TPlayRange*) override
  {
    starts.push_back({kind, startHint, length, 0});
    playing = &document;
    return true;
  }
  bool StartChannelPlayback(TWave& document, frame_t position, quint64 channels) override
  {
    starts.push_back({std::nullopt, position, 0, channels});
    playing = &document;
    return true;
  }

  std::vector<TStart> starts;
  TAudioObject* playing = nullptr; // the document last started
private:
  TScopedHook<THook<IWavePlaybackStartHook>> m_installed{g_wavePlaybackStartHook, this};
};
