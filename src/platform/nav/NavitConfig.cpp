#include "platform/nav/NavitConfig.h"

#include "platform/io/Files.h"
#include "platform/runtime/Error.h"

namespace nav {

namespace {

constexpr const char* kHead = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE config SYSTEM "navit.dtd">
<config xmlns:xi="http://www.w3.org/2001/XInclude">
	<plugins>
		<plugin path="$NAVIT_LIBDIR/*/${NAVIT_LIBPREFIX}lib*.so" ondemand="yes"/>
		<plugin path="$NAVIT_LIBDIR/autoload/${NAVIT_LIBPREFIX}lib*.so"/>
		<plugin path="$NAVIT_LIBDIR/*/${NAVIT_LIBPREFIX}libbinding_dbus.so" active="yes"/>
	</plugins>
	<debug name="global" dbg_level="error"/>
	<navit center="11.5666 48.1333" zoom="256" tracking="1" orientation="-1" default_layout="Car">
		<graphics type="gtk_drawing_area"/>
		<gui type="internal" enabled="yes"/>
)";

constexpr const char* kTail =
    R"(		<vehicleprofile name="car" route_depth="4:25%,8:40000,18:10000" flags="0x4000000" flags_forward_mask="0x4040002" flags_reverse_mask="0x4040001" maxspeed_handling="0" route_mode="0" static_speed="5" static_distance="25"/>
		<tracking cdf_histsize="0"/>
		<route destination_distance="50"/>
		<navigation/>
		<speech type="cmdline" data="true"/>
		<xi:include href="$NAVIT_SHAREDIR/navit_layout_car_simple.xml"/>
	</navit>
</config>
)";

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

}  // namespace

std::string navitConfig(const NmeaSourceChoice& source, const std::filesystem::path& maps) {
    std::string xml = kHead;
    if (source.kind == NmeaSourceChoice::Kind::Gpsd) {
        xml += "\t\t<vehicle name=\"GPS\" profilename=\"car\" enabled=\"yes\" active=\"1\" source=\"gpsd://" +
               xmlEscaped(source.host) + ":" + xmlEscaped(source.port) + "\"/>\n";
    }
    xml += "\t\t<mapset enabled=\"yes\">\n";
    if (!maps.empty()) {
        xml += "\t\t\t<xi:include href=\"" + xmlEscaped((maps / "*.xml").string()) + "\"/>\n";
    }
    xml += "\t\t</mapset>\n";
    xml += kTail;
    return xml;
}

std::filesystem::path writeNavitConfig(const std::filesystem::path& folder, const NmeaSourceChoice& source,
                                       const std::filesystem::path& maps) {
    const auto file = folder / "navit.xml";
    if (!io::writeNewFile(file.string(), navitConfig(source, maps))) {
        throw runtime::Error(runtime::err::kPathFileAccessError, "Cannot write " + file.string(), "navit");
    }
    return file;
}

}  // namespace nav
