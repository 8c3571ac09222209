/*
 * Builds Navit's configuration as text from a fixed head and tail with the parts that vary between
 * them: the vehicle, chosen by the kind of GPS source, and the mapset, chosen by what the maps
 * path is. Paths, host and port are escaped on their way into attributes. writeNavitConfig puts
 * the result into a file that must not exist yet.
 */
#include "platform/nav/NavitConfig.h"

#include "platform/io/Files.h"
#include "platform/runtime/Error.h"

namespace nav {

namespace {

// Ends inside the open navit element, which kTail closes; what navitConfig adds between the two
// becomes its children.
constexpr const char* kHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE config SYSTEM "navit.dtd">
<config xmlns:xi="http://www.w3.org/2001/XInclude">
	<plugins>
		<plugin path="$NAVIT_LIBDIR/*/${NAVIT_LIBPREFIX}lib*.so" ondemand="yes"/>
		<plugin path="$NAVIT_LIBDIR/autoload/${NAVIT_LIBPREFIX}lib*.so"/>
		<plugin path="$NAVIT_LIBDIR/*/${NAVIT_LIBPREFIX}libbinding_dbus.so" active="yes"/>
	</plugins>
	<debug name="global" dbg_level="error"/>
	<navit center="11.5666 48.1333" zoom="16" tracking="1" orientation="-1" default_layout="Car">
		<graphics type="gtk_drawing_area"/>
		<gui type="internal" enabled="yes"/>
)";

// Navit routes only over the road types its vehicle profile names: without
// them it finds no route on any map. The full car layout draws the car.
constexpr const char* kTail =
    R"(		<vehicleprofile name="car" route_depth="4:25%,8:40000,18:10000" flags="0x4000000" flags_forward_mask="0x4040002" flags_reverse_mask="0x4040001" maxspeed_handling="0" route_mode="0" static_speed="5" static_distance="25">
			<roadprofile item_types="street_0,street_1_city,living_street,street_service,track_gravelled,track_unpaved,street_parking_lane" speed="10" route_weight="10"/>
			<roadprofile item_types="street_2_city,track_paved" speed="30" route_weight="30"/>
			<roadprofile item_types="street_3_city" speed="40" route_weight="40"/>
			<roadprofile item_types="street_4_city" speed="50" route_weight="50"/>
			<roadprofile item_types="highway_city" speed="80" route_weight="80"/>
			<roadprofile item_types="street_1_land" speed="60" route_weight="60"/>
			<roadprofile item_types="street_2_land" speed="65" route_weight="65"/>
			<roadprofile item_types="street_3_land" speed="70" route_weight="70"/>
			<roadprofile item_types="street_4_land" speed="80" route_weight="80"/>
			<roadprofile item_types="street_n_lanes,highway_land" speed="120" route_weight="120"/>
			<roadprofile item_types="ramp" speed="40" route_weight="40"/>
			<roadprofile item_types="roundabout" speed="10" route_weight="10"/>
			<roadprofile item_types="ferry" speed="40" route_weight="40"/>
		</vehicleprofile>
		<tracking cdf_histsize="0"/>
		<route destination_distance="50"/>
		<navigation/>
		<speech type="cmdline" data="true"/>
		<xi:include href="$NAVIT_SHAREDIR/navit_layout_car.xml"/>
	</navit>
</config>
)";

// Goes through the text once, so the "&" of an entity just written is not escaped again: "a&b"
// gives "a&amp;b". A single quote can stay, because the attributes built here stand in double
// quotes.
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Takes one file or a pattern such as "*.bin"; the path is written as given, with no check that it
// exists.
std::string binfile(const std::filesystem::path& data) {
    return "\t\t\t<map type=\"binfile\" enabled=\"yes\" data=\"" + xmlEscaped(data.string()) + "\"/>\n";
}

// A folder's map descriptions (*.xml) and Navit maps (*.bin), or one map file.
std::string mapEntries(const std::filesystem::path& maps) {
    std::error_code ec;
    if (maps.empty()) {
        return {};
    }
    // With `ec` the test reports trouble as false instead of throwing, so a path that is missing
    // or cannot be examined is written as a single map file.
    if (!std::filesystem::is_directory(maps, ec)) {
        return binfile(maps);
    }
    std::string xml = "\t\t\t<xi:include href=\"" + xmlEscaped((maps / "*.xml").string()) + "\"/>\n";
    // The map descriptions are included by pattern in any case, but the entry for "*.bin" is added
    // only when the folder holds such a file. A folder with only descriptions thus gives one line,
    // one with both kinds gives two.
    if (io::folderHolds(maps.string(), "*.bin")) {
        xml += binfile(maps / "*.bin");
    }
    return xml;
}

}  // namespace

std::string navitConfig(const NmeaSourceChoice& source, const std::filesystem::path& maps) {
    std::string xml = kHead;
    if (source.kind == NmeaSourceChoice::Kind::Gpsd) {
        xml += "\t\t<vehicle name=\"GPS\" profilename=\"car\" enabled=\"yes\" active=\"1\" source=\"gpsd://" +
               xmlEscaped(source.host) + ":" + xmlEscaped(source.port) + "\"/>\n";
    } else if (source.kind == NmeaSourceChoice::Kind::File) {
        xml += "\t\t<vehicle name=\"GPS\" profilename=\"car\" enabled=\"yes\" active=\"1\" source=\"file:" +
               xmlEscaped(source.device) + "\"/>\n";
    }
    xml += "\t\t<mapset enabled=\"yes\">\n";
    xml += mapEntries(maps);
    xml += "\t\t</mapset>\n";
    xml += kTail;
    return xml;
}

std::filesystem::path writeNavitConfig(const std::filesystem::path& folder, const NmeaSourceChoice& source,
                                       const std::filesystem::path& maps) {
    const auto file = folder / "navit.xml";
    // A false result, also for a file left from an earlier run, becomes the exception; whoever
    // starts again in the same folder has to remove the old file first.
    if (!io::writeNewFile(file.string(), navitConfig(source, maps))) {
        throw runtime::Error(runtime::err::kPathFileAccessError, "Cannot write " + file.string(), "navit");
    }
    return file;
}

}  // namespace nav
