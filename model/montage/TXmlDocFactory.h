#pragma once

// XML files as a kind of the document manager: they are named in the file
// dialogs and recognised by their extension, and opening one imports it as
// a new montage (the montage factory reads it as a montage file). The kind
// makes no documents of its own.

#include "framework/appkit/TDocFactory.h"

class TXmlDocFactory : public TDocFactory
{
public:
  TXmlDocFactory();

  // The montage imported from the file; the error names the file and the
  // cause.
  TResult<TDocument*> CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento> memento,
                                     int templateMode, bool canOpenDuplicate,
                                     const TOpenArguments* arguments) override;
};
