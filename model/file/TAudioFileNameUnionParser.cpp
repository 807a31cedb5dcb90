/*
 * Pairs left and right file names through an ordered list of rules and keeps that list as a
 * setting. Grouping and base-name lookup try the rules from index 1 in list order, while the
 * channel suffix comes from the first rule alone, so moving a rule changes its role. The setting
 * and the callers of FileNameUnionParser() share one instance.
 */
#include "model/file/TAudioFileNameUnionParser.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedSectionScope.h"

namespace {
const char* const kRuleSection = "uni";

// The callbacks fetch the parser through its function, so it is built on first use, whatever the
// order of static initialisation.
const TAutoSetting kFileNameUnionSetting(
    "FileNameUnion", [](TTaggedInputStream& stream) { FileNameUnionParser().RestoreState(stream); },
    [](TTaggedOutputStream& stream) { FileNameUnionParser().WriteState(stream); });
} // namespace

TAudioFileNameUnionParser& FileNameUnionParser()
{
  static TAudioFileNameUnionParser parser;
  return parser;
}

TAudioFileNameUnionParser::TAudioFileNameUnionParser()
{
  m_rules.append(TFileNameUnionRule(QStringLiteral("-L"), QStringLiteral("-R")));
  m_rules.append(
      TFileNameUnionRule(QStringLiteral("L"), QStringLiteral("R"), true, QStringLiteral("[/./-/_]{.}$")));
}

TFileNameUnion TAudioFileNameUnionParser::UnionOfFileNames(const TFileNameList& names, bool keepSingles) const
{
  // Anything but exactly one group gives an empty union: one pair plus a leftover name under
  // keepSingles makes two groups.
  const QList<TFileNameUnion> unions = GroupFileNames(names, keepSingles);
  return unions.size() == 1 ? unions.first() : TFileNameUnion();
}

QList<TFileNameUnion> TAudioFileNameUnionParser::GroupFileNames(const TFileNameList& names,
                                                                bool keepSingles) const
{
  TFileNameList working = names;
  QList<TFileNameUnion> unions;
  // An earlier rule has first pick, since each later one sees only the names still left in the
  // working copy.
  for (int i = 1; i < m_rules.size() && !working.isEmpty(); ++i)
    unions += m_rules.at(i).FindUnions(working);
  if (keepSingles && !working.isEmpty())
    unions += TFileNameUnion::FileNameUnionsFromFileNames(working);
  return unions;
}

bool TAudioFileNameUnionParser::FindBaseName(const TFileName& file, int side, QString* base) const
{
  for (int i = 1; i < m_rules.size(); ++i)
    if (m_rules.at(i).MatchFile(file, side, base))
      return true;
  return false;
}

QString TAudioFileNameUnionParser::GetChannelSuffix(int side) const
{
  // SetRules or a restored section without rules can leave the list empty.
  if (m_rules.isEmpty())
    return side == 1 ? QStringLiteral("-R") : QStringLiteral("-L");
  return side == 1 ? m_rules.first().right : m_rules.first().left;
}

void TAudioFileNameUnionParser::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  for (int i = 0; i < m_rules.size(); ++i)
    m_rules.at(i).WriteState(stream, kRuleSection, i);
}

bool TAudioFileNameUnionParser::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  if (!scope.Exists())
    return false;
  m_rules.clear();
  // Reading stops at the first missing index, so WriteState numbers the rules from 0 without gaps.
  for (int i = 0; stream.ExistKey(kRuleSection, i); ++i) {
    TFileNameUnionRule rule;
    rule.RestoreState(stream, kRuleSection, i);
    m_rules.append(rule);
  }
  return true;
}
