#pragma once
// One step of a batch renaming preset: an operation code with its
// parameters and whether it is applied. The program keeps, edits, compares
// and stores these values; what an operation does with them is up to the
// tool that applies the preset.
#include "foundation/core/TObject.h"

#include <QString>

#include <array>

class TRenameOperation : public TListElement
{
public:
  TObject* Clone() const override { return new TRenameOperation(*this); }
  TObject* CreateEmpty() const override { return new TRenameOperation; }
  int Compare(const TObject& other) const override;
  // Back to the defaults; always true.
  bool Reset();

  // Inside the section (tag, index), every value under its tag.
  void WriteState(TTaggedOutputStream& stream, void* context, const char* tag, int index) const override;
  // Every value with its current one as default; false without the section.
  bool RestoreState(TTaggedInputStream& stream, void* context, const char* tag, int index) override;

  qint32 opc = 0;
  QString co7;
  qint32 sr = 0;
  qint32 sf = 0;
  qint32 st = 0;
  QString rp;
  QString rpf;
  QString rpt;
  qint32 cfs = 0;
  qint32 cfe = 0;
  qint32 nch = 1;
  std::array<QString, 4> sp;
  qint32 cv = 0;
  std::array<bool, 2> op{false, false};
  bool enabled = true; // "ena"

  // Every value compared.
  bool operator==(const TRenameOperation& other) const;
};
