#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sd_bus;

namespace nav {

// A map coordinate as Navit's search and destination calls carry it: the
// projection and the two values in it.
struct NavitCoord {
    int32_t projection = 0;
    int32_t x = 0;
    int32_t y = 0;
};

// Navit's D-Bus binding (org.navit_project.navit) on the session bus, for
// the calls the navigator makes. Every call throws runtime::Error (440)
// with the bus's message when it fails.
class NavitBus {
public:
    // Connects to the session bus; throws runtime::Error when there is none.
    NavitBus();
    ~NavitBus();
    NavitBus(const NavitBus&) = delete;
    NavitBus& operator=(const NavitBus&) = delete;

    // Whether Navit has taken its name on the bus.
    bool navitPresent();

    // Methods of the navit object without arguments (zoom_to_route, clear_destination, quit).
    void call(const char* method);
    // get_attr of an integer or boolean attribute.
    int32_t getInt(const std::string& attr);
    // set_attr with an integer ('i') or boolean ('b') value.
    void setInt(const std::string& attr, char type, int32_t value);
    std::string evaluate(const std::string& expression);
    void setDestination(const NavitCoord& where, const std::string& description);

    // The address search over the navit object's mapset.
    std::string newSearch();
    // Searches `attr` for `value`, whole (or, `partial`, as the start of a name).
    void search(const std::string& list, const std::string& attr, const std::string& value,
                bool partial = false);
    // Selects every country Navit knows, as the level above the town.
    void selectAllCountries(const std::string& list);
    // The first result of the last search, none when it found nothing.
    std::optional<std::pair<int32_t, NavitCoord>> firstResult(const std::string& list);
    void select(const std::string& list, const std::string& attr, int32_t id);
    void destroySearch(const std::string& list) noexcept;

private:
    sd_bus* bus_ = nullptr;
};

}  // namespace nav
