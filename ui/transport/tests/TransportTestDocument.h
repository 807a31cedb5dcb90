#pragma once

// An audio document with markers and a view that records the playback
// hints and guided requests the transport hands over, made the active one.

#include "audio/core/TAudioObject.h"
#include "audio/core/TMarkerSequence.h"
#include "audio/core/TPlayRange.h"
#include "platform/zid/TDocFactory.h"
#include "ui/workspace/viewbase/TAudioObjectWidget.h"
#include "ui/workspace/viewbase/TPlaybackHints.h"

#include <memory>
#include <vector>

class TTestDocFactory : public TDocFactory
{
public:
  TTestDocFactory() : TDocFactory("TransportTestAudio", 0x7702, "TransportTestAudio") {}
};

class TTestDocument : public TAudioObject
{
public:
  TTestDocument(TDocFactory* factory, frame_t length, int rate)
      : TAudioObject(TSamplePattern(0, 2, true, rate), factory, QString(), QStringLiteral("Test")), m_length(length)
  {
  }
  frame_t GetLength() const override { return m_length; }
  // The method is const but has to return a mutable pointer, hence the cast. The sequence is a
  // member and lives as long as the document.
  TMarkerSequence* GetMarkerSequence() const override { return const_cast<TMarkerSequence*>(&m_markers); }
  bool StartPlaybackWithRange(const TPlayRange& range) override
  {
    requests.push_back(range);
    return true;
  }
  bool StartDocumentPlayback(bool, int kind, frame_t startHint, frame_t, QObject*, void*,
                             const TPlayRange*) override
  {
    // Only the kind and the start hint are kept; the other arguments are dropped.
    starts.push_back({kind, startHint});
    return true;
  }
  TMarker* AddMarker(frame_t position, qint32 type)
  {
    auto marker = std::make_unique<TMarker>(QString(), QString(), position, type);
    // Taken before the move, which leaves marker empty. The sequence owns the marker from then on,
    // and the caller gets a plain pointer.
    TMarker* added = marker.get();
    m_markers.AddMarker(nullptr, std::move(marker));
    return added;
  }
  void MoveCursor(frame_t position) { StoreCursor(position, false); }

  struct TStart
  {
    int kind;
    frame_t position;
  };
  std::vector<TPlayRange> requests;
  std::vector<TStart> starts;
  frame_t m_length;
  TMarkerSequence m_markers;
};

class TTestView : public TAudioObjectWidget
{
public:
  explicit TTestView(TAudioObject* document) : TAudioObjectWidget(nullptr, document) {}
  bool ScrollIntoView(frame_t position, int) override
  {
    scrolledTo = position;
    return true;
  }
  void MoveCursorByController(int, int, double) override {}
  void SetPlaybackHints(const void* given, int parts) override
  {
    // The cast is unchecked, so given must point to a TPlaybackHints.
    hints.Assign(*static_cast<const TPlaybackHints*>(given), parts);
    ++hintCalls;
  }
  TPlaybackHints hints;
  int hintCalls = 0;
  // Stays -1 until the first scroll request.
  frame_t scrolledTo = -1;
};

// Makes the document the active audio document (null: none) for the
// lifetime of the object.
class TActiveTestDocument
{
public:
  explicit TActiveTestDocument(TAudioObject* document);
  // Defined out of line because TAnswer is incomplete here and the unique_ptr needs the full type
  // to delete it.
  ~TActiveTestDocument();

private:
  struct TAnswer;
  std::unique_ptr<TAnswer> m_answer;
};
