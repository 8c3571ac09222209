#include "platform/ui/Form.h"

#include "platform/ui/FormRegistry.h"

namespace ui {

Form::Form(std::string name) : name_(std::move(name)) {
    forms().add(*this);
}

Form::~Form() {
    forms().remove(*this);
}

void Form::Load() {
    if (loaded_) {
        return;
    }
    loaded_ = true;
    Form_Load();
}

bool Form::Unload(UnloadMode mode) {
    if (!loaded_ || unloading_) {
        return !loaded_;
    }
    unloading_ = true;
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (cancel == 0) {
        Form_Unload(cancel);
    }
    unloading_ = false;
    if (cancel != 0) {
        return false;
    }
    loaded_ = false;
    forms().formUnloaded();
    return true;
}

}  // namespace ui
