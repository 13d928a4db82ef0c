// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

#include "Fixtures.h"
#include "PaintCounter.h"
#include "frame/core/Exceptions.h"
#include "frame/core/Messages.h"
#include "frame/process/ExceptionSink.h"
#include "vistrel/graphics/Bitmap.h"
#include "vistrel/graphics/Canvas.h"
#include "vistrel/graphics/Image.h"
#include "vistrel/graphics/JPEGImage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QTest>
#include <array>
#include <cstring>
#include <optional>

namespace {

// Only the format and size are set here and the pixels are left alone, so it serves tests of
// geometry, opacity and paint counts, not of colours.
std::unique_ptr<TBitmap> PlainBitmap(int width, int height)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->NewImage(pf24bit, width, height);
    return bitmap;
}

// A picture that reports a change each time it is drawn.
class RestlessGraphic : public TGraphic {
public:
    const char* ClassName() const override { return "RestlessGraphic"; }
    int Width() const override { return 4; }
    int Height() const override { return 4; }
    bool Empty() const override { return false; }
    void LoadFromStream(TStream&) override {}
    // The change is reported from inside the draw, so the control's change handling runs while its
    // own paint is still in progress.
    void Draw(TCanvas&, const QRect&) override { Changed(); }
    // The class holds no state, so a new object is as good as a copy.
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<RestlessGraphic>(); }
};

// A shown control after every pending paint, with its paints counted from now on.
struct ShownImage {
    ShownImage()
    {
        image.setGeometry(100, 100, 40, 30);
        image.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&image));
        // The paints due from showing must run before the counter is set to zero, or they would be
        // added to those a test causes.
        QCoreApplication::processEvents();
        counter.paints = 0;
    }
    TImage image{nullptr};
    // Declared after image because it is bound to it: it is built later and destroyed earlier.
    PaintCounter counter{image};
};

TEST(ImageControl, StartsEmptySeeThroughAndUnfocusable)
{
    TImage image(nullptr);
    EXPECT_FALSE(image.Stretch());
    EXPECT_FALSE(image.Proportional());
    EXPECT_FALSE(image.Center());
    EXPECT_FALSE(image.Transparent());
    EXPECT_EQ(image.Picture().Graphic(), nullptr);
    // This attribute tells Qt that the widget paints all its pixels, so Qt does not erase behind
    // it. A control without a picture must not claim that.
    EXPECT_FALSE(image.testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(image.focusPolicy(), Qt::NoFocus);
}

// One setting of the switches, with the rectangle expected in a control of 138 x 110.
struct DestCase {
    QSize picture;
    bool stretch;
    bool proportional;
    bool center;
    QRect expected;
};

TEST(ImageControl, DestinationRectangleFollowsStretchProportionalAndCenter)
{
    // Proportional keeps the ratio of the sides: 153 x 139 stretched into 138 x 110 is bound by
    // the height, and 153 * 110 / 139 gives 121 columns. Centring then leaves (138 - 121) / 2 = 8
    // on the left, rounded down. Without stretch, Proportional only shrinks: 400 x 300 becomes 138
    // x 103, while 50 x 20 keeps its size and is centred at 44, 45.
    const std::array<DestCase, 7> cases{{
        {{153, 139}, false, false, false, {0, 0, 153, 139}},
        {{153, 139}, true, false, false, {0, 0, 138, 110}},
        {{400, 300}, true, false, true, {0, 0, 138, 110}},
        {{153, 139}, true, true, false, {0, 0, 121, 110}},
        {{153, 139}, true, true, true, {8, 0, 121, 110}},
        {{50, 20}, false, true, true, {44, 45, 50, 20}},
        {{400, 300}, false, true, false, {0, 0, 138, 103}},
    }};
    for (const DestCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " stretch " << c.stretch
                                        << " proportional " << c.proportional << " center " << c.center);
        TImage image(nullptr);
        image.resize(138, 110);
        // The temporary bitmap is gone after this statement, so the rectangle below rests on what
        // the picture itself keeps.
        image.Picture().Assign(PlainBitmap(c.picture.width(), c.picture.height()).get());
        image.SetStretch(c.stretch);
        image.SetProportional(c.proportional);
        image.SetCenter(c.center);
        EXPECT_EQ(image.DestRect(), c.expected);
    }
}

// An empty picture size means that no picture is assigned.
struct OpacityCase {
    const char* name;
    QSize picture;
    bool stretch;
    bool transparent;
    bool opaque;
};

TEST(ImageControl, OpaqueOnlyWhenAnOpaquePictureCoversTheArea)
{
    // Unstretched, 153 x 139 still covers all of 138 x 110, but 50 x 20 leaves a part where the
    // parent must show through. Transparent rules out opacity even for a picture that covers
    // everything.
    const std::array<OpacityCase, 5> cases{{
        {"no picture", {}, true, false, false},
        {"stretched", {153, 139}, true, false, true},
        {"larger than the area", {153, 139}, false, false, true},
        {"smaller than the area", {50, 20}, false, false, false},
        {"transparent", {153, 139}, true, true, false},
    }};
    for (const OpacityCase& c : cases) {
        SCOPED_TRACE(c.name);
        TImage image(nullptr);
        image.resize(138, 110);
        // The switches are set before the picture arrives, so the assignment itself has to bring
        // the opaque state up to date.
        image.SetStretch(c.stretch);
        image.SetTransparent(c.transparent);
        if (!c.picture.isEmpty())
            image.Picture().Assign(PlainBitmap(c.picture.width(), c.picture.height()).get());
        EXPECT_EQ(image.Opaque(), c.opaque);
        // Qt looks at the attribute and not at Opaque(), so the two must agree after each change.
        EXPECT_EQ(image.testAttribute(Qt::WA_OpaquePaintEvent), c.opaque);
    }
}

// A stretching picture control at its place in a window of the window colour face.
struct ImageInWindow {
    // The area leaves a margin of the window on all four sides (10 left, 40 above, 66 right, 12
    // below), so drawing outside it can be noticed.
    ImageInWindow()
    {
        window.resize(214, 162);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, face);
        window.setPalette(palette);
        // The window fills itself with face, so a pixel the control neither draws nor covers shows
        // that colour.
        window.setAutoFillBackground(true);
        image.setGeometry(area);
        image.SetStretch(true);
    }
    const QColor face{212, 208, 200};
    const QRect area{10, 40, 138, 110};
    QWidget window;
    // Declared after window, its parent, so that it is destroyed first and takes itself off the
    // parent's list of children. In the other order the window would delete a member.
    TImage image{&window};
};

TEST(ImageControl, FillsExactlyItsAreaOfTheWindow)
{
    ImageInWindow shown;
    DibFixture fixture;
    fixture.width = 153;
    fixture.height = 139;
    // The default pixel function (x + 3y) % 16 uses this index, so the changed entry does appear
    // in the picture.
    fixture.colours[7] = qRgb(1, 2, 3); // no colour of the window
    TBitmap bitmap;
    bitmap.LoadFromStream(*StreamOf(MakeDib(fixture)));
    shown.image.Picture().Assign(&bitmap);

    // The reference is drawn at the origin of a canvas just as large as the area, so its
    // coordinates lack the area's offset.
    const QImage expected = DrawOnto(bitmap, {138, 110}, {0, 0, 138, 110}, 32);
    // In this format alpha is always FF, so pixels compare directly with values from qRgb and
    // QColor::rgb.
    const QImage grabbed = shown.window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < 162; ++y)
        for (int x = 0; x < 214; ++x) {
            // Window pixel 10,40 is compared with reference pixel 0,0 and the last one, 147,149,
            // with 137,109. Everything outside the area has to be face.
            const QRgb want = shown.area.contains(x, y) ? expected.pixel(x - 10, y - 40) : shown.face.rgb();
            ASSERT_EQ(grabbed.pixel(x, y), want) << x << "," << y;
        }
}

TEST(ImageControl, APictureThatTurnsOutToDrawNothingShowsTheWindowColourAlsoAfterAResize)
{
    ImageInWindow shown;
    TImage& image = shown.image;
    DibFixture drawing;
    // With all sixteen entries alike the area has a single colour, whatever index a pixel holds.
    // That colour must be on screen first, so that its later disappearance proves an erase.
    drawing.colours.assign(16, qRgb(1, 2, 3));
    TBitmap bitmap;
    bitmap.LoadFromStream(*StreamOf(MakeDib(drawing)));
    image.Picture().Assign(&bitmap);
    shown.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
    QCoreApplication::processEvents();
    ASSERT_TRUE(ShowsOnScreen(shown.window, shown.area, qRgb(1, 2, 3)));

    // The first draw decodes, fails, and leaves the picture an empty bitmap.
    TJPEGImage jpeg;
    // Loading reads just the header, so the absent tables go unnoticed here and the picture still
    // has its size.
    jpeg.LoadFromStream(*StreamOf(WithoutHuffmanTables(ReadFile(std::string(PICTURES_DIR) + "/MyImage_2.jpg"))));
    image.Picture().Assign(&jpeg);
    // Until the first draw the control can go only by the size from the header, which covers the
    // stretched area.
    EXPECT_TRUE(image.Opaque());
    QCoreApplication::processEvents();
    ASSERT_EQ(dynamic_cast<TJPEGImage&>(*image.Picture().Graphic()).State(), TJPEGState::Decoded);
    // The failed decode left a picture without size. Were the control still opaque, Qt would not
    // erase the old drawing under it.
    EXPECT_FALSE(image.Opaque());
    // The failed paint draws nothing new; the paint after it erases the area.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsOnScreen(shown.window, shown.area, shown.face.rgb()); }));

    // Growing the window makes Qt paint it again while the control keeps its place, so the area
    // must be erased this time too.
    shown.window.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShowsOnScreen(shown.window, shown.area, shown.face.rgb()));
}

// The stream with bytes put in just before its end marker.
Bytes InsertedBeforeTheEnd(Bytes jpeg, const Bytes& inserted)
{
    // The stream must end in the two bytes of its end marker, with nothing after them.
    jpeg.insert(jpeg.end() - 2, inserted.begin(), inserted.end());
    return jpeg;
}

// Every row decodes; the end of the decode then meets a second scan header in
// a stream of one scan.
Bytes SecondScanAfterTheLastRow(const Bytes& jpeg)
{
    const std::size_t scan = SegmentsOf(jpeg, 0xDA).at(0);
    // The segment length is stored high byte first and counts its own two bytes but not the
    // marker. A scan of three components has length 12, so the header copied below is 14 bytes.
    const std::size_t length = std::size_t(jpeg[scan + 2]) << 8 | std::size_t(jpeg[scan + 3]);
    Bytes header(jpeg.begin() + std::ptrdiff_t(scan), jpeg.begin() + std::ptrdiff_t(scan + 2 + length));
    // A single data byte stands between the copied header and the end marker.
    header.push_back(std::byte(0x12));
    return InsertedBeforeTheEnd(jpeg, header);
}

// Halfway through the entropy-coded data, a table definition that counts more codes than any table holds.
Bytes TableDefinitionInsideTheData(Bytes jpeg)
{
    // Skips the scan header, 14 bytes for three components; a scan with another number of
    // components would need another offset.
    const std::size_t data = SegmentsOf(jpeg, 0xDA).at(0) + 14;
    std::size_t middle = data + (jpeg.size() - data) / 2;
    // In entropy-coded data an FF belongs together with the byte after it, so the segment must not
    // be put between the two.
    while (jpeg[middle - 1] == std::byte(0xFF))
        ++middle;
    Bytes table{std::byte(0xFF), std::byte(0xC4), std::byte(0x00), std::byte(0x14), std::byte(0x00)};
    // The sixteen counts, one for each code length, are 255 each: 4080 codes, while a table holds
    // at most 256.
    table.insert(table.end(), 16, std::byte(0xFF));
    jpeg.insert(jpeg.begin() + std::ptrdiff_t(middle), table.begin(), table.end());
    return jpeg;
}

// A change that turns a valid stream into one failing late, and the code its message must carry.
struct LateFailureCase {
    const char* name;
    std::function<Bytes(const Bytes&)> alter;
    int code;
};

TEST(ImageControl, ADecodeThatFailsAfterWritingRowsShowsThemAtTheNextRepaint)
{
    const std::array<LateFailureCase, 2> cases{{
        {"a second scan after the last row", SecondScanAfterTheLastRow, 35},
        {"a table definition inside the data", TableDefinitionInsideTheData, 8},
    }};
    JpegFixture photo;
    photo.width = 96;
    photo.height = 64;
    // The largest values are 95 * 2 = 190 and 63 * 3 = 189, so no channel overflows. The constant
    // red of 200 is what the check of the first pixel relies on.
    photo.pixel = [](int x, int y) { return qRgb(200, x * 2, y * 3); };
    const Bytes valid = MakeJpeg(photo);
    for (const LateFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> reported;
        // Collects what is raised during a paint, where no caller in the test could catch it. The
        // optional allows the registration to be ended before the test does.
        std::optional<ExceptionSinkRegistration> sink(std::in_place, [&reported](TObject*, std::exception_ptr error) {
            try {
                // Rethrowing is the way to get at the type and message inside an exception_ptr.
                std::rethrow_exception(error);
            } catch (const Exception& e) {
                reported.push_back(e.Message());
            }
        });
        ImageInWindow shown;
        DibFixture drawing;
        drawing.colours.assign(16, qRgb(1, 2, 3));
        TBitmap bitmap;
        bitmap.LoadFromStream(*StreamOf(MakeDib(drawing)));
        shown.image.Picture().Assign(&bitmap);
        shown.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.window));
        QCoreApplication::processEvents();
        // Made after the drawing has been painted, so it counts only the paints that the JPEG
        // brings about.
        PaintCounter counter(shown.image);

        TJPEGImage jpeg;
        jpeg.LoadFromStream(*StreamOf(c.alter(valid)));
        shown.image.Picture().Assign(&jpeg);
        // The failed paint draws nothing new: the drawing stays until the paint it asks for.
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints, 1);
        EXPECT_TRUE(ShowsOnScreen(shown.window, shown.area, qRgb(1, 2, 3)));
        // The second paint is the one that the first asked for when its decode failed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints == 2; }));
        // A few more rounds give an unwanted third paint the chance to arrive before the count is
        // checked.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        sink.reset();
        // One message for two paints: the second drew the rows that were kept and did not decode
        // again.
        EXPECT_EQ(reported, std::vector<std::string>{Messages::Format(Messages::JpegError, {c.code})});
        EXPECT_EQ(counter.paints, 2);

        auto& held = dynamic_cast<TJPEGImage&>(*shown.image.Picture().Graphic());
        ASSERT_EQ(held.State(), TJPEGState::Decoded);
        // The size survives because rows were written; a decode that fails before any row leaves a
        // width of 0.
        ASSERT_EQ(held.Width(), 96);
        const QImage expected = DrawOnto(held, {138, 110}, {0, 0, 138, 110}, 32);
        // Shows that the reference holds decoded rows, since two equally blank images would also
        // compare as equal.
        EXPECT_GT(qRed(expected.pixel(0, 0)), 190);
        // Reads what is on the screen. QWidget::grab would render the control anew and hide a
        // paint that never came.
        const QImage grabbed = shown.window.screen()->grabWindow(shown.window.winId()).toImage()
                                   .convertToFormat(QImage::Format_RGB32).copy(shown.area);
        EXPECT_EQ(grabbed, expected);
    }
}

// A bitmap that notes the part of the canvas it could reach at each draw.
class NotingBitmap : public TBitmap {
public:
    // The list is shared because the control draws a clone of the bitmap; a list of its own would
    // leave the test's list empty.
    explicit NotingBitmap(std::shared_ptr<std::vector<QRect>> reached) : reached_(std::move(reached)) {}
    std::unique_ptr<TGraphic> Clone() const override
    {
        auto copy = std::make_unique<NotingBitmap>(reached_);
        copy->Assign(*this);
        return copy;
    }
    void Draw(TCanvas& canvas, const QRect& rect) override
    {
        // Noted before the base class draws, so the entry describes the canvas as the control
        // handed it over.
        reached_->push_back(canvas.DrawableRect());
        TBitmap::Draw(canvas, rect);
    }

private:
    std::shared_ptr<std::vector<QRect>> reached_;
};

// Takes the pixels from the screen without causing a paint, so stale parts stay visible. The
// result starts at 0,0 of the area.
QImage ShownArea(QWidget& window, const QRect& area)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32).copy(area);
}

TEST(ImageControl, AnExposedPartIsStretchedAloneWithThePixelsOfAWholeRepaint)
{
    QWidget window;
    window.resize(1040, 780);
    TImage image(&window);
    // Stretching 400 x 300 to 1011 x 733 gives uneven factors, so a part computed from its own
    // corner instead of the whole rectangle would pick other source pixels.
    const QRect area(10, 40, 1011, 733);
    image.setGeometry(area);
    image.SetStretch(true);
    DibFixture fixture;
    fixture.width = 400;
    fixture.height = 300;
    fixture.bitCount = 24;
    fixture.colours.clear();
    // Gives each position its own colour: red and green hold the low bytes of x and y, and blue
    // their higher bits. Blue stays at or below 64 + 16 + 15 = 95.
    fixture.pixel = [](int x, int y) { return qRgb(x & 0xFF, y & 0xFF, (x >> 8) * 64 + (y >> 8) * 16 + (x * y) % 16); };
    const auto reached = std::make_shared<std::vector<QRect>>();
    NotingBitmap bitmap(reached);
    bitmap.LoadFromStream(*StreamOf(MakeDib(fixture)));
    image.Picture().Assign(&bitmap);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    const QImage before = ShownArea(window, area);

    // The picture turned upside down in place, unseen until the part is exposed.
    TBitmap& held = dynamic_cast<TBitmap&>(*image.Picture().Graphic());
    std::vector<std::uint8_t> row(std::size_t(held.RowBytes()));
    // Swaps the rows in pairs from the outside in, and a middle row would stay in place. Writing
    // through ScanLine reports no change, so no paint follows.
    for (int top = 0, bottom = held.Height() - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), held.ScanLine(top), row.size());
        std::memcpy(held.ScanLine(top), held.ScanLine(bottom), row.size());
        std::memcpy(held.ScanLine(bottom), row.data(), row.size());
    }
    const QRect exposed(123, 77, 61, 45);
    // Drops the entries of the first paints, so that only the partial repaint is noted.
    reached->clear();
    // Unlike update(), repaint() paints before it returns, so the list and the screen can be read
    // at once.
    image.repaint(exposed);
    ASSERT_EQ(*reached, std::vector<QRect>{exposed});
    const QImage afterExposure = ShownArea(window, area);

    image.repaint();
    const QImage whole = ShownArea(window, area);
    // Without a visible difference between the two pictures the comparison below would prove
    // nothing.
    ASSERT_NE(whole, before);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ASSERT_EQ(afterExposure.pixel(x, y), (exposed.contains(x, y) ? whole : before).pixel(x, y)) << x << "," << y;
}

TEST(ImageControl, RepaintDrawsTheDecodedBitmapWithoutDecodingAgain)
{
    TImage image(nullptr);
    image.resize(16, 16);
    image.SetStretch(true);
    TJPEGImage source;
    source.LoadFromStream(*StreamOf(MakeJpeg({})));
    image.Picture().Assign(&source);
    auto* held = dynamic_cast<TJPEGImage*>(image.Picture().Graphic());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->State(), TJPEGState::Loaded);

    // Rendering the widget draws the picture, and this first draw is what decodes it.
    image.grab();
    ASSERT_EQ(held->State(), TJPEGState::Decoded);
    TBitmap& decoded = held->Bitmap();
    // The grey cannot come from the stream, which is red, so finding it again below proves that
    // the kept bitmap was drawn. Three bytes a pixel cover a row without its padding.
    for (int y = 0; y < decoded.Height(); ++y)
        std::memset(decoded.ScanLine(y), 0x40, std::size_t(decoded.Width() * 3));
    const QImage again = image.grab().toImage();
    EXPECT_EQ(again.pixel(0, 0), qRgb(0x40, 0x40, 0x40));
    EXPECT_EQ(again.pixel(15, 15), qRgb(0x40, 0x40, 0x40));
}

TEST(ImageControl, RepaintsOnlyWhenItsPictureOrItsPlacementChanges)
{
    ShownImage shown;
    // Stretch is false already, so setting it again must not lead to a paint.
    shown.image.SetStretch(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.counter.paints, 0);

    shown.image.SetStretch(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.counter.paints, 1);

    const auto bitmap = PlainBitmap(8, 8);
    shown.image.Picture().Assign(bitmap.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.counter.paints, 2);
}

TEST(ImageControl, AChangeWhileDrawingSchedulesNoFurtherPaint)
{
    ShownImage shown;
    RestlessGraphic restless;
    shown.image.Picture().Assign(&restless);
    // One round would do for the paint from the assignment; the others would let a paint scheduled
    // by the draw show itself.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(shown.counter.paints, 1);
}

// A property name as layouts write it, and the getter that must reflect it.
struct PropertyCase {
    const char* name;
    bool (TImage::*get)() const;
};

// Setting a switch needs no event handler, so a request for one throws and fails the test.
class NoHandlers : public HandlerResolver {
public:
    TNotifyEvent Handler(const layout::Value& name) const override { throw layout::LayoutError(name.position, "no handlers"); }
};

TEST(ImageControl, LayoutsMaySetItsFourSwitches)
{
    constexpr std::array<PropertyCase, 4> cases{{
        {"Stretch", &TImage::Stretch},
        {"Proportional", &TImage::Proportional},
        {"Center", &TImage::Center},
        {"Transparent", &TImage::Transparent},
    }};
    for (const PropertyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PropertySet::Entry* entry = TImage::Properties().Find(c.name);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(entry->kind, layout::ValueKind::Boolean);
        TImage image(nullptr);
        layout::Value value;
        value.kind = layout::ValueKind::Boolean;
        value.boolean = true;
        entry->apply(image, value, NoHandlers());
        EXPECT_TRUE((image.*c.get)());
    }
    // The table also finds a name that is not among the four switches.
    EXPECT_NE(TImage::Properties().Find("Left"), nullptr);
}

} // namespace
