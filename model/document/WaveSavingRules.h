#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TFileNameFilterSet.h"

#include <QString>
#include <QStringList>

struct TFileWritingOptions;

// The title and saving rules of audio-file documents on plain values, for
// the document's answers to the document framework.

// Title options.
enum EWaveTitleOption
{
  kTitleWithExtension = 0x1,
  kTitleDecorated = 0x2,
  kTitleModifiedMark = 0x4,
  kTitleCommonBeginning = 0x10,
};

// The common beginning of the titles (a dual-mono pair "Take-L", "Take-R"
// gives "Take-").
QString CommonTitleBeginning(const QStringList& titles);
// The title of a document kept as two mono files: "left | right".
QString PairTitle(const QString& left, const QString& right);
// " [Decoded]", the decoration of documents decoded from compressed files.
QString DecodedTitleSuffix();

// The question before closing a changed document; markersOnly when only its
// markers changed. decoratedName is quoted into it.
QString SaveQueryMessage(bool markersOnly, const QString& decoratedName);

// What decides whether saving under the current name can write the markers
// alone into the companion file instead of the whole file.
struct TMarkersOnlySaveFacts
{
  bool forceWholeSave = false;
  bool hasLoopFlag = false; // the document's flag of loop markers
  bool audioUnchanged = false;
  bool markersModified = false;
  bool hasLoopMarkers = false;
  bool markersGoIntoRiff = false; // "WriteRiffMarkers" or "WriteBwfMarkers" on a Wave file
  bool hasFileName = false;
};
bool CanSaveMarkersAlone(const TMarkersOnlySaveFacts& facts);

// Gives the chosen name the format's extension: a name whose extension is
// among the write extensions ("|" or ";" separated, exact comparison) keeps
// it, any other (or every name, without a list) gets the default extension.
// Nothing changes without a default extension.
void ConformSaveExtension(TFileName& name, const QString& defaultExtension, const QString* writeExtensions);

// The caption of the save-as file selector.
QString SaveAsCaption(bool savingSelection, int channel, const QString& documentTitle);

// The file title offered by the save dialog: the base name's title with its
// extension; an encoded save (mode kind 7) through an MP3 or MP2 encoder
// takes "mp3" or "mp2"; an extension the filters do not know becomes "wav".
// Empty without a base name.
QString FileTitleForSaving(const TFileName& baseName, int modeKind, const TFileWritingOptions* writingOptions,
                           const TFileNameFilterSet& filters);

// How a save writes a document, decided from its format and its files.
enum class EWaveSaveCase
{
  kUnsupportedResolution,  // the registered format does not take the bit depth
  kChangedChannelsInPlace, // dual mono: each changed channel into its own file
  kNothingToWrite,         // dual mono whose own bit depth the format cannot write in place
  kWholeDocument,          // one output of the whole document
  kEncode,                 // through the registered format's codec
  kOneChannel,             // the left or right channel alone, as mono
  kRefused,
};

struct TWaveSaveFacts
{
  bool registeredFormat = false;    // the preset's format is a registered one
  bool bitsUnsupported = false;     // it restricts its bit depths and the preset's is not among them
  bool inPlaceAtPresetBits = false; // it reads the preset's bit depth in place
  bool inPlaceAtDocumentBits = false;
  int fileCount = 1; // 2 for a document kept as two mono files
  int saveMode = 2;
  int channelSelection = 0; // 0 whole, 1 left, 2 right
};

EWaveSaveCase ChooseWaveSaveCase(const TWaveSaveFacts& facts);
