// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Fixtures.h"
#include "vistrel/graphics/Bitmap.h"
#include "vistrel/graphics/Picture.h"

#include <gtest/gtest.h>

namespace {

// A picture that counts how many of its kind are alive.
class TrackedGraphic : public TGraphic {
public:
    // Shared by the whole class, so a clone made inside TPicture is counted as well. The expected
    // numbers hold only if the count is back at zero when a test starts, which the locals of each
    // test ensure by being destroyed at its end.
    static inline int alive = 0;

    TrackedGraphic() { ++alive; }
    ~TrackedGraphic() override { --alive; }
    TrackedGraphic(const TrackedGraphic&) = delete;
    TrackedGraphic& operator=(const TrackedGraphic&) = delete;

    const char* ClassName() const override { return "TrackedGraphic"; }
    int Width() const override { return 3; }
    int Height() const override { return 2; }
    bool Empty() const override { return false; }
    void LoadFromStream(TStream&) override {}
    void Draw(TCanvas&, const QRect&) override {}
    // Copying is deleted, so the clone is a fresh object, and its constructor raises the count.
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TrackedGraphic>(); }
    void Touch() { Changed(); }
};

TEST(Picture, KeepsItsOwnCopyAndReleasesTheOneBefore)
{
    TPicture picture;
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    TrackedGraphic first;
    TrackedGraphic second;
    ASSERT_EQ(TrackedGraphic::alive, 2);

    picture.Assign(&first);
    EXPECT_NE(picture.Graphic(), &first);
    EXPECT_STREQ(picture.Graphic()->ClassName(), "TrackedGraphic");
    EXPECT_EQ(TrackedGraphic::alive, 3);
    // The count stays at 3: the clone of second adds one and the release of the clone of first
    // takes one away. Assigning null then leaves just the two locals, and it still counts as the
    // third change.
    picture.Assign(&second);
    EXPECT_EQ(TrackedGraphic::alive, 3);
    picture.Assign(nullptr);
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(TrackedGraphic::alive, 2);
    EXPECT_EQ(changes, 3);
}

TEST(Picture, TheCopyOutlivesTheHandedBitmap)
{
    DibFixture fixture;
    fixture.width = 12;
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(*StreamOf(MakeDib(fixture)));
    // Drawn before the hand-over, as the reference for the copy's drawing once the source is
    // destroyed.
    const QImage drawn = DrawOnto(*bitmap, {24, 6}, {0, 0, 24, 6}, 32);
    TPicture picture;
    picture.Assign(bitmap.get());
    bitmap.reset();
    ASSERT_STREQ(picture.Graphic()->ClassName(), "TBitmap");
    EXPECT_EQ(picture.Width(), 12);
    EXPECT_EQ(DrawOnto(*picture.Graphic(), {24, 6}, {0, 0, 24, 6}, 32), drawn);
}

TEST(Picture, ReportsChangesOfTheHeldPicture)
{
    TPicture picture;
    TrackedGraphic source;
    // Assigned before OnChange is set, so that the assignment itself is not among the two changes
    // expected.
    picture.Assign(&source);
    int changes = 0;
    picture.OnChange = [&] { ++changes; };
    static_cast<TrackedGraphic*>(picture.Graphic())->Touch();
    picture.Graphic()->SetTransparent(true);
    EXPECT_EQ(changes, 2);
    // The picture holds a clone, so a change of the source must not reach its OnChange.
    source.Touch();
    EXPECT_EQ(changes, 2);
}

} // namespace
