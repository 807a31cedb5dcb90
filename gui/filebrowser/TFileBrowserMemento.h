#pragma once

#include "foundation/core/TFileName.h"
#include "foundation/core/TFlexHashMap.h"

#include <QString>

// What a file browser remembers for one name-filter flag (a document-type
// bit, 0 for all files, 64 for clip files): the name filter chosen last, the
// folder shown last and whether auto-play was on. All states live in
// g_fileBrowserStates, saved with the settings as the group "FileBrowser2".
class TFileBrowserMemento : public THashableElement
{
public:
  explicit TFileBrowserMemento(int flag = 0) : m_flag(flag) {}

  int Flag() const { return m_flag; }
  // The text that was looked for when a filter was chosen last.
  const QString& FilterText() const { return m_filterText; }
  void SetFilterText(const QString& text) { m_filterText = text; }
  const TFileName& Folder() const { return m_folder; }
  bool IsAutoPlay() const { return m_autoPlay; }
  void SetAutoPlay(bool on) { m_autoPlay = on; }

  // The folder to show for the flag: the open path of the flag's document
  // factory when there is one, else the state's own folder; the user's
  // documents folder when no folder exists there.
  TFileName RelatedPath() const;
  // Keeps the folder, and makes it the open path of the flag's factory.
  void SetRelatedPath(const TFileName& folder);

  int Compare(const TObject& other) const override
  {
    return m_flag - static_cast<const TFileBrowserMemento&>(other).m_flag;
  }
  TObject* Clone() const override { return new TFileBrowserMemento(*this); }
  unsigned GetHashedValue() const override { return unsigned(m_flag); }
  // A section (tag, index) with "fil", "Pat", "aut" and "flt".
  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const override;
  // A missing tag keeps the field; false when the section is missing.
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index) override;

private:
  int m_flag;
  QString m_filterText;
  TFileName m_folder;
  bool m_autoPlay = false;
};

// Every state, by flag; main thread only.
extern TFlexHashMap<TFileBrowserMemento> g_fileBrowserStates;

// The state of the flag, made when there is none; the map keeps it.
TFileBrowserMemento* FindFileBrowserState(int flag);

// The settings group "FileBrowser2": the map under "sta".
void ReadFileBrowserStates(TTaggedInputStream& stream);
void WriteFileBrowserStates(TTaggedOutputStream& stream);
