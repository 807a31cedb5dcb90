#pragma once

// One piece of a montage: a range of a source (an audio file or another
// medium) placed at a position on a track, with fades, envelopes, gain,
// pan, a name and comment, CD track data and its own effect chain. A clip is
// an element of the montage's clip list and an effect chain of its own.
// Positions and lengths are frames at the montage's rate; ranges include
// both ends.

#include "foundation/core/TObject.h"
#include "model/audio/TChannelSet.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/audio/TRecordedSequencerProject.h"
#include "model/montage/IMontageClip.h"
#include "model/montage/TCdTrackInfo.h"
#include "model/montage/TDspUnit.h"
#include "model/montage/TMediaReference.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

#include <functional>

class TMontage;
struct TCrossfadeMemento;

// What the editing gestures, the file reader and the streamer mark on a
// clip while they work; never stored, never copied with the clip.
struct TClipMarks
{
  // The selected state a grouped selection or a resize saved.
  bool savedSelection = false;
  // The selected state the move and area-selection code saved.
  bool areaSelection = false;
  // Marked by the streamer for the stream running now.
  bool markedForStream = false;
  // Marked while it was read for removal once the montage is loaded.
  bool markedForRemoval = false;
};

class TClip : public TListElement, public TDspUnit, public IMontageClip
{
public:
  // Clip flags ("sfl").
  enum EFlag
  {
    kAutoFadeIn = 0x1,
    kAutoFadeOut = 0x2,
    kLocked = 0x4,
    kMuted = 0x8,
    kCueAtFadeInEnd = 0x10,
    kCueAtFadeOutStart = 0x20,
    kColorFromStyle = 0x40,
    kEnvelopeAfterEffects = 0x80,
    kReadFlag = 0x100, // passed on with every read of the source
    kColorByHand = 0x200,
    kOwnGap = 0x400, // the gap after it is its own ("cec"), not the montage's
    kTimeLocked = 0x800
  };
  static constexpr int kDefaultFlags = 0x13;
  static constexpr int kSelectedBit = 0x1;           // of the other flags ("ofl")
  static constexpr int kMidSideDisplayBit = 0x4;     // of the other flags: shown in mid/side style
  static constexpr int kStateGroupedSelection = 0x8; // of the state flags
  static constexpr int kStateMagnetic = 0x10;        // its edges attract a dragged edge
  // Display-name flag: append " [start time]".
  static constexpr int kNameWithStart = 0x1;

  explicit TClip(TMontage* montage);
  TClip(const TClip& source, bool keepGroup);
  ~TClip() override;
  TClip& operator=(const TClip&) = delete;

  // TObject
  TObject* Clone() const override;
  void DeleteSelf() override;
  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const override;
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index) override;
  using TListElement::Compare;
  // mode 0 by id, 2 by start, else by track.
  int Compare(const TClip& other, int mode) const;

  // TDspUnit
  QString GetDisplayName(int flags) const override;
  TMontage* GetMontage() const override { return m_montage; }
  void NotifyChange(EMontageChange code, int slot) override;

  // IMontageClip
  qint32 GetClipId() const override { return m_id; }
  frame_t GetClipStart() const override { return m_position.first; }
  frame_t GetClipEnd() const override { return m_position.last; }
  frame_t GetClipSourceStart() const override { return m_sourceRange.first; }
  QString GetClipDisplayName() const override { return GetDisplayName(0); }
  int GetTrackIndex() const override { return m_track; }
  int GetClipType() const override { return int(m_reference.GetMediaType()); }
  IMontage* GetOwningMontage() const override;
  TFrameRange GetFadeInRange() const override;
  TFrameRange GetFadeOutRange() const override;
  frame_t FindNextSelectedEnvelopePoint(frame_t time) const override;
  frame_t FindPreviousSelectedEnvelopePoint(frame_t time) const override;

  // A copy placed in the target montage, registered in its used files; a
  // braced file name is mapped through names when given.
  TClip* CopyForMontage(TMontage* target, bool keepGroup, const QHash<QString, QString>* names) const;
  // The clip takes up its medium in the montage: the montage's used files
  // take its reference and the medium counts it as a user, as DeleteSelf
  // gives both back; the medium's document lives while a clip uses it.
  void UseMedium(TMontage& montage);
  void SetAttached(bool attached);
  bool IsAttached() const { return m_attached; }
  void SetMontage(TMontage* montage) { m_montage = montage; }
  void Select() { SetSelected(true); }
  void Deselect() { SetSelected(false); }
  void SetSelected(bool selected);
  bool IsSelected() const { return m_otherFlags & kSelectedBit; }
  bool UpdateFocusedEnvelope();
  // mode 2 deselects, 5 toggles when the sub-index matches, others select
  // it and deselect the clip's other envelopes; answers whether it changed.
  bool SelectEnvelope(qint32 function, int mode, int subIndex);
  // An audio clip whose file names the sequencer project it was rendered
  // from, and that project (empty for other clips).
  bool HasSequencerProject() const;
  TRecordedSequencerProject ReadSequencerProjectInfo() const;
  void ResetVolumeEnvelope(bool defaultFades, bool keep);
  void WriteFades(TTaggedOutputStream& stream) const;
  void ReadFades(TTaggedInputStream& stream);

  int GetId() const { return m_id; }
  int GetSecondId() const { return m_secondId; }
  // Links the clip to another (the two channels of a file on a track pair).
  void SetSecondId(int id) { m_secondId = id; }
  void SetTrackIndex(int track) { m_track = track; }
  const TFrameRange& GetPosition() const { return m_position; }
  void SetPosition(const TFrameRange& position) { m_position = position; }
  frame_t GetLength() const { return m_position.last - m_position.first + 1; }
  TMediaReference& MediaReference() { return m_reference; }
  const TMediaReference& GetMediaReference() const { return m_reference; }
  const TFrameRange& GetSourceRange() const { return m_sourceRange; }
  void SetSourceRange(const TFrameRange& range) { m_sourceRange = range; }
  frame_t GetFadeInLength() const { return m_fadeIn; }
  void SetFadeInLengthValue(frame_t length) { m_fadeIn = length; }
  frame_t GetFadeOutLength() const { return m_fadeOut; }
  void SetFadeOutLengthValue(frame_t length) { m_fadeOut = length; }
  const TFrameRange& GetFadeReferenceRange() const { return m_fadeReference; }
  void SetFadeReferenceRange(const TFrameRange& range) { m_fadeReference = range; }
  frame_t GetCuePoint() const { return m_cuePoint; }
  void SetCuePoint(frame_t cue) { m_cuePoint = cue; }
  int GetEndExtension() const { return m_endExtensionMs; }
  void SetEndExtension(int milliseconds) { m_endExtensionMs = milliseconds; }
  const TChannelSet& GetChannelSet() const { return m_channels; }
  void SetChannelSet(const TChannelSet& channels) { m_channels = channels; }
  int GetGroupId() const { return m_groupId; }
  void SetGroupId(int group) { m_groupId = group; }
  const QString& GetName() const { return m_name; }
  void SetName(const QString& name) { m_name = name; }
  const QString& GetComment() const { return m_comment; }
  void SetComment(const QString& comment) { m_comment = comment; }
  TEnvelopeSet& Envelopes() { return m_envelopes; }
  const TEnvelopeSet& GetEnvelopes() const { return m_envelopes; }
  float GetGain() const { return m_gain; }
  void SetGain(float gain) { m_gain = gain; }
  float GetPanValue() const { return m_panValue; }
  void SetPanValue(float pan) { m_panValue = pan; }
  const QStringList& GetFileList() const { return m_fileList; }
  void SetFileList(const QStringList& files) { m_fileList = files; }
  int GetFlags() const { return m_flags; }
  void SetFlags(int flags) { m_flags = flags; }
  bool HasFlag(EFlag flag) const { return m_flags & flag; }
  int GetOtherFlags() const { return m_otherFlags; }
  void SetMidSideDisplay(bool on)
  {
    m_otherFlags = on ? m_otherFlags | kMidSideDisplayBit : m_otherFlags & ~kMidSideDisplayBit;
  }
  int GetPanMode() const { return m_panMode; }
  void SetPanMode(int mode) { m_panMode = mode; }
  int GetFocusedEnvelope() const { return m_focusedEnvelope; }
  void SetFocusedEnvelope(int index) { m_focusedEnvelope = index; }
  int GetColor() const { return m_color; }
  void SetColor(int color) { m_color = color; }
  int GetDisplayColor() const { return m_displayColor; }
  void SetDisplayColor(int color) { m_displayColor = color; }
  TCrossfadeMemento* GetCrossfadeMemento() const { return m_crossfadeMemento; }
  void SetCrossfadeMemento(TCrossfadeMemento* memento) { m_crossfadeMemento = memento; }
  int GetStateFlags() const { return m_stateFlags; }
  void SetStateFlags(int flags) { m_stateFlags = flags; }
  TClipMarks& Marks() { return m_marks; }
  const TClipMarks& GetMarks() const { return m_marks; }
  // The pause before the clip that the CD window shows (negative: overlap).
  frame_t GetPauseBefore() const { return m_pauseBefore; }
  void SetPauseBefore(frame_t pause) { m_pauseBefore = pause; }
  bool IsWholeFile() const { return m_wholeFile; }
  void SetWholeFile(bool whole) { m_wholeFile = whole; }
  TCdTrackInfo& CdTrackInfo() { return m_cdTrackInfo; }
  const TCdTrackInfo& GetCdTrackInfo() const { return m_cdTrackInfo; }

private:
  int m_id;
  int m_secondId = 0;
  int m_track = 0;
  TFrameRange m_position{0, 0};
  qint64 m_positionExtra = 0;
  std::unique_ptr<TObject> m_mediaData;
  TMediaReference m_reference;
  TFrameRange m_sourceRange{0, -1};
  frame_t m_fadeIn = 0;
  frame_t m_fadeOut = 0;
  TFrameRange m_fadeReference{0, -1};
  frame_t m_cuePoint = 0;
  int m_endExtensionMs = 2000;
  TChannelSet m_channels;
  int m_groupId = 0;
  QString m_name;
  QString m_comment;
  TEnvelopeSet m_envelopes;
  float m_gain = 1.0f;
  float m_panValue = 1.0f;
  QStringList m_fileList;
  int m_flags = kDefaultFlags;
  int m_otherFlags = 0;
  int m_panMode = 1;
  int m_focusedEnvelope = -1;
  TMontage* m_montage;
  int m_color = 0;
  int m_displayColor = 0;
  bool m_attached = true;
  TCrossfadeMemento* m_crossfadeMemento = nullptr;
  int m_stateFlags = kStateGroupedSelection | kStateMagnetic;
  TClipMarks m_marks;
  frame_t m_pauseBefore = 0;
  bool m_wholeFile = false;
  TCdTrackInfo m_cdTrackInfo;
};

// Every clip of the montage that exists, in no order: those of its clip list
// and those its undo history keeps. Main thread.
void ForEachLiveClip(const TMontage& montage, const std::function<void(TClip&)>& visit);
