#pragma once

// Records each playback start the play commands ask of the engine (a
// document's play command, or the play tool's channel playback), each stop,
// each move and each rebuilt range in place of the engine's starter while
// it lives, and answers that it started.

#include "engine/processing/DocumentPlaybackStart.h"
#include "model/document/TWave.h"

#include <optional>
#include <vector>

class TTestWavePlaybackStarts : public IDocumentPlaybackStarts
{
public:
  struct TStart
  {
    std::optional<EPlayKind> kind; // none: the play tool's channel playback
    frame_t start = 0;             // the start hint, or the channel playback's position
    frame_t length = 0;
    quint64 channels = 0; // 0: the document's own play command
  };
  TStatus StartDocument(TAudioObject& document, bool, EPlayKind kind, frame_t startHint, frame_t length,
                        QObject*, void*, const TPlayRange*) override
  {
    starts.push_back({kind, startHint, length, 0});
    playing = &document;
    return {};
  }
  TStatus StartRange(TAudioObject& document, const TPlayRange& range) override
  {
    return StartDocument(document, true, EPlayKind::kDefault, -1, 0, nullptr, nullptr, &range);
  }
  TStatus StartChannels(TWave& document, frame_t position, quint64 channels) override
  {
    starts.push_back({std::nullopt, position, 0, channels});
    playing = &document;
    return {};
  }
  TAudioObject* PlayingDocument() const override { return playing; }
  void Stop() override
  {
    ++stops;
    playing = nullptr;
  }
  bool MoveTo(TAudioObject& document, frame_t position) override
  {
    if (&document != playing)
      return false;
    moves.push_back(position);
    return true;
  }
  void UpdateRange(TAudioObject& document, const TPlayRange* range) override
  {
    if (&document == playing)
      rebuilds.push_back(range ? std::optional<TPlayRange>(*range) : std::nullopt);
  }
  std::optional<frame_t> PositionOf(const TAudioObject& document) const override
  {
    return &document == playing ? std::optional<frame_t>(position) : std::nullopt;
  }
  qint32 AnchorKindOf(const TAudioObject& document) const override
  {
    return &document == playing ? anchorKind : 0;
  }

  std::vector<TStart> starts;
  TAudioObject* playing = nullptr; // the document last started, none after a stop
  int stops = 0;
  std::vector<frame_t> moves; // of the playing document
  // The ranges the playing document's playback was built again from (none:
  // from the one in play), and where it stands with which anchor kind.
  std::vector<std::optional<TPlayRange>> rebuilds;
  frame_t position = 0;
  qint32 anchorKind = 0;

private:
  TScopedDocumentPlaybackStarts m_installed{*this};
};
