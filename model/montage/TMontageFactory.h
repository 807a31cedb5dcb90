#pragma once

// The factory of montage documents: montage files ("mon") open through it
// from every place that opens files, new montages are made empty (for a
// sample pattern, or for the rate the user chooses) or from a template,
// and it tells which files a new montage can be imported from. It also
// describes the kind to the document manager (names, filters, folders,
// the recent-files list).

#include "framework/appkit/TDocFactory.h"

#include <memory>

class TMontage;
class TSamplePattern;

// The document kinds a file can be imported into a new montage as, by its
// extension (any case).
enum class EMontageImportKind
{
  kNone = 0,
  kAudioDecisionList = 1024, // "adl"
  kCdImageData = 2048,       // "dat", "trk"
  kCueSheet = 4096,          // "cue", "txt"
  kXml = 8192,               // "xml"
};

class TMontageFactory : public TDocFactory
{
public:
  TMontageFactory();
  ~TMontageFactory() override;

  // The save filter names the montage file; the open filter has no
  // trailing separator.
  TFileNameFilterSet GetFileOpenFilter(int kind = 0) const override;
  TFileNameFilterSet GetFileSaveFilter(const TSaveMode& mode, const TFileFormat* format,
                                       const TFileWritingOptions* writingOptions) const override;

  // Reads the montage file; the template mode becomes the montage's open
  // mode (1 and 2: the montage gets no file name). The error names the
  // file and the cause.
  TResult<TDocument*> CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento> memento,
                                     int templateMode, bool canOpenDuplicate,
                                     const TOpenArguments* arguments) override;
  // context: the TSamplePattern of the new montage, or none: the user is
  // asked for the rate of a stereo 16-bit montage (none when cancelled).
  TDocument* CreateEmpty(QObject* workspace, void* context, bool warnOnError,
                         bool userCanSelectTemplate) override;
  // A stereo float montage standing for files that are not mounted.
  TDocument* CreateUnMounted(const QList<TFileName>& files) override;
  // A new montage from the template file (without a file name; template
  // mode 2 titles it after the template); the caller shows it.
  TDocument* CreateFromIndirectTemplateFile(const TFileName& templateFile, int templateMode,
                                            bool warnOnError) override;

  static EMontageImportKind GetImportKind(const TFileName& file);
  // A new montage imported from the file, titled after it and without a
  // file name; XML files are read as montage files. The kinds other
  // subsystems import answer an error.
  static TResult<std::unique_ptr<TMontage>> Import(const TFileName& file);
};

// The montage factory of the program, none before it is made.
TDocFactory* MontageDocumentFactory();

// Adds the montage factory and the XML kind to the document manager (the
// program's start).
void AddMontageDocumentFactory();

// A new montage for the pattern (a one-channel pattern gives a stereo
// montage with a mono track), made by the factory: it is loaded and a
// document of the user's.
std::unique_ptr<TMontage> NewMontageFromPattern(const TSamplePattern& pattern, const QString& title);
