#pragma once

class TActionRegistry;

namespace MasterSection {

// Makes every command of the master-section window in its registry, with
// its texts; the frame and the window serve them.
void CreateMasterSectionCommands(TActionRegistry& registry);

} // namespace MasterSection
