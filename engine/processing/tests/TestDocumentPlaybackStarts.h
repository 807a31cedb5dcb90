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
    TAudioObject* document = nullptr;
    bool masterSection = true;
    QObject* view = nullptr;
  };
  TStatus StartDocument(TAudioObject& document, bool masterSection, EPlayKind kind, frame_t startHint,
                        frame_t length, QObject* view, void*, const TPlayRange*) override
  {
    starts.push_back({kind, startHint, length, 0, &document, masterSection, view});
    playing = &document;
    return {};
  }
  // A start with a range is also noted among the starts, as the default kind.
  TStatus StartRange(TAudioObject& document, const TPlayRange& range, TAnchorRangeSource) override
  {
    ranges.push_back(range);
    return StartDocument(document, true, EPlayKind::kDefault, -1, 0, nullptr, nullptr, &range);
  }
  TStatus StartChannels(TWave& document, frame_t position, quint64 channels) override
  {
    starts.push_back({std::nullopt, position, 0, channels, &document});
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
  std::optional<TPlayRange> AnchorRangeOf(TAudioObject& document) const override
  {
    return &document == playing ? anchorRange : std::nullopt;
  }

  std::vector<TStart> starts;
  std::vector<TPlayRange> ranges;  // of the starts with a range
  TAudioObject* playing = nullptr; // the document last started, none after a stop
  int stops = 0;
  std::vector<frame_t> moves; // of the playing document
  // The ranges the playing document's playback was built again from (none:
  // from the one in play), where it stands, and the range its guided start
  // builds now (none: it was no guided start, or that cannot tell).
  std::vector<std::optional<TPlayRange>> rebuilds;
  frame_t position = 0;
  std::optional<TPlayRange> anchorRange;

private:
  TScopedDocumentPlaybackStarts m_installed{*this};
};

// Records the play commands' starts of a document, with a range or without,
// and answers that they started; what plays, stops and moves is left to the
// engine's own starter, so nothing the recorder took is taken for playing.
class TRecordedDocumentStarts : public IDocumentPlaybackStarts
{
public:
  using TStart = TTestWavePlaybackStarts::TStart;
  TStatus StartDocument(TAudioObject& document, bool masterSection, EPlayKind kind, frame_t startHint,
                        frame_t length, QObject* view, void*, const TPlayRange*) override
  {
    starts.push_back({kind, startHint, length, 0, &document, masterSection, view});
    return {};
  }
  TStatus StartRange(TAudioObject&, const TPlayRange& range, TAnchorRangeSource anchorRange) override
  {
    ranges.push_back(range);
    anchorRanges.push_back(std::move(anchorRange));
    return {};
  }
  TStatus StartChannels(TWave& document, frame_t position, quint64 channels) override
  {
    return Engine().StartChannels(document, position, channels);
  }
  TAudioObject* PlayingDocument() const override { return Engine().PlayingDocument(); }
  void Stop() override { Engine().Stop(); }
  bool MoveTo(TAudioObject& document, frame_t position) override
  {
    return Engine().MoveTo(document, position);
  }
  void UpdateRange(TAudioObject& document, const TPlayRange* range) override
  {
    Engine().UpdateRange(document, range);
  }
  std::optional<frame_t> PositionOf(const TAudioObject& document) const override
  {
    return Engine().PositionOf(document);
  }
  std::optional<TPlayRange> AnchorRangeOf(TAudioObject& document) const override
  {
    return Engine().AnchorRangeOf(document);
  }

  std::vector<TStart> starts;                   // without a range
  std::vector<TPlayRange> ranges;               // of the starts with a range
  std::vector<TAnchorRangeSource> anchorRanges; // handed down with them

private:
  static IDocumentPlaybackStarts& Engine() { return EngineDocumentPlaybackStarts(); }
  TScopedDocumentPlaybackStarts m_installed{*this};
};
