#pragma once
// What a writer of audio files keeps: one format preset, one multi-format
// preset and the choice between them, with the number of outputs, each
// output's preset and each output's file name. The selection is the in/out
// argument with which callers hand both presets to the format dialog.
//
// Stored form: inside the caller's section, the single preset under the
// section "sc", the multi-format preset under the section "mc" and the
// use-multi flag "um".
#include "foundation/core/TResult.h"
#include "model/formats/TAudioFileFormatConfig.h"
#include "model/formats/TMultiAudioFileFormatConfig.h"

#include <QString>
#include <QStringList>

#include <functional>

struct TFormatMatchSource;

// A single preset (not owned) and a multi-format preset for the format
// dialog; allow-multi says whether the dialog may offer several formats.
struct TAudioFileFormatSelection
{
  explicit TAudioFileFormatSelection(TAudioFileFormatConfig* format = nullptr, bool allowMulti = false)
      : format(format), allowMulti(allowMulti)
  {
  }

  TAudioFileFormatConfig* format;
  TMultiAudioFileFormatConfig multi;
  bool useMulti = false;
  bool allowMulti;
};

class TAudioFileFormatSet
{
public:
  TAudioFileFormatSet();
  TAudioFileFormatSet(const TAudioFileFormatSet& other);
  explicit TAudioFileFormatSet(const TAudioFileFormatConfig& single);
  explicit TAudioFileFormatSet(const TMultiAudioFileFormatConfig& multi);
  TAudioFileFormatSet& operator=(const TAudioFileFormatSet& other);
  TAudioFileFormatSet& operator=(const TAudioFileFormatSelection& selection);

  void WriteState(TTaggedOutputStream& stream, const char* section, int index = 0) const;
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index = 0);

  // Wave for the single preset, an empty list, multicore on, single use.
  void Reset();

  // 1 without use-multi, else the number of entries (inactive included).
  int GetFormatCount() const;
  int GetActiveFormatCount() const;
  // The output's preset: the single preset without use-multi or beyond the
  // list, none for an inactive entry; missing is set when an active entry's
  // preset cannot be loaded.
  TAudioFileFormatConfig* GetFormat(int n, bool* missing = nullptr);
  QString GetFormatName(int n) const;
  bool UsesMulticoreRendering() const;

  void MatchSource(const TFormatMatchSource* document, bool conform);
  void CompleteFromSource(const TFormatMatchSource* document, int channels, int sampleRate, qint32 code);

  // The name the output writes for the base name: the entry's subfolder
  // and suffix applied, then the preset's extension. An inactive entry, or
  // one whose preset cannot be loaded, answers the base name unchanged.
  QString GetOutputFileName(const QString& baseName, int n);
  void GetOutputFileNames(const QString& baseName, QStringList& names);
  // "wav" when an output writes Wave files, else the last output's
  // extension ("wav" when there is none).
  QString GetMainExtension();
  // The refusal of a set whose two active outputs would write the same name.
  TStatus CheckUniqueOutputNames();

  TAudioFileFormatConfig single;
  TMultiAudioFileFormatConfig multi;
  bool useMulti = false;

private:
  // The presets of the outputs in order: the single preset, or every active
  // entry whose preset can be loaded.
  void WalkOutputs(const std::function<void(TAudioFileFormatConfig&)>& visit);
};
