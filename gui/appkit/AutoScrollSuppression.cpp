/*
 * Counts the living suppressions, so with two nested ones scrolling resumes only when the count is
 * back from 2 to 0.
 */
#include "gui/appkit/AutoScrollSuppression.h"

namespace {
int g_suppressions = 0;
} // namespace

TScopedAutoScrollSuppression::TScopedAutoScrollSuppression()
{
  ++g_suppressions;
}

TScopedAutoScrollSuppression::~TScopedAutoScrollSuppression()
{
  --g_suppressions;
}

bool IsAutoScrollSuppressed()
{
  return g_suppressions > 0;
}
