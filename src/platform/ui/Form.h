#pragma once

#include <string>

namespace ui {

// Why a form is being unloaded, as its QueryUnload handler is told.
enum UnloadMode : int {
    vbFormControlMenu = 0,
    vbFormCode = 1,
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4,
    vbFormOwner = 5,
};

// A form of the program: exists once for the whole run, reached by name
// through the form registry, loaded and unloaded by the system's code.
class Form {
public:
    explicit Form(std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const noexcept { return name_; }
    bool loaded() const noexcept { return loaded_; }

    // Runs Form_Load when the form is not loaded yet.
    void Load();
    // Runs Form_QueryUnload and Form_Unload; either may cancel. Returns
    // whether the form is unloaded afterwards.
    bool Unload(UnloadMode mode = vbFormCode);

protected:
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(int& /*cancel*/, int /*unloadMode*/) {}
    virtual void Form_Unload(int& /*cancel*/) {}

private:
    std::string name_;
    bool loaded_ = false;
    bool unloading_ = false;
};

}  // namespace ui
