#pragma once
// The remote dispatcher: a received code text becomes the action word whose
// learnt code it equals, and the word a member call of the screen in front.
#include <string>

namespace remote {

class RemoteHost;
struct RemoteFields;

// Whether a received code is the learnt code of a word. An unlearnt word
// (empty code) matches nothing, and an empty text is no code.
inline bool IsCode(const std::string& sData, const std::string& code) {
    return !code.empty() && sData == code;
}

// Dispatches one code to the screen CurrentForm names. Errors of the called
// members go to the caller.
void IRCommand(const std::string& sData, RemoteFields& fields, RemoteHost& host);

}  // namespace remote
