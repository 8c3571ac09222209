#pragma once

namespace mediadb {

// The vaskorune program. With "--embedding --channel <socket>" it serves
// one clsDB object to the client that started it and ends when that client
// goes away; without "--embedding" it registers its class (ProgID, class
// id, server path, type library) in the registry of the program folder
// ("--program-folder DIR", default the executable's folder, or
// "--system-folder DIR") and ends. Returns the exit code.
int RunVaskorune(int argc, const char* const* argv);

}  // namespace mediadb
