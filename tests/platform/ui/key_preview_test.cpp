// The form's key preview: its handlers see keys before the focused control
// and may change or swallow them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Input.h"

namespace {

// Every handler call as "<who> <event> <code>", in order.
using Trace = std::vector<std::string>;

// Writes the keys it receives into a trace handed in from outside. Sharing the form's trace shows
// who came first; a separate one shows which control got the key. The trace must outlive the
// control, as only a reference is kept.
struct KeyControl : ui::Control {
    KeyControl(ui::Form& f, Trace& t) : ui::Control(f), trace(t) {}
    Trace& trace;
    void onKeyDown(int& k, int&) override { trace.push_back("control down " + std::to_string(k)); }
    void onKeyUp(int& k, int&) override { trace.push_back("control up " + std::to_string(k)); }
    void onKeyPress(int& a) override { trace.push_back("control press " + std::to_string(a)); }
};

struct PreviewForm : ui::Form {
    PreviewForm() : ui::Form("previewForm") {}
    Trace trace;
    // What the form's handlers turn a key into (-1 keeps it).
    int replaceWith = -1;
    // The focus the down handler moves to (the form itself when null).
    ui::Control* focusTo = nullptr;
    bool moveFocus = false;

    // Logs the code before replacing it, so the trace shows the original at the form and the new
    // one at the control. A replacement of 0 swallows the key.
    void handle(const char* event, int& code) {
        trace.push_back(std::string("form ") + event + " " + std::to_string(code));
        if (replaceWith >= 0) {
            code = replaceWith;
        }
    }
    void Form_KeyDown(int& k, int&) override {
        handle("down", k);
        // The focus moves while the form's handler is still running, before any control has been
        // given the key.
        if (moveFocus) {
            setFocus(focusTo);
        }
    }
    void Form_KeyUp(int& k, int&) override { handle("up", k); }
    void Form_KeyPress(int& a) override { handle("press", a); }
};

TEST(KeyPreview, FormHandlersComeFirstAndMayChangeOrSwallowTheKey) {
    struct Case {
        const char* name;
        bool preview;
        bool focused;
        int replaceWith;
        Trace expected;
    };
    // Code 65 is the A key and 97 the character 'a'. In the row with 66 the form sees 65, 65 and
    // 97, because each event starts afresh, while the control gets 66 each time.
    const Case cases[] = {
        {"off: the control alone", false, true, -1, {"control down 65", "control up 65", "control press 97"}},
        {"off, no focus: the form alone", false, false, -1, {"form down 65", "form up 65", "form press 97"}},
        {"on, no focus: the form once", true, false, -1, {"form down 65", "form up 65", "form press 97"}},
        {"on: form then control",
         true,
         true,
         -1,
         {"form down 65", "control down 65", "form up 65", "control up 65", "form press 97",
          "control press 97"}},
        {"on: a changed key reaches the control",
         true,
         true,
         66,
         {"form down 65", "control down 66", "form up 65", "control up 66", "form press 97",
          "control press 66"}},
        {"on: a swallowed key stops at the form",
         true,
         true,
         0,
         {"form down 65", "form up 65", "form press 97"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewForm f;
        KeyControl control(f, f.trace);
        f.setKeyPreview(c.preview);
        // With no control focused the form receives the key itself, and with the preview on it
        // must still see it just once.
        f.setFocus(c.focused ? &control : nullptr);
        f.replaceWith = c.replaceWith;
        // Three separate calls: a key down does not produce the press by itself, so the trace
        // follows this order.
        f.keyDown(ui::vk::KeyA, 0);
        f.keyUp(ui::vk::KeyA, 0);
        f.keyPress('a');
        EXPECT_EQ(f.trace, c.expected);
    }
}

TEST(KeyPreview, TheKeyGoesWhereThePreviewPutTheFocus) {
    PreviewForm f;
    KeyControl first(f, f.trace);
    Trace other;
    // Has its own trace, while first shares the form's; a key that still went to first would show
    // up in f.trace.
    KeyControl second(f, other);
    f.setKeyPreview(true);
    f.setFocus(&first);
    f.moveFocus = true;
    f.focusTo = &second;
    f.keyDown(ui::vk::Return, 0);
    EXPECT_EQ(f.trace, (Trace{"form down 13"}));
    EXPECT_EQ(other, (Trace{"control down 13"}));

    // Focus taken away: the form saw the key already and does not twice.
    f.setFocus(&first);
    // The down handler now clears the focus. Without a focused control the key would normally fall
    // to the form, which has already had it as the preview.
    f.focusTo = nullptr;
    f.trace.clear();
    f.keyDown(ui::vk::Return, 0);
    EXPECT_EQ(f.trace, (Trace{"form down 13"}));
}

}  // namespace
