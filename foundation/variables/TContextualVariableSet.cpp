#include "foundation/variables/TContextualVariableSet.h"

TContextualVariableSet::TContextualVariableSet(int flags, TUserVariablesModel* userVariables,
                                               const void* document, const TSamplePattern* pattern,
                                               const QString& outputFileName)
    : m_flags(flags), m_userVariables(userVariables), m_document(document), m_pattern(pattern),
      m_outputFileName(outputFileName)
{
}

bool TContextualVariableSet::ResolveBytes(TContextualVariableSet*, QByteArray&)
{
  return false;
}

bool TContextualVariableSet::ResolveText(TContextualVariableSet*, QString&)
{
  return false;
}

int ResolveTagStringVariables(TContextualVariableSet* context, TTagStringSet<char16_t>& tags)
{
  for (int i = 0; i < tags.Count(); ++i) {
    const TTagStringSet<char16_t>::TText& value = tags.Value(i);
    if (value.find(u'%') == value.npos && value.find(u'@') == value.npos)
      continue;
    QString text = QString(reinterpret_cast<const QChar*>(value.data()), int(value.size()));
    if (TContextualVariableSet::ResolveText(context, text))
      tags.SetTagString(tags.Tag(i),
                        TTagStringSet<char16_t>::TText(reinterpret_cast<const char16_t*>(text.utf16()),
                                                       size_t(text.size())));
  }
  return 0;
}
