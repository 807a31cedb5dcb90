/*
 * Saves and restores an expression with its case flag, either through an archive's stream or
 * through the installed attribute access. The stream form depends on order, text before flag,
 * while the attribute form uses named entries. Both readers insist less on the flag than on their
 * source: without a flag the object keeps the one it has.
 */
#include "foundation/base/objects/CmRegularExpression.h"

#include "foundation/base/objects/CmAttributeAccess.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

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
  bool flag = true;
  // A stream that ends after the text still counts as read, so a failed flag read is not an error.
  if (stream->readBool(flag))
    m_caseSensitive = flag;
  return true;
}

bool CmRegularExpression::storeAttributes(FAttributes& attributes)
{
  ICmAttributeAccess* access = ICmAttributeAccess::installed();
  if (!access)
    return false;
  String text(m_expression);
  // An expression with no buffer at all is stored as a null text, an empty one with a buffer as
  // u"".
  if (m_expression.isEmpty() && !m_expression.text8() && !m_expression.text16()) {
    access->setText16(attributes, "Expression", nullptr);
  } else {
    // Widens the copy, so storing leaves the encoding of m_expression alone.
    text.makeWide(0);
    access->setText16(attributes, "Expression", text.text16() ? text.text16() : u"");
  }
  return access->setInt(attributes, "CaseSensitive", m_caseSensitive ? 1 : 0);
}

bool CmRegularExpression::restoreAttributes(FAttributes& attributes)
{
  ICmAttributeAccess* access = ICmAttributeAccess::installed();
  if (!access)
    return false;
  const char16_t* text = access->getText16(attributes, "Expression");
  m_expression = String(text ? text : u"");
  std::int64_t caseSensitive = 0;
  if (access->getInt(attributes, "CaseSensitive", caseSensitive))
    m_caseSensitive = caseSensitive > 0;
  return true;
}
