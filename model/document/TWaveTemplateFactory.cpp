#include "model/document/TWaveTemplateFactory.h"

#include "model/document/TWaveTemplate.h"

TWaveTemplateFactory::TWaveTemplateFactory() : TDocFactory("WaveTemplate", 512, "zzz")
{
  SetOptions(kDeclarative);
}

TDocument* TWaveTemplateFactory::CreateEmpty(QObject*, void*, bool, bool)
{
  return new TWaveTemplate(this);
}
