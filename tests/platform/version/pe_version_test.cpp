/*
 * Builds small PE images around a version block, finds the block again with findVersionResource,
 * and passes it to parseVersionBlock, whose result findString searches. Whole images must give
 * back the same bytes and fields, while damaged ones must yield no resource.
 */
#include <gtest/gtest.h>

#include "platform/version/PeVersion.h"
#include "support/PeFixture.h"

TEST(PeVersion, ReadsTheVersionResourceOf32And64BitImages) {
    testsupport::VersionFields fields;
    fields.fileFlags = 3;
    const auto block = testsupport::versionBlock(fields);
    for (bool pe64 : {false, true}) {
        const auto image = testsupport::peWithVersionResource(block, pe64);
        auto found = version::findVersionResource(image);
        ASSERT_TRUE(found) << pe64;
        EXPECT_EQ(std::vector<uint8_t>(found->begin(), found->end()), block);
        auto data = version::parseVersionBlock(*found);
        ASSERT_TRUE(data);
        ASSERT_TRUE(data->fixed);
        EXPECT_EQ(data->fixed->fileFlags, 3u);
        EXPECT_EQ(data->fixed->fileOS, 0x40004u);
        // The language is in the low word and the code page in the high one, so 0x04E40409 belongs
        // to the string table "040904E4", language first. Table keys and string names match in
        // either case.
        EXPECT_EQ(data->translations, (std::vector<uint32_t>{0x04E40409u}));
        EXPECT_EQ(version::findString(*data, "040904e4", "fileversion"), "1.0.0.1");
        EXPECT_EQ(version::findString(*data, "040904E4", "InternalName"), "STREETS");
        EXPECT_FALSE(version::findString(*data, "040904E4", "Comments"));
        EXPECT_FALSE(version::findString(*data, "040704B0", "FileVersion"));
    }
}

TEST(PeVersion, EveryCutOrDamagedImageIsRefusedOrReadWithinBounds) {
    const auto image = testsupport::peWithVersionResource(testsupport::versionBlock({}));
    // Cut short anywhere before the end of the block: never a read past the end.
    for (size_t n = 0; n < image.size(); ++n) {
        std::span<const uint8_t> cut(image.data(), n);
        if (auto found = version::findVersionResource(cut)) {
            (void)version::parseVersionBlock(*found);
        }
    }
    struct Damage {
        size_t at;
        uint8_t value;
    };
    // The PE header starts at 0x40, so 0x58 is 0x40 + 4 signature bytes + 20 file header bytes.
    // 0x200 + 16 is the first entry after the 16-byte resource directory header.
    const Damage damages[] = {
        {0, 'X'},          // no MZ
        {0x3C, 0xF0},      // PE header beyond the file
        {0x40, 'Q'},       // no PE signature
        {0x58, 0x07},      // unknown optional header
        {0x200 + 16, 15},  // no type 16 resource
    };
    for (const auto& d : damages) {
        // A fresh copy each time, so that one damage is tested alone.
        auto bad = image;
        bad[d.at] = d.value;
        EXPECT_FALSE(version::findVersionResource(bad)) << d.at;
    }
    EXPECT_FALSE(version::parseVersionBlock(std::vector<uint8_t>{1, 0, 0, 0}));
}

TEST(PeVersion, BlockWithoutTranslationOrFixedInfo) {
    testsupport::VersionFields fields;
    fields.withTranslation = false;
    auto block = testsupport::versionBlock(fields);
    // Byte 40 follows 6 header bytes and the 32 bytes of the UTF-16 key "VS_VERSION_INFO" with its
    // terminator, 38 padded to 40.
    block[40] ^= 0xFF;  // breaks the fixed info's signature
    auto data = version::parseVersionBlock(block);
    ASSERT_TRUE(data);
    EXPECT_FALSE(data->fixed);
    EXPECT_FALSE(data->hasTranslation);
    EXPECT_EQ(version::findString(*data, "040904E4", "ProductName"), "Streets");
}
