#pragma once
// Writing an audio-file document: the save dispatcher and its writers, the
// names a save writes and whether they may be written.
#include "foundation/core/TFileNameList.h"
#include "foundation/core/TResult.h"
#include "model/audio/AudioTypes.h"
#include "model/formats/TFormatMatchSource.h"

#include <QString>
#include <memory>

class TAudioFileFormatConfig;
class TFileFormat;
class TOverwritePolicy;
class TSaveMode;
class TWave;
class TWaveTemplate;
class TWrittenAheadFiles;

class TWaveSaver
{
public:
  // The files a save under the name in the format writes: the name, or the
  // two mono files a format of two mono files makes of it, or under the
  // current name the two files of a document kept as two mono files.
  static TFileNameList SaveOutputNames(const TWave& document, const TFileName& name,
                                       const TFileFormat* format, const TSaveMode& mode);
  // Whether every one of the names may be written, asked in order; stops at
  // the first refusal (a cancelled error when the user kept the file). After
  // the first name a policy that collects (2, 3) becomes (1, 2): the second
  // file of the pair is written silently.
  static TStatus CanWriteSaveOutputs(TWave& document, const TFileNameList& names, const TFileFormat* format,
                                     const TSaveMode& mode, TOverwritePolicy& policy);
  // Saves when there are unsaved changes; ok when nothing had to be saved
  // or the save succeeded.
  static TStatus SaveIfModified(TWave& document);
  // The same; when more than one file was written, destination becomes all
  // written names joined with "|".
  static TStatus SaveDocumentToFile(TWave& document, const TFileFormat* format, TFileName& destination,
                                    TSaveMode& mode);
  // The dispatcher behind SaveToFile, on the preset already resolved.
  static TStatus SaveWithFormat(TWave& document, const std::shared_ptr<TAudioFileFormatConfig>& preset,
                                TFileName& destination, TSaveMode& mode);
  // Whether saving in the mode makes the document take the written format.
  static bool TakesSavedFormat(const TWave& document, int modeKind, const TAudioFileFormatConfig& preset);
  // What a format preset takes from the document (type, stream, metadata).
  static TFormatMatchSource GetFormatMatchSource(const TWave& document);
  // Asks through the template dialog for a template of this document: its
  // sample pattern, and the dialog's format when attached. name takes the
  // template's name; none when the dialog was cancelled.
  static std::unique_ptr<TWaveTemplate> CreateTemplate(TWave& document, QString& name, bool& created);
  // One output of a save: the whole document (channel -1) or one channel
  // as a mono file; appends the written names. A cancel answers a cancelled
  // error, a success the warnings of the written metadata. A TException
  // raised while the destination is replaced is thrown on, after everything
  // was put back, for the save's boundary to tell. A file the save wrote
  // ahead (ahead, when not null) is put in place instead of written.
  static TStatus WriteToFile(TWave& document, const TAudioFileFormatConfig& preset,
                             const TFileName& destination, int channel, const TSaveMode& mode,
                             TWrittenAheadFiles* ahead, TFileNameList& written);
  // Each channel whose audio changed, back into its own mono file.
  static TStatus WriteChangedChannels(TWave& document, TAudioFileFormatConfig& preset, bool keepMonoMode,
                                      const TSaveMode& mode, TWrittenAheadFiles* ahead,
                                      TFileNameList& written);
  // Through the registered format's codec; the document keeps its files.
  static TStatus EncodeToFile(TWave& document, const std::shared_ptr<TAudioFileFormatConfig>& preset,
                              const TFileName& destination, TSaveMode& mode, TWrittenAheadFiles* ahead,
                              TFileNameList& written);
};
