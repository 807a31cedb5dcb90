#pragma once
// A save of an audio file that goes on in the background: the audio is
// written into a temporary file beside the destination on a thread of its
// own, while the document stays open for reading and playing and refuses
// edits ("This file is already being processed."). Back on the main thread
// the save runs as one in the foreground runs, except that it finds its
// file written already: the written file is put in place the same way, and
// a failed or cancelled write leaves the destination as it was.
#include "foundation/core/TFileName.h"
#include "foundation/core/TResult.h"
#include "framework/appkit/TAbstractThreadController.h"
#include "framework/appkit/TSaveMode.h"
#include "model/document/TSafeAudioFileWriter.h"

#include <QPointer>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

class TAudioFileFormatConfig;
class TFileReplacement;
class TProcessingGuard;
class TWave;

class TBackgroundWaveSave : public TAbstractThreadController
{
  Q_OBJECT
public:
  // What the write needs, taken on the main thread before it starts.
  struct TWrite
  {
    TAudioWriteRequest request;
    TSafeAudioFileWriter::TSource source;
    TSafeAudioFileWriter::TExactSource exact;
  };

  TBackgroundWaveSave(TWave& document, std::shared_ptr<TAudioFileFormatConfig> preset,
                      const TFileName& destination, const TSaveMode& mode);
  ~TBackgroundWaveSave() override;

  // Starts the write on its own thread; the document is locked from now on.
  void Start(TWrite write);
  // Stops the write and waits for its thread; the save then ends as
  // cancelled. For a document that goes before its save is done.
  void Abandon();
  bool IsRunning() const { return !m_finished; }
  // The frames written so far and of the whole write (any thread).
  int64_t FramesDone() const { return m_framesDone.load(); }
  int64_t FramesTotal() const { return m_framesTotal; }
  double GetProgress() const override;

  // The written temporary file of the destination, taken by the save that
  // puts it in place (with the replacement that deletes it unless it is
  // put in place); null for any other name.
  struct TWritten
  {
    TFileName temporary;
    TFileReplacement* replacement = nullptr;
    QStringList warnings;
  };
  std::optional<TWritten> TakeWritten(const TFileName& destination);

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
  TWrite m_write;
  QThread* m_thread = nullptr;
  std::unique_ptr<TFileReplacement> m_replacement;
  TFileName m_temporary;
  QStringList m_warnings;
  std::optional<TError> m_error;
  bool m_taken = false;
  bool m_finished = false;
  std::atomic<int64_t> m_framesDone{0};
  int64_t m_framesTotal = 0;
};
