#pragma once
// The batch renaming preset (kind "BatchRenameFiles", folder
// "Presets/Renaming"): which files a renaming takes (a folder, its
// sub-folders, an extension and filters) and the ordered operations that
// rename them. The CD wizard's settings hold two of them. The program
// keeps, edits, compares and stores these values; the tool that applies a
// preset gives them their meaning.
#include "foundation/core/TFileName.h"
#include "framework/appkit/TAbstractPreset.h"
#include "model/batch/TRenameOperation.h"

#include <vector>

class TRenamingConfig : public TAbstractPreset
{
public:
  // Restore flags: reading the operations and the test text only, the file
  // selection left as it is (kPartial or kPartialOther without kWhole).
  enum ERestoreFlag : unsigned
  {
    kWhole = 0x400,
    kPartial = 0x800,
    kPartialOther = 0x1000,
  };

  TRenamingConfig();

  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override { return ResetToDefault(false); }
  // With operationsOnly only the operations go back to none; else the whole
  // preset, its title and link among them, becomes a default one.
  bool ResetToDefault(bool operationsOnly);

  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override { RestoreState(stream, 0u); }
  void RestoreState(TTaggedInputStream& stream, unsigned flags);
  // The preset as the section (name, index) of a larger stream, as the CD
  // wizard's settings keep theirs; reading answers false without it.
  void WriteState(TTaggedOutputStream& stream, const char* section, int index = 0) const;
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index = 0, unsigned flags = 0);

  // The file selection, "pat" to "air".
  TFileName path;
  bool sub = false;
  bool fbe = false;
  bool fbn = false;
  bool sli = true;
  bool nex = false;
  QString fex = QStringLiteral("wav");
  QString nfe;
  qint32 fnc = 1;
  QString fp;
  qint32 tm = -2;
  qint32 tm2 = -1;
  qint32 air = 1;
  // A text to try the operations on; not part of the comparison.
  QString tst;
  std::vector<TRenameOperation> operations; // "ops"
};
