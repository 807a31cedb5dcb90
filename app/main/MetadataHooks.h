#pragma once

// Installs the metadata layer's answers to the hooks of the layers below:
// the markers stored inside WAVE files, read when a document opens.
void InstallMetadataHooks();
