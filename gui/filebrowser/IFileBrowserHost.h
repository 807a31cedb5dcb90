#pragma once

// What the parts of a file browser ask of the browser that owns them: what
// the chosen files are for (an EFileAction) and a switch of the browser to
// another document type. The file browser widget implements it.
class IFileBrowserHost
{
public:
  virtual ~IFileBrowserHost() = default;
  virtual int FileAction() const = 0;
  virtual void SetDocType(unsigned nameFilterFlag) = 0;
};
