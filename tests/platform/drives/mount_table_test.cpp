/*
 * Feeds literal strings to the mount table parser and its string helpers and compares exact
 * results, so no real mount file is read.
 */
#include <gtest/gtest.h>

#include "platform/drives/MountTable.h"

using drives::MountEntry;

// The comment, the blank line and the two-word line are dropped, leaving three entries. The last
// line has no newline and must still count.
TEST(MountTable, ParsesLinesAndDecodesEscapes) {
    const char* text =
        "# /etc/fstab\n"
        "/dev/vda / ext4 rw 0 0\n"
        "\n"
        "/dev/sr0 /media/My\\040Disc iso9660 ro 0 0\n"
        "short line\n"
        "server:/share /mnt/net nfs4 rw 0 0";
    auto m = drives::parseMountTable(text);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0], (MountEntry{"/dev/vda", "/", "ext4"}));
    EXPECT_EQ(m[1], (MountEntry{"/dev/sr0", "/media/My Disc", "iso9660"}));
    EXPECT_EQ(m[2], (MountEntry{"server:/share", "/mnt/net", "nfs4"}));
    // \011 is a tab and \134 a backslash; \9 is no octal digit, so it stays as written.
    EXPECT_EQ(drives::unescapeMountField("a\\011b\\134c\\9"), "a\tb\\c\\9");
    EXPECT_EQ(drives::unescapeMountField("end\\04"), "end\\04");
}

TEST(MountTable, FoldsVolumeIds) {
    struct Case {
        const char* id;
        uint32_t folded;
    };
    // With the dashes gone, the last eight hex digits count: 2005-03-07-14-05-09-00 gives
    // 14050900.
    const Case cases[] = {
        {"1234-ABCD", 0x1234ABCDu},                             // FAT: the serial itself
        {"0123456789ABCDEF", 0x89ABCDEFu},                      // NTFS: its low 32 bits
        {"6d7c8f0e-1b2a-4c3d-9e8f-0a1b2c3d4e5f", 0x2c3d4e5fu},  // ext4
        {"2005-03-07-14-05-09-00", 0x14050900u},                // ISO 9660 creation time
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drives::foldVolumeId(c.id), c.folded) << c.id;
    }
    // Anything else is hashed, and differs by content.
    EXPECT_NE(drives::foldVolumeId("not-hex-x"), drives::foldVolumeId("not-hex-y"));
    EXPECT_EQ(drives::rootOf("/media/cdrom0"), "/media/cdrom0/");
    EXPECT_EQ(drives::rootOf("/"), "/");
}
