/*
 * Turns the private part of an iXML text into a list of name/value pairs by a SAX parse, and looks
 * single values up in that list. The lookups take the first match in list order, so one parse can
 * serve several of them. NamesSequencerProject runs the whole path, from a type record's chunk to
 * a yes or no.
 */
#include "model/formats/IxmlPrivateBlock.h"

#include "model/formats/FileTypeHelpers.h"

#include "model/formats/SimpleIxmlHandler.h"

#include <QXmlInputSource>
#include <QXmlSimpleReader>

TIxmlAttributes ParseIxmlPrivateBlock(TIxmlAttributes& attributes, const QByteArray& ixml)
{
  // A plain byte search spares the XML parse for texts without the element.
  if (ixml.isEmpty() || !ixml.contains("<VANTORELL>"))
    return attributes;
  // XML admits no zero character, so the text is cut at the first one before it reaches the
  // parser.
  const int end = ixml.indexOf('\0');
  QXmlInputSource source;
  source.setData(QString::fromUtf8(end < 0 ? ixml : ixml.left(end)));
  Vantorell::Sonmira::SimpleIxmlHandler handler;
  QXmlSimpleReader reader;
  reader.setContentHandler(&handler);
  reader.setErrorHandler(&handler);
  reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"),
                    false);
  if (!reader.parse(&source))
    return {};
  // Assigned only after a full parse; pairs gathered before an error go away with the handler.
  attributes = handler.Attributes();
  return attributes;
}

QString FindIxmlProjectPath(const TIxmlAttributes& attributes)
{
  for (const auto& attribute : attributes)
    if (attribute.first == QLatin1String("GACProjectPath"))
      return attribute.second;
  return {};
}

double IxmlValueAsDouble(const TIxmlAttributes& attributes, const QString& name)
{
  for (const auto& attribute : attributes)
    if (attribute.first == name)
      return attribute.second.toDouble();
  return 0.0;
}

double IxmlAssetLength(const TIxmlAttributes& attributes)
{
  return IxmlValueAsDouble(attributes, QStringLiteral("GACAssetLength"));
}

double IxmlAssetStartTime(const TIxmlAttributes& attributes)
{
  return IxmlValueAsDouble(attributes, QStringLiteral("GACAssetStartTime"));
}

bool NamesSequencerProject(const TFileTypeInfo& type)
{
  const QByteArray ixml = GetIxmlChunk(type);
  if (ixml.isEmpty())
    return false;
  TIxmlAttributes attributes;
  ParseIxmlPrivateBlock(attributes, ixml);
  return !FindIxmlProjectPath(attributes).isEmpty();
}
