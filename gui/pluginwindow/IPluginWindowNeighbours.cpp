/*
 * Holds the two replaceable hooks through which plug-in windows reach the master section and the
 * montages. Each is a plain global pointer, where null selects a neutral object created on first
 * use, so the getters can always return a reference. Setters and scoped classes share that pointer
 * and own nothing: an installed object must be taken out before it is destroyed.
 */
#include "gui/pluginwindow/IPluginWindowNeighbours.h"

#include "gui/pluginwindow/IMontageChainAnswers.h"
#include "gui/pluginwindow/PluginWindowModes.h"

namespace {

IPluginWindowNeighbours& NeutralNeighbours()
{
  static IPluginWindowNeighbours neutral;
  return neutral;
}

IPluginWindowNeighbours* g_neighbours = nullptr;

} // namespace

bool IPluginWindowNeighbours::MasterSectionInChainMode() const
{
  return PluginWindowModes().masterSectionPluginUiSelection == TPluginWindowModes::kMasterChainWindow;
}

IPluginWindowNeighbours& PluginWindowNeighbours()
{
  return g_neighbours ? *g_neighbours : NeutralNeighbours();
}

void SetPluginWindowNeighbours(IPluginWindowNeighbours* neighbours)
{
  g_neighbours = neighbours;
}

// Saves the raw pointer, null included, so leaving the outermost scope can bring the neutral
// answers back. Nested scopes must end in reverse order.
TScopedPluginWindowNeighbours::TScopedPluginWindowNeighbours(IPluginWindowNeighbours& neighbours)
    : m_previous(g_neighbours)
{
  g_neighbours = &neighbours;
}

TScopedPluginWindowNeighbours::~TScopedPluginWindowNeighbours()
{
  g_neighbours = m_previous;
}

namespace {

IMontageChainAnswers* g_montageChainAnswers = nullptr;

} // namespace

IMontageChainAnswers& MontageChainAnswers()
{
  static IMontageChainAnswers neutral;
  return g_montageChainAnswers ? *g_montageChainAnswers : neutral;
}

void SetMontageChainAnswers(IMontageChainAnswers* answers)
{
  g_montageChainAnswers = answers;
}

TScopedMontageChainAnswers::TScopedMontageChainAnswers(IMontageChainAnswers& answers)
    : m_previous(g_montageChainAnswers)
{
  g_montageChainAnswers = &answers;
}

TScopedMontageChainAnswers::~TScopedMontageChainAnswers()
{
  g_montageChainAnswers = m_previous;
}
