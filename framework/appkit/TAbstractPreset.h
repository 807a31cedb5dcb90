#pragma once

#include <QString>

class QObject;

#include <memory>

class TTaggedInputStream;
class TTaggedOutputStream;

// The base of every preset kind. A preset is made with its kind name and its
// folder ("Gain", "Presets/Gain"). User presets lie in that folder under the
// active settings root, factory presets in the same folder under the factory
// data root; a relative name beginning with "%factory%/" names a factory
// preset. A preset file is a binary tagged stream whose header is the kind;
// the base state lies in the section "bas" (tags "tit" title), the kind's
// fields follow at the top level.
//
// The last-used and the explicit-default preset of a kind are the files
// "Intern/LastUsed.dat" and "Intern/Default.dat" of the user folder.
class TAbstractPreset
{
public:
  // Where the preset's contents came from.
  enum EType
  {
    kUntitled = 0,
    kUserPreset = 1,
    kFactoryPreset = 2,
    kLastUsed = 3,
    kExplicitDefault = 4
  };

  static const QString kFactoryToken; // "%factory%"

  TAbstractPreset(const QString& kind, const QString& folder);
  virtual ~TAbstractPreset();
  // Copies the base state: title, file link and type.
  TAbstractPreset& operator=(const TAbstractPreset& other);
  TAbstractPreset(const TAbstractPreset& other) = default;

  // The slots of a kind, in this order.
  virtual int Compare(const TAbstractPreset& other) const = 0; // 0 equal, 1 different
  virtual std::unique_ptr<TAbstractPreset> Clone() const = 0;
  virtual std::unique_ptr<TAbstractPreset> CreateDefault() const = 0;
  virtual bool ResetToDefaults() = 0;
  // The kind's fields; overrides call the base first, which writes "bas".
  virtual void WriteState(TTaggedOutputStream& stream) const;
  virtual void RestoreState(TTaggedInputStream& stream);
  // A title made of the contents, for presets without a name of their own.
  virtual QString ContentsToTitle() const { return {}; }
  // Called with the window that saves the preset, before it is written, so
  // that an editor can first copy its controls in; false stops the save.
  virtual bool AboutToSave(QObject* /*window*/) { return true; }
  // Whether the preset may be stored as the explicit default of its kind.
  virtual bool CanSaveAsDefault() const { return true; }
  // Whether the preset holds nothing worth a preset of its own.
  virtual bool IsVoid() const { return false; }
  // Empties the contents (the menu's "clear" entry of kinds that have one).
  virtual void Clear() {}

  bool IsDifferent(const TAbstractPreset& other) const { return Compare(other) != 0; }

  const QString& Kind() const { return m_kind; }
  // For kinds whose stream name follows what they describe.
  void SetKind(const QString& kind) { m_kind = kind; }
  const QString& Folder() const { return m_folder; }
  // The folder the kind's relative preset names start from.
  const QString& GetRootFolder() const { return Folder(); }
  void SetFolder(const QString& folder) { m_folder = folder; }
  EType Type() const { return m_type; }

  // "<active root>/<folder>/" and "<factory root>/<folder>/".
  QString UserFolder() const;
  QString FactoryFolder() const;
  // Resolves a relative name; empty for a name that would leave the folder.
  QString AbsoluteFileNameFromRelative(const QString& relative) const;
  // The linked file's name relative to the user folder, or "%factory%/..." for a factory preset.
  QString GetRelativeFileName() const;
  const QString& FileName() const { return m_fileName; }
  void ClearFileNameLink();

  // Reads a preset file of this kind. A missing, broken or foreign file
  // answers false and leaves the preset as it was.
  bool Load(const QString& fileName);
  bool LoadFromRelativeFileName(const QString& relative);
  // Stores the preset atomically (a failed save keeps the old file) and links it.
  bool SaveWithName(const QString& fileName);
  bool Save() { return !m_fileName.isEmpty() && SaveWithName(m_fileName); }

  bool LoadLastUsed();
  bool SaveAsLastUsed() const;
  bool LoadExplicitDefault();
  bool SaveExplicitDefault() const;
  // The defaults the installation ships for the kind ("Intern/Default.dat"
  // of the factory folder); false, and nothing changed, when it ships none.
  // A kind's ResetToDefaults asks for them before it takes its own.
  bool SetDefaultValues();

  // The preset's own title; with contents, the contents title when it has none.
  QString GetTitle(bool withContents = false) const;
  void SetTitle(const QString& title) { m_title = title; }
  QString ComputeTitle() const { return GetTitle(true); }
  // The title, else the linked file's title, else the contents title.
  QString FindBestTitle() const;

  // The preset as stored bytes, and back (the header must be the kind).
  QByteArray ToBytes() const;
  bool FromBytes(const QByteArray& bytes);

private:
  bool WriteTo(const QString& fileName) const;
  bool ReadFrom(const QString& fileName);
  // Reads a file that does not become the preset's linked file.
  bool LoadUnlinked(const QString& fileName, EType type);

  QString m_kind;
  QString m_folder;
  QString m_title;
  QString m_fileName;
  EType m_type = kUntitled;
};
