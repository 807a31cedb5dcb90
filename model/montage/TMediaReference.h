#pragma once

// How a clip names its source: an open audio-file document shared with the
// rest of the program, or, while the file is not open or cannot be found, a
// description of the file (name and sample pattern). A reference always has
// a medium: without one it owns an empty medium that reads silence. A
// reference with a shared medium or a description is linked and takes part
// in the montage's used files under its id.

#include "foundation/core/TFileName.h"
#include "model/audio/EMediaType.h"
#include "model/audio/TSamplePattern.h"

#include <QString>

#include <memory>

class TAbstractMedia;
class TMontage;

struct TMediaFileDescription
{
  TFileName fileName;
  TSamplePattern pattern;
};

class TMediaReference
{
public:
  // What ResolveFile is asked for.
  enum EResolveMode
  {
    kResolveForOpening = 0,
    kResolveForSaving = 1
  };

  explicit TMediaReference(EMediaType type = EMediaType::kAudio) { Init(type); }
  TMediaReference(TAbstractMedia* medium, const TMediaFileDescription* description);
  TMediaReference(const TMediaReference& other);
  TMediaReference& operator=(const TMediaReference& other);
  ~TMediaReference() { Release(); }

  void Init(EMediaType type);
  void SetMedia(TAbstractMedia* medium);
  void Release();
  // The medium is going (its document closes): the reference keeps the
  // medium's file and pattern as its description and takes the empty medium,
  // so that nothing reads the medium after it went. Its id and type stay.
  void DetachMedium();

  EMediaType GetMediaType() const { return m_type; }
  TAbstractMedia* GetMedia() const { return m_medium; }
  bool HasSharedMedium() const;
  const TMediaFileDescription* GetFileDescription() const { return m_description.get(); }
  int GetId() const { return m_id; }
  void SetId(int id) { m_id = id; }

  bool IsLinked() const;
  void SetFileDescription(const TFileName& name, const TSamplePattern& pattern);
  TFileName GetFileName() const;
  void RenameFile(const QString& name);
  bool IsSameMedia(const TMediaReference& other) const;
  // The reference's id becomes its used-file entry's id in the montage.
  void Register(TMontage& montage);
  // For saving: the description's file (second name empty) with the compact
  // text relative to the montage file; else the medium answers. For opening:
  // a braced name resolves into the montage's data folder.
  void ResolveFile(const TMontage& montage, EResolveMode mode, TFileName& primary, TFileName& second,
                   const TFileName& montageFile, QString& compactText) const;

private:
  EMediaType m_type = EMediaType::kAudio;
  TAbstractMedia* m_medium = nullptr;
  bool m_ownsMedium = false;
  std::unique_ptr<TMediaFileDescription> m_description;
  int m_id = 0;
};

// A name "{...}" of a file the montage keeps in its data folder.
bool IsBracedString(const QString& text);
bool IsBracedName(const TMediaReference& reference);
// The data-folder file of a braced name: "<montage folder>/<data folder>/<name>.wav".
TFileName ResolveBracedName(const QString& name, const TFileName& montageFile, const TFileName& dataFolder);
// The data folder as the one folder name below the montage's folder that it
// must be: a stored value that is empty, a path or a step up ("..", "/",
// "Data/") gives the default "Data", so no name read from a montage file
// leads out of its folder.
TFileName DataFolderName(const TFileName& stored);
