#pragma once

// One clip switched from its audio file to another as one undoable step:
// a time-stretched copy of its audio (the clip, its envelopes and the
// markers bound to it scale by the stretch), a pitch-shifted copy (same
// length), or a plain change of file.

#include "foundation/core/TOperation.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TEnvelopeSet.h"
#include "model/montage/TMediaReference.h"

#include <QString>

#include <utility>
#include <vector>

class TClip;
class TMontage;

// What the new file is to the clip.
enum class ESubstitutionKind
{
  kFile = 0,    // another file, as a command of the montage
  kStretch = 1, // the clip's audio stretched in time by the factor
  kPitch = 2    // the clip's audio shifted in pitch, the same length
};

struct TMediaSubstitution
{
  TMediaReference media;
  quint64 channelMask = 3;
  frame_t sourceStart = 0;
  frame_t length = 0;
  double factor = 1.0;
  ESubstitutionKind kind = ESubstitutionKind::kFile;
  QString detail;           // the detailed description of a stretch or a shift
  bool renameClip = false;  // the clip takes the new file's name when it had the old one's
  bool keepMarkers = false; // markers bound to the clip stay where they are
};

class TOp_SubstituteMediaInOneClip : public TOperation
{
public:
  // Answers whether the step was made (and entered in the history).
  static TSubmitResult Submit(TMontage& montage, TClip& clip, const TMediaSubstitution& substitution);

  QString GetShortDescription() const override;
  QString GetDetailedDescription() const override;
  bool Execute(int notify) override;
  void Redo(int notify) override;
  void Undo(int notify) override;

private:
  // The clip's part that the step changes, as it was or is to be.
  struct TGeometry
  {
    TMediaReference media;
    TFrameRange position;
    TFrameRange source;
    TFrameRange fadeReference;
    TEnvelopeSet envelopes;
    quint64 channelMask = 3;
    QString name;
  };

  TOp_SubstituteMediaInOneClip(TMontage& montage, TClip& clip, const TMediaSubstitution& substitution);
  void Apply(const TGeometry& geometry, bool forward, int notify);

  TMontage& m_montage;
  int m_clip;
  TMediaSubstitution m_substitution;
  TGeometry m_before;
  TGeometry m_after;
  std::vector<std::pair<qint32, frame_t>> m_markers; // bound markers and where they were
};
