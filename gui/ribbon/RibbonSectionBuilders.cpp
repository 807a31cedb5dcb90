/*
 * Keeps one table of section builders, keyed by section name.
 */
#include "gui/ribbon/RibbonSectionBuilders.h"

#include <QHash>

namespace {

QHash<QByteArray, TRibbonSectionBuilder>& Builders()
{
  static QHash<QByteArray, TRibbonSectionBuilder> builders;
  return builders;
}

} // namespace

void RegisterRibbonSectionBuilder(const QByteArray& sectionName, TRibbonSectionBuilder builder)
{
  // Registering a name again replaces its builder.
  Builders().insert(sectionName, std::move(builder));
}

void RemoveRibbonSectionBuilder(const QByteArray& sectionName)
{
  Builders().remove(sectionName);
}

TRibbonSectionBuilder RibbonSectionBuilderOf(const QByteArray& sectionName)
{
  // Answers a copy, which stays callable even if the entry is removed meanwhile.
  return Builders().value(sectionName);
}
