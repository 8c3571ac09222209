// Makes the demo's navigation map and drive: a small town, "Brookfield",
// written as OpenStreetMap XML (a grid of named streets, house numbers on
// both sides, the town's place and boundary, a park) and turned into a
// Navit map with Navit's maptool, and a drive round four of its streets
// as NMEA sentences, one fix a second. Nothing that exists already is
// touched. Without maptool there is no map, and it says so.
//   dx_make_demo_town <folder>     writes <folder>/town.bin and drive.nmea
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "demo_tools.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTown = "Brookfield";
// The south-west corner of the grid and the step between two streets.
constexpr double kSouth = 48.1180, kWest = 11.5150;
constexpr double kRowStep = 0.0015, kColumnStep = 0.0022;
constexpr int kStreets = 5;
// The drive goes by 10 m a second (36 km/h, as through a town).
constexpr double kMetresPerFix = 10.0;
constexpr double kMetresPerDegreeLat = 111'320.0;

// West to east streets, south first; south to north avenues, west first.
constexpr const char* kRows[kStreets] = {"Cedar Street", "Oak Street", "Main Street", "Elm Street",
                                         "Maple Street"};
constexpr const char* kColumns[kStreets] = {"First Avenue", "Second Avenue", "Third Avenue", "Fourth Avenue",
                                            "Fifth Avenue"};
constexpr int kMainRow = 2;
// House numbers a block holds on each side of its street.
constexpr int kHousesPerBlock = 4;

struct Point {
    double lat = 0, lon = 0;
};

Point corner(int row, int column) {
    return {kSouth + row * kRowStep, kWest + column * kColumnStep};
}

class Osm {
public:
    Osm() { text_ << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<osm version=\"0.6\" generator=\"dx\">\n"; }

    // maptool reads its input a line at a time: one element or tag a line.
    long node(Point p, std::vector<std::pair<std::string, std::string>> tags = {}) {
        const long id = nextNode_++;
        char at[96];
        std::snprintf(at, sizeof at, "lat=\"%.7f\" lon=\"%.7f\"", p.lat, p.lon);
        text_ << "<node id=\"" << id << "\" version=\"1\" " << at << (tags.empty() ? "/>\n" : ">\n");
        if (!tags.empty()) {
            writeTags(tags);
            text_ << "</node>\n";
        }
        return id;
    }
    long way(const std::vector<long>& nodes, std::vector<std::pair<std::string, std::string>> tags) {
        const long id = nextWay_++;
        text_ << "<way id=\"" << id << "\" version=\"1\">\n";
        for (long n : nodes) {
            text_ << "<nd ref=\"" << n << "\"/>\n";
        }
        writeTags(tags);
        text_ << "</way>\n";
        return id;
    }
    void boundary(long outer) {
        text_ << "<relation id=\"1\" version=\"1\">\n<member type=\"way\" ref=\"" << outer
              << "\" role=\"outer\"/>\n";
        writeTags(
            {{"type", "boundary"}, {"boundary", "administrative"}, {"admin_level", "8"}, {"name", kTown}});
        text_ << "</relation>\n";
    }
    std::string finish() {
        text_ << "</osm>\n";
        return text_.str();
    }

private:
    void writeTags(const std::vector<std::pair<std::string, std::string>>& tags) {
        for (const auto& [k, v] : tags) {
            text_ << "<tag k=\"" << k << "\" v=\"" << v << "\"/>\n";
        }
    }

    std::ostringstream text_;
    long nextNode_ = 1;
    long nextWay_ = 1;
};

// House numbers along a street from its first corner: odd on the left,
// even on the right, a little off the road.
void houses(Osm& osm, const char* street, Point from, Point to) {
    const int count = (kStreets - 1) * kHousesPerBlock;
    const double dLat = (to.lat - from.lat) / count, dLon = (to.lon - from.lon) / count;
    const double length = std::hypot(dLat, dLon);
    const double offLat = dLon / length * 0.00012, offLon = -dLat / length * 0.00012;
    for (int k = 0; k < count; ++k) {
        const Point at{from.lat + (k + 0.5) * dLat, from.lon + (k + 0.5) * dLon};
        for (int side : {1, -1}) {
            const int number = 2 * k + (side > 0 ? 1 : 2);
            osm.node({at.lat + side * offLat, at.lon + side * offLon},
                     {{"addr:housenumber", std::to_string(number)},
                      {"addr:street", street},
                      {"addr:city", kTown}});
        }
    }
}

std::string townOsm() {
    Osm osm;
    long grid[kStreets][kStreets];
    for (int r = 0; r < kStreets; ++r) {
        for (int c = 0; c < kStreets; ++c) {
            grid[r][c] = osm.node(corner(r, c));
        }
    }
    for (int r = 0; r < kStreets; ++r) {
        std::vector<long> nodes(std::begin(grid[r]), std::end(grid[r]));
        osm.way(nodes, {{"highway", r == kMainRow ? "primary" : "residential"}, {"name", kRows[r]}});
        houses(osm, kRows[r], corner(r, 0), corner(r, kStreets - 1));
    }
    for (int c = 0; c < kStreets; ++c) {
        std::vector<long> nodes;
        for (int r = 0; r < kStreets; ++r) {
            nodes.push_back(grid[r][c]);
        }
        osm.way(nodes, {{"highway", "residential"}, {"name", kColumns[c]}});
        houses(osm, kColumns[c], corner(0, c), corner(kStreets - 1, c));
    }
    osm.node(corner(kMainRow, kStreets / 2), {{"place", "town"}, {"name", kTown}});
    // The town's land and its boundary, a little beyond the outer streets.
    const double margin = 0.0008;
    const Point sw = corner(0, 0), ne = corner(kStreets - 1, kStreets - 1);
    const long edge[] = {
        osm.node({sw.lat - margin, sw.lon - margin}), osm.node({sw.lat - margin, ne.lon + margin}),
        osm.node({ne.lat + margin, ne.lon + margin}), osm.node({ne.lat + margin, sw.lon - margin})};
    const std::vector<long> ring = {edge[0], edge[1], edge[2], edge[3], edge[0]};
    osm.way(ring, {{"landuse", "residential"}});
    osm.boundary(osm.way(ring, {}));
    // A park in the block north of Main Street, west of Second Avenue.
    const Point p0 = corner(kMainRow, 0), p1 = corner(kMainRow + 1, 1);
    const double in = 0.0002;
    const long park[] = {osm.node({p0.lat + in, p0.lon + in}), osm.node({p0.lat + in, p1.lon - in}),
                         osm.node({p1.lat - in, p1.lon - in}), osm.node({p1.lat - in, p0.lon + in})};
    osm.way({park[0], park[1], park[2], park[3], park[0]},
            {{"leisure", "park"}, {"name", "Brookfield Park"}});
    return osm.finish();
}

std::string sentence(const std::string& body) {
    unsigned sum = 0;
    for (char c : body) {
        sum ^= static_cast<unsigned char>(c);
    }
    char tail[8];
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum);
    return "$" + body + tail;
}

// ddmm.mmmm or dddmm.mmmm.
std::string degreesMinutes(double value, int degreeDigits) {
    const int degrees = static_cast<int>(value);
    char text[32];
    std::snprintf(text, sizeof text, "%0*d%07.4f", degreeDigits, degrees, (value - degrees) * 60.0);
    return text;
}

// Round the town's middle: east along Oak Street, north up Fifth Avenue,
// west along Elm Street and south down First Avenue, over and over.
std::string driveNmea() {
    const double metresPerDegreeLon = kMetresPerDegreeLat * std::cos(kSouth * M_PI / 180.0);
    const Point legs[] = {corner(1, 0), corner(1, kStreets - 1), corner(kStreets - 2, kStreets - 1),
                          corner(kStreets - 2, 0), corner(1, 0)};
    constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;
    std::string out;
    int second = 0;
    for (int leg = 0; leg + 1 < 5; ++leg) {
        const Point a = legs[leg], b = legs[leg + 1];
        const double north = (b.lat - a.lat) * kMetresPerDegreeLat,
                     east = (b.lon - a.lon) * metresPerDegreeLon;
        const int fixes = static_cast<int>(std::hypot(north, east) / kMetresPerFix);
        const double course = std::fmod(std::atan2(east, north) * 180.0 / M_PI + 360.0, 360.0);
        for (int k = 0; k < fixes; ++k, ++second) {
            const Point p{a.lat + (b.lat - a.lat) * k / fixes, a.lon + (b.lon - a.lon) * k / fixes};
            char time[16], rest[64];
            std::snprintf(time, sizeof time, "12%02d%02d", second / 60 % 60, second % 60);
            std::snprintf(rest, sizeof rest, "%05.1f,%05.1f", kMetresPerFix * kKnotsPerMetrePerSecond,
                          course);
            const std::string lat = degreesMinutes(p.lat, 2), lon = degreesMinutes(p.lon, 3);
            out += sentence(std::string("GPRMC,") + time + ",A," + lat + ",N," + lon + ",E," + rest +
                            ",180626,,");
            out += sentence(std::string("GPGGA,") + time + "," + lat + ",N," + lon +
                            ",E,1,08,1.0,520.0,M,47.0,M,,");
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dx_make_demo_town <folder>\n");
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::exists(folder / "drive.nmea", ec)) {
        std::ofstream(folder / "drive.nmea", std::ios::binary) << driveNmea();
    }
    if (fs::exists(folder / "town.bin", ec)) {
        return 0;
    }
    // maptool keeps its working files in the folder it runs in.
    const fs::path work = folder / "town-work";
    fs::create_directories(work, ec);
    std::ofstream(work / "town.osm", std::ios::binary) << townOsm();
    fs::current_path(work, ec);
    const bool made = demo::runQuietly({"maptool", "-U", "-i", "town.osm", "town.bin"}) &&
                      fs::file_size(work / "town.bin", ec) > 1000;
    if (made) {
        fs::rename(work / "town.bin", folder / "town.bin", ec);
    }
    fs::current_path(folder, ec);
    fs::remove_all(work, ec);
    if (!fs::exists(folder / "town.bin", ec)) {
        std::fprintf(stderr, "dx_make_demo_town: no map: maptool (package maptool) could not make one\n");
        return 1;
    }
    return 0;
}
