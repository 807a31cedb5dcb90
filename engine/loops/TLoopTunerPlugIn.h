#pragma once
// The loop-tuner host over one audio-file document: the current loop (the
// only loop, else the loop under the cursor), its geometry, audio read from
// the document or from the tool's unprocessed copy, outputs that replace a
// frame range, loop-point moves as undo step "Loop editing" (merged with
// the loop tools' directly preceding steps), playback refresh and the
// progress display. Without a document every request answers 0.
#include "engine/loops/LoopUnprocessedCopies.h"
#include "engine/loops/TPlugInLT.h"
#include "engine/loops/TWaveRangeOutput.h"
#include "model/document/TWave.h"

#include <QPointer>
#include <QString>

// The merge key of the loop tools' undo steps.
constexpr int kLoopEditingOperation = 1;
QString LoopEditingUndoName();

class TLoopTunerPlugIn : public TPlugInLT
{
public:
  explicit TLoopTunerPlugIn(ELoopToolOwner owner);
  ~TLoopTunerPlugIn() override;

  // The document the requests concern (null: none), and how its view shows
  // it (1: mid/side).
  void SetDocument(TWave* document, int displayType = 0);
  TWave* GetDocument() const { return m_document; }
  ELoopToolOwner GetOwner() const { return m_owner; }

  // Finds the current loop again (after a change of the file or its cursor).
  void FindCurrentLoop();
  bool HasCurrentLoop() const;
  int GetCurrentLoopIndex() const { return m_loopIndex; }

  qint64 HostRequest(ELoopTunerRequest request, qintptr value) override;

private:
  qint64 ReadAudio(const TLoopReadRequest& read);
  qint64 MoveLoopPoint(bool start, frame_t position);

  ELoopToolOwner m_owner;
  // A document that closes while a loop window stays open is forgotten.
  QPointer<TWave> m_document;
  int m_displayType = 0;
  int m_loopIndex = -1;
  int m_startMarker = -1;
  int m_endMarker = -1;
  TWaveRangeOutput m_output;
};
