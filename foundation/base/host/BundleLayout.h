#pragma once

#include <string>
#include <vector>

// How loadable bundles lie on disk on Linux. A bundle path names either
//  - a regular ELF shared object (for example "quilo.bundle", "Echo.qbx3"), or
//  - a folder "Name.bundle" whose executable is "Name.so" inside it, or
//    "Contents/MacOS/Name" (the layout of bundles that carry resources).
// A folder bundle may declare its version as the first line of the text
// file "version" inside it; a plain shared object declares none.
namespace BundleLayout {

// The shared object to load for a bundle path; empty when there is none.
std::string executablePath(const std::string& bundlePath);

// The declared bundle version; empty when the bundle declares none.
std::string bundleVersion(const std::string& bundlePath);

// The architecture names of an ELF file: "i_386", "x86_64", "ppc" or "ppc64"
// by its machine code. False when the file is not a readable ELF file.
bool readArchitectures(const std::string& file, std::vector<std::string>& names);

// The folder, with a trailing '/', of the executable module that contains
// this code (found with dladdr); empty when it cannot be found.
std::string runningModuleFolder();

} // namespace BundleLayout
