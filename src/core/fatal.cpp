#include "core/fatal.h"

#include <filesystem>
#include <new>

#include "core/debuglog.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MessageBox.h"

namespace core {

std::string FatalErrorText(const std::string& message, const std::string& description, int32_t number) {
    return message + "  : " + description + " :  Error number " + std::to_string(number);
}

void LogError(const std::string& message, const runtime::Error& error) {
    WriteDebugLog(FatalErrorText(message, error.description(), error.number()));
}

void ReportFatalError(const std::string& message, const std::string& description, int32_t number, int32_t) {
    const std::string text = FatalErrorText(message, description, number);
    WriteDebugLog(text);
    if (description == "Skin Error") {
        return;
    }
    ui::MsgBox(text + "\r\n" + "Click ok to terminate the application", ui::vbCritical | ui::vbOKOnly,
               "Drivolantix Error");
    // Files are opened and closed within each procedure, so none is left
    // open here to close.
    ui::forms().unloadAll();
}

runtime::Error asRuntimeError(const std::exception& e) {
    if (auto r = dynamic_cast<const runtime::Error*>(&e)) {
        return *r;
    }
    if (dynamic_cast<const std::bad_alloc*>(&e)) {
        return runtime::makeError(runtime::err::kOutOfMemory);
    }
    // A folder listed or a file touched through the standard library: the
    // file error its errno names (a vanished folder is "File not found").
    if (auto f = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
        return runtime::errnoError(f->code().value(), f->what());
    }
    return runtime::Error(runtime::err::kInternalError,
                          runtime::standardDescription(runtime::err::kInternalError), e.what());
}

}  // namespace core
