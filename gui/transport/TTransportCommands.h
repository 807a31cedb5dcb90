#pragma once

#include "gui/transport/TransportCommands.h"
#include "gui/viewbase/ReplayKinds.h"
#include "model/audio/TPlayRange.h"
#include "model/document/AudioFileRequests.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

class QObject;
class QWidget;
class IMontageClip;
class TMarker;
class IMontage;
class TTimeFormat;
class TTransportConfig;
class TTransportState;

// The transport's commands: which range and anchor a guided playback uses
// on the current document and the hints the focused view draws of them;
// playing, stopping, automatic replay, presets that play and restore;
// navigation between anchors and free stepping; the time display. The
// answer the transport bar calls for its buttons, slots and notifications.
// A montage (IMontage) adds its clips, crossfades, fades, envelope points
// and tracks to the ranges, anchors and navigation targets. Main thread.
class TTransportCommands : public ITransportCommands
{
public:
  // Sides of SelectClipEdge and edges of ClipResized: the two codings differ.
  static constexpr int kClipEdgeSideEnd = 1;
  static constexpr int kClipEdgeSideStart = 4;
  static constexpr int kClipResizeStart = 1;
  static constexpr int kClipResizeEnd = 4;
  // Parts of SelectEnvelopePoint.
  static constexpr int kFadeInPoint = 0;
  static constexpr int kFadeOutPoint = 1;
  static constexpr int kOtherEnvelopePoint = 2;
  // Marker types that open a region (CD track start and splice, loop,
  // exclusion, region, error and correction starts) and that close one.
  static constexpr qint32 kRegionStartTypes = 0xA954;
  static constexpr qint32 kRegionEndTypes = 0x15298;
  // Marker types that play as a range when their partner exists.
  static constexpr qint32 kMarkerRangeTypes = 0x15BDC;
  // Origins of a guided request.
  static constexpr EPlayAnchor kOriginRange = EPlayAnchor::kRange;
  static constexpr EPlayAnchor kOriginFromAnchor = EPlayAnchor::kFromAnchor;
  static constexpr EPlayAnchor kOriginUntilAnchor = EPlayAnchor::kUntilAnchor;

  // The bar's controls and timers join the commands.
  void SetUp(TTransportBar& bar) override;

  // --- Range and anchor ------------------------------------------------------
  void BroadcastPlaybackRange(TTransportBar& bar) override;
  void BroadcastPlaybackAnchor(TTransportBar& bar) override;
  void ResetAnchorCache(TTransportBar& bar) override;
  static void SendRangeHints(TTransportBar& bar);
  static void SendAnchorHints(TTransportBar& bar);
  // Both give the clip and the montage track the result came from, when
  // one did (else null and -1).
  static TFrameRange ComputePlaybackRange(TTransportBar& bar, TAudioObject* document,
                                          IMontageClip** clip = nullptr, int* track = nullptr);
  static frame_t ResolveAnchor(TTransportBar& bar, TAudioObject* document, IMontageClip** clip = nullptr,
                               int* track = nullptr);
  // The ranges of montage clips: the crossfade, fade-in and fade-out of the
  // picked clips unless searching anew, else of the clips at the cursor,
  // else of the focused clip; empty for other documents.
  static TFrameRange GetCrossfadeRange(TTransportBar& bar, TAudioObject* document, bool searchAnew,
                                       IMontageClip** clip = nullptr);
  static TFrameRange GetFadeInRange(TTransportBar& bar, TAudioObject* document, bool searchAnew,
                                    IMontageClip** clip = nullptr);
  static TFrameRange GetFadeOutRange(TTransportBar& bar, TAudioObject* document, bool searchAnew,
                                     IMontageClip** clip = nullptr);
  // The picked envelope point of the focused clip, else its selected point
  // nearest to the cursor (never one at the cursor; the later on a tie); -1.
  static frame_t GetEnvelopePointAnchor(TTransportBar& bar, TAudioObject* document,
                                        IMontageClip** clip = nullptr);
  // The clips at the montage's cursor: those on the focused track first,
  // the focused clip at the very front.
  static QList<IMontageClip*> CollectClipsAtCursor(const TAudioObject& document);
  // The focused clip of a montage as last found; null for other documents.
  static IMontageClip* FocusedClipOf(const TAudioObject* document);
  // Stores the anchor kind (0 when not checked), refreshes the title, forgets
  // the caches when it changed and sends the anchor hints.
  static void SetAnchor(TTransportBar& bar, int kind, bool checked);
  static void SetAutoSelectAnchor(TTransportBar& bar, bool on);
  static void SetAutoSelectRange(TTransportBar& bar, bool on);
  static void AutoSelectAtCursor(TTransportBar& bar, TAudioObject* document);
  static void SelectMarker(TTransportBar& bar, TAudioObject* document, int markerId);
  static void SelectMarkerAt(TTransportBar& bar, TAudioObject* document, int markerId, frame_t position);
  static void SelectionEdited(TTransportBar& bar, TAudioObject* document);
  // The picked items that follow belong to this document.
  static void SetDocument(TTransportBar& bar, TAudioObject* document);
  // Montage edits: a crossfade edge (side kClipEdgeSide*), a moved clip, a
  // resized clip (edge kClipResize*), a picked envelope or fade point
  // (position in the clip; part k*Point).
  static void SelectClipEdge(TTransportBar& bar, IMontageClip* clip, int side);
  static void ClipMoved(TTransportBar& bar, TAudioObject* document, IMontageClip* clip);
  static void ClipResized(TTransportBar& bar, TAudioObject* document, IMontageClip* clip, int edge);
  static void SelectEnvelopePoint(TTransportBar& bar, IMontageClip* clip, frame_t position, int part);
  // The montage's nudge target: the anchor or range kind, when chosen
  // automatically; no hints are sent.
  static void SetAnchorIfAutoSelect(TTransportBar& bar, int kind);
  static void SetRangeIfAutoSelect(TTransportBar& bar, TAudioObject* document, int kind);
  static bool IsAutoRangeAllowed(TTransportBar& bar, const TAudioObject* document, int kind);
  // What the current auto-replay scope allows; everything without one.
  static void GetScopeKinds(TTransportBar& bar, TReplayAnchors* anchorKinds, TReplayRanges* rangeKinds);
  // The range kinds a marker drag may replay: 4 for a paired region marker.
  static TReplayRanges GetMarkerPlayRangeMode(const TAudioObject* document, const TMarker* marker);
  // Frames of the pre-roll and post-roll in use for the document.
  static frame_t PreRollFrames(const TTransportConfig& options, const TAudioObject* document);
  static frame_t PostRollFrames(const TTransportConfig& options, const TAudioObject* document);

  // --- Playback ----------------------------------------------------------------
  void PlayRange(TTransportBar& bar, bool clicked) override;
  void PlayFromAnchor(TTransportBar& bar, bool clicked) override;
  void PlayUntilAnchor(TTransportBar& bar, bool clicked) override;
  void Play(TTransportBar& bar) override;
  void Stop(TTransportBar& bar) override;
  static bool BuildRangePlayRange(TTransportBar& bar, TAudioObject* document, TPlayRange& request);
  static bool BuildFromAnchorPlayRange(TTransportBar& bar, TAudioObject* document, TPlayRange& request);
  static bool BuildUntilAnchorPlayRange(TTransportBar& bar, TAudioObject* document, TPlayRange& request);
  static bool GetCommandPlayRange(TTransportBar& bar, EPlayAnchor origin, TAudioObject* document,
                                  TPlayRange& request);
  // Offers the play request to the focused list view; true when one took it.
  static bool PlayInFocusedView(const QString& key, EPlayRangeOptions options);
  static QString QueryPlayHintOfFocusedView(EPlayRangeOptions options);
  // Plays the document from its current view (the selection alone with
  // EPlayRangeOption::kRangeOnly and a selection); tells the user why it
  // did not start. Nothing for no document.
  static void PlayDocument(TAudioObject* document, EPlayRangeOptions options);
  static void SetPlayContextKey(const QString& key);
  void PlayStopEvent(TTransportBar& bar, bool rearrangeContext) override;
  void AboutToLoadPreset(TTransportBar& bar) override;
  void PresetUpdated(TTransportBar& bar, TAbstractPreset::EType type, int context) override;
  void RestartWithDefaultRange(TTransportBar& bar) override;
  void UpdateLoopFeedback(TTransportBar& bar) override;
  bool CurrentReplayScope(const TTransportBar& bar, int* rangeKinds, int* extraRangeKinds) const override;
  void ClearReplayScopeExtraRangeKinds(TTransportBar& bar) override;
  // Lead sequences, kept by the main window, which gives a document its
  // resume position when its session stops: the next session is the
  // document's, and whether it still leads the running one. The main window
  // hands over its map when it is made (null when it goes); without one
  // nothing is recorded.
  static void SetLeadSequences(QMap<int, QByteArray>* map);
  static void StartLeadSequenceAt(TAudioObject* document, frame_t position);
  static bool IsLeadSequencePlaying(const TAudioObject* document);
  static void ClearLeadSequences();
  // The master section rebuilds its chain: a playback of the document that
  // ends at once (kind 12); nothing without a document or while playing.
  static void RequestMasterSectionRearrange(TAudioObject* document);
  // The pre-roll the modifier keys choose (Shift long, Alt short, else
  // medium) and the medium post-roll, in frames at the rate.
  static frame_t GetModifierRollStep(int sampleRate, double* seconds = nullptr);
  static frame_t GetAveragePostRollStep(int sampleRate, double* seconds = nullptr);
  // The same rolls as times, those the options ask for.
  static TRollTimes RollTimesFor(EPlayRangeOptions options);

  // --- Navigation ------------------------------------------------------------
  void GotoStart(TTransportBar& bar) override;
  void GotoEnd(TTransportBar& bar) override;
  void PrevAnchor(TTransportBar& bar) override;
  void NextAnchor(TTransportBar& bar) override;
  void StartRewind(TTransportBar& bar) override;
  void StartForward(TTransportBar& bar) override;
  void AfterRewindOrForward(TTransportBar& bar) override;
  static bool MoveCursorToNextAnchor(TTransportBar& bar, frame_t position);
  static bool MoveCursorToPreviousAnchor(TTransportBar& bar, frame_t position);
  static void StepCursor(TTransportBar& bar);

  // --- Notifications -----------------------------------------------------------
  void OnNewFocusedDocument(TTransportBar& bar, TDocument* oldDocument, TDocument* document) override;
  void NewCursorPosition(TTransportBar& bar, const TAudioObject* document, BUserAction user) override;
  void ActiveClip(TTransportBar& bar, IMontage* montage) override;
  bool HasFocusedClip(const TAudioObject* document) const override { return FocusedClipOf(document); }

  // --- Time display ------------------------------------------------------------
  // The position of the playing document, else of the active one, in the unit
  // ("tu": -1 the document's ruler format, 1 clock, 2 timecode, 3 samples, 4
  // bars and beats).
  static QString GetTransportTimeText(int unit);
  static QString FormatTransportTime(const TTimeFormat* format, int unit, frame_t position);
  static void UpdateTimeDisplay(TTransportBar& bar);
  // Starts the time display's refresh again (playback, a move of the user, another document).
  static void WakeTimeDisplay(TTransportBar& bar);
  // The unit menu of the time display; -2 when closed without a choice.
  static int ShowTimeUnitMenu(TTransportBar& bar);

private:
  static void SetUpTimeDisplay(TTransportBar& bar);
  // The current scope lets the range kind be chosen automatically.
  static bool ScopeAllowsRange(TTransportBar& bar, int kind);
  // Automatic range selection may take the kind: the scope allows it, "aur"
  // is on, and a selection in use is not taken away.
  static bool AutoRangeMayTake(TTransportBar& bar, const TAudioObject* document, int kind);
  // Selects the range kind and clears the scope's extra kinds.
  static void SelectRange(TTransportBar& bar, int kind);
  // Stores the anchor kind, refreshes its commands and the title, forgets
  // the caches when it changed and sends the anchor hints.
  static void StoreAnchor(TTransportBar& bar, int kind);
  // The track a guided request plays alone: only while a scope is current
  // and "Solo Track When Editing" is on.
  static int SoloTrack(TTransportBar& bar, TAudioObject* document, const IMontageClip* clip, int track);
};
