/*
 * Moves one entry's code, name and value through a tagged section, builds user variables and
 * orders entries; category, scope and icon type stay out of the section, so RestoreState leaves
 * them as the object held them.
 */
#include "foundation/variables/TTextVariable.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

void TTextVariable::WriteState(TTaggedOutputStream& stream, const char* section, int index) const
{
  stream.MoveDown(section, index);
  stream.SetValue(code, "cod");
  stream.SetValue(name, "nam");
  stream.SetValue(value, "val");
  stream.ExitXmlSection();
}

bool TTextVariable::RestoreState(TTaggedInputStream& stream, const char* section, int index)
{
  if (!stream.MoveDown(section, index))
    return false;
  kind = ETextVariableKind::kUser;
  code = stream.GetValue(code, "cod");
  name = stream.GetValue(name, "nam");
  value = stream.GetValue(value, "val");
  stream.ExitXmlSection();
  return true;
}

TTextVariable UserVariable(const QString& code, const QString& name, const QString& value)
{
  TTextVariable variable;
  variable.code = code;
  variable.name = name;
  variable.value = value;
  variable.kind = ETextVariableKind::kUser;
  return variable;
}

// The first field that differs decides. Scope takes no part, so zero does not mean that operator==
// holds: two entries that differ in scope alone, or just in the letter case of their names,
// compare as zero.
int CompareTextVariables(const TTextVariable& a, const TTextVariable& b)
{
  if (a.kind != b.kind)
    return int(a.kind) - int(b.kind);
  if (const int c = a.category.compare(b.category, Qt::CaseInsensitive))
    return c;
  if (a.iconType != b.iconType)
    return a.iconType < b.iconType ? -1 : 1;
  if (const int c = a.name.compare(b.name, Qt::CaseInsensitive))
    return c;
  if (const int c = a.code.compare(b.code))
    return c;
  return a.value.compare(b.value);
}
