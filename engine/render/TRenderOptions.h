#pragma once
// What a rendering produces and how: the scope of the source, the output
// formats (the format set it derives from), the output name and folder, what
// is bypassed and what becomes of the result. One record per source kind is
// kept in the settings; the render controls edit a copy and a start reads it.
//
// Stored form: a section of the caller's name holding the format set as
// "afp" and the values under the tags of Write (an old single preset "afg"
// is still read).
#include "engine/render/TNamingSchemeConfig.h"
#include "foundation/core/TFileName.h"
#include "framework/appkit/TFilePlacement.h"
#include "model/audio/AudioTypes.h"
#include "model/formats/TAudioFileFormatSet.h"

#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

// What part of the source a rendering reads.
enum ERenderScope
{
  kRenderSelection = 0,
  kRenderSelectedClips = 1, // a montage's selected clips; an audio file renders whole
  kRenderWhole = 2,
  kRenderRegions = 3,
  kRenderNothing = 4, // a montage's caller goes on alone
  kRenderClipByClip = 5,
  kRenderRange = 7,
  kRenderCdTrackGroup = 8,
  kRenderOneRegion = 9,
  kRenderClip = 10,
};

// The source kinds that keep a record of their own.
enum ERenderContext
{
  kRenderContextWave = 1,
  kRenderContextMontage = 2,
  kRenderContextKedu = 3,
};

class TRenderOptions : public TAudioFileFormatSet
{
public:
  TRenderOptions() = default;

  void Write(TTaggedOutputStream& stream, const char* name) const;
  // False (and nothing changed) without the section; resetFormats puts the
  // stereo 16-bit 44.1 kHz preset in place before the stored formats.
  bool Read(TTaggedInputStream& stream, bool resetFormats, const char* name);

  // The right bound is inclusive; below the left bound no range is set.
  bool HasRange() const { return rightBound >= leftBound; }

  int scope = kRenderWhole;
  int regionType = 2; // CD Track Start
  int montageDestination = 0;
  bool inPlace = false;
  bool useSpecifiedFile = true;
  bool uploadToSoundCloud = false;
  bool ignoreEcho = false;
  bool crossFade = false;
  bool skipMutes = false;
  bool copyMarkers = false;
  bool burnAudioCd = false;
  bool writeCueSheet = false;
  bool makePeakFile = true;
  bool skipMasterSection = false;
  bool bypassMasterSectionOnResult = true;
  bool bypassMontagePlugins = false;
  bool bypassEnvelopes = false;
  bool excludeBypassedPlugins = true;
  bool reopenCueSheet = false;
  bool openResult = true;
  bool openInNewFileGroup = false;
  bool bypassClipPlugins = false;
  bool replaceClips = false;
  bool includePauseBefore = false;
  bool includePauseAfter = false;
  QString fileTitle;
  TFileName folder;
  frame_t leftBound = 0;
  frame_t rightBound = -1;
  int trackIndex = -1;
  int regionIndex = 0;
  // How the outputs are named from their titles ("nsh").
  TNamingSchemeConfig namingScheme;
  // Where an opened result goes (ApplyResultPlacement); not stored.
  TFilePlacement placement;
};

// Sets the placement from the result options: none when nothing is opened,
// the active file group unless a new group is asked for, else an empty group
// of the project (a new one when there is none).
void ApplyResultPlacement(TRenderOptions& options);

// The record of the context ("wave", "montage"); any other kind answers one
// process-wide record with the constructor's values.
TRenderOptions& GetRenderOptions(int kind);
// The stored names of the contexts, in the order they are stored.
const char* RenderContextSection(int kind);
