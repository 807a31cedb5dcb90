#pragma once
// A save of an audio file that goes on in the background: the audio of
// each file the save writes (one, or one per channel) is written into a
// temporary file beside its destination on a thread of its own, while the
// document stays open for reading and playing and refuses edits ("This file
// is already being processed."). Only once every file is whole, back on the
// main thread, does the save run as one in the foreground runs, except that
// it finds its files written already: they are put in place the same way,
// and a failed or cancelled write leaves every destination as it was.
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/TAbstractThreadController.h"
#include "framework/appkit/TSaveMode.h"
#include "model/document/TWrittenAheadFiles.h"

#include <QPointer>

#include <atomic>
#include <memory>
#include <optional>

class TAudioFileFormatConfig;
class TProcessingGuard;
class TWave;

class TBackgroundWaveSave : public TAbstractThreadController
{
  Q_OBJECT
public:
  TBackgroundWaveSave(TWave& document, std::shared_ptr<TAudioFileFormatConfig> preset,
                      const TFileName& destination, const TSaveMode& mode);
  ~TBackgroundWaveSave() override;

  // Starts the writes, one after the other, on their own thread; the
  // document is locked from now on.
  void Start(TWrittenAheadFiles files);
  // Stops the write and waits for its thread; the save then ends as
  // cancelled. For a document that goes before its save is done.
  void Abandon();
  bool IsRunning() const { return !m_finished; }
  // The frames written so far and of all the writes (any thread).
  int64_t FramesDone() const { return m_framesDone.load(); }
  int64_t FramesTotal() const { return m_framesTotal; }
  double GetProgress() const override;

  // The files written ahead, which the save takes once all are whole.
  TWrittenAheadFiles& Files() { return m_files; }

private slots:
  void _Finish();

private:
  // On the write's thread.
  void Write();

  QPointer<TWave> m_document;
  std::shared_ptr<TAudioFileFormatConfig> m_preset;
  TFileName m_destination;
  TSaveMode m_mode;
  std::unique_ptr<TProcessingGuard> m_guard;
  TWrittenAheadFiles m_files;
  QThread* m_thread = nullptr;
  std::optional<TError> m_error;
  bool m_finished = false;
  std::atomic<int64_t> m_framesDone{0};
  int64_t m_framesTotal = 0;
};
