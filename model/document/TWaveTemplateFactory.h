#pragma once
// Makes empty audio-file templates; the audio-file factory reads template
// files into them.
#include "framework/appkit/TDocFactory.h"

class TWaveTemplateFactory : public TDocFactory
{
public:
  TWaveTemplateFactory();

  TDocument* CreateEmpty(QObject* workspace, void* context, bool warnOnError,
                         bool userCanSelectTemplate) override;
};
