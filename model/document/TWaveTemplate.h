#pragma once
// An audio-file template (an "aft" file): the sample pattern of the
// documents made from it and, when attached, the format preset that the
// save and render dialogs propose for them.
//
// Stored form: a tagged stream with the header "WaveTemplate"; the state in
// its section "sta": "of" attach-format flag, "sp" sample pattern, "af" the
// format preset.
#include "framework/appkit/TDocument.h"
#include "model/audio/TSamplePattern.h"
#include "model/formats/TAudioFileFormatConfig.h"

class TWaveTemplate : public TDocument
{
public:
  static const char* const kRootName; // "WaveTemplate"

  explicit TWaveTemplate(TDocFactory* factory = nullptr);

  TSamplePattern pattern = DefaultSamplePattern();
  bool attachFormat = true;
  TAudioFileFormatConfig format;

  // The state inside the current section of the stream; reading keeps the
  // current values for missing keys.
  void WriteState(TTaggedOutputStream& stream) const;
  void RestoreState(TTaggedInputStream& stream);

  // The template file. Reading a missing, broken or foreign file answers
  // false and leaves the template as it was; a failed write keeps the old file.
  bool WriteTemplateFile(const TFileName& file) const;
  bool ReadTemplateFile(const TFileName& file);

  TStatus SaveToFile(const TFileFormat* fileFormat, const TFileName& destination, TSaveMode& mode,
                     BExitContext exitContext) override;
};
