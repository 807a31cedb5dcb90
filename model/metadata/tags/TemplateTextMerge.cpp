/*
 * Applies template texts to strings, fixed-width fields and byte arrays. MergeTemplateText makes
 * the decision; the other two decode both sides, call it and write the target back only when it
 * reports a change, so an unchanged target keeps its exact bytes.
 */
#include "model/metadata/tags/TemplateTextMerge.h"

#include "foundation/variables/MergeTokens.h"
#include "model/formats/RiffMetadata.h"

bool MergeTemplateText(QString& current, const QString& templateText)
{
  const QString source = QString::fromLatin1(MergeTokenSource);
  const QString remove = QString::fromLatin1(MergeTokenRemove);
  QString merged = templateText;
  if (merged.contains(source)) {
    // With current "Rock", the template "#Source# live" gives "Rock live". Removal comes second,
    // so it also takes out remove tokens that the current text brought in.
    merged.replace(source, current);
    merged.remove(remove);
  } else if (merged.contains(remove)) {
    // "#Remove#Jazz" replaces even a filled text with "Jazz".
    merged.remove(remove);
  } else {
    if (!current.isEmpty() || merged.isEmpty())
      return false;
    current = merged;
    return true;
  }
  // Covers "#Source#" alone and "#Remove#" on an empty text.
  if (merged == current)
    return false;
  current = merged;
  return true;
}

bool MergeTemplateField(char* target, const char* templateField, int width)
{
  QString current;
  QString templateText;
  RiffMetadata::AssignText(current, target, width);
  RiffMetadata::AssignText(templateText, templateField, width);
  if (!MergeTemplateText(current, templateText))
    return false;
  RiffMetadata::CopyUtf8Text(current, target, width);
  return true;
}

namespace {

QString TextUpToZero(const QByteArray& bytes)
{
  const int end = bytes.indexOf('\0');
  return QString::fromUtf8(end < 0 ? bytes : bytes.left(end));
}

} // namespace

bool MergeTemplateBytes(QByteArray& target, const QByteArray& templateBytes)
{
  QString current = TextUpToZero(target);
  if (!MergeTemplateText(current, TextUpToZero(templateBytes)))
    return false;
  target = current.toUtf8();
  return true;
}
