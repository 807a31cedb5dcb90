#pragma once

#include "foundation/base/FString.h"
#include "foundation/base/objects/CmObject.h"

// An expression text with a case flag, stored, copied and persisted for
// whoever applies it; it does no matching itself.
class CmRegularExpression : public CmObject
{
  CM_CLASS(CmRegularExpression, CmObject)

public:
  CmRegularExpression() = default;
  explicit CmRegularExpression(const String& expression, bool caseSensitive = true)
      : m_expression(expression), m_caseSensitive(caseSensitive)
  {
  }
  CmRegularExpression(const CmRegularExpression& other)
      : CmObject(), m_expression(other.m_expression), m_caseSensitive(other.m_caseSensitive)
  {
  }

  CmObject* clone() const override { return new CmRegularExpression(*this); }
  // The expression as a stream string, then the flag as a stream bool.
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;

  const FString& expression() const { return m_expression; }
  void setExpression(const String& expression) { m_expression = expression; }
  bool isCaseSensitive() const { return m_caseSensitive; }
  void setCaseSensitive(bool on) { m_caseSensitive = on; }

private:
  FString m_expression;
  bool m_caseSensitive = true;
};
