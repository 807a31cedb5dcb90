/*
 * Builds output names from a list of tokens and stores that list as a preset. Apply turns each
 * token into a piece of text and joins the pieces with the separator. The same fields go through
 * one pair of read and write methods, whether the preset is stored on its own or as a section
 * inside another stream.
 */
#include "engine/render/TNamingSchemeConfig.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/variables/TContextualVariableSet.h"

#include <QCoreApplication>

namespace {

TNamingToken Token(qint32 kind, const QString& text = QString())
{
  TNamingToken token;
  token.kind = kind;
  token.text = text;
  return token;
}

} // namespace

TNamingSchemeConfig::TNamingSchemeConfig()
    : TAbstractPreset(QStringLiteral("NamingScheme"), QStringLiteral("Presets/NamingScheme")),
      tokens({Token(TNamingToken::kUnchangedName)})
{
}

// A new field has to be added here and also in Compare, ResetToDefaults, WriteFields and
// ReadFields, or it is lost or ignored in one of them.
TNamingSchemeConfig& TNamingSchemeConfig::operator=(const TNamingSchemeConfig& other)
{
  if (this != &other) {
    TAbstractPreset::operator=(other);
    tokens = other.tokens;
    counter = other.counter;
    separator = other.separator;
    digits = other.digits;
    ics = other.ics;
  }
  return *this;
}

// Tells only equal (0) from different (1), so it can't be used for sorting. Another preset type
// counts as different, and the base class's data is not compared.
int TNamingSchemeConfig::Compare(const TAbstractPreset& other) const
{
  const auto* o = dynamic_cast<const TNamingSchemeConfig*>(&other);
  return o && o->tokens == tokens && o->counter == counter && o->separator == separator &&
                 o->digits == digits && o->ics == ics
             ? 0
             : 1;
}

std::unique_ptr<TAbstractPreset> TNamingSchemeConfig::Clone() const
{
  return std::make_unique<TNamingSchemeConfig>(*this);
}

std::unique_ptr<TAbstractPreset> TNamingSchemeConfig::CreateDefault() const
{
  return std::make_unique<TNamingSchemeConfig>();
}

// Resets the scheme's own fields only; what the base class holds, such as the title, stays.
bool TNamingSchemeConfig::ResetToDefaults()
{
  const TNamingSchemeConfig defaults;
  tokens = defaults.tokens;
  counter = defaults.counter;
  separator = defaults.separator;
  digits = defaults.digits;
  ics = defaults.ics;
  return true;
}

void TNamingSchemeConfig::WriteFields(TTaggedOutputStream& stream) const
{
  // An empty list writes no section; ReadFields clears its tokens first, so the list comes back
  // empty and not as the default single token.
  if (!tokens.isEmpty()) {
    // "cnt" inside "tok" counts the tokens; beside it, it is the counter.
    stream.MoveDown("tok");
    stream.SetValue(int(tokens.size()), "cnt");
    for (int i = 0; i < tokens.size(); ++i) {
      stream.MoveDown("itm", i);
      stream.SetValue(int(tokens.at(i).kind), "typ");
      stream.SetValue(tokens.at(i).text, "txt");
      stream.SetValue(int(tokens.at(i).ext), "ext");
      stream.ExitXmlSection();
    }
    stream.ExitXmlSection();
  }
  stream.SetValue(int(counter), "cnt");
  stream.SetValue(separator, "sep");
  stream.SetValue(int(digits), "dig");
  stream.SetValue(ics, "ics");
}

void TNamingSchemeConfig::ReadFields(TTaggedInputStream& stream)
{
  tokens.clear();
  if (stream.MoveDown("tok")) {
    const int count = stream.GetValue(0, "cnt");
    for (int i = 0; i < count; ++i) {
      TNamingToken token;
      // A missing item still adds a default token, so the list keeps the stored count and the
      // later tokens their places.
      if (stream.MoveDown("itm", i)) {
        token.kind = stream.GetValue(int(token.kind), "typ");
        token.text = stream.GetValue(token.text, "txt");
        token.ext = stream.GetValue(int(token.ext), "ext");
        stream.ExitXmlSection();
      }
      tokens.append(token);
    }
    stream.ExitXmlSection();
  }
  // Read after leaving "tok", since the same key inside it means the token count. The present
  // value is passed as the fallback.
  counter = stream.GetValue(int(counter), "cnt");
  separator = stream.GetValue(separator, "sep");
  digits = stream.GetValue(int(digits), "dig");
  ics = stream.GetValue(ics, "ics");
}

void TNamingSchemeConfig::WriteState(TTaggedOutputStream& stream) const
{
  TAbstractPreset::WriteState(stream);
  WriteFields(stream);
}

void TNamingSchemeConfig::RestoreState(TTaggedInputStream& stream)
{
  TAbstractPreset::RestoreState(stream);
  ReadFields(stream);
}

// The base state goes before the fields, and ReadSection takes them in the same order. Each
// section entered must be left again, or what the caller writes next lands inside it.
void TNamingSchemeConfig::WriteSection(TTaggedOutputStream& stream, const char* section, int index) const
{
  stream.MoveDown(section, index);
  TAbstractPreset::WriteState(stream);
  WriteFields(stream);
  stream.ExitXmlSection();
}

bool TNamingSchemeConfig::ReadSection(TTaggedInputStream& stream, const char* section, int index)
{
  // Without the section the preset stays as it was, tokens included.
  if (!stream.MoveDown(section, index))
    return false;
  TAbstractPreset::RestoreState(stream);
  ReadFields(stream);
  stream.ExitXmlSection();
  return true;
}

QString TNamingSchemeConfig::NameOfDefaultSettings()
{
  return QCoreApplication::translate("QFile", "Unchanged Name");
}

QList<TNamingSchemeConfig> TNamingSchemeConfig::FactoryPresets()
{
  TNamingSchemeConfig dateStamp;
  dateStamp.SetTitle(QStringLiteral("Date Stamp"));
  // The variable is stored as plain text and is resolved only in Apply, for each name.
  dateStamp.tokens = {Token(TNamingToken::kUnchangedName),
                      Token(TNamingToken::kText, QStringLiteral("@Date12@"))};
  dateStamp.ics = false;
  TNamingSchemeConfig numericPrefix;
  numericPrefix.SetTitle(QStringLiteral("Numeric Prefix"));
  numericPrefix.tokens = {Token(TNamingToken::kNumber), Token(TNamingToken::kUnchangedName)};
  TNamingSchemeConfig isrcSuffix;
  isrcSuffix.SetTitle(QStringLiteral("ISRC Suffix"));
  isrcSuffix.tokens = {Token(TNamingToken::kUnchangedName),
                       Token(TNamingToken::kText, QStringLiteral("@ISRC@"))};
  return {dateStamp, numericPrefix, isrcSuffix};
}

QString TNamingSchemeConfig::Apply(const QString& name, int index,
                                   const TContextualVariableSet* context) const
{
  QStringList parts;
  for (const TNamingToken& token : tokens) {
    QString part;
    switch (token.kind) {
    case TNamingToken::kUnchangedName:
      part = name;
      break;
    case TNamingToken::kNumber:
      // Counter 1, index 4 and 3 digits give "005". The digits are a minimum, so 1000 stays
      // "1000", and a negative count is taken as 0, which means no padding. The sum is made in 64
      // bits.
      part = QStringLiteral("%1").arg(qint64(counter) + index, qMax(0, int(digits)), 10, QLatin1Char('0'));
      break;
    case TNamingToken::kText:
      // Without a context the text goes in as written, with its variables unresolved.
      part = context ? context->Resolve(token.text) : token.text;
      break;
    // The kind comes unchecked from the stream; an unknown one adds nothing to the name.
    default:
      break;
    }
    // Empty parts are left out so that no separator is doubled or left at an end: "Take", "" and
    // "01" with "-" give "Take-01". When no part remains the result is empty.
    if (!part.isEmpty())
      parts.append(part);
  }
  return parts.join(separator);
}
