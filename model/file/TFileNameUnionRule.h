#pragma once
// One rule of the dual-mono name parser: the texts that mark the left and
// right channel at the end of a file title, matched either as a plain
// ending or through a pattern whose first capture is the mark.
//
// Stored form: a section holding "L" left mark, "R" right mark, "adv"
// advanced, "pat" pattern.
#include "foundation/core/TFileNameUnion.h"

#include <QList>
#include <QString>

class TTaggedInputStream;
class TTaggedOutputStream;

class TFileNameUnionRule
{
public:
  TFileNameUnionRule() = default;
  TFileNameUnionRule(const QString& left, const QString& right, bool advanced = false,
                     const QString& pattern = QString());

  QString left;
  QString right;
  bool advanced = false;
  QString pattern;

  // An empty text when the pattern compiles, else why it does not: the
  // preferences check a user's pattern with this before they take it.
  static QString PatternError(const QString& pattern);
  // Both marks given and different ignoring case; an advanced rule's
  // pattern given and valid. An unusable rule matches nothing.
  bool IsUsable() const;

  // Matches the title (with extension) against the mark of the side (0 left,
  // 1 right); the base is the title without the mark.
  bool MatchSide(const QString& title, const QString& mark, QString* base) const;
  bool MatchFile(const TFileName& file, int side, QString* base) const;
  // The pairs this rule finds; their names leave the working list.
  QList<TFileNameUnion> FindUnions(TFileNameList& names) const;

  void WriteState(TTaggedOutputStream& stream, const char* section, int index) const;
  bool RestoreState(TTaggedInputStream& stream, const char* section, int index);

  bool operator==(const TFileNameUnionRule&) const = default;
};
