#pragma once

// The factory of podcasts: ".pdc" files open through it from every place
// that opens files, new podcasts are made with a feed and one episode, and
// it describes the kind to the document manager.

#include "framework/appkit/TDocFactory.h"

class TPodcastDoc;

class TPodcastFactory : public TDocFactory
{
public:
  TPodcastFactory();
  ~TPodcastFactory() override;

  // Reads the file; template modes 1 and 2 make a podcast without file
  // (2: titled after the file) whose dates are now. The error names the
  // file and the cause.
  TResult<TDocument*> CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento> memento,
                                     int templateMode, bool canOpenDuplicate,
                                     const TOpenArguments* arguments) override;
  TDocument* CreateEmpty(QObject* workspace, void* context, bool warnOnError,
                         bool userCanSelectTemplate) override;
};

TDocFactory* PodcastDocumentFactory();
// Adds the podcast factory to the document manager (the program's start).
void AddPodcastDocumentFactory();
// A new podcast: a feed and one episode, with the last used FTP settings.
std::unique_ptr<TPodcastDoc> NewPodcast();
