/*
 * Describes the "WaveTemplate" document type to the document framework and creates its empty
 * documents.
 */
#include "wave/TWaveTemplateFactory.h"

#include "wave/TWaveTemplate.h"

TWaveTemplateFactory::TWaveTemplateFactory() : TDocFactory("WaveTemplate", 512, "zzz")
{
  SetOptions(kDeclarative);
}

TDocument* TWaveTemplateFactory::CreateEmpty(QWidget*, QObject*, void*, bool, bool)
{
  return new TWaveTemplate(this);
}
