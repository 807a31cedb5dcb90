/*
 * Finds stereo pairs stored as two mono files by the mark that ends each title, and keeps the
 * rule's settings in a tagged stream. FindUnions groups the names by folder, lets MatchSide strip
 * the mark from each title, and joins two files whose remaining base is the same. MatchSide works
 * on a lower-case title and compares a plain ending exactly, so its callers lower the mark first.
 * They also check IsUsable before it, since MatchSide itself does not test the rule.
 */
#include "model/file/TFileNameUnionRule.h"

#include "foundation/core/TRegExpr.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>

namespace {
const char* const kLeftTag = "L";
const char* const kRightTag = "R";
const char* const kAdvancedTag = "adv";
const char* const kPatternTag = "pat";

// The title in lower case, cut before its last ".".
QString MatchText(const QString& title)
{
  QString text = title.toLower();
  const int dot = text.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0)
    text.truncate(dot);
  return text;
}
} // namespace

TFileNameUnionRule::TFileNameUnionRule(const QString& leftMark, const QString& rightMark, bool isAdvanced,
                                       const QString& rulePattern)
    : left(leftMark), right(rightMark), advanced(isAdvanced), pattern(rulePattern)
{
}

QString TFileNameUnionRule::PatternError(const QString& pattern)
{
  if (pattern.isEmpty())
    return QCoreApplication::translate("TFileNameUnionRule", "The pattern is empty.");
  // Parse answers 0 for a pattern that compiles; the expression is dropped afterwards, because
  // only the verdict is needed here.
  TRegExpr<char16_t> expression;
  if (expression.Parse(pattern) != 0)
    return QCoreApplication::translate("TFileNameUnionRule", "The pattern \"%1\" is not valid.").arg(pattern);
  return QString();
}

bool TFileNameUnionRule::IsUsable() const
{
  // An empty mark would match every title as a plain ending, and equal marks would make each file
  // a left one, as the left side is tried first.
  if (left.isEmpty() || right.isEmpty() || left.compare(right, Qt::CaseInsensitive) == 0)
    return false;
  return !advanced || PatternError(pattern).isEmpty();
}

bool TFileNameUnionRule::MatchSide(const QString& title, const QString& mark, QString* base) const
{
  const QString text = MatchText(title);
  int length;
  if (!advanced) {
    if (!text.endsWith(mark))
      return false;
    length = mark.size();
  } else {
    // Compiled on every use, so an edited pattern counts at once.
    TRegExpr<char16_t> expression;
    if (expression.Parse(pattern) != 0 || !expression.Search(text))
      return false;
    if (expression.Captured(1).compare(mark, Qt::CaseInsensitive) != 0)
      return false;
    length = expression.MatchLength();
  }
  if (base) {
    // The cut uses the original title, so the base keeps its case and extension: "Drum_L.wav" with
    // the mark "_l" has its dot at 6 and length 2, which gives "Drum" + ".wav".
    const int dot = title.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
      *base = title;
    else
      *base = title.left(std::max(0, dot - length)) + title.mid(dot);
  }
  return true;
}

bool TFileNameUnionRule::MatchFile(const TFileName& file, int side, QString* base) const
{
  if (!IsUsable())
    return false;
  const QString mark = (side == 1 ? right : left).toLower();
  return MatchSide(file.GetTitleQ(true), mark, base);
}

QList<TFileNameUnion> TFileNameUnionRule::FindUnions(TFileNameList& names) const
{
  QList<TFileNameUnion> unions;
  if (!IsUsable() || names.isEmpty())
    return unions;
  // The folders hold copies of the names, so found pairs can be deleted from the list further down
  // without disturbing a loop over it.
  QMultiHash<QString, TFileName> byFolder;
  for (TFileName name : names) {
    name.EnsureNativeSeparators();
    byFolder.insert(name.GetPath(), name);
  }
  const QString leftMark = left.toLower();
  const QString rightMark = right.toLower();
  for (const QString& folder : byFolder.uniqueKeys()) {
    // The key is the base in lower case, so "Drum_L.wav" and "drum_R.wav" meet under "drum.wav".
    // The extension is part of it: a .wav and an .aif never pair.
    QMap<QString, TFileNameUnion> byKey;
    for (const TFileName& file : byFolder.values(folder)) {
      const QString title = file.GetTitleQ(true);
      QString base;
      QChar side;
      if (MatchSide(title, leftMark, &base))
        side = QLatin1Char('L');
      else if (MatchSide(title, rightMark, &base))
        side = QLatin1Char('R');
      else
        continue;
      TFileNameUnion& entry = byKey[base.toLower()];
      entry.SetFileName(file);
      entry.SetDisplayName(base);
      // The side travels as one letter after the title, for example "Drum_L.wavL", and is chopped
      // off again once the pair is complete.
      entry.AddMember(title + side);
    }
    for (TFileNameUnion& entry : byKey) {
      // A base with one file, or with three or more, is ambiguous and stays in the working list.
      if (entry.Count() != 2)
        continue;
      QString leftTitle, rightTitle;
      for (const QString& member : entry.Members()) {
        if (member.endsWith(QLatin1Char('L')))
          leftTitle = member.chopped(1);
        else if (member.endsWith(QLatin1Char('R')))
          rightTitle = member.chopped(1);
      }
      // Two members can still be of the same side, for example "a_L.wav" and "A_L.wav" where names
      // differ by case; such a group is no pair.
      if (leftTitle.isEmpty() || rightTitle.isEmpty())
        continue;
      // The plain titles replace the marked ones, left first whatever order the files came in, and
      // this must precede the FileName calls that take the names from the list.
      entry.SetMembers({leftTitle, rightTitle});
      unions.append(entry);
      names.DeleteEqual(entry.FileName(0));
      names.DeleteEqual(entry.FileName(1));
    }
  }
  return unions;
}

void TFileNameUnionRule::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  TTaggedSectionScope scope(stream, section, index);
  stream.SetValue(left, kLeftTag);
  stream.SetValue(right, kRightTag);
  stream.SetValue(advanced, kAdvancedTag);
  stream.SetValue(pattern, kPatternTag);
}

bool TFileNameUnionRule::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  TTaggedSectionScope scope(stream, section, index);
  // Without the section the rule keeps the values it had, and false tells the caller that nothing
  // was read.
  if (!scope.Exists())
    return false;
  left = stream.GetValue(left, kLeftTag);
  right = stream.GetValue(right, kRightTag);
  advanced = stream.GetValue(advanced, kAdvancedTag);
  pattern = stream.GetValue(pattern, kPatternTag);
  return true;
}
