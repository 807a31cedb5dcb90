#pragma once

#include "gui/appkit/TActionInformer.h"

// The application's names of command contexts and groups: the document
// contexts take their document factory's name and icon.
class TSonmiraActionInformer : public TActionInformer
{
  Q_DECLARE_TR_FUNCTIONS(TSonmiraActionInformer)
public:
  QString GetActionContextUiName(int context, QIcon* icon = nullptr) const override;
  QString GetActionLogicalGroupUiName(int group, int subGroup) const override;
};
