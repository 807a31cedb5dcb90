#pragma once
// One part of a format preset stored and loaded under its own name: the
// metadata (the attributes part) or the codec settings (the encoding part).
// It owns only a copy of that blob and writes it back into the format
// preset it belongs to. The format dialog shows one of each next to the
// codec settings and the metadata; its owner must outlive it, and the editor
// that made it clears the owner's links before the owner is copied away.
//
// Preset kind and folder follow the owner: "attr_<e>" in
// "Presets/AudioFileFormat/<e>/FileAttributes" with e the default extension
// of the owner's file type ("mp3" shares "wav"), "enc_<e>" in
// "Presets/AudioFileFormat/<e>/FileEncoding" with e that of its format.
// Stored form: the blob under "dat" (binary, only when not empty), no base
// data.
#include "framework/appkit/TAbstractPreset.h"
#include "model/formats/MetaDataProcessOptions.h"

#include <QByteArray>

class TAudioFileFormatConfig;

class TPseudoConfig : public TAbstractPreset
{
public:
  enum class EKind
  {
    kEncoding,
    kAttributes,
  };
  // Read flags: the owner takes the blob read (its metadata or its encoder
  // settings, by kind).
  enum EReadFlags
  {
    kReadUpdateOwner = 0x3,
  };

  TPseudoConfig(TAudioFileFormatConfig* owner, EKind kind);
  // Copies the base, kind, owner and blob; the options start at their defaults.
  TPseudoConfig(const TPseudoConfig& other);
  TPseudoConfig& operator=(const TPseudoConfig&) = delete;

  TAudioFileFormatConfig* Owner() const { return m_owner; }
  EKind PseudoKind() const { return m_kind; }
  const QByteArray& GetBlob() const { return m_blob; }
  void SetBlob(const QByteArray& blob) { m_blob = blob; }
  const TMetaDataProcessOptions& Options() const { return m_options; }
  TMetaDataProcessOptions& Options() { return m_options; }

  // Kind and folder again from the owner's current type or format.
  void UpdatePresetFolder();
  // The default extension the kind and folder are made of ("wav", "mp3"...).
  static QString ExtensionOfType(int type);
  static QString KindOf(const TAudioFileFormatConfig& owner, EKind kind);
  static QString FolderOf(const TAudioFileFormatConfig& owner, EKind kind);

  // The preset interface.
  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  // A new sub-preset of the same owner and kind: it holds the owner's blob.
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override { return false; }
  QString ContentsToTitle() const override;
  // Lets the saving window copy its controls in first, through its slot
  // "_AboutToSavePseudoConfig(TPseudoConfig*)" when it has one.
  bool AboutToSave(QObject* window) override;
  bool CanSaveAsDefault() const override { return false; }
  bool IsVoid() const override;
  // Empties the blob and the owner's metadata.
  void Clear() override;
  void WriteState(TTaggedOutputStream& stream) const override;
  // Preset files: the owner takes what was read.
  void RestoreState(TTaggedInputStream& stream) override;
  // In the section of the name; false when it is missing.
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index, int readFlags);

private:
  void ReadBlob(TTaggedInputStream& stream, int readFlags);

  TAudioFileFormatConfig* m_owner;
  EKind m_kind;
  QByteArray m_blob;
  TMetaDataProcessOptions m_options;
};
