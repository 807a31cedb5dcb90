#pragma once

// Cue sheets as a kind of the document manager: the file dialogs name them
// and offer their filter, and opening one imports the CD image it describes
// as a new montage, after asking how (RunMontageCdImport). The kind makes
// no documents of its own.

#include "framework/appkit/TDocFactory.h"

class TCdCueSheetDocFactory : public TDocFactory
{
public:
  static constexpr int kDocTypeCdCueSheet = 4096;

  TCdCueSheetDocFactory();

  // The montage of the sheet; the error names the sheet and the cause, and
  // is silent when the user cancelled.
  TResult<TDocument*> CreateFromFile(const TFileName& name, std::shared_ptr<TDocMemento> memento,
                                     int templateMode, bool canOpenDuplicate,
                                     const TOpenArguments* arguments) override;
};

// Adds the kind to the document manager (the program's start).
void AddCdCueSheetDocFactory();
