#pragma once

// The one fake of each of the document's hooks (the recorder) and the
// listeners of its notices (the clipboard, playback), with the editor
// preferences, for the tests of every layer: each is installed for its own
// lifetime and answers what the test put into it.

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

// What the edit clipboard tells while it lives: the changes of its record,
// and what it tells the system clipboard's keeper of its copies.
class TClipboardRecordsHeard
{
public:
  TClipboardRecordsHeard()
  {
    const TAudioClipboardRecord* record = &TAudioClipboardRecord::Instance();
    QObject::connect(record, &TAudioClipboardRecord::SignalRecorded, &m_receiver,
                     [this](const TWave* media, frame_t first, frame_t last, qint64 channelMode) {
                       records.push_back({media, first, last, channelMode});
                     });
    QObject::connect(record, &TAudioClipboardRecord::SignalCleared, &m_receiver,
                     [this] { ++clearedRecords; });
    QObject::connect(record, &TAudioClipboardRecord::SignalCopyForOtherProgramsStale, &m_receiver,
                     [this] { ++staleCopies; });
    QObject::connect(record, &TAudioClipboardRecord::SignalCopiedFromFile, &m_receiver,
                     [this](const TFileName& file, const TAudioRegion& region) {
                       copiesFromFiles.push_back({file, region});
                     });
  }
  struct TRecord
  {
    const TWave* media = nullptr;
    frame_t first = 0, last = -1;
    qint64 channelMode = 0;
  };
  std::vector<TRecord> records;
  int clearedRecords = 0;
  int staleCopies = 0;
  std::vector<std::pair<TFileName, TAudioRegion>> copiesFromFiles;

private:
  QObject m_receiver;
};

class TTestRecorder : public IWaveRecordingHook
{
public:
  TFileName GetCurrentRecordingFile() const override { return file; }
  TFileName file;

private:
  TScopedHook<THook<IWaveRecordingHook>> m_installed{g_waveRecordingHook, this};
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
