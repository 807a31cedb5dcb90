/*
 * Creates the seven command families of a wave control and finds the one that serves a command
 * key.
 */
#include "gui/waveview/TWaveCommandFamilies.h"

#include "gui/appkit/TActionRegistry.h"
#include "gui/waveview/TWaveEditingCommands.h"
#include "gui/waveview/TWaveFileCommands.h"
#include "gui/waveview/TWaveMarkerCommands.h"
#include "gui/waveview/TWaveProcessingCommands.h"
#include "gui/waveview/TWaveRulerCommands.h"
#include "gui/waveview/TWaveSelectionCommands.h"
#include "gui/waveview/TWaveZoomCommands.h"

// The control builds this object in its own initializer list, before its widgets are set up, so a
// family's constructor may store the reference but must not use the scene yet.
TWaveCommandFamilies::TWaveCommandFamilies(TWaveControl& control)
    : m_editing(std::make_unique<TWaveEditingCommands>(control)),
      m_files(std::make_unique<TWaveFileCommands>(control)),
      m_markers(std::make_unique<TWaveMarkerCommands>(control)),
      m_processing(std::make_unique<TWaveProcessingCommands>(control)),
      m_rulers(std::make_unique<TWaveRulerCommands>(control)),
      m_selection(std::make_unique<TWaveSelectionCommands>(control)),
      m_zoom(std::make_unique<TWaveZoomCommands>(control))
{
}

// Defined here because the unique_ptr members need the complete family types to delete them.
TWaveCommandFamilies::~TWaveCommandFamilies() = default;

QObject* TWaveCommandFamilies::Receiver(const QByteArray& key) const
{
  // The list order decides if two families should have the same slot.
  return TActionRegistry::FirstWithSlot({m_editing.get(), m_files.get(), m_markers.get(), m_processing.get(),
                                         m_rulers.get(), m_selection.get(), m_zoom.get()},
                                        key);
}
