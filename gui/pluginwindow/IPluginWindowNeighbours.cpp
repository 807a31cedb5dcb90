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

TScopedPluginWindowNeighbours::TScopedPluginWindowNeighbours(IPluginWindowNeighbours& neighbours)
    : m_previous(g_neighbours)
{
  g_neighbours = &neighbours;
}

TScopedPluginWindowNeighbours::~TScopedPluginWindowNeighbours()
{
  g_neighbours = m_previous;
}

THook<IMontageChainAnswers> g_montageChainAnswers("MontageChainAnswers");
