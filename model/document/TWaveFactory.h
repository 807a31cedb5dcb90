#pragma once
// The factory of audio-file documents: opens audio files (pairing the two
// mono files of a stereo recording while several files are opened at once),
// and describes the kind to the document manager.
#include "framework/appkit/TDocFactory.h"

#include <QPointer>

#include <optional>

class TSamplePattern;
class TSpecialAudioFileConfig;
class TWave;
class TWaveMemento;

class TWaveFactory : public TDocFactory
{
public:
  TWaveFactory();
  ~TWaveFactory() override;

  // Kind 1 adds "All known file types" first and "Any type" last.
  TFileNameFilterSet GetFileOpenFilter(int kind = 0) const override;
  TFileNameFilterSet GetFileSaveFilter(const TSaveMode& mode, const TFileFormat* format,
                                       const TFileWritingOptions* writingOptions) const override;
  std::shared_ptr<TDocMemento> CreateDefaultDocMemento() const override;
  TResult<TDocument*> CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento> memento,
                                     int templateMode, bool canOpenDuplicate,
                                     const TOpenArguments* arguments) override;

  // Pairing is allowed for a batch of more than one file while allowed by
  // the user's preference ("AllowDualMonoOpen"), or by the setter, which
  // overrides it.
  void BeforeOpeningFiles(int count) override;
  void AfterOpeningFiles() override;
  void SetDualMonoOpenAllowed(bool allowed) { m_dualMonoAllowed = allowed; }
  // The next two files opened, until AfterOpeningFiles, are the two mono
  // files of one document, whatever the preference and their names say.
  void BeforeOpeningMonoPair();
  bool IsPairingMonoFiles() const { return m_pairing; }

  // Opens the file of the name as a document, or completes the pending
  // document with it; forcePairing pairs without testing the names. Else the
  // error naming the file and the cause.
  TResult<TWave*> OpenAudioFile(const TFileName& name, bool canOpenDuplicate, bool forcePairing);
  // A new document from the template file's pattern (and its format preset
  // when attached), put into the project; template mode 2 titles it after
  // the template. None when the template cannot be read.
  TDocument* CreateFromIndirectTemplateFile(const TFileName& templateFile, int templateMode,
                                            bool warnOnError) override;

private:
  // How one file is opened.
  struct TOpenRequest
  {
    bool canOpenDuplicate = false;
    bool forcePairing = false;
    // Headerless files: the pattern to start from and the settings.
    const TSamplePattern* rawPattern = nullptr;
    TSpecialAudioFileConfig* rawSettings = nullptr;
    bool noDecoding = false;
    bool ask = true;
    std::shared_ptr<TWaveMemento> memento;
  };
  TResult<TWave*> OpenAudioFile(const TFileName& name, const TOpenRequest& request);

  std::optional<bool> m_dualMonoAllowed;
  bool m_pairing = false;
  // The document last opened from a left-channel file of this batch.
  QPointer<TWave> m_pending;
};
