#pragma once

// The answers of the shared widgets to the application shell: the factory
// of the application's image record.
void InstallWidgetHooks();
