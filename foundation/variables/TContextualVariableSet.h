#pragma once
// The context in which the variables of a text are resolved: the user
// variables, the document the text describes, the sample pattern, the CD
// data of the disc and track and the name of the file being written.
// Resolving is not built yet: a text passes unchanged, so callers keep
// their texts as the user typed them.
#include "foundation/core/TTagStringSet.h"
#include "foundation/variables/TCdTrackVariables.h"

#include <QByteArray>
#include <QString>

class TUserVariablesModel;
class TSamplePattern;

class TContextualVariableSet
{
public:
  TContextualVariableSet(int flags, TUserVariablesModel* userVariables, const void* document,
                         const TSamplePattern* pattern, const QString& outputFileName);
  virtual ~TContextualVariableSet() = default;

  // Takes a copy of the CD data (sharing its sample attributes).
  void SetCdTrack(const TCdTrackVariables& cd) { m_cdTrack = cd; }
  const TCdTrackVariables& GetCdTrack() const { return m_cdTrack; }

  // Puts the values in place of the variables of the text; true when the
  // text changed.
  static bool ResolveBytes(TContextualVariableSet* context, QByteArray& text);
  static bool ResolveText(TContextualVariableSet* context, QString& text);

private:
  int m_flags;
  TUserVariablesModel* m_userVariables;
  const void* m_document;
  const TSamplePattern* m_pattern;
  QString m_outputFileName;
  TCdTrackVariables m_cdTrack;
};

// Puts the values in place of the variables inside the values of a tag set
// (the comments a codec writes). Only values that hold "%" or "@" can name a
// variable; until resolving is built they stay as they are. Answers 0.
int ResolveTagStringVariables(TContextualVariableSet* context, TTagStringSet<char16_t>& tags);
