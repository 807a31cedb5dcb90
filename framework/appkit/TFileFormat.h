#pragma once

#include <QString>

// The file format a document is saved in. Documents that write several
// formats derive their format presets from it; the framework only carries it
// from the save dialog to the document's save operation.
class TFileFormat
{
public:
  virtual ~TFileFormat() = default;

  // The extension, without the dot, that a name written in this format gets
  // when it has none; empty for no preference.
  virtual QString GetDefaultExtension() const { return QString(); }
};
