#pragma once

#include <cstdint>
#include <string>

namespace shell {

// The controls of the settings host that show a database pass: the bar
// pbDBStatus, the list lstDBAction with its label lblDBActions, the status
// label lblDBStatus and the buttons donebutton, bDBForceUpdate, bDeleteDB.
class DBProgressControls {
public:
    virtual ~DBProgressControls() = default;
    virtual int32_t barMax() = 0;
    virtual void setBarMax(int32_t value) = 0;
    virtual void setBarValue(int32_t value) = 0;
    virtual void setBarVisible(bool on) = 0;
    virtual void addAction(const std::string& line) = 0;
    virtual void clearActions() = 0;
    virtual int32_t actionCount() = 0;
    virtual void selectAction(int32_t index) = 0;
    virtual void setActionsVisible(bool on) = 0;
    virtual void setActionsLabelVisible(bool on) = 0;
    virtual void setStatusCaption(const std::string& text) = 0;
    // Enables each of the three buttons that is disabled.
    virtual void enableButtons() = 0;
    virtual void repaint() = 0;
};

}  // namespace shell
