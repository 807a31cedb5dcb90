#pragma once

// Montages built from a CD image description, as a cue-sheet or DDP import
// or a CD rip fills it: a clip for each CD track, cut from the track's file
// at its start and placed at its position, named after its CD-Text title,
// its title or its file, with the track's CD data; the album's CD-Text and
// first-track pause go to the montage. With "only indexes" the tracks are
// laid out without audio.

#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/audio/TSamplePattern.h"
#include "model/montage/TCdTrackInfo.h"

#include <functional>
#include <memory>
#include <vector>

class TClip;
class TMontage;

struct TCdTrackDescription
{
  QString title;
  QString code; // the ISRC
  TCdTextInfo cdText;
  int fileIndex = 0; // into the request's files
  frame_t startInFile = 0;
  frame_t position = 0; // in the montage
  frame_t length = 0;
  frame_t extraLength = 0;
  bool copyPermitted = true;
  bool emphasis = false;
};

struct TCdImageDescription
{
  TCdTextInfo album;
  bool firstTrackPause = false;
  bool onlyIndexes = false;
  std::vector<TCdTrackDescription> tracks;
};

// How clips without a CD-Text title or title are named: 0 and 1 after their
// file, 2 after their file when the image has several files, 3 never after
// their file; else "Track 01", "Track 02", ...
enum class ECdTrackNaming
{
  kFileTitle = 0,
  kFileTitleAlso = 1,
  kFileTitleOfSeveralFiles = 2,
  kTrackNumber = 3,
};

struct TMontageFromCdImageRequest
{
  TCdImageDescription image;
  TFileNameList files;
  // Rate and format of the montage and of files without a header (a disc
  // image); a mono pattern makes a stereo montage.
  TSamplePattern pattern = TSamplePattern(0x8105, 2, true, 44100);
  bool mono = false; // mono clips, a mono first track
  ECdTrackNaming naming = ECdTrackNaming::kFileTitle;
  bool autoFades = false;
  QString title;
  std::function<void(TClip& clip, int track)> clipMade;
};

// The montage, its history empty, no markers, marked changed. A track file
// that does not open gives the error that names it and no montage.
TResult<std::unique_ptr<TMontage>> CreateMontageFromCdImage(const TMontageFromCdImageRequest& request);
