/*
 * Archives a regular expression as its text followed by the case flag; matching is not done here.
 */
#include "base/cm/CmRegularExpression.h"

#include "base/cm/FArchive.h"
#include "base/cm/FStreamer.h"

MetaClass CmRegularExpression::metaClassRecord(
    "CmRegularExpression", [] { return static_cast<FObject*>(new CmRegularExpression); }, nullptr,
    &CmObject::metaClassRecord);

bool CmRegularExpression::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->writeString(m_expression) && stream->writeBool(m_caseSensitive);
}

bool CmRegularExpression::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  if (!stream || !stream->readString(m_expression))
    return false;
  // A missing flag is no failure: m_caseSensitive keeps its value, so data that ends after the
  // expression still loads.
  bool flag = true;
  if (stream->readBool(flag))
    m_caseSensitive = flag;
  return true;
}
