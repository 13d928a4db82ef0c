// SPDX-FileCopyrightText: 2026 The Vistrel developers
//
// SPDX-License-Identifier: MIT

// Vistrel's own window, built from its layout, with a photograph that cannot be
// decoded: what each press of the button shows.
#include "Fixtures.h"
#include "ProgramTest.h"
#include "frame/app/Application.h"
#include "frame/core/Exceptions.h"
#include "frame/resources/ResourceLookup.h"
#include "frame/window/LayoutLoader.h"
#include "vistrel/Unit1.h"
#include "vistrel/graphics/JPEGImage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <string>
#include <vector>

namespace {

class PictureWindow : public ProgramTest {};

TEST_F(PictureWindow, APhotographWithoutHuffmanTablesShowsError50OnEachPressOverTheWindowColour)
{
    std::vector<QString> boxes;
    // Collects the texts, so the test can count the boxes and read the latest one.
    Application->ShowErrorBox = [&boxes](const ErrorBoxContent& box) { boxes.push_back(box.text); };
    Application->CreateForm(Form1);
    ASSERT_NE(Form1, nullptr);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
    QCoreApplication::processEvents();
    const QRgb face = Form1->palette().color(Form1->backgroundRole()).rgb();
    const QRect area = Form1->Image1->geometry();
    // The area must differ from the window colour at first, or the later checks would pass without
    // anything having been erased.
    ASSERT_FALSE(ShowsOnScreen(*Form1, area, face)) << "the drawing";

    for (std::size_t press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // One more box for each press: the count equals the press number, so a second box from the
        // repaint that follows the failed paint would fail here.
        ASSERT_EQ(boxes.size(), press);
        EXPECT_EQ(boxes.back(), QString::fromUtf8("JPEG エラー #50."));
        // The state is Decoded although the paint raised an error. The cast to a reference throws
        // if the control holds another kind of picture.
        EXPECT_EQ(dynamic_cast<TJPEGImage&>(*Form1->Image1->Picture().Graphic()).State(), TJPEGState::Decoded);
        // The failed paint draws nothing new; the paint after it erases the area.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ShowsOnScreen(*Form1, area, face); }));
    }
    // Resizing gives the window a reason to paint again. The area must keep the window colour, and
    // the count must stay at 2, so a repaint without a press reports no error.
    Form1->resize(300, 220);
    QCoreApplication::processEvents();
    EXPECT_TRUE(ShowsOnScreen(*Form1, area, face));
    EXPECT_EQ(boxes.size(), 2u);
}

TEST(PictureWindowLayout, WithoutThePictureControlIsTheLoadersErrorNamingIt)
{
    const auto stored = FindResource(ResourceType::RCData, "TFORM1");
    ASSERT_TRUE(stored);
    std::string text(reinterpret_cast<const char*>(stored->data()), stored->size());
    const std::size_t begin = text.find("  TImage Image1 {");
    // If the opening line is not found, begin is npos and this search gives npos too, so the one
    // assertion on end covers both searches.
    const std::size_t end = text.find("}\n", begin);
    ASSERT_NE(end, std::string::npos);
    // The extra 2 takes the closing brace and its newline along with the block.
    text.erase(begin, end + 2 - begin);

    TForm1 form;
    try {
        LoadForm(form, "TFORM1", text);
        ADD_FAILURE() << "the window was built";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "TFORM1 の 1 行 1 列: TForm1 のメンバ 'Image1' のコントロールがレイアウトにありません");
    }
    // The failed load must leave the member null.
    EXPECT_EQ(form.Image1, nullptr);
}

} // namespace
