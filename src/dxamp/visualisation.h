#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace dxamp {

// A visualisation plug-in here is a small text file in the plugins folder
// whose first line (not "#" or ";") names one audio-visualisation filter
// with its options, e.g. "showcqt" or "showwaves=mode=cline:s=640x360".
// Only drawing filters are taken, as a single filter: the file cannot add
// anything else to the graph.

inline constexpr const char* kDefaultVisualisation = "showwaves=mode=cline:s=640x360";

// The filter that a plug-in line names, or empty when it is not one we take.
std::string visualisationFilter(std::string_view line);

// The filter for visplugin_name from the plugins folder; the default when
// the name is empty, the file is missing (a Windows plug-in such as
// vis_nsfs.dll) or it holds no filter we take. `note` says which.
std::string chooseVisualisation(const std::filesystem::path& pluginsFolder, const std::string& name,
                                std::string& note);

// The graph that plays the audio and draws it with `filter`.
std::string visualisationGraph(const std::string& filter);

}  // namespace dxamp
