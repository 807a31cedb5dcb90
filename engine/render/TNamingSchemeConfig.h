#pragma once
// A naming scheme: an output file name as a sequence of tokens (the
// unchanged name, a number, texts that may hold variables) joined by a
// separator, with the counter the numbers start from and their digits. A
// preset kind of its own ("Presets/NamingScheme", three factory presets
// shipped) and a value the render options keep under "nsh".
#include "framework/appkit/TAbstractPreset.h"

#include <QList>
#include <QString>

class TContextualVariableSet;

struct TNamingToken
{
  enum EKind : qint32
  {
    kUnread = -1,
    kText = 0,   // the text, its variables resolved
    kNumber = 2, // the counter plus the output's index
    kUnchangedName = 3
  };

  qint32 kind = kUnread;
  QString text;
  qint32 ext = 0;

  bool operator==(const TNamingToken&) const = default;
};

class TNamingSchemeConfig : public TAbstractPreset
{
public:
  // The default scheme, "Unchanged Name": the name alone.
  TNamingSchemeConfig();
  TNamingSchemeConfig(const TNamingSchemeConfig& other) = default;
  TNamingSchemeConfig& operator=(const TNamingSchemeConfig& other);

  QList<TNamingToken> tokens;
  qint32 counter = 1;
  QString separator = QStringLiteral("-");
  qint32 digits = 0;
  bool ics = true; // kept as stored; no rule reads it

  int Compare(const TAbstractPreset& other) const override;
  std::unique_ptr<TAbstractPreset> Clone() const override;
  std::unique_ptr<TAbstractPreset> CreateDefault() const override;
  bool ResetToDefaults() override;
  void WriteState(TTaggedOutputStream& stream) const override;
  void RestoreState(TTaggedInputStream& stream) override;

  // The scheme as a section of its own (the render options' "nsh"); the
  // reader answers false, and changes nothing, without the section.
  void WriteSection(TTaggedOutputStream& stream, const char* section, int index = 0) const;
  bool ReadSection(TTaggedInputStream& stream, const char* section, int index = 0);

  static QString NameOfDefaultSettings(); // "Unchanged Name"
  // The factory presets: "Date Stamp", "Numeric Prefix", "ISRC Suffix".
  static QList<TNamingSchemeConfig> FactoryPresets();

  // The title the scheme makes of a name for the output of the index (0
  // for the first): the tokens' parts joined by the separator, empty parts
  // left out; the texts' variables resolved by the context (none: as they
  // stand).
  QString Apply(const QString& name, int index, const TContextualVariableSet* context) const;

private:
  void WriteFields(TTaggedOutputStream& stream) const;
  void ReadFields(TTaggedInputStream& stream);
};
