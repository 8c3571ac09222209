#pragma once
// The dispatcher's branch for each screen: the words in the screen's order,
// the first whose code equals the text acting.
#include <string>

namespace remote {

class RemoteHost;
struct RemoteFields;

void ExtAppToolsBranch(const std::string& sData);
void MainMenuBranch(const std::string& sData, RemoteHost& host);
void LibraryBranch(const std::string& sData, RemoteHost& host);
void GpsBranch(const std::string& sData, RemoteFields& fields);
void VideoBranch(const std::string& sData, RemoteFields& fields);
void AudioBranch(const std::string& sData, RemoteFields& fields, RemoteHost& host);

}  // namespace remote
