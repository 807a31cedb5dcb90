#pragma once
// DDP images as a kind of the document manager: the file dialogs offer the
// image's DDPID, and opening it imports the image as a new montage after
// asking how, as a cue sheet is. The kind makes no documents of its own.
#include "framework/appkit/TDocFactory.h"

class TDdpImageDocFactory : public TDocFactory
{
public:
  TDdpImageDocFactory();

  // The montage of the image; the error names the image's file and the
  // cause, and is silent when the user cancelled.
  TResult<TDocument*> CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento> memento,
                                     int templateMode, bool canOpenDuplicate,
                                     const TOpenArguments* arguments) override;
};

// Adds the kind to the document manager (the program's start).
void AddDdpImageDocFactory();
