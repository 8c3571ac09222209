/*
 * Checks the controls a driver chooses with: a value set by code and one set by touch or key must
 * raise the same event, once per change. A table of makers builds a control on a fresh form and
 * wires it to a Probe, through which one parameterized test drives check box, lists, combos and
 * tab strip alike. Separate tests cover option buttons, whose group keeps at most one selected,
 * and captions that may wrap to two lines but not to three.
 */
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "WidgetScreen.h"
#include "platform/ui/widgets/CheckBox.h"
#include "platform/ui/widgets/ComboBox.h"
#include "platform/ui/widgets/ListBox.h"
#include "platform/ui/widgets/ListView.h"
#include "platform/ui/widgets/OptionButton.h"
#include "platform/ui/widgets/TabStrip.h"
#include "platform/ui/widgets/WidgetLook.h"
#include "support/WidgetDriver.h"

namespace {

namespace wd = widgetdriver;

// One control under test: how code sets its value, how a driver changes it
// to another one, and how many times its change event came.
struct Probe {
    // Owns the control without naming its type, so one Probe serves all the widgets; the functions
    // below share the ownership through their captures.
    std::shared_ptr<void> keep;
    std::function<void(int)> set;
    std::function<void()> input;
    std::function<int()> value;
    // The event handlers count here through a reference to the Probe, so a Probe must stay where
    // it is once a maker has filled it.
    int raised = 0;
};

// The test counts one event per step, so first must differ from the value the new control starts
// with, second from first, and byInput from second.
struct SetCase {
    const char* name;
    // A function rather than a finished control, because the table is built when the tests are
    // registered, before there is a form to put a control on.
    std::function<void(ui::Form&, Probe&)> make;
    int first;
    int second;
    int byInput;  // the value after the driver's input
};

const ui::Rect kPlace{20, 20, 300, 200};

// Extra arguments go on to the control's constructor after the form. The caller holds the owner,
// so the control goes when the last copy of the pointer does.
template <typename C, typename... A>
std::shared_ptr<C> placed(ui::Form& f, A&&... args) {
    auto c = std::make_shared<C>(f, std::forward<A>(args)...);
    c->move(kPlace);
    return c;
}

std::vector<SetCase> setCases() {
    return {
        {"CheckBoxByTouch",
         [](ui::Form& f, Probe& p) {
             auto c = placed<ui::CheckBox>(f);
             // Assigning the whole Probe also puts raised back to 0. The handler is hooked up
             // afterwards, so nothing from the building of the control is counted.
             p = {c, [c](int v) { c->setValue(v); }, [c] { wd::tap(*c); }, [c] { return c->Value(); }, 0};
             c->Click = [&p] { ++p.raised; };
         },
         1, 0, 1},
        {"CheckBoxBySpace",
         [](ui::Form& f, Probe& p) {
             auto c = placed<ui::CheckBox>(f);
             p = {c, [c](int v) { c->setValue(v); },
                  [c] {
                      // Keys are sent to the form, which hands them to the control with the focus;
                      // without this line the blank would not reach the check box.
                      c->parent().setFocus(c.get());
                      wd::type(c->parent(), " ");
                  },
                  [c] { return c->Value(); }, 0};
             c->Click = [&p] { ++p.raised; };
         },
         1, 0, 1},
        {"ListBox",
         [](ui::Form& f, Probe& p) {
             auto c = placed<ui::ListBox>(f);
             for (const char* t : {"a", "b", "c", "d"}) {
                 c->AddItem(t);
             }
             // The touch lands three and a half rows down, the middle of the fourth row, which is
             // index 3.
             p = {c, [c](int v) { c->setListIndex(v); },
                  [c] { wd::tap(*c, 10, c->rowHeight() * 3 + c->rowHeight() / 2); },
                  [c] { return c->ListIndex(); }, 0};
             c->Click = [&p] { ++p.raised; };
         },
         2, 1, 3},
        {"ListView",
         [](ui::Form& f, Probe& p) {
             auto c = placed<ui::ListView>(f);
             c->addColumn("Name", 150);
             for (const char* t : {"a", "b", "c"}) {
                 c->add({t, {}});
             }
             // The set calls leave index 1 selected, so one Down moves to 2, the last of the three
             // rows.
             p = {c, [c](int v) { c->setSelectedIndex(v); },
                  [c] {
                      c->parent().setFocus(c.get());
                      wd::key(c->parent(), ui::vk::Down);
                  },
                  [c] { return c->selectedIndex(); }, 0};
             c->ItemClick = [&p](int) { ++p.raised; };
         },
         0, 1, 2},
        {"PickOnlyCombo",
         [](ui::Form& f, Probe& p) {
             auto c = std::make_shared<ui::ComboBox>(f, ui::ComboBox::Style::PickOnly);
             c->move({20, 20, 200, 40});
             for (const char* t : {"Day", "Night", "Auto"}) {
                 c->AddItem(t);
             }
             // A typed letter picks the entry that begins with it, whatever its case: "a" finds
             // "Auto" at index 2.
             p = {c, [c](int v) { c->setListIndex(v); },
                  [c] {
                      c->parent().setFocus(c.get());
                      wd::type(c->parent(), "a");
                  },
                  [c] { return c->ListIndex(); }, 0};
             c->Click = [&p] { ++p.raised; };
         },
         0, 1, 2},
        {"EditableComboText",
         [](ui::Form& f, Probe& p) {
             auto c = std::make_shared<ui::ComboBox>(f, ui::ComboBox::Style::Editable);
             c->move({20, 20, 200, 40});
             // The text is written and read as a number to fit the int probe. The typed 7 goes
             // behind the 6 already there, giving 67. std::stoi throws on an empty text, so value
             // may be asked only after set.
             p = {c, [c](int v) { c->setText(std::to_string(v)); },
                  [c] {
                      c->parent().setFocus(c.get());
                      wd::type(c->parent(), "7");
                  },
                  [c] { return std::stoi(c->Text()); }, 0};
             c->Change = [&p] { ++p.raised; };
         },
         5, 6, 67},
        {"TabStrip",
         [](ui::Form& f, Probe& p) {
             auto c = placed<ui::TabStrip>(f);
             for (const char* t : {"One", "Two", "Three"}) {
                 c->addTab(t);
             }
             // The touch lands on the third tab.
             p = {c, [c](int v) { c->setSelectedItem(v); },
                  [c] {
                      // Tabs count from 1, so 3 is the third. The rectangle is relative to the
                      // strip, as the tap's point is.
                      const ui::Rect t = c->tabRect(3);
                      wd::tap(*c, t.x + t.width / 2, t.y + t.height / 2);
                  },
                  [c] { return c->SelectedItem(); }, 0};
             c->Click = [&p] { ++p.raised; };
         },
         2, 1, 3},
    };
}

class SetByCode : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetByCode, RaisesTheTouchEventOncePerChange) {
    WidgetScreen s;
    // Declared after the screen, so it is destroyed first and the control is released while its
    // form still exists.
    Probe p;
    GetParam().make(s.form, p);
    p.set(GetParam().first);
    EXPECT_EQ(p.value(), GetParam().first);
    EXPECT_EQ(p.raised, 1);
    p.set(GetParam().first);
    EXPECT_EQ(p.raised, 1) << "the same value again raises nothing";
    p.set(GetParam().second);
    EXPECT_EQ(p.raised, 2);
    p.input();
    EXPECT_EQ(p.value(), GetParam().byInput);
    EXPECT_EQ(p.raised, 3) << "the driver's input raises the same event once";
}

// The name becomes part of the test's name, where gtest takes only letters, digits and
// underscores, and no name twice.
INSTANTIATE_TEST_SUITE_P(Widgets, SetByCode, ::testing::ValuesIn(setCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionGroup, OneSelectedAtATimeWhicheverWayItComes) {
    WidgetScreen s;
    ui::OptionGroup group;
    // Declared after the group, so the buttons are destroyed before the group they belong to.
    ui::OptionButton a(s.form, group), b(s.form, group), c(s.form, group);
    int clicks[3] = {};
    int mouseUps = 0;
    ui::OptionButton* all[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        all[i]->move({20, 20 + 50 * i, 200, 40});
        all[i]->Click = [&clicks, i] { ++clicks[i]; };
    }
    b.MouseUp = [&mouseUps](int&, int&, float&, float&) { ++mouseUps; };
    auto selection = [&] { return std::vector<bool>{a.Value(), b.Value(), c.Value()}; };

    a.setValue(true);
    wd::tap(b);
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(group.selected(), &b);
    wd::tap(b);
    EXPECT_EQ(clicks[1], 1) << "a touch on the selected one raises no Click";
    EXPECT_EQ(mouseUps, 2) << "but MouseUp with every release";

    // No focus is set here: the key goes on from b, which was touched last, and moves the
    // selection itself, not just a focus mark.
    wd::key(s.form, ui::vk::Down);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true}));
    wd::key(s.form, ui::vk::Down);
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false})) << "the arrows wrap round the group";
    c.setValue(true);
    a.setValue(true);
    EXPECT_EQ(selection(), (std::vector<bool>{true, false, false}));
    // The three for a are the first setValue, the arrow that wrapped round from c, and the
    // setValue just above; the two for c are the first arrow and its own setValue.
    EXPECT_EQ(clicks[0], 3);
    EXPECT_EQ(clicks[2], 2);
    a.setValue(false);
    EXPECT_EQ(group.selected(), nullptr);
    EXPECT_EQ(clicks[0], 3) << "clearing by code is no Click";
}

TEST(OptionGroup, ForgetsAMemberThatGoes) {
    WidgetScreen s;
    ui::OptionGroup group;
    ui::OptionButton a(s.form, group);
    {
        // The inner scope destroys b while it is the selected one, so the group must drop both the
        // member and the selection; the selection does not pass to a.
        ui::OptionButton b(s.form, group);
        b.setValue(true);
        EXPECT_EQ(group.members().size(), 2u);
    }
    EXPECT_EQ(group.members().size(), 1u);
    EXPECT_EQ(group.selected(), nullptr);
    a.setValue(true);
    EXPECT_EQ(group.selected(), &a);
}

}  // namespace

namespace {

// A caption keeps the face a driver reads and takes a second line where one
// is too narrow; one that would need a third does not fit and says so.
TEST(Caption, TakesASecondLineNeverAThirdAndSaysWhenItIsCut) {
    // Comes before anything is measured, since the row height depends on the program area of the
    // desktop in use.
    WidgetScreen s;
    const std::string caption = "Display InfoBars on Remote / KB Press";
    const int oneLine = ui::look::font().textWidth(caption);
    ui::OptionGroup group;
    ui::CheckBox check(s.form);
    ui::OptionButton option(s.form, group);
    struct Case {
        const char* why;
        int textWidth;  // room for the caption right of the mark
        bool fits;
    };
    // Three quarters of the full width is too little for one line but enough for two; a third of
    // it needs three lines at least, as breaks fall between words.
    const Case cases[] = {
        {"one line", oneLine + 8, true},
        {"two lines in one touch row", oneLine * 3 / 4, true},
        {"three lines", oneLine / 3, false},
    };
    for (ui::Control* c : std::initializer_list<ui::Control*>{&check, &option}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.why);
            // The mark and its gap take 2 + side + side / 3 of a row's width.
            const int side = ui::look::rowHeight() * 3 / 5;
            c->move({0, 0, 2 + side + side / 3 + k.textWidth, ui::look::rowHeight()});
            check.setCaption(caption);
            option.setCaption(caption);
            EXPECT_EQ(c->textFits(), k.fits);
        }
    }
}

}  // namespace
