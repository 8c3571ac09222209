/*
 * Turns each operation into one blocking sd-bus call, or two for a new search, and an error into
 * an exception. A Call object owns the reply and the error of one exchange, so text read from a
 * reply lasts only as long as that object and is copied before it goes. A search runs in steps on
 * the object path newSearch returns: search, firstResult, select for the level below, and at the
 * end destroySearch.
 */
#include "platform/nav/NavitBus.h"

#include <systemd/sd-bus.h>

#include "platform/nav/Navigator.h"
#include "platform/runtime/Error.h"

namespace nav {

namespace {

constexpr const char* kService = "org.navit_project.navit";
constexpr const char* kRoot = "/org/navit_project/navit";
constexpr const char* kRootInterface = "org.navit_project.navit";
constexpr const char* kNavit = "/org/navit_project/navit/default_navit";
constexpr const char* kNavitInterface = "org.navit_project.navit.navit";
constexpr const char* kSearchInterface = "org.navit_project.navit.search_list";

// The reply and error of one call, freed with it.
struct Call {
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    // Both releases accept the untouched initial values, so a call that failed early or asked for
    // no reply needs no special case.
    ~Call() {
        sd_bus_message_unref(reply);
        sd_bus_error_free(&error);
    }
    // Takes the result of a bus call or of reading a reply, both negative on failure. Only an
    // error reported through the bus brings a message; otherwise the text becomes, for example,
    // "get_attr: no answer".
    void check(int r, const char* what) {
        if (r < 0) {
            std::string message = what;
            message += ": ";
            message += error.message != nullptr ? error.message : "no answer";
            throw runtime::Error(err::kCallFailed, message, "navit");
        }
    }
};

}  // namespace

NavitBus::NavitBus() {
    if (int r = sd_bus_open_user(&bus_); r < 0) {
        bus_ = nullptr;
        throw runtime::Error(runtime::err::kCannotCreateObject, "There is no session bus", "navit");
    }
    // A busy Navit must not hold the screen for the bus's default 25 s.
    sd_bus_set_method_call_timeout(bus_, 5'000'000);
}

NavitBus::~NavitBus() {
    sd_bus_flush_close_unref(bus_);
}

// Asks the bus itself who owns the name, so it gets an answer while Navit is still starting. A
// failed call counts as absent instead of throwing, which lets a waiting loop simply ask again.
bool NavitBus::navitPresent() {
    Call c;
    int r = sd_bus_call_method(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameHasOwner", &c.error, &c.reply, "s", kService);
    // sd-bus writes a boolean as an int; a bool would be too small for it.
    int has = 0;
    return r >= 0 && sd_bus_message_read(c.reply, "b", &has) >= 0 && has != 0;
}

void NavitBus::call(const char* method) {
    Call c;
    c.check(sd_bus_call_method(bus_, kService, kNavit, kNavitInterface, method, &c.error, nullptr, ""),
            method);
}

// The reply is the attribute's name and then a variant. The name has to be read first to reach the
// variant, whose type is then looked at without consuming it, so the same method serves booleans
// (as 0 or 1) and integers.
int32_t NavitBus::getInt(const std::string& attr) {
    Call c;
    c.check(sd_bus_call_method(bus_, kService, kNavit, kNavitInterface, "get_attr", &c.error, &c.reply, "s",
                               attr.c_str()),
            "get_attr");
    const char* name = nullptr;
    const char* contents = nullptr;
    char type = 0;
    c.check(sd_bus_message_read(c.reply, "s", &name), "get_attr");
    c.check(sd_bus_message_peek_type(c.reply, &type, &contents), "get_attr");
    c.check(sd_bus_message_enter_container(c.reply, 'v', contents), "get_attr");
    int32_t value = 0;
    if (contents != nullptr && contents[0] == 'b') {
        int b = 0;
        c.check(sd_bus_message_read(c.reply, "b", &b), "get_attr");
        value = b != 0 ? 1 : 0;
    } else {
        c.check(sd_bus_message_read(c.reply, "i", &value), "get_attr");
    }
    return value;
}

void NavitBus::setInt(const std::string& attr, char type, int32_t value) {
    Call c;
    // sd-bus wants the variant's type as a string, directly before its value in the argument list.
    const char signature[] = {type, '\0'};
    // Any value but 0 becomes true for 'b': 5 is sent as 1, while 'i' sends 5 unchanged.
    c.check(sd_bus_call_method(bus_, kService, kNavit, kNavitInterface, "set_attr", &c.error, nullptr, "sv",
                               attr.c_str(), signature, type == 'b' ? int(value != 0) : value),
            "set_attr");
}

std::string NavitBus::evaluate(const std::string& expression) {
    Call c;
    c.check(sd_bus_call_method(bus_, kService, kNavit, kNavitInterface, "evaluate", &c.error, &c.reply, "s",
                               expression.c_str()),
            "evaluate");
    const char* text = nullptr;
    c.check(sd_bus_message_read(c.reply, "s", &text), "evaluate");
    // The text belongs to the reply, so it is copied before `c` frees it.
    return text != nullptr ? text : "";
}

void NavitBus::setDestination(const NavitCoord& where, const std::string& description) {
    Call c;
    c.check(sd_bus_call_method(bus_, kService, kNavit, kNavitInterface, "set_destination", &c.error, nullptr,
                               "(iii)s", where.projection, where.x, where.y, description.c_str()),
            "set_destination");
}

// The first call fetches the object path of the mapset, the second makes a search list over it.
// `path` points into the first reply, so `mapset` has to live until the second call is done.
std::string NavitBus::newSearch() {
    Call mapset;
    mapset.check(sd_bus_call_method(bus_, kService, kNavit, kNavitInterface, "get_attr", &mapset.error,
                                    &mapset.reply, "s", "mapset"),
                 "get_attr mapset");
    const char* name = nullptr;
    const char* path = nullptr;
    mapset.check(sd_bus_message_read(mapset.reply, "sv", &name, "o", &path), "get_attr mapset");
    Call c;
    c.check(sd_bus_call_method(bus_, kService, kRoot, kRootInterface, "search_list_new", &c.error, &c.reply,
                               "o", path),
            "search_list_new");
    const char* list = nullptr;
    c.check(sd_bus_message_read(c.reply, "o", &list), "search_list_new");
    return list;
}

void NavitBus::search(const std::string& list, const std::string& attr, const std::string& value,
                      bool partial) {
    Call c;
    c.check(sd_bus_call_method(bus_, kService, list.c_str(), kSearchInterface, "search", &c.error, nullptr,
                               "svi", attr.c_str(), "s", value.c_str(), partial ? 1 : 0),
            "search");
}

void NavitBus::selectAllCountries(const std::string& list) {
    search(list, "country_name", "", true);
    // Navit selects among the results it has handed out: all of them first.
    while (firstResult(list)) {
    }
    select(list, "country_name", 0);
}

// Each call takes the next result, so calling it again walks through them. A call that fails gives
// nullopt; only a reply of another shape throws.
std::optional<std::pair<int32_t, NavitCoord>> NavitBus::firstResult(const std::string& list) {
    Call c;
    // Navit answers an error when the search has nothing (more) to give.
    if (sd_bus_call_method(bus_, kService, list.c_str(), kSearchInterface, "get_result", &c.error, &c.reply,
                           "") < 0) {
        return std::nullopt;
    }
    int32_t id = 0;
    NavitCoord where;
    c.check(sd_bus_message_read(c.reply, "i(iii)", &id, &where.projection, &where.x, &where.y), "get_result");
    return std::make_pair(id, where);
}

void NavitBus::select(const std::string& list, const std::string& attr, int32_t id) {
    Call c;
    c.check(sd_bus_call_method(bus_, kService, list.c_str(), kSearchInterface, "select", &c.error, nullptr,
                               "sii", attr.c_str(), id, 1),
            "select");
}

// The outcome is ignored, since this runs while a caller cleans up, perhaps with an exception
// already on its way.
void NavitBus::destroySearch(const std::string& list) noexcept {
    Call c;
    sd_bus_call_method(bus_, kService, list.c_str(), kSearchInterface, "destroy", &c.error, nullptr, "");
}

}  // namespace nav
