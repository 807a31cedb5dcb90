#pragma once

#include <QByteArray>

#include <functional>

class QObject;
class TRibbonControl;

// The sections that folders above the ribbon build into its tabs (the
// montage's sections). A folder registers a section's
// builder in its install function; every ribbon made afterwards calls it
// where the section belongs in its tab, and shows the section through the
// configure hook the builder answers (true: the section applies to the
// focused document). Without a builder the ribbon keeps an empty section
// under the name. Main thread.
using TRibbonSectionConfigure = std::function<bool(QObject* document)>;
using TRibbonSectionBuilder = std::function<TRibbonSectionConfigure(TRibbonControl& ribbon)>;
void RegisterRibbonSectionBuilder(const QByteArray& sectionName, TRibbonSectionBuilder builder);
void RemoveRibbonSectionBuilder(const QByteArray& sectionName);
// The builder of the section, or an empty function.
TRibbonSectionBuilder RibbonSectionBuilderOf(const QByteArray& sectionName);
