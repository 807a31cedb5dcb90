#pragma once

// Recording stand-ins for what the view's mouse actions ask of the layers
// above them: playback starts and stops, the transport's picks, its
// auto-replay scopes and the main window's markers window and menus.

#include "engine/processing/tests/TestDocumentPlaybackStarts.h"
#include "gui/viewbase/TAutoReplaySignaler.h"
#include "gui/waveview/TWaveViewWindowSignaler.h"
#include "gui/waveview/WaveViewPreferences.h"
#include "model/document/TWave.h"
#include "model/document/TWaveTransportNotices.h"
#include "model/document/tests/WaveHookAnswers.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The transport's auto-replay scopes as the views open them: answers every
// request while it lives.
class TReplayScopes
{
public:
  struct TScope : IAutoReplayScope
  {
    explicit TScope(TReplayScopes& owner) : owner(owner) {}
    void Stop() override { ++owner.stops; }
    bool PlaysSelectionRange() const override { return owner.playsSelection; }
    TReplayScopes& owner;
  };
  TReplayScopes()
      : m_connection(QObject::connect(&TAutoReplaySignaler::Instance(),
                                      &TAutoReplaySignaler::SignalBeginAutoReplay,
                                      [this](TAutoReplayRequest* request) { Answer(*request); }))
  {
  }
  ~TReplayScopes() { QObject::disconnect(m_connection); }
  TReplayScopes(const TReplayScopes&) = delete;
  TReplayScopes& operator=(const TReplayScopes&) = delete;

  std::vector<std::pair<int, int>> begun;
  int stops = 0;
  bool playsSelection = true;
  // The range kinds a marker drag may replay.
  int markerRangeKinds = 4;

private:
  void Answer(TAutoReplayRequest& request)
  {
    begun.push_back({int(request.anchorKinds), request.marker ? markerRangeKinds : int(request.rangeKinds)});
    request.scope = std::make_unique<TScope>(*this);
  }

  QMetaObject::Connection m_connection;
};

// Playback starts and stops of audio files, and what the engine says plays.
using TPlaybackStarts = TTestWavePlaybackStarts;

// The transport's picks of markers and documents.
class TTransportPicks
{
public:
  TTransportPicks()
  {
    const TWaveTransportNotices* notices = &TWaveTransportNotices::Instance();
    QObject::connect(notices, &TWaveTransportNotices::SignalMarkerMoving, &m_receiver,
                     [this](TWave*, qint32 markerId, frame_t position) {
                       markerPositions.push_back({markerId, position});
                     });
    QObject::connect(notices, &TWaveTransportNotices::SignalDocumentPicked, &m_receiver,
                     [this](TWave*) { ++documentPicks; });
  }

  std::vector<std::pair<qint32, frame_t>> markerPositions;
  int documentPicks = 0;

private:
  QObject m_receiver;
};

// The main window's markers window and marker insertion menu, as the
// views ask for them.
class TWindowServices
{
public:
  TWindowServices()
  {
    const TWaveViewWindowSignaler* views = &TWaveViewWindowSignaler::Instance();
    QObject::connect(views, &TWaveViewWindowSignaler::SignalRevealMarkersWindow, &m_context,
                     [this](qint32 markerId) { revealed.push_back(markerId); });
    QObject::connect(views, &TWaveViewWindowSignaler::SignalShowInsertMarkerMenu, &m_context, [this] {
      ++insertMenus;
      if (document)
        contextPositions.push_back(document->GetContextPosition());
    });
  }

  const TAudioObject* document = nullptr;
  std::vector<qint32> revealed;
  int insertMenus = 0;
  std::vector<frame_t> contextPositions;

private:
  QObject m_context; // the connections end with the window
};

// Sets the view preferences while it lives and puts the previous ones back;
// the test may change them through preferences.
class TScopedViewPreferences
{
public:
  explicit TScopedViewPreferences(const TWaveViewPreferences& wanted = {}) : m_previous(preferences)
  {
    preferences = wanted;
  }
  ~TScopedViewPreferences() { preferences = m_previous; }
  TScopedViewPreferences(const TScopedViewPreferences&) = delete;
  TScopedViewPreferences& operator=(const TScopedViewPreferences&) = delete;

  TWaveViewPreferences& preferences = WaveViewPreferences();

private:
  TWaveViewPreferences m_previous;
};
