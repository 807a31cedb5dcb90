/*
 * Stores the context for resolving variables and supplies resolvers that know none: both return
 * false, ignore the set they are given and leave the output argument as it was.
 */
#include "services/variables/TContextualVariableSet.h"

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
