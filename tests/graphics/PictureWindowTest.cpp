// Vistrel's own window, built from its layout, with a photograph that cannot be
// decoded: what each press of the button shows.
#include "Fixtures.h"
#include "ProgramTest.h"
#include "frame/app/Application.h"
#include "vistrel/Unit1.h"
#include "vistrel/graphics/JPEGImage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <vector>

namespace {

class PictureWindow : public ProgramTest {};

TEST_F(PictureWindow, APhotographWithoutHuffmanTablesShowsError50OnEachPressOverTheWindowColour)
{
    std::vector<QString> boxes;
    Application->ShowErrorBox = [&boxes](const ErrorBoxContent& box) { boxes.push_back(box.text); };
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QCoreApplication::processEvents();
    const QRgb face = Form1->palette().color(Form1->backgroundRole()).rgb();
    const QRect area = Form1->Image1->geometry();
    ASSERT_FALSE(ShowsOnScreen(*Form1, area, face)) << "the drawing";

    for (std::size_t press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_EQ(boxes.size(), press);
        EXPECT_EQ(boxes.back(), QString::fromUtf8("JPEG エラー #50."));
        EXPECT_EQ(dynamic_cast<TJPEGImage&>(*Form1->Image1->Picture().Graphic()).State(), TJPEGState::Decoded);
        // The failed paint draws nothing new; the paint after it erases the area.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsOnScreen(*Form1, area, face); }));
    }
    Form1->resize(300, 220);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShowsOnScreen(*Form1, area, face));
    EXPECT_EQ(boxes.size(), 2u);
}

} // namespace
