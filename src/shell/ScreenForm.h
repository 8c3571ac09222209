#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"

namespace shell {

// A full-screen form of the program. The screens the main menu and the
// start-up hand over to have their interfaces in screens/, one header each,
// with the public fields a caller sets before it calls the screen's ReShow. Every screen offers the members
// that fit it; a member a screen does not offer keeps the default here, which does nothing, so calling a
// screen's doquit (or any verb) by name on a form without one has no effect.
class ScreenForm : public ui::Form {
public:
    using ui::Form::Form;

    // Takes the front and refreshes.
    virtual void ReShow() {}
    // Leaves the screen.
    virtual void doquit() {}
    // Acts on the selection.
    virtual void runok(bool SkipGetFunction = false) { (void)SkipGetFunction; }
    // Applies the current skin.
    virtual void DoLayout() {}
    // One of the screen's own handlers is still running under a wait that
    // lets other events run: a screen released meanwhile outlives it.
    virtual bool inUse() const noexcept { return inUse_ > 0; }

    // The remote verbs.
    virtual void MoveUp() {}
    virtual void MoveDown() {}
    virtual void MoveBack() {}
    virtual void MoveAhead() {}
    virtual void PgUp() {}
    virtual void PgDn() {}
    virtual void VolUp() {}
    virtual void VolDown() {}

protected:
    // Held by a handler for as long as it may let other events run: the
    // screen is in use until the last one (they nest) is let go.
    class InUse {
    public:
        explicit InUse(ScreenForm& screen) noexcept : screen_(screen) { ++screen_.inUse_; }
        ~InUse() { --screen_.inUse_; }
        InUse(const InUse&) = delete;
        InUse& operator=(const InUse&) = delete;

    private:
        ScreenForm& screen_;
    };

private:
    int inUse_ = 0;
};

// The form of that name as the given kind; nullptr when there is no such
// form or it is of another kind. Every form is reached this way, by name.
template <typename T>
T* formNamed(std::string_view name) {
    return dynamic_cast<T*>(ui::forms().find(name));
}

// The late-bound "doquit" call: a screen form's doquit, nothing for any
// other form.
inline void CallDoquit(ui::Form& form) {
    if (auto* screen = dynamic_cast<ScreenForm*>(&form)) {
        screen->doquit();
    }
}

}  // namespace shell
