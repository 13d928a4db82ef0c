// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "frame/controls/Button.h"
#include "frame/platform/ClassicStyle.h"

#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace {

// A ring of pixels inset from the picture's edge: the top and left sides in one
// colour, the bottom and right sides, corners included, in another.
struct Ring {
    int inset;
    QPalette::ColorRole topLeft;
    QPalette::ColorRole bottomRight;
};

// The first pixel of the ring that is not as it should be, or nothing.
std::optional<std::string> Mismatch(const QImage& picture, const QPalette& palette, const Ring& ring)
{
    const int left = ring.inset, top = ring.inset;
    const int right = picture.width() - 1 - ring.inset, bottom = picture.height() - 1 - ring.inset;
    auto check = [&](int x, int y, QPalette::ColorRole role) -> std::optional<std::string> {
        if (picture.pixelColor(x, y) == palette.color(role))
            return std::nullopt;
        // Appended, not "(" + std::to_string(x): GCC 12 sees a false overlap (-Wrestrict) there.
        return std::string("(").append(std::to_string(x)) + ", " + std::to_string(y) + ") is " +
               picture.pixelColor(x, y).name().toStdString() + ", not role " + std::to_string(role);
    };
    std::optional<std::string> miss;
    for (int x = left; x <= right && !miss; ++x)
        miss = x < right ? check(x, top, ring.topLeft) : check(x, top, ring.bottomRight);
    for (int y = top; y <= bottom && !miss; ++y)
        miss = y < bottom ? check(left, y, ring.topLeft) : check(left, y, ring.bottomRight);
    for (int x = left; x <= right && !miss; ++x)
        miss = check(x, bottom, ring.bottomRight);
    for (int y = top; y <= bottom && !miss; ++y)
        miss = check(right, y, ring.bottomRight);
    return miss;
}

// A classic button at its stored place in an active window, beside a second one
// that can take the focus from it.
class ClassicStyleTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Every role in a colour of its own, so that each pixel tells which role drew it.
        QPalette colours;
        const std::array<std::pair<QPalette::ColorRole, QColor>, 5> roles{{
            {QPalette::Light, QColor(255, 255, 255)},
            {QPalette::Button, QColor(212, 208, 200)},
            {QPalette::Dark, QColor(128, 128, 128)},
            {QPalette::Shadow, QColor(64, 64, 64)},
            {QPalette::WindowText, QColor(0, 0, 0)},
        }};
        for (const auto& [role, colour] : roles)
            colours.setColor(role, colour);
        for (TButton* b : {button_, other_}) {
            b->setStyle(&style_);
            b->setPalette(colours);
        }
        button_->setGeometry(8, 3, 75, 25);
        other_->setGeometry(8, 40, 75, 25);
        window_.resize(100, 80);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    ClassicStyle style_;
    QWidget window_;
    TButton* button_ = new TButton(&window_);
    TButton* other_ = new TButton(&window_);
};

TEST_F(ClassicStyleTest, ButtonIsDrawnOnItsWholeRectangle)
{
    using R = QPalette::ColorRole;
    struct Case {
        const char* name;
        std::function<void(TButton&, TButton&)> state;
        std::vector<Ring> rings;
    };
    const std::array cases{
        Case{"without the focus: raised from the outer edge",
             [](TButton&, TButton& other) { other.setFocus(); },
             {{0, R::Light, R::Shadow}, {1, R::Button, R::Dark}}},
        Case{"with the focus: the dark emphasis on the outer edge, raised inside it",
             [](TButton& button, TButton&) { button.setFocus(); },
             {{0, R::WindowText, R::WindowText}, {1, R::Light, R::Shadow}, {2, R::Button, R::Dark}}},
        Case{"pressed: the emphasis round a flat dark edge",
             [](TButton& button, TButton&) {
                 button.setFocus();
                 button.setDown(true);
             },
             {{0, R::WindowText, R::WindowText}, {1, R::Dark, R::Dark}, {2, R::Button, R::Button}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button_->setDown(false);
        c.state(*button_, *other_);
        const QImage picture = button_->grab().toImage();
        ASSERT_EQ(picture.size(), QSize(75, 25));
        for (const Ring& ring : c.rings)
            EXPECT_EQ(Mismatch(picture, button_->palette(), ring), std::nullopt) << "ring " << ring.inset;
    }
}

} // namespace
