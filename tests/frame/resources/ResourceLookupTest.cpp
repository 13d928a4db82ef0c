// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"
#include "frame/resources/ResourceStream.h"

#include <QResource>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace {

// Checks that a resource is found by type and name whatever the name's case, and that a stream
// over it reads the stored bytes in place. The lookup cases compare the start of the found bytes
// with a known first line, viewed as text without a copy, so the view lasts no longer than the
// bytes. The stream cases cover the exception for a missing name, then reading, seeking and the
// end of the data on one stream, where each step relies on the position the last one left.
std::string_view TextOf(std::span<const std::byte> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

TEST(FindResource, MatchesNamesWithoutRegardToCaseAndKeepsTypesApart)
{
    struct Case {
        ResourceType type;
        const char* name;
        const char* firstLine; // nullptr: not found
    };
    // MYDATA exists under both types with different contents, so the first line tells which one
    // was found. The misses are near ones: a character more or less, a blank in front, and names
    // that would lead to a real resource if they were followed as paths.
    constexpr std::array<Case, 14> cases{{
        {ResourceType::RCData, "MYDATA", "raw data of MYDATA\n"},
        {ResourceType::RCData, "mydata", "raw data of MYDATA\n"},
        {ResourceType::RCData, "MyData", "raw data of MYDATA\n"},
        {ResourceType::Bitmap, "mydata", "bitmap of MYDATA\n"},
        {ResourceType::Bitmap, "Picture", "bitmap of PICTURE\n"},
        {ResourceType::RCData, "Picture", nullptr},
        {ResourceType::RCData, "MYDATA2", nullptr},
        {ResourceType::RCData, "MYDAT", nullptr},
        {ResourceType::RCData, " MYDATA", nullptr},
        {ResourceType::RCData, "MY_DATA", nullptr},
        {ResourceType::RCData, "", nullptr},
        {ResourceType::RCData, "../2/PICTURE", nullptr},
        {ResourceType::RCData, "./MYDATA", nullptr},
        // Upper-casing "ß" spells "SS": a different name, not a different case.
        {ResourceType::RCData, "Maß", nullptr},
    }};
    for (const Case& c : cases) {
        const auto bytes = FindResource(c.type, c.name);
        if (!c.firstLine) {
            EXPECT_FALSE(bytes) << c.name << " of type " << int(c.type);
            continue;
        }
        ASSERT_TRUE(bytes) << c.name << " of type " << int(c.type);
        // substr stops at the end of the data, so a resource shorter than the expected line fails
        // the comparison instead of being read past its end.
        EXPECT_EQ(TextOf(*bytes).substr(0, std::string_view(c.firstLine).size()), c.firstLine) << c.name;
    }
}

TEST(ResourceStream, MissingResourceNamesItExactlyAsAsked)
{
    // "picture" does exist, but as a bitmap, so asking for raw data must still fail. The message
    // must repeat it in lower case, not in the spelling used for the lookup.
    constexpr std::array<const char*, 3> names{"NoSuchData", "picture", "TForm1"};
    for (const char* name : names) {
        try {
            TResourceStream stream(name, ResourceType::RCData);
            ADD_FAILURE() << name << " was found";
        } catch (const EResNotFound& e) {
            EXPECT_EQ(e.Message(), Messages::Format(Messages::ResourceNotFound, {name}));
            // Spells the wording out, since the check above takes both sides from the same message
            // table and would not notice a change there.
            EXPECT_EQ(e.Message(), std::string(name) + " リソースが見つかりません");
        }
    }
}

TEST(ResourceStream, ReadsTheBytesWhereTheyLie)
{
    // QResource itself minds case, so the path uses the stored spelling, while the stream below is
    // asked for "MyData".
    const QResource resource(ResourceFolder(ResourceType::RCData) + QStringLiteral("/MYDATA"));
    ASSERT_TRUE(resource.isValid());
    // The data compresses well, so only an uncompressed build leaves it plain.
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);

    TResourceStream stream("MyData", ResourceType::RCData);
    EXPECT_EQ(stream.Size(), resource.size());
    EXPECT_EQ(stream.Position(), 0);
    // Equal addresses, not just equal bytes, show that the stream made no copy.
    EXPECT_EQ(static_cast<const void*>(stream.Remaining().data()), static_cast<const void*>(resource.data()));

    // One byte more than is read, all zero, so that the 8 characters end in a terminator for the
    // string comparison.
    char head[9] = {};
    EXPECT_EQ(stream.Read(head, 8), 8);
    EXPECT_STREQ(head, "raw data");
    EXPECT_EQ(stream.Position(), 8);
    EXPECT_EQ(static_cast<const void*>(stream.Remaining().data()), static_cast<const void*>(resource.data() + 8));

    stream.SetPosition(stream.Size() - 3);
    char tail[8] = {};
    // Three bytes are left, so a request for 8 returns 3 and leaves the position at the end; the
    // next read returns 0 and does not fail.
    EXPECT_EQ(stream.Read(tail, 8), 3);
    EXPECT_EQ(stream.Position(), stream.Size());
    EXPECT_EQ(stream.Read(tail, 8), 0);
}

} // namespace
