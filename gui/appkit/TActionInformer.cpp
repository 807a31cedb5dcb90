/*
 * Answers names through one process-wide pointer, not owned, which falls back to a static default
 * on null.
 */
#include "gui/appkit/TActionInformer.h"

#include <QCoreApplication>

namespace {

const TActionInformer s_default;
const TActionInformer* s_current = &s_default;

} // namespace

QString TActionInformer::GetActionContextUiName(int context, QIcon* /*icon*/) const
{
  // Clears the low byte: 0x412 is tested as 0x400.
  switch (context & ~0xFF) {
  case 0x100:
  case 0x400:
    return tr("Main Window");
  default:
    return {};
  }
}

const TActionInformer& TActionInformer::Current()
{
  return *s_current;
}

void TActionInformer::SetCurrent(const TActionInformer* informer)
{
  s_current = informer ? informer : &s_default;
}
